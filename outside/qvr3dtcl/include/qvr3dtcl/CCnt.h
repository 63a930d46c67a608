#pragma once
// A set of closed contours (the boundary or the hole contours of a terrain
// model).

#include <qvr3dtcl/TCoVrt.h>
#include <qvr3dtcl/qvr3dtcl_export.h>

#include <vector>

class ofpstream;
class ifpstream;

// Layout of a contour of m corners C0 .. Cm-1: m + 2 stored vertices
//   0: Cm-1,  1 .. m: C0 .. Cm-1,  m + 1: C0.
// The sides of the outline are the stored vertices i to i + 1 for
// i = 1 .. m (the last one closes back to C0), and stored vertex 0 is the
// corner before C0. Indices are 0-based; out of range gives a null pointer
// or 0.
class QVR3DTCL_EXPORT CCnt {
 public:
  int GetNuSngCnt() const { return static_cast<int>(cnt_.size()); }
  int GetNuVrtDiCnt(int k) const;
  TCoVrt* GetDaCntIlVrt(int k, int i);
  const TCoVrt* GetDaCntIlVrt(int k, int i) const;
  // Appends a contour through the given corners, in the layout above; no
  // corner gives an empty contour.
  void AggiungeSngCnt(const std::vector<TCoVrt>& corners);

  // Project-file block: per contour its corners; reading with `replace`
  // replaces every contour.
  void SalvaInFile(ofpstream& os) const;
  void LeggeDaFile(ifpstream& is, bool replace);

 private:
  std::vector<std::vector<TCoVrt>> cnt_;
};
