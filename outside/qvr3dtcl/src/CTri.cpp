// The TIN of a terrain model: vertices, triangles, their order and centres.

#include <qvr3dtcl/CTri.h>
#include <qvr3dtcl/SIDE.h>

#include <cstddef>
#include <utility>

// Edits vertices and the triangles that refer to them by index, ignoring indices out of range.
// GetVrtTriAt turns a triangle's indices into coordinates, from which CalcCentroTri takes the mean
// in plan.
TCoVrt* CTri::GetVrtAt(int i) {
  return i >= 0 && i < GetNuVrt() ? &vrt_[static_cast<std::size_t>(i)] : nullptr;
}

const TCoVrt* CTri::GetVrtAt(int i) const {
  return i >= 0 && i < GetNuVrt() ? &vrt_[static_cast<std::size_t>(i)] : nullptr;
}

void CTri::ToglieVrt(int i) {
  // Later vertices move down one index, while the triangles keep the numbers they had stored.
  if (i >= 0 && i < GetNuVrt()) vrt_.erase(vrt_.begin() + i);
}

void CTri::VrtArReserve(int n) {
  if (n > 0) vrt_.reserve(static_cast<std::size_t>(n));
}

int CTri::GetVrtDiTri(int t, int k) const {
  return triValido(t) && k >= 0 && k < 3
             ? tri_[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)]
             : -1;
}

void CTri::SetVrtDiTri(int t, int k, int v) {
  if (triValido(t) && k >= 0 && k < 3)
    tri_[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] = v;
}

void CTri::OrdSensOrarTri(int t) {
  if (!triValido(t)) return;
  auto& tri = tri_[static_cast<std::size_t>(t)];
  const TCoVrt* a = GetVrtAt(tri[0]);
  const TCoVrt* b = GetVrtAt(tri[1]);
  const TCoVrt* c = GetVrtAt(tri[2]);
  // A positive SIDE means counter-clockwise, and swapping two corners reverses the turn: (0, 1, 2)
  // becomes (0, 2, 1). Corner 0 stays first, and aligned corners are left as they are.
  if (a && b && c && SIDE(a->x, a->y, b->x, b->y, c->x, c->y) > 0) std::swap(tri[1], tri[2]);
}

void CTri::CalcCentroTri(int t, double& x, double& y) const {
  // A bad t yields a triangle of zero corners, so the centre is then (0, 0).
  const TVrtTri v = GetVrtTriAt(t);
  x = (v.pt[0].x + v.pt[1].x + v.pt[2].x) / 3.0;
  y = (v.pt[0].y + v.pt[1].y + v.pt[2].y) / 3.0;
}

TVrtTri CTri::GetVrtTriAt(int t) const {
  TVrtTri v;
  for (int k = 0; k < 3; ++k) {
    // A corner whose index has no vertex keeps the zero coordinates of a new TCoVrt.
    if (const TCoVrt* p = GetVrtAt(GetVrtDiTri(t, k))) v.pt[k] = *p;
  }
  v.pt[3] = v.pt[0];
  return v;
}

void CTri::ToglieTriAt(int t) {
  if (triValido(t)) tri_.erase(tri_.begin() + t);
}

void CTri::TriArReserve(int n) {
  if (n > 0) tri_.reserve(static_cast<std::size_t>(n));
}

void CTri::AnnullaTutto() {
  vrt_.clear();
  tri_.clear();
}
