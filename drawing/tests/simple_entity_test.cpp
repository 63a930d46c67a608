// Tests of points, lines, circles, arcs and 3D faces: mementos, boxes, flags.

#include <gtest/gtest.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>

#include <functional>
#include <string>
#include <vector>

#include "EntityFixtures.h"

namespace {

// Makes points, lines, circles, arcs and 3D faces through the factory and checks that their
// values, boxes and flags stay in step. One table-driven test takes each kind through a memento
// using the common CEnt interface; the others look at the rules of a single kind. The entities are
// held by Owned and are not registered in a drawing, so mementos are restored with noDrawing().
constexpr double kPi = 3.141592653589793;

struct SimpleEntityTest : ::testing::Test, EntityWorld {
  RECT_3D boxOf(const PNT_3D& a, const PNT_3D& b) {
    RECT_3D box;
    box.initRegion();
    box.updateRegion(a);
    box.updateRegion(b);
    return box;
  }
};

// For each kind: take a memento, change the entity, see it unequal, restore,
// see it equal with the box of the restored value.
TEST_F(SimpleEntityTest, MementosRoundTripForEveryKind) {
  struct Case {
    std::string name;
    // A plain pointer, because the table does not own the entity; the loop hands it to an Owned.
    CEnt* ent;
    // Must change the box as well as the value, since the loop checks that both differ afterwards.
    std::function<void(CEnt&)> change;
  };
  auto* pnt = factory.createEntPnt(handles, layer(), ltype(), 256, PNT_3D(1, 2, 3), 0);
  auto* line = factory.createEntLine(handles, layer(), ltype(), 256, LINE_3D(0, 0, 0, 10, 5, 0), 0);
  auto* circle = factory.createEntCircle(handles, layer(), ltype(), 256, CIRCLE_3D(1, 1, 0, 2), 0);
  auto* arc = factory.createEntArc(handles, layer(), ltype(), 256, ARC_3D(0, 0, 0, 5, 0, 1), 0);
  // Flag 2 hides edge 1 from the start, so the restore has to bring back a flag that was already
  // set.
  auto* face = factory.createEnt3DFace(handles, layer(), ltype(), 256, PNT_3D(), PNT_3D(4, 0, 0),
                                       PNT_3D(4, 4, 0), PNT_3D(0, 4, 0), 0x40 | 2, 0);
  std::vector<Case> cases = {
      {"point", pnt, [](CEnt& e) { static_cast<CEntPnt&>(e).setPnt(5, 5, 5); }},
      {"line", line, [](CEnt& e) { static_cast<CEntLine&>(e).setLine(1, 1, 1, 2, 2, 2); }},
      {"circle", circle, [](CEnt& e) { static_cast<CEntCircle&>(e).setCircle(0, 0, 0, 9); }},
      {"arc", arc, [](CEnt& e) { static_cast<CEntArc&>(e).setArc(0, 0, 0, 5, 1, 2); }},
      {"face", face,
       [](CEnt& e) {
         auto& f = static_cast<CEnt3DFace&>(e);
         // Moves a corner and hides another edge, so that both corners and flags have to be
         // restored.
         f.setVertex(3, PNT_3D(-9, 9, 0));
         f.setEdgeVisib(0, false);
       }},
  };
  for (Case& c : cases) {
    // Takes ownership of the entity from the table, one case at a time.
    Owned<CEnt> ent(c.ent);
    // A copy, so it keeps the first value while the entity's own box changes.
    RECT_3D box = ent->getBdry();
    Owned<IEntDerivedMemento> m(ent->createDerivedMemento());
    EXPECT_TRUE(*ent == *m) << c.name;
    // Both operators are checked in each state, so that one cannot drift away from the other.
    EXPECT_FALSE(*ent != *m) << c.name;
    EXPECT_GT(m->size(), 0) << c.name;
    // The entity still matches its memento, and fitMemento then returns null.
    EXPECT_EQ(m->fitMemento(*ent), nullptr) << c.name;
    c.change(*ent);
    EXPECT_TRUE(*ent != *m) << c.name;
    EXPECT_FALSE(*ent == *m) << c.name;
    EXPECT_NE(ent->getBdry(), box) << c.name;
    ent->setMemento(noDrawing(), m.get());
    EXPECT_TRUE(*ent == *m) << c.name;
    EXPECT_EQ(ent->getBdry(), box) << c.name;
  }
}

TEST_F(SimpleEntityTest, PointMementoHasNoTolerance) {
  Owned<CEntPnt> p(factory.createEntPnt(handles, layer(), ltype(), 256, PNT_3D(1, 2, 3), 0));
  Owned<IEntDerivedMemento> m(p->createDerivedMemento());
  // Moving by 1 and back is exact for these small whole numbers, so the point equals its memento
  // bit for bit.
  p->getPnt().move(PNT_3D(1, 0, 0));
  p->getPnt().move(PNT_3D(-1, 0, 0));
  EXPECT_TRUE(*p == *m);
  // A double near 1 can tell apart steps of about 2e-16, so 1e-12 survives the addition and must
  // count as a change.
  p->setPnt(1 + 1e-12, 2, 3);
  EXPECT_TRUE(*p != *m);
}

TEST_F(SimpleEntityTest, SettersRecomputeTheBox) {
  Owned<CEntPnt> p(factory.createEntPnt(handles, layer(), ltype(), 256, PNT_3D(1, 2, 3), 0));
  // A point has a valid box of zero size, with both corners on the point.
  EXPECT_EQ(p->getBdry(), RECT_3D(1, 2, 3, 1, 2, 3));
  p->setPnt(PNT_3D(4, 5, 6));
  EXPECT_EQ(p->getBdry(), RECT_3D(4, 5, 6, 4, 5, 6));

  Owned<CEntLine> l(
      factory.createEntLine(handles, layer(), ltype(), 256, LINE_3D(0, 0, 0, 10, 5, 0), 0));
  EXPECT_EQ(l->getBdry(), RECT_3D(0, 0, 0, 10, 5, 0));
  l->setLine(LINE_3D(-1, -2, -3, 1, 2, 3));
  EXPECT_EQ(l->getBdry(), RECT_3D(-1, -2, -3, 1, 2, 3));

  Owned<CEntCircle> c(
      factory.createEntCircle(handles, layer(), ltype(), 256, CIRCLE_3D(0, 0, 0, 1), 0));
  c->setCircle(CIRCLE_3D(10, 10, 2, 3));
  RECT_3D expected;
  // The expected box comes from the stored circle itself, so the test checks that the setter
  // recomputed the box, not how a circle's box is worked out.
  c->getCircle().calc_bdry(expected);
  EXPECT_EQ(c->getBdry(), expected);
}

TEST_F(SimpleEntityTest, ArcSettersDifferInAngleRange) {
  Owned<CEntArc> a(factory.createEntArc(handles, layer(), ltype(), 256, ARC_3D(), 0));
  // The overload taking numbers brings a negative start into range: -pi/2 + 2*pi = 3*pi/2. The
  // end, already in range, stays exactly pi.
  a->setArc(0, 0, 0, 1, -kPi / 2, kPi);
  double cx, cy, cz, r, start, end;
  a->getArc(cx, cy, cz, r, start, end);
  // Compared with a few units of rounding allowed, since the start went through an addition.
  EXPECT_DOUBLE_EQ(start, 3 * kPi / 2);
  EXPECT_EQ(end, kPi);
  // An arc whose start lies outside [0, 2*pi] is stored as it is.
  struct RawArc : ARC_3D {
    // Sets the fields directly, so that no constructor or setter can adjust the angles: -1 is
    // below 0 and 7 is above 2*pi, about 6.28.
    RawArc() {
      r = 1;
      start = -1;
      end = 7;
    }
  } raw;
  // The overload taking an arc copies the ARC_3D part unchanged, so callers who need angles in
  // range must use the other one.
  a->setArc(raw);
  EXPECT_EQ(a->getArc(), raw);
  RECT_3D expected;
  raw.calc_bdry(expected);
  EXPECT_EQ(a->getBdry(), expected);
}

TEST_F(SimpleEntityTest, FaceTriangleBitFollowsCornersTwoAndThree) {
  PNT_3D a(0, 0, 0), b(4, 0, 0), c(4, 4, 0), d(0, 4, 0);
  // Passing c for both corner 2 and corner 3 is what makes the face a triangle.
  Owned<CEnt3DFace> f(factory.createEnt3DFace(handles, layer(), ltype(), 256, a, b, c, c, 0, 0));
  EXPECT_TRUE(f->isTriangular());
  f->setVertex(0, PNT_3D(-1, -1, 0));
  f->setVertex(1, PNT_3D(5, -1, 0));
  // Moving corners 0 and 1 leaves corners 2 and 3 equal, so the face is still a triangle.
  EXPECT_TRUE(f->isTriangular());
  f->setVertex(3, d);
  EXPECT_FALSE(f->isTriangular());
  // Corners (-1, -1), (5, -1), (4, 4) and (0, 4) give x from -1 to 5 and y from -1 to 4.
  EXPECT_EQ(f->getBdry(), RECT_3D(-1, -1, 0, 5, 4, 0));
  // Corner 3 is already d, so moving corner 2 there makes the two equal again; the bit follows a
  // change to either.
  f->setVertex(2, d);
  EXPECT_TRUE(f->isTriangular());
  const PNT_3D corners[4] = {a, b, c, d};
  f->setVertexes(corners);
  EXPECT_FALSE(f->isTriangular());
}

TEST_F(SimpleEntityTest, FaceFlagsKeepTheTriangleBit) {
  PNT_3D a(0, 0, 0), b(4, 0, 0), c(4, 4, 0), d(0, 4, 0);
  Owned<CEnt3DFace> tri(factory.createEnt3DFace(handles, layer(), ltype(), 256, a, b, c, c, 0, 0));
  // 0x8F is 128 + 15. The low four bits are stored and returned, while 128 neither shows in
  // getFlags nor changes the kind of face.
  tri->setFlags(0x8F);
  EXPECT_EQ(tri->getFlags(), 15);
  EXPECT_TRUE(tri->isTriangular());
  Owned<CEnt3DFace> quad(
      factory.createEnt3DFace(handles, layer(), ltype(), 256, a, b, c, d, 128, 0));
  EXPECT_FALSE(quad->isTriangular());
  quad->setFlags(0x8F);
  EXPECT_FALSE(quad->isTriangular());
  quad->setFlags(0);
  // A set bit hides an edge, and edge n uses bit 1 << n, so hiding edge 2 gives 4.
  quad->setEdgeVisib(2, false);
  EXPECT_FALSE(quad->isEdgeVisib(2));
  EXPECT_TRUE(quad->isEdgeVisib(1));
  EXPECT_EQ(quad->getFlags(), 4);
  quad->setEdgeVisib(2, true);
  EXPECT_EQ(quad->getFlags(), 0);
}

TEST_F(SimpleEntityTest, FaceEdgesRunRoundTheCorners) {
  PNT_3D a(0, 0, 0), b(4, 0, 0), c(4, 4, 0), d(0, 4, 0);
  Owned<CEnt3DFace> f(factory.createEnt3DFace(handles, layer(), ltype(), 256, a, b, c, d, 0, 0));
  PNT_3D s, e;
  // Edge 3 closes the face: it starts at corner 3 and wraps round to corner 0.
  f->getPoints(3, s, e);
  EXPECT_EQ(s, d);
  EXPECT_EQ(e, a);
  LINE_3D line;
  f->getLine(1, line);
  EXPECT_EQ(line, LINE_3D(b, c));
}

TEST_F(SimpleEntityTest, SetTriangularRecomputesTheBox) {
  PNT_3D a(0, 0, 0), b(4, 0, 0), c(4, 4, 0), far(100, 100, 0);
  Owned<CEnt3DFace> f(factory.createEnt3DFace(handles, layer(), ltype(), 256, a, b, c, far, 0, 0));
  EXPECT_EQ(f->getBdry(), RECT_3D(0, 0, 0, 100, 100, 0));
  // Corner 3 is moved onto corner 2, so the far point no longer counts and the box shrinks from
  // 100 to 4.
  f->setTriangular();
  EXPECT_TRUE(f->isTriangular());
  EXPECT_EQ(f->getVertex(3), c);
  EXPECT_EQ(f->getBdry(), RECT_3D(0, 0, 0, 4, 4, 0));
}

TEST_F(SimpleEntityTest, CopyKeepsTheBoxAndTakesANewHandle) {
  // The last argument asks for handle 500, which gives the copy's handle a known number to differ
  // from.
  Owned<CEntLine> l(
      factory.createEntLine(handles, layer(), ltype(), 256, LINE_3D(0, 0, 0, 10, 5, 0), 500));
  // A box changed by hand shows that the copy does not recompute it.
  l->getBdry() = RECT_3D(-1, -1, -1, 1, 1, 1);
  Owned<CEntLine> copy(factory.createEntLine(handles, *l));
  EXPECT_EQ(copy->getBdry(), RECT_3D(-1, -1, -1, 1, 1, 1));
  EXPECT_EQ(copy->getLine(), l->getLine());
  EXPECT_NE(copy->getHandle(), 500);
}

}  // namespace
