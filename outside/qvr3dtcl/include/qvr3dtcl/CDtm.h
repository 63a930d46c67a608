#pragma once
// A terrain model: its breaklines, hole contours, boundary contours and TIN,
// owned by the model.

#include <qvr3dtcl/CCnt.h>
#include <qvr3dtcl/CCvLv.h>
#include <qvr3dtcl/COpzDtm.h>
#include <qvr3dtcl/CTri.h>
#include <qvr3dtcl/CVnc.h>
#include <qvr3dtcl/qvr3dtcl_export.h>

class QVR3DTCL_EXPORT CDtm {
 public:
  CVnc& GetVnc() { return vnc_; }
  CCnt& GetCntBuchi() { return buchi_; }
  CCnt& GetCntBordi() { return bordi_; }
  CTri& GetTri() { return tri_; }
  // Its contour lines, display options and modified mark.
  CCvLv& GetCvLv() { return cvLv_; }
  COpzDtm& GetOpzDtm() { return opzDtm_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }
  bool IsModified() const { return modified_; }

 private:
  CVnc vnc_;
  CCnt buchi_;
  CCnt bordi_;
  CTri tri_;
  CCvLv cvLv_;
  COpzDtm opzDtm_;
  bool modified_ = false;
};
