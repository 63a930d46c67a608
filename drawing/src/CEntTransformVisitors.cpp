// The move, plan-rotate and scale visitors for every entity kind.

#include "vlaxcore/CEntTransformVisitors.h"

#include "vlaxcore/CEnt3DFace.h"
#include "vlaxcore/CEntArc.h"
#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntCircle.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/CEntText.h"

namespace {

// Applies `op` to every vertex, from the last to the first.
template <class Op>
void eachVertexBackwards(CEntPolyline& poly, Op op) {
  for (int i = poly.getNoTotalVertexes() - 1; i >= 0; --i) op(poly[i].getPnt());
}

// Hands corners 0 to 3 to `op` by reference, so the face itself is changed in place.
template <class Op>
void eachCorner(CEnt3DFace& face, Op op) {
  for (int i = 0; i < 4; ++i) op(face.getVertex(i));
}

}  // namespace

// ---- CEntMoveVisitor ----

void CEntMoveVisitor::visit(CEnt3DFace& ent) {
  eachCorner(ent, [this](PNT_3D& p) { p.move(offset_); });
  // A move shifts the box by the same offset as the corners, so the old bounds are moved along and
  // need no recomputing.
  ent.getBdry().move(offset_);
}

// The cast selects the CEntText overload, so an attribute is moved by the same code as plain text;
// without it the call would resolve to this method again and recurse without end.
void CEntMoveVisitor::visit(CEntAttrib& ent) { visit(static_cast<CEntText&>(ent)); }

void CEntMoveVisitor::visit(CEntAttdef& ent) { visit(static_cast<CEntText&>(ent)); }

void CEntMoveVisitor::visit(CEntText& ent) {
  ent.getText().move(offset_);
  ent.getBdry().move(offset_);
}

void CEntMoveVisitor::visit(CEntPolyline& ent) {
  eachVertexBackwards(ent, [this](PNT_3D& p) { p.move(offset_); });
  ent.getBdry().move(offset_);
}

void CEntMoveVisitor::visit(CEntArc& ent) {
  ent.getArc().move(offset_);
  // Here the bounds are rebuilt from the moved arc instead of being shifted.
  ent.calcBdry();
}

void CEntMoveVisitor::visit(CEntCircle& ent) {
  ent.getCircle().move(offset_);
  ent.calcBdry();
}

void CEntMoveVisitor::visit(CEntLine& ent) {
  ent.getLine().move(offset_);
  ent.calcBdry();
}

void CEntMoveVisitor::visit(CEntPnt& ent) {
  ent.getPnt().move(offset_);
  ent.calcBdry();
}

// ---- CEntRotateXYVisitor ----

void CEntRotateXYVisitor::visit(CEnt3DFace& ent) {
  eachCorner(ent, [this](PNT_3D& p) { p.rotate(centre_, angle_); });
  // A turned box no longer lies along the axes, so it can't be rotated with the corners: a unit
  // square turned by 45 degrees needs bounds about 1.41 wide.
  ent.calcBdry();
}

void CEntRotateXYVisitor::visit(CEntAttrib& ent) { visit(static_cast<CEntText&>(ent)); }

void CEntRotateXYVisitor::visit(CEntAttdef& ent) { visit(static_cast<CEntText&>(ent)); }

void CEntRotateXYVisitor::visit(CEntText& ent) {
  ent.getText().rotate(centre_, angle_);
  ent.calcBdry();
}

void CEntRotateXYVisitor::visit(CEntPolyline& ent) {
  eachVertexBackwards(ent, [this](PNT_3D& p) { p.rotate(centre_, angle_); });
  ent.calcBdry();
}

void CEntRotateXYVisitor::visit(CEntArc& ent) {
  ent.getArc().rotate(centre_, angle_);
  ent.calcBdry();
}

void CEntRotateXYVisitor::visit(CEntCircle& ent) {
  // The qualified call runs the point's own rotate on the circle, which turns the centre about
  // centre_ and bypasses any rotate that CIRCLE_3D declares.
  ent.getCircle().PNT_3D::rotate(centre_, angle_);
  ent.calcBdry();
}

void CEntRotateXYVisitor::visit(CEntLine& ent) {
  ent.getLine().rotate(centre_, angle_);
  ent.calcBdry();
}

void CEntRotateXYVisitor::visit(CEntPnt& ent) {
  ent.getPnt().rotate(centre_, angle_);
  ent.calcBdry();
}

// ---- CEntScaleVisitor ----

void CEntScaleVisitor::visit(CEnt3DFace& ent) {
  eachCorner(ent, [this](PNT_3D& p) { p.scale(centre_, factor_); });
  // Scaling the box about the same centre by the same factor keeps it around the scaled corners,
  // so calcBdry is not run.
  ent.getBdry().scale(centre_, factor_);
}

void CEntScaleVisitor::visit(CEntAttrib& ent) { visit(static_cast<CEntText&>(ent)); }

void CEntScaleVisitor::visit(CEntAttdef& ent) { visit(static_cast<CEntText&>(ent)); }

void CEntScaleVisitor::visit(CEntText& ent) {
  ent.getText().scale(centre_, factor_);
  // Unlike the move, the text's box is measured again after the text has its new size.
  ent.calcBdry();
}

void CEntScaleVisitor::visit(CEntPolyline& ent) {
  eachVertexBackwards(ent, [this](PNT_3D& p) { p.scale(centre_, factor_); });
  ent.calcBdry();
}

void CEntScaleVisitor::visit(CEntArc& ent) {
  // Names the circle's scale explicitly, so the arc is scaled as a circle and any scale declared
  // by ARC_3D itself is bypassed.
  ent.getArc().CIRCLE_3D::scale(centre_, factor_);
  ent.calcBdry();
}

void CEntScaleVisitor::visit(CEntCircle& ent) {
  ent.getCircle().scale(centre_, factor_);
  ent.calcBdry();
}

void CEntScaleVisitor::visit(CEntLine& ent) {
  ent.getLine().scale(centre_, factor_);
  ent.calcBdry();
}

void CEntScaleVisitor::visit(CEntPnt& ent) {
  ent.getPnt().scale(centre_, factor_);
  ent.calcBdry();
}

// ---- The insert kinds ----

// Inserts: with the insert (CEntInsert.cpp); hatches: with the hatch
// (CEntHatch.cpp).
