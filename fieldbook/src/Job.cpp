// A job of the field book and its labels.

#include <qvr3dtlc/Job.h>
#include <qvr3dtlc/Sta.h>

CJob::CJob() : CdElab(0), Flag(false) {}

CJob::~CJob() {
  // The job owns its stations. CLibCmp::DelJobAt removes them beforehand through DelStaAt, so this
  // loop then finds the list empty.
  for (CSta* s : ArSta) delete s;
}

void CJob::SetLabels(const std::string& l1, const std::string& l2, const std::string& l3,
                     const std::string& l4) {
  Label1 = l1;
  Label2 = l2;
  Label3 = l3;
  Label4 = l4;
}

void CJob::GetLabels(std::string& l1, std::string& l2, std::string& l3, std::string& l4) const {
  l1 = Label1;
  l2 = Label2;
  l3 = Label3;
  l4 = Label4;
}
