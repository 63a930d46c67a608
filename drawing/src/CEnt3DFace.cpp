// The 3D face entity: corners, edge visibility, triangles and its memento.

#include "vlaxcore/CEnt3DFace.h"

#include <cassert>

#include "vlaxcore/IEntVisitor.h"

namespace {

// Holds a face as four corners and a flag word, where bits 0 to 3 hide the edges of the same
// number and 128 marks a face whose last two corners coincide. The vertex setters bring the
// triangle bit and the bounding box up to date after storing corners. Mementos copy corners and
// flags, and restoring one works the box out again.
constexpr int32_t kTriangular = 128;

// Callers pass 0 to 3; anything else wraps into that range.
int corner(int i) {
  // With asserts compiled out, 5 becomes 1 and -1 becomes 3, so the array index stays in range.
  assert(i >= 0 && i < 4 && "corner or edge outside 0 to 3");
  return i & 3;
}

}  // namespace

// ---- CEnt3DFaceMemento ----

CEnt3DFaceMemento::CEnt3DFaceMemento(const CEnt3DFace& ent)
    : corners_{ent.corners_[0], ent.corners_[1], ent.corners_[2], ent.corners_[3]},
      flags_(ent.flags_) {}

// The cast is unchecked: the entity must be a 3D face.
bool CEnt3DFaceMemento::operator==(const CEnt& ent) const {
  const auto& face = static_cast<const CEnt3DFace&>(ent);
  for (int i = 0; i < 4; ++i) {
    if (face.getVertex(i) != corners_[i]) return false;
  }
  return face.flags_ == flags_;
}

bool CEnt3DFaceMemento::operator!=(const CEnt& ent) const { return !(*this == ent); }

// ---- CEnt3DFace ----

CEnt3DFace::CEnt3DFace(int32_t handle, CLayer* layer, CLtype* ltype, short color, const PNT_3D& p0,
                       const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3, int32_t flags)
    : CEnt(handle, layer, ltype, color), corners_{p0, p1, p2, p3}, flags_(flags) {
  // The corners overrule the triangle bit in the given flags: 128 with four distinct corners is
  // cleared. This also fills the box.
  setVertexes(p0, p1, p2, p3);
}

CEnt3DFace::CEnt3DFace(const CEnt3DFace& other, int32_t handle)
    : CEnt(other, handle),
      corners_{other.corners_[0], other.corners_[1], other.corners_[2], other.corners_[3]},
      flags_(other.flags_) {}

void CEnt3DFace::calcBdry() {
  RECT_3D& box = getBdry();
  // Without the reset the box would keep covering places the corners have left.
  box.initRegion();
  for (const PNT_3D& p : corners_) box.updateRegion(p);
}

IEntDerivedMemento* CEnt3DFace::createDerivedMemento() const {
  return new CEnt3DFaceMemento(*this);
}

void CEnt3DFace::setMemento(CData&, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  const auto* saved = static_cast<const CEnt3DFaceMemento*>(memento);
  for (int i = 0; i < 4; ++i) corners_[i] = saved->corners_[i];
  flags_ = saved->flags_;
  calcBdry();
}

void CEnt3DFace::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEnt3DFace::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                        int32_t handle) const {
  return new CEnt3DFace(*this, handle);
}

// Writing through this reference updates neither the triangle bit nor the box; setVertex does
// both.
PNT_3D& CEnt3DFace::getVertex(int i) { return corners_[corner(i)]; }

const PNT_3D& CEnt3DFace::getVertex(int i) const { return corners_[corner(i)]; }

// A set bit means hidden: flags 5 hide edges 0 and 2.
bool CEnt3DFace::isEdgeVisib(int edge) const { return (flags_ & (1 << corner(edge))) == 0; }

void CEnt3DFace::setEdgeVisib(int edge, bool visible) {
  const int32_t bit = 1 << corner(edge);
  flags_ = visible ? (flags_ & ~bit) : (flags_ | bit);
}

// Corner 3 is overwritten, so the earlier fourth corner is lost.
void CEnt3DFace::setTriangular() {
  flags_ |= kTriangular;
  corners_[3] = corners_[2];
  calcBdry();
}

void CEnt3DFace::setVertex(int i, const PNT_3D& pnt) {
  i = corner(i);
  corners_[i] = pnt;
  // Corners 0 and 1 play no part in the triangle test.
  if (i >= 2) setTriangFlag();
  calcBdry();
}

void CEnt3DFace::setVertexes(const PNT_3D& p0, const PNT_3D& p1, const PNT_3D& p2,
                             const PNT_3D& p3) {
  corners_[0] = p0;
  corners_[1] = p1;
  corners_[2] = p2;
  corners_[3] = p3;
  setTriangFlag();
  calcBdry();
}

void CEnt3DFace::setVertexes(const PNT_3D corners[4]) {
  setVertexes(corners[0], corners[1], corners[2], corners[3]);
}

void CEnt3DFace::getPoints(int edge, PNT_3D& start, PNT_3D& end) const {
  edge = corner(edge);
  start = corners_[edge];
  // Edge 3 runs from corner 3 back to corner 0, as (3 + 1) & 3 is 0. On a triangle, edge 2 joins
  // two equal corners.
  end = corners_[(edge + 1) & 3];
}

void CEnt3DFace::getLine(int edge, LINE_3D& line) const {
  PNT_3D start;
  PNT_3D end;
  getPoints(edge, start, end);
  line.set(start, end);
}

void CEnt3DFace::setTriangFlag() {
  if (corners_[3] == corners_[2]) {
    flags_ |= kTriangular;
  } else {
    flags_ &= ~kTriangular;
  }
}
