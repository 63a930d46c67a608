// Tests of the move, rotate and scale visitors over the entity kinds.

#include <gtest/gtest.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CEntTransformVisitors.h>

#include <cmath>

#include "EntityFixtures.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Each test builds entities through the factory, sends a visitor in with accept and then checks
// geometry and box together, because a visitor that changes one must keep the other in step.
struct TransformTest : ::testing::Test, EntityWorld {
  // The vertices are handed to the polyline; the caller owns only the returned polyline.
  CEntPolyline* poly() {
    CEntPolyline* p = factory.createEntPolyline(handles, layer(), ltype(), 256, 0, 0, 0, 0);
    p->addVertex(factory.createVertex(handles, PNT_3D(0, 0, 0), 0));
    p->addVertex(factory.createVertex(handles, PNT_3D(10, 5, 1), 0));
    return p;
  }
  TEXT_3D text() { return TEXT_3D("AB", style.get(), 2, 0, 0.8, 0, 1, 2, 0, 0); }
  // Turned coordinates pass through sine and cosine, so they are compared with a tolerance, while
  // moves and scales are compared exactly.
  static void expectNear(const PNT_3D& a, const PNT_3D& b) {
    EXPECT_NEAR(a.getX(), b.getX(), 1e-12);
    EXPECT_NEAR(a.getY(), b.getY(), 1e-12);
    EXPECT_NEAR(a.getZ(), b.getZ(), 1e-12);
  }
};

TEST_F(TransformTest, MoveShiftsGeometryAndBoxes) {
  CEntMoveVisitor move(PNT_3D(1, 0, 0));
  Owned<CEntPolyline> p(poly());
  // A box set by hand shows it is moved, not recomputed.
  p->getBdry() = RECT_3D(0, 0, 0, 1, 1, 1);
  p->accept(move);
  EXPECT_EQ((*p)[0].getPnt(), PNT_3D(1, 0, 0));
  EXPECT_EQ((*p)[1].getPnt(), PNT_3D(11, 5, 1));
  EXPECT_EQ(p->getBdry(), RECT_3D(1, 0, 0, 2, 1, 1));

  Owned<CEntAttrib> att(factory.createEntAttrib(handles, layer(), ltype(), 256, text(), "T", 0, 0));
  // Copied before the move, since the box is later expected to be this one shifted.
  RECT_3D box = att->getBdry();
  att->accept(move);
  EXPECT_EQ(att->getText(), TEXT_3D("AB", style.get(), 2, 0, 0.8, 0, 2, 2, 0, 0));
  box.move(PNT_3D(1, 0, 0));
  EXPECT_EQ(att->getBdry(), box);

  // The last two corners coincide, which makes the face triangular; the move must shift both alike
  // to keep it so.
  Owned<CEnt3DFace> face(factory.createEnt3DFace(handles, layer(), ltype(), 256, PNT_3D(),
                                                 PNT_3D(1, 0, 0), PNT_3D(1, 1, 0), PNT_3D(1, 1, 0),
                                                 0, 0));
  face->accept(move);
  EXPECT_EQ(face->getVertex(3), PNT_3D(2, 1, 0));
  EXPECT_EQ(face->getBdry(), RECT_3D(1, 0, 0, 2, 1, 0));
  EXPECT_TRUE(face->isTriangular());

  Owned<CEntArc> arc(
      factory.createEntArc(handles, layer(), ltype(), 256, ARC_3D(0, 0, 0, 1, 0, 1), 0));
  arc->accept(move);
  EXPECT_EQ(arc->getArc(), ARC_3D(1, 0, 0, 1, 0, 1));
}

TEST_F(TransformTest, RotateTurnsAboutTheCentreAndRecomputes) {
  CEntRotateXYVisitor rotate(PNT_3D(1, 1, 0), kPi / 2);
  // The point lies at (1, 0) from the centre, which turns to (0, 1) and so lands on (1, 2). The z
  // value of 5 is not affected.
  Owned<CEntPnt> pnt(factory.createEntPnt(handles, layer(), ltype(), 256, PNT_3D(2, 1, 5), 0));
  pnt->accept(rotate);
  expectNear(pnt->getPnt(), PNT_3D(1, 2, 5));
  EXPECT_EQ(pnt->getBdry(), RECT_3D(pnt->getPnt(), pnt->getPnt()));

  // The arc's centre is the centre of rotation, so only its angles change, each by a quarter turn.
  Owned<CEntArc> arc(
      factory.createEntArc(handles, layer(), ltype(), 256, ARC_3D(1, 1, 0, 2, 0, kPi / 2), 0));
  arc->accept(rotate);
  double cx, cy, cz, r, start, end;
  arc->getArc(cx, cy, cz, r, start, end);
  EXPECT_DOUBLE_EQ(start, kPi / 2);
  EXPECT_DOUBLE_EQ(end, kPi);

  Owned<CEntPolyline> p(poly());
  p->accept(rotate);
  // From the centre (1, 1) the vertex lies at (9, 4), which turns to (-4, 9) and gives (-3, 10).
  expectNear((*p)[1].getPnt(), PNT_3D(-3, 10, 1));
  // Recomputing must not change the box, which shows the visitor did not merely turn the old one.
  RECT_3D box = p->getBdry();
  p->calcBdry();
  EXPECT_EQ(p->getBdry(), box);

  Owned<CEntText> t(factory.createEntText(handles, layer(), ltype(), 256, text(), 0));
  t->accept(rotate);
  EXPECT_DOUBLE_EQ(t->getText().getContext().getRotate(), kPi / 2);
  RECT_3D textBox;
  t->getText().calc_bdry(textBox);
  EXPECT_EQ(t->getBdry(), textBox);
}

TEST_F(TransformTest, ScaleAboutACentre) {
  CEntScaleVisitor scale(PNT_3D(0, 0, 0), 2);
  Owned<CEntArc> arc(
      factory.createEntArc(handles, layer(), ltype(), 256, ARC_3D(0, 0, 0, 1.5, 0.5, 2), 0));
  // The radius doubles from 1.5 to 3, but the start and end angles must stay.
  arc->accept(scale);
  EXPECT_EQ(arc->getArc(), ARC_3D(0, 0, 0, 3, 0.5, 2));

  Owned<CEntCircle> circle(
      factory.createEntCircle(handles, layer(), ltype(), 256, CIRCLE_3D(1, 1, 1, 1), 0));
  circle->accept(scale);
  EXPECT_EQ(circle->getCircle(), CIRCLE_3D(2, 2, 2, 2));
  // Centre and radius both double, so the box runs from 2 - 2 to 2 + 2 in x and y and lies flat at
  // z 2.
  EXPECT_EQ(circle->getBdry(), RECT_3D(0, 0, 2, 4, 4, 2));

  CEntScaleVisitor half(PNT_3D(0, 0, 0), 0.5);
  Owned<CEntText> t(factory.createEntText(handles, layer(), ltype(), 256, text(), 0));
  t->accept(half);
  EXPECT_EQ(t->getText().getContext().getHeight(), 1);
  EXPECT_EQ(t->getText().getContext().getWidthScale(), 0.8);

  Owned<CEntPolyline> p(poly());
  // The polyline width is not scaled with the vertices: it is still 0.25 after a scale by 2.
  p->setWidth(0.25);
  p->accept(scale);
  EXPECT_EQ((*p)[1].getPnt(), PNT_3D(20, 10, 2));
  EXPECT_EQ(p->getWidth(), 0.25);

  Owned<CEnt3DFace> face(factory.createEnt3DFace(handles, layer(), ltype(), 256, PNT_3D(),
                                                 PNT_3D(1, 0, 0), PNT_3D(1, 1, 0), PNT_3D(0, 1, 0),
                                                 0, 0));
  // This box does not fit the corners on purpose. It grows from 3 to 6, whereas recomputing from
  // the scaled corners would give 2, so scaling must work on the stored box.
  face->getBdry() = RECT_3D(0, 0, 0, 3, 3, 3);
  face->accept(scale);
  EXPECT_EQ(face->getVertex(2), PNT_3D(2, 2, 0));
  EXPECT_EQ(face->getBdry(), RECT_3D(0, 0, 0, 6, 6, 6));

  Owned<CEntLine> line(
      factory.createEntLine(handles, layer(), ltype(), 256, LINE_3D(1, 1, 1, 2, 2, 2), 0));
  line->accept(scale);
  EXPECT_EQ(line->getLine(), LINE_3D(2, 2, 2, 4, 4, 4));
  EXPECT_EQ(line->getBdry(), RECT_3D(2, 2, 2, 4, 4, 4));
}

}  // namespace
