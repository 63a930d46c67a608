#pragma once
// Searching the known-points book for a point by name.

#include <qvr3dtpn/CLibPnt.h>
#include <qvr3dtpn/qvr3dtpn_export.h>

#include <string>

class QVR3DTPN_EXPORT CFindInLibPnt {
 public:
  enum : int { kWholeName = 1, kSameCase = 2 };
  explicit CFindInLibPnt(const CLibPnt& book) : book_(book) {}
  // From point `pnt` of group `grp` (that point included) onwards through
  // the later groups, without wrapping; a group out of range starts at
  // group 0. kWholeName asks for the whole name, else a name beginning with
  // the text; kSameCase for the same case, else ASCII case is ignored. The
  // point index found, with grp and pnt set to it, or -1 (both unchanged).
  int TrovaPtnGlobal(const std::string& name, int flags, int& grp, int& pnt) const;

 private:
  const CLibPnt& book_;
};
