#pragma once
// The payload of a notification about one point of the known-points book.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr3dtpn/qvr3dtpn_export.h>

class QVR3DTPN_EXPORT CNotifyDataLibPnt : public QVRNotifyObject::CNotifyData {
 public:
  CNotifyDataLibPnt(int grp, int pnt) : Grp(grp), Pnt(pnt) {}
  ~CNotifyDataLibPnt() override;
  int Grp;
  int Pnt;
};
