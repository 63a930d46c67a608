// Tests of fitted polyline curves and the outline of wide polylines.

#include <gtest/gtest.h>
#include <vlaxcore/CEntPolyline.h>

#include <vector>

#include "EntityFixtures.h"

namespace {

// Checks the curves generated for fitted polylines and the outline of wide ones. A fitted polyline
// keeps its control vertices first and the generated ones behind them, so the first visible vertex
// is the number of control vertices. Each window of four partition points gives ten steps, and the
// very first point is added once, so n windows yield 10n + 1 vertices. gener() switches the kind
// of curve and regenerates, open() and close() change the ring, and the tests follow the vertices
// and their handles through these steps.
class PolylineCurveTest : public ::testing::Test {
 protected:
  EntityWorld w;

  // A polyline with the given flags and control (or plain) vertices.
  Owned<CEntPolyline> poly(short flags, const std::vector<PNT_3D>& points, double width = 0) {
    Owned<CEntPolyline> p(
        w.factory.createEntPolyline(w.handles, w.layer(), w.ltype(), 256, flags, width, 0, 0));
    for (const PNT_3D& pt : points) p->addVertex(w.factory.createVertex(w.handles, pt, 0));
    return p;
  }
  // The same as a plain polyline turned fitted through gener.
  Owned<CEntPolyline> fitted(short curve, bool closed, const std::vector<PNT_3D>& points) {
    Owned<CEntPolyline> p = poly(closed ? 1 : 0, points);
    p->gener(w.handles, w.factory, curve, 3, false);
    return p;
  }
};

// The height is left out, because the tests here lie in the plane z = 0.
void expectNear(const PNT_3D& p, double x, double y) {
  EXPECT_NEAR(p.getX(), x, 1e-9);
  EXPECT_NEAR(p.getY(), y, 1e-9);
}

const std::vector<PNT_3D> kCorner = {PNT_3D(0, 0, 0), PNT_3D(10, 0, 0), PNT_3D(10, 10, 0)};

// Three control points make two windows, hence 21 vertices behind the three control ones. The
// curve meets the control points where a window starts or ends, at indices 3, 13 and 23.
TEST_F(PolylineCurveTest, CurveFitPassesThroughEveryControlPoint) {
  Owned<CEntPolyline> p = fitted(4, false, kCorner);
  ASSERT_EQ(p->getFirstVisibleVertex(), 3);
  ASSERT_EQ(p->getNoVisibleVertexes(), 21);
  expectNear((*p)[3].getPnt(), 0, 0);
  expectNear((*p)[13].getPnt(), 10, 0);
  expectNear((*p)[23].getPnt(), 10, 10);
  EXPECT_TRUE(p->getBdry().validRegion());
}

// Every generated point is exactly the basis sum of its window, with the
// powers of t formed first.
TEST_F(PolylineCurveTest, GeneratedPointsFollowTheBasisExactly) {
  // One row for each point of the window and one column for each power of t, from the cube down to
  // the constant.
  const double catmull[4][4] = {
      {-0.5, 1.0, -0.5, 0.0}, {1.5, -2.5, 0.0, 1.0}, {-1.5, 2.0, 0.5, 0.0}, {0.5, -0.5, 0.0, 0.0}};
  const double bspline[4][4] = {{-1.0 / 6.0, 0.5, -0.5, 1.0 / 6.0},
                                {0.5, -1.0, 0.0, 2.0 / 3.0},
                                {-0.5, 0.5, 0.5, 1.0 / 6.0},
                                {1.0 / 6.0, 0.0, 0.0, 0.0}};
  const PNT_3D& a = kCorner[0];
  const PNT_3D& b = kCorner[1];
  const PNT_3D& c = kCorner[2];
  struct Case {
    short curve;
    const double (*basis)[4];
    std::vector<PNT_3D> partition;
  };
  // The end points are repeated so that the curve reaches them: twice for kind 4, three times for
  // kind 2. Three control points thus become five or seven partition points, and two or four
  // windows.
  const Case cases[] = {{4, catmull, {a, a, b, c, c}}, {2, bspline, {a, a, a, b, c, c, c}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.curve);
    std::vector<PNT_3D> expected;
    // Index s is the last point of the window, so the first full window ends at 3.
    for (std::size_t s = 3; s < k.partition.size(); ++s) {
      // The step is added up on purpose: a product such as 6 * 0.1 rounds differently, and the
      // points are compared exactly. The slack in the limit lets the last value, close to 1,
      // through.
      for (double t = 0.0; t <= 1.0000002; t += 0.1) {
        // At t = 0 a window repeats the end of the one before, so that point is kept for the first
        // window only.
        if (!(t > 1e-7 || s == 3)) continue;
        const double t2 = t * t;
        const double t3 = t2 * t;
        double x = 0.0, y = 0.0;
        for (int i = 0; i < 4; ++i) {
          const double f =
              k.basis[i][0] * t3 + k.basis[i][1] * t2 + k.basis[i][2] * t + k.basis[i][3];
          x += k.partition[s - 3 + i].getX() * f;
          y += k.partition[s - 3 + i].getY() * f;
        }
        expected.emplace_back(x, y, 0);
      }
    }
    Owned<CEntPolyline> p = fitted(k.curve, false, kCorner);
    // The count comes first, since the loop below indexes both lists together.
    ASSERT_EQ(p->getNoVisibleVertexes(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const PNT_3D& got = (*p)[p->getFirstVisibleVertex() + static_cast<int>(i)].getPnt();
      EXPECT_EQ(got.getX(), expected[i].getX()) << i;
      EXPECT_EQ(got.getY(), expected[i].getY()) << i;
    }
  }
}

// The counts follow from the windows. Kind 2 has four for three open control points and three for
// two, giving 41 and 31; kind 4 has one for two points, giving 11. A closed curve has one window
// for each control vertex, so the square gives 41 with either kind.
TEST_F(PolylineCurveTest, GeneratedCountsByKind) {
  struct Case {
    short curve;
    bool closed;
    std::vector<PNT_3D> ctrl;
    int generated;
  };
  const std::vector<PNT_3D> square = {PNT_3D(0, 0, 0), PNT_3D(10, 0, 0), PNT_3D(10, 10, 0),
                                      PNT_3D(0, 10, 0)};
  const std::vector<PNT_3D> two = {PNT_3D(0, 0, 0), PNT_3D(10, 0, 0)};
  const Case cases[] = {
      {2, false, kCorner, 41}, {2, true, square, 41}, {4, false, two, 11},
      {2, false, two, 31},     {4, true, square, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.curve << " closed " << c.closed);
    Owned<CEntPolyline> p = fitted(c.curve, c.closed, c.ctrl);
    ASSERT_EQ(p->getNoVisibleVertexes(), c.generated);
    const PNT_3D& first = (*p)[p->getFirstVisibleVertex()].getPnt();
    const PNT_3D& last = (*p)[p->getNoTotalVertexes() - 1].getPnt();
    // A closed curve ends where it began, though not necessarily at a control point, so its ends
    // are compared with each other.
    if (c.closed) {
      expectNear(last, first.getX(), first.getY());
    } else {
      expectNear(first, c.ctrl.front().getX(), c.ctrl.front().getY());
      expectNear(last, c.ctrl.back().getX(), c.ctrl.back().getY());
    }
    // Every generated point of the straight two-point case lies on it.
    if (c.ctrl.size() == 2) {
      for (int i = p->getFirstVisibleVertex(); i < p->getNoTotalVertexes(); ++i)
        EXPECT_NEAR((*p)[i].getPnt().getY(), 0, 1e-12);
    }
  }
}

TEST_F(PolylineCurveTest, GenerChangesOnlyWhatDiffers) {
  Owned<CEntPolyline> p = fitted(2, false, kCorner);
  // The address serves as a mark: if it is unchanged, the vertices were not generated anew.
  const CVertex* firstGenerated = &(*p)[3];
  // Same kind and degree: nothing.
  p->gener(w.handles, w.factory, 2, 3, false);
  EXPECT_EQ(&(*p)[3], firstGenerated);
  // Another degree regenerates.
  p->gener(w.handles, w.factory, 2, 2, false);
  EXPECT_EQ(p->getDegree(), 2);
  // The degree does not enter the number of vertices, which stays at 41.
  EXPECT_EQ(p->getNoVisibleVertexes(), 41);
  // Only the curve bits of the argument count.
  p->gener(w.handles, w.factory, static_cast<short>(4 | 1 | 16 | 128), 2, false);
  // The closed bit and the other bits passed in are dropped, and the new fit bit replaces the old
  // one.
  EXPECT_EQ(p->getFlags(), 4);
  EXPECT_EQ(p->getNoVisibleVertexes(), 21);
  // Kind 0: the control vertices become the plain vertices.
  p->gener(w.handles, w.factory, 0, 2, false);
  EXPECT_FALSE(p->isCurve());
  EXPECT_EQ(p->getFirstVisibleVertex(), 0);
  // The generated vertices are gone and the three control points remain in their order.
  ASSERT_EQ(p->getNoTotalVertexes(), 3);
  expectNear((*p)[2].getPnt(), 10, 10);
}

// One open control point gives no full window, while a single closed one still gives a window, and
// so 11 vertices.
TEST_F(PolylineCurveTest, TooFewControlVerticesGenerateNothing) {
  Owned<CEntPolyline> none = poly(2 | 1, {});
  none->regen(w.handles, w.factory, false);
  EXPECT_EQ(none->getNoTotalVertexes(), 0);
  Owned<CEntPolyline> one = fitted(4, false, {PNT_3D(1, 1, 0)});
  EXPECT_EQ(one->getNoVisibleVertexes(), 0);
  Owned<CEntPolyline> closedOne = fitted(2, true, {PNT_3D(1, 1, 0)});
  EXPECT_EQ(closedOne->getNoVisibleVertexes(), 11);
  // An open polyline of both fit bits has no partition.
  Owned<CEntPolyline> both = fitted(6, false, kCorner);
  EXPECT_EQ(both->getNoVisibleVertexes(), 0);
}

TEST_F(PolylineCurveTest, GeneratedHandlesAreGivenBack) {
  // Outside the drawing: booked, and unbooked when regenerated.
  Owned<CEntPolyline> p = fitted(4, false, kCorner);
  std::vector<int32_t> handles;
  for (int i = 3; i < p->getNoTotalVertexes(); ++i) handles.push_back((*p)[i].getHandle());
  p->gener(w.handles, w.factory, 0, 3, false);
  // Booking a handle that is in use throws, so no exception shows that it was given back. The next
  // line frees the handles again for the second half of the test.
  for (int32_t h : handles) EXPECT_NO_THROW(w.handles.bookHandle(h)) << h;
  for (int32_t h : handles) w.handles.unbook(h);

  // In the drawing: reserved, and released when regenerated.
  Owned<CEntPolyline> q = poly(0, kCorner);
  // Registered before the curve is made, so the generated vertices must join the drawing through
  // the last argument of gener().
  q->addTbls(w.handles);
  q->gener(w.handles, w.factory, 2, 3, true);
  std::vector<int32_t> reserved;
  for (int i = 3; i < q->getNoTotalVertexes(); ++i) reserved.push_back((*q)[i].getHandle());
  // While the curve exists its handles are taken, which gives the later check after close() its
  // meaning.
  EXPECT_THROW(w.handles.bookHandle(reserved[5]), IHandleGestor::HandleAlreadyUsedException);
  q->open(w.handles, w.factory, true);  // already open: nothing
  EXPECT_EQ((*q)[3].getHandle(), reserved[0]);
  q->close(w.handles, w.factory, true);
  // Closing changes the partition: three control points now give three windows instead of four,
  // hence 31 vertices in place of 41.
  EXPECT_EQ(q->getNoVisibleVertexes(), 31);
  for (int32_t h : reserved) EXPECT_NO_THROW(w.handles.bookHandle(h)) << h;
  for (int32_t h : reserved) w.handles.unbook(h);
  q->removeTbls(w.handles);
}

// The outline is a list of pairs, one for each vertex, with the right side first as seen along the
// line. The given width of 1 is the distance to each side. At the corner (10, 0) the offset edges
// are carried on until they meet, at (11, -1) outside and (9, 1) inside.
TEST_F(PolylineCurveTest, WideOutlineMitresTheCorners) {
  Owned<CEntPolyline> p = poly(0, kCorner, 1);
  std::vector<PNT_3D> outline;
  p->calcSilhouette(outline);
  ASSERT_EQ(outline.size(), 6u);
  const double expected[6][2] = {{0, -1}, {0, 1}, {11, -1}, {9, 1}, {11, 10}, {9, 10}};
  for (int i = 0; i < 6; ++i)
    expectNear(outline[static_cast<std::size_t>(i)], expected[i][0], expected[i][1]);
  PNT_3D lo, hi;
  // The box covers the outline and not just the vertices, which alone would give (0, 0) to (10,
  // 10).
  p->getBdry().get(lo, hi);
  expectNear(lo, 0, -1);
  expectNear(hi, 11, 10);
}

// The same two vectors are reused throughout, so each call must replace the earlier content and
// not add to it.
TEST_F(PolylineCurveTest, OutlineOfStraightRunsRepeatsAndClosedRings) {
  // Collinear: the middle pair sits at the middle vertex.
  Owned<CEntPolyline> straight = poly(0, {PNT_3D(0, 0, 0), PNT_3D(5, 0, 0), PNT_3D(10, 0, 0)}, 2);
  std::vector<PNT_3D> outline;
  straight->calcSilhouette(outline);
  ASSERT_EQ(outline.size(), 6u);
  expectNear(outline[2], 5, -2);
  expectNear(outline[3], 5, 2);

  // Vertices closer than 1e-7 count once.
  Owned<CEntPolyline> repeated =
      poly(0, {PNT_3D(0, 0, 0), PNT_3D(1e-8, 0, 0), PNT_3D(10, 0, 0)}, 1);
  std::vector<const CVertex*> distinct;
  repeated->fillListWithVertexNotCoincident(distinct);
  EXPECT_EQ(distinct.size(), 2u);
  repeated->calcSilhouette(outline);
  // Two distinct vertices leave two pairs; the near repeat would otherwise add a pair at a segment
  // without a usable direction.
  EXPECT_EQ(outline.size(), 4u);

  // A closed square repeating its first vertex gets no extra closing entry;
  // its outline closes with the same pair at both ends.
  Owned<CEntPolyline> square = poly(
      1, {PNT_3D(0, 0, 0), PNT_3D(10, 0, 0), PNT_3D(10, 10, 0), PNT_3D(0, 10, 0), PNT_3D(0, 0, 0)},
      1);
  square->fillListWithVertexNotCoincident(distinct);
  EXPECT_EQ(distinct.size(), 5u);
  square->calcSilhouette(outline);
  // Five entries make five pairs, because the repeated first vertex stands for the closing one.
  ASSERT_EQ(outline.size(), 10u);
  // The first corner is mitred between the last and the first edge, so it lies at (-1, -1) and not
  // straight beside the vertex.
  expectNear(outline[0], -1, -1);
  expectNear(outline[1], 1, 1);
  EXPECT_EQ(outline[0], outline[8]);
  expectNear(outline[2], 11, -1);

  // Fewer than two distinct vertices: no outline.
  Owned<CEntPolyline> dot = poly(0, {PNT_3D(3, 3, 0)}, 1);
  dot->calcSilhouette(outline);
  // The vector still held the ten points of the square, so a call without an outline has to empty
  // it.
  EXPECT_TRUE(outline.empty());
}

}  // namespace
