#pragma once
// The project data root: every data model of one project, with the displays
// that draw them into the project's drawing.

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtcr/CCrn.h>
#include <qvr3dtct/CCts.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr3dtpn/CLibPnt.h>
#include <qvr4dscl/CDisDtm.h>
#include <qvr4dscr/CDisCrn.h>
#include <qvr4dslc/CDisLibCmp.h>
#include <qvr4dspf/CDisPrfl.h>
#include <qvr4dspn/CDisLibPnt.h>
#include <qvr5dati/qvr5dati_export.h>

// Owns its members, made in this order and destroyed in the reverse one (the
// displays before the models they draw). The terrain model's first contour
// set holds the holes, its second the boundaries. Not copyable.
class QVR5DATI_EXPORT CTarvelDati {
 public:
  CTarvelDati();
  CTarvelDati(const CTarvelDati&) = delete;
  CTarvelDati& operator=(const CTarvelDati&) = delete;
  ~CTarvelDati();

  CCrn& GetCrn() { return crn_; }
  CLibCmp& GetLibCmp() { return libCmp_; }
  CLibPnt& GetLibPnt() { return libPnt_; }
  CCts& GetCts() { return cts_; }
  CDtm& GetDtm() { return dtm_; }
  CPrfl& GetPrfl() { return prfl_; }
  CVlaxEng& GetVlaxEng() { return eng_; }
  // The project's notification source towards the rest of the suite.
  QVRNotifySource& GetNotifySource() { return notify_; }

  CDisCrn& GetDisCrn() { return disCrn_; }
  CDisLibCmp& GetDisLibCmp() { return disLibCmp_; }
  CDisLibPnt& GetDisLibPnt() { return disLibPnt_; }
  CDisDtm& GetDisDtm() { return disDtm_; }
  CDisPrfl& GetDisPrfl() { return disPrfl_; }

  void SetModifiedFlag(bool modified) { modified_ = modified; }
  bool IsModified() const { return modified_; }

 private:
  CCrn crn_;
  CLibCmp libCmp_;
  CLibPnt libPnt_;
  CCts cts_;
  CDtm dtm_;
  CPrfl prfl_;
  CVlaxEng eng_;
  CDisCrn disCrn_;
  CDisLibCmp disLibCmp_;
  CDisLibPnt disLibPnt_;
  CDisDtm disDtm_;
  CDisPrfl disPrfl_;
  QVRNotifySource notify_;
  bool modified_ = false;
};
