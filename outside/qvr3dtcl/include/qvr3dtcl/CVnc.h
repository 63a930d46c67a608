#pragma once
// The breaklines of a terrain model, as segments.

#include <qvr3dtcl/TCoVrt.h>
#include <qvr3dtcl/qvr3dtcl_export.h>

#include <vector>

class ofpstream;
class ifpstream;

class QVR3DTCL_EXPORT CVnc {
 public:
  int GetNuVnc() const { return static_cast<int>(vnc_.size()); }
  // Null when i is out of range.
  TVrtVnc* GetVrtVncAt(int i);
  const TVrtVnc* GetVrtVncAt(int i) const;
  void AggiungeVnc(const TVrtVnc& vnc) { vnc_.push_back(vnc); }

  // Project-file block of the segments; reading with `replace` replaces them.
  void SalvaInFile(ofpstream& os) const;
  void LeggeDaFile(ifpstream& is, bool replace);

 private:
  std::vector<TVrtVnc> vnc_;
};
