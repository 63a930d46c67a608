#pragma once
// A terrain model: its breaklines, hole contours, boundary contours and TIN,
// owned by the model.

#include <qvr3dtcl/CCnt.h>
#include <qvr3dtcl/CTri.h>
#include <qvr3dtcl/CVnc.h>
#include <qvr3dtcl/qvr3dtcl_export.h>

class QVR3DTCL_EXPORT CDtm {
 public:
  CVnc& GetVnc() { return vnc_; }
  CCnt& GetCntBuchi() { return buchi_; }
  CCnt& GetCntBordi() { return bordi_; }
  CTri& GetTri() { return tri_; }

 private:
  CVnc vnc_;
  CCnt buchi_;
  CCnt bordi_;
  CTri tri_;
};
