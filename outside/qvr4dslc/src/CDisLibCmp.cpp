#include <qvr4dslc/CDisLibCmp.h>

void CDisLibCmp::CreaTutto(bool a, bool b) {
  registra(std::string("CDisLibCmp::CreaTutto(") + (a ? "1" : "0") + ", " + (b ? "1" : "0") + ")");
}

void CDisLibCmp::AnnullaTutto() { registra("CDisLibCmp::AnnullaTutto"); }

void CDisLibCmp::registra(std::string voce) {
  if (comune_) comune_->push_back(voce);
  registro_.push_back(std::move(voce));
}
