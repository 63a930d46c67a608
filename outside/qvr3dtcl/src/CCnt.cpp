// The boundary and hole contours of a terrain model.

#include <qvr3dtcl/CCnt.h>

#include <cstddef>

// Keeps a contour of m corners as m + 2 vertices, the last corner repeated in front and the first
// at the end, so corner i finds its neighbours at i - 1 and i + 1. GetNuVrtDiCnt gives 0 for a bad
// k, which lets GetDaCntIlVrt reject a bad k or i in one test.
int CCnt::GetNuVrtDiCnt(int k) const {
  return k >= 0 && k < GetNuSngCnt() ? static_cast<int>(cnt_[static_cast<std::size_t>(k)].size())
                                     : 0;
}

TCoVrt* CCnt::GetDaCntIlVrt(int k, int i) {
  if (i < 0 || i >= GetNuVrtDiCnt(k)) return nullptr;
  return &cnt_[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
}

const TCoVrt* CCnt::GetDaCntIlVrt(int k, int i) const {
  if (i < 0 || i >= GetNuVrtDiCnt(k)) return nullptr;
  return &cnt_[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
}

void CCnt::AggiungeSngCnt(const std::vector<TCoVrt>& corners) {
  std::vector<TCoVrt> stored;
  // Empty input skips back() and front(), which need an element, but is still added as a contour
  // without vertices.
  if (!corners.empty()) {
    stored.reserve(corners.size() + 2);
    stored.push_back(corners.back());
    stored.insert(stored.end(), corners.begin(), corners.end());
    stored.push_back(corners.front());
  }
  cnt_.push_back(std::move(stored));
}
