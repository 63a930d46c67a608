// Tests of the polyline exploder and joiner: segments, ends, fitted curves.

#include <gtest/gtest.h>
#include <vlaxcore/CEntExploderVisitor.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>

#include <list>
#include <vector>

#include "EntityFixtures.h"

namespace {

using Pts = std::vector<PNT_3D>;

struct ExploderTest : ::testing::Test, EntityWorld {
  // Polylines get layerB, the dashed line type and colour 3, while line() uses the other layer and
  // line type and colour 1. A test can thus tell whose properties a result has taken.
  CEntPolyline* poly(const Pts& pts, short flags = 0) {
    CEntPolyline* p =
        factory.createEntPolyline(handles, layerB.get(), dashed.get(), 3, flags, 0, 0, 0);
    for (const PNT_3D& pt : pts) p->addVertex(factory.createVertex(handles, pt, 0));
    return p;
  }
  CEntLine* line(const PNT_3D& a, const PNT_3D& b) {
    return factory.createEntLine(handles, layer(), ltype(), 1, LINE_3D(a, b), 0);
  }
  static Pts points(const CEntPolyline& p) {
    Pts out;
    for (int i = 0; i < p.getNoTotalVertexes(); ++i) out.push_back(p[i].getPnt());
    return out;
  }
  // The control points come first in the vertex array and the generated curve points follow them.
  // For a fitted polyline this therefore returns a leading part of what points() returns.
  static Pts ctrlPoints(const CEntPolyline& p) {
    Pts out;
    for (int i = 0; i < p.getNoCtrlPnts(); ++i) out.push_back(p[i].getPnt());
    return out;
  }
};

// The exploder hands over the lines it creates, so this holder deletes them even when an assertion
// leaves the test early.
struct Exploded {
  std::list<CEnt*> lines;
  ~Exploded() {
    for (CEnt* e : lines) delete e;
  }
  // The index must be below the list size and the entity must be a line, since neither is checked
  // here. Callers assert the size first or know it from the count returned.
  LINE_3D at(std::size_t i) const {
    auto it = lines.begin();
    std::advance(it, static_cast<long>(i));
    return castLine(*it)->getLine();
  }
};

const PNT_3D p0(0, 0, 0), p1(1, 0, 0), p2(1, 1, 0), p3(0, 1, 2);

TEST_F(ExploderTest, OpenAndClosedPolylinesGiveOneLinePerDrawnSegment) {
  for (short flags : {0, 1}) {
    SCOPED_TRACE(flags);
    Owned<CEntPolyline> p(poly({p0, p1, p2, p3}, flags));
    Exploded out;
    CEntExploderVisitor exploder(handles, factory, out.lines);
    // Four vertices give three segments when open, and the closing one makes four.
    const long expected = flags == 1 ? 4 : 3;
    EXPECT_EQ(exploder.explode(p.get()), expected);
    ASSERT_EQ(static_cast<long>(out.lines.size()), expected);
    // For a closed polyline the closing segment p3 to p0 comes first and the others follow in
    // vertex order. The last line is therefore p2 to p3 in both cases.
    EXPECT_EQ(out.at(0), flags == 1 ? LINE_3D(p3, p0) : LINE_3D(p0, p1));
    EXPECT_EQ(out.at(static_cast<std::size_t>(expected - 1)), LINE_3D(p2, p3));
    for (CEnt* e : out.lines) {
      EXPECT_EQ(e->getLayer(), layerB.get());
      EXPECT_EQ(e->getLtype(), dashed.get());
      EXPECT_EQ(e->getColor(), 3);
    }
    // Exploding only reads the polyline, so its vertices are unchanged.
    EXPECT_EQ(points(*p), (Pts{p0, p1, p2, p3}));
  }
}

TEST_F(ExploderTest, FittedPolylineExplodesAlongItsGeneratedPoints) {
  Owned<CEntPolyline> p(poly({p0, p1, p2, p3}));
  p->gener(handles, factory, 4, 0, false);
  ASSERT_GT(p->getNoVisibleVertexes(), 4);
  Exploded out;
  CEntExploderVisitor exploder(handles, factory, out.lines);
  EXPECT_EQ(exploder.explode(p.get()), p->getNoVisibleVertexes() - 1);
  // Once a curve is fitted, the drawn vertices need not start at index 0. The first line must join
  // the first two visible points, not the first two control points.
  const int f = p->getFirstVisibleVertex();
  EXPECT_EQ(out.at(0), LINE_3D((*p)[f].getPnt(), (*p)[f + 1].getPnt()));
}

TEST_F(ExploderTest, NothingToExplode) {
  Owned<CEntPolyline> single(poly({p1}));
  Owned<CEntPolyline> closedSingle(poly({p1}, 1));
  Owned<CEntLine> l(line(p0, p1));
  Owned<CEntPnt> pnt(factory.createEntPnt(handles, layer(), ltype(), 1, p0, 0));
  Exploded out;
  CEntExploderVisitor exploder(handles, factory, out.lines);
  // One vertex makes no segment, even with the closed flag, which would otherwise join the point
  // to itself. Lines and points are not polylines and also give 0.
  for (CEnt* e : std::vector<CEnt*>{single.get(), closedSingle.get(), l.get(), pnt.get()}) {
    EXPECT_EQ(exploder.explode(e), 0);
  }
  EXPECT_TRUE(out.lines.empty());
}

// visit returns the number of segments joined, so 0 means that the target was left alone.
TEST_F(ExploderTest, LinesGrowAnEmptyTargetAndCloseItOnce) {
  Owned<CEntPolyline> target(poly({}));
  CEntPolyAdderVisitor adder(handles, factory, *target, false);
  Owned<CEntLine> a(line(p0, p1)), b(line(p1, p2)), c(line(p2, p0)),
      away(line(p3, PNT_3D(5, 5, 5)));
  EXPECT_EQ(adder.visit(a.get()), 1);
  EXPECT_EQ(points(*target), (Pts{p0, p1}));
  EXPECT_EQ(adder.visit(b.get()), 1);
  EXPECT_EQ(points(*target), (Pts{p0, p1, p2}));
  EXPECT_EQ(adder.visit(away.get()), 0);
  // This line runs from the last point back to the first. The target is closed by its flag and p0
  // is not stored a second time. Offering the same line again then finds both ends on a closed
  // target and is refused.
  EXPECT_EQ(adder.visit(c.get()), 1);
  EXPECT_TRUE(target->isClosed());
  EXPECT_EQ(adder.visit(c.get()), 0);
  EXPECT_EQ(points(*target), (Pts{p0, p1, p2}));
  EXPECT_TRUE(target->isClosed());
}

// A line touching one end of a closed target opens it and grows it there;
// a line before the first point goes to the front.
TEST_F(ExploderTest, LineAtOneEndOfAClosedTargetOpensIt) {
  const PNT_3D far(7, 7, 0);
  Owned<CEntPolyline> target(poly({p0, p1, p2}, 1));
  CEntPolyAdderVisitor adder(handles, factory, *target, false);
  // atEnd is drawn towards the target, from far to p2, so the adder must match either end of a
  // line. Opening the ring gives up its closing segment from p2 to p0, which leaves p0 as a free
  // start for atStart.
  Owned<CEntLine> atEnd(line(far, p2)), atStart(line(p0, p3));
  EXPECT_EQ(adder.visit(atEnd.get()), 1);
  EXPECT_FALSE(target->isClosed());
  EXPECT_EQ(points(*target), (Pts{p0, p1, p2, far}));
  EXPECT_EQ(adder.visit(atStart.get()), 1);
  EXPECT_EQ(points(*target), (Pts{p3, p0, p1, p2, far}));
}

TEST_F(ExploderTest, PolylinesJoinAtEitherEndInEitherDirection) {
  const PNT_3D m(2, 2, 0), n(3, 3, 0), q(-1, -1, 0), r(-2, 0, 0), s(0, 5, 0);
  // result is the number of source segments joined, one less than its vertex count when the join
  // succeeds. In the first case n, m, p1 has two segments, and p1 is not repeated because the
  // target already ends there.
  struct Case {
    Pts source;
    long result;
    Pts after;
    bool closed;
  } cases[] = {
      {{n, m, p1}, 2, {p0, p1, m, n}, false},     // last to last: reversed
      {{p1, m, n}, 2, {p0, p1, m, n}, false},     // first to last
      {{p0, q, r}, 2, {r, q, p0, p1}, false},     // first to first
      {{r, q, p0}, 2, {r, q, p0, p1}, false},     // last to first
      {{p1, m, n, p0}, 3, {m, n, p0, p1}, true},  // both ends: the ring runs L, m, n, F
      {{p0, n, m, p1}, 3, {m, n, p0, p1}, true},  // the same, the other way
      {{p1, p0}, 1, {p0, p1}, true},              // both ends, no inner vertex
      {{m, n}, 0, {p0, p1}, false},               // touches nothing
      {{p1, m, n}, 0, {p0, p1}, false},           // closed source (below)
      {{p1}, 0, {p0, p1}, false},                 // a single vertex
      {{s, m, n}, 0, {p0, p1}, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    Owned<CEntPolyline> target(poly({p0, p1}));
    // Case 8 is the one with a closed source and is picked by its position, so inserting a case
    // before it means changing this number.
    Owned<CEntPolyline> source(poly(c.source, i == 8 ? 1 : 0));
    CEntPolyAdderVisitor adder(handles, factory, *target, false);
    EXPECT_EQ(adder.visit(source.get()), c.result);
    // When both ends meet, the inner vertices go in front of the target. Source p1, m, n, p0 gives
    // m, n, p0, p1, and the closing segment from p1 to m completes the ring.
    EXPECT_EQ(points(*target), c.after);
    EXPECT_EQ(target->isClosed(), c.closed);
    EXPECT_EQ(points(*source), c.source);
    ++i;
  }
}

TEST_F(ExploderTest, PolylineOntoAnEmptyTargetIsCopiedInOrder) {
  // The closed flag on the empty target must not survive the copy, because the source is open.
  Owned<CEntPolyline> target(poly({}, 1));
  Owned<CEntPolyline> source(poly({p0, p1, p2}));
  CEntPolyAdderVisitor adder(handles, factory, *target, false);
  EXPECT_EQ(adder.visit(source.get()), 2);
  EXPECT_EQ(points(*target), (Pts{p0, p1, p2}));
  EXPECT_FALSE(target->isClosed());
  // The ends follow the target: the next line joins at the new last point.
  Owned<CEntLine> next(line(p2, p3));
  EXPECT_EQ(adder.visit(next.get()), 1);
  EXPECT_EQ(points(*target), (Pts{p0, p1, p2, p3}));
}

TEST_F(ExploderTest, JoiningOntoAFittedTargetRegeneratesItsCurve) {
  Owned<CEntPolyline> target(poly({p0, p1, p2}));
  target->gener(handles, factory, 4, 0, false);
  const int generatedBefore = target->getNoVisibleVertexes();
  CEntPolyAdderVisitor adder(handles, factory, *target, false);
  Owned<CEntLine> l(line(p2, p3));
  EXPECT_EQ(adder.visit(l.get()), 1);
  // The new point has to become a control point. Adding it behind the generated points would leave
  // the curve ending at p2.
  EXPECT_EQ(ctrlPoints(*target), (Pts{p0, p1, p2, p3}));
  EXPECT_GT(target->getNoVisibleVertexes(), generatedBefore);
  // The last vertex of all is the end of the regenerated curve. It is computed, so it is compared
  // with p3 within a tolerance.
  const PNT_3D& end = (*target)[target->getNoTotalVertexes() - 1].getPnt();
  EXPECT_NEAR(end.getX(), p3.getX(), 1e-9);
  EXPECT_NEAR(end.getY(), p3.getY(), 1e-9);
}

// In the drawing the new vertices hold reserved handles of their own.
TEST_F(ExploderTest, JoiningInTablesReservesTheNewVertexHandles) {
  Owned<CEntPolyline> target(poly({p0, p1}));
  target->addTbls(handles);
  // The last argument tells the adder that the target is registered, so new vertices must have
  // their handles reserved at once.
  CEntPolyAdderVisitor adder(handles, factory, *target, true);
  Owned<CEntLine> l(line(p1, p2));
  // The assertion stops the test on failure, since index 2 exists only after a successful join.
  ASSERT_EQ(adder.visit(l.get()), 1);
  const int32_t h = (*target)[2].getHandle();
  EXPECT_NE(h, 0);
  EXPECT_THROW(handles.bookHandle(h), IHandleGestor::HandleAlreadyUsedException);
  // Removal must also release the vertex that joined after addTbls, so its number can be booked
  // again.
  target->removeTbls(handles);
  EXPECT_EQ(handles.bookHandle(h), h);
}

}  // namespace
