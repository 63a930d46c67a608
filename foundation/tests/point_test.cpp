// Tests of points and boxes.

#include <gtest/gtest.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>

#include <cmath>
#include <numbers>

namespace {

// Checks points in plan and space and the boxes that enclose them. A box starts either as a fixed
// rectangle, whose corners are put in order, or as an empty region that grows as points and boxes
// are added. Tests of containment and overlap include the edges. Angles and rotations, which
// involve pi, are compared with a tolerance.
constexpr double kPi = std::numbers::pi;

TEST(Point, DefaultIsZero) {
  PNT_3D p;
  EXPECT_EQ(p, PNT_3D(0, 0, 0));
  RECT_2D r;
  EXPECT_EQ(r, RECT_2D(0, 0, 0, 0));
}

TEST(Point, AngleCoversWholeTurn) {
  struct Case {
    // Angles run counterclockwise from 0 up to a full turn, so straight down is 1.5 pi and not -pi
    // / 2. Two equal points give 0.
    double x, y, expected;
  } cases[] = {{1, 0, 0.0}, {0, 1, kPi / 2}, {-1, 0, kPi}, {0, -1, 1.5 * kPi}, {0, 0, 0.0}};
  PNT_2D o(0, 0);
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(o.angle(PNT_2D(c.x, c.y)), c.expected) << c.x << c.y;
}

TEST(Point, Point3DDistancesInPlanAndSpace) {
  PNT_3D a(0, 0, 0), b(3, 4, 12);
  EXPECT_EQ(a.dist(b), 13.0);
  EXPECT_EQ(a.dist_square(b), 169.0);
  // The cast selects the plan overload, which ignores z: 3 and 4 give 5, where the distance in
  // space is 13.
  EXPECT_EQ(a.dist(static_cast<const PNT_2D&>(b)), 5.0);
  EXPECT_EQ(a.dist(3.0, 4.0), 5.0);
  EXPECT_EQ(a.dist(3.0, 4.0, 12.0), 13.0);
}

TEST(Point, ArithmeticAndTransforms) {
  PNT_3D p(1, 2, 3);
  EXPECT_EQ(p + PNT_3D(1, 1, 1), PNT_3D(2, 3, 4));
  EXPECT_EQ(p - PNT_3D(1, 1, 1), PNT_3D(0, 1, 2));
  EXPECT_EQ(-p, PNT_3D(-1, -2, -3));
  EXPECT_EQ(PNT_2D(1, 2) - PNT_2D(3, 5), PNT_2D(-2, -3));

  p.scale(PNT_3D(1, 1, 1), 2);
  // Each coordinate moves away from the base point, z included: 1 + 2 * (3 - 1) = 5.
  EXPECT_EQ(p, PNT_3D(1, 3, 5));
  p.move(PNT_3D(1, -1, 0.5));
  EXPECT_EQ(p, PNT_3D(2, 2, 5.5));

  PNT_3D q(2, 1, 7);
  // The rotation is in plan around the vertical through the centre: offset (1, 0) becomes (0, 1),
  // and z stays 7 although the centre is at 5.
  q.rotate(PNT_3D(1, 1, 5), kPi / 2);
  EXPECT_NEAR(q.getX(), 1, 1e-15);
  EXPECT_NEAR(q.getY(), 2, 1e-15);
  EXPECT_EQ(q.getZ(), 7);
}

TEST(Rect, EmptyBoxGrowsFromFirstPoint) {
  RECT_2D r;
  // An empty region takes both bounds from the first point added. A default box would not do,
  // since it already holds the origin.
  r.initRegion();
  EXPECT_FALSE(r.validRegion());
  EXPECT_FALSE(r.inside(0, 0));
  RECT_2D empty;
  empty.initRegion();
  // Adding an empty region must change nothing; otherwise its bounds would spoil the box.
  r.updateRegion(empty);
  EXPECT_EQ(r, empty);
  r.updateRegion(PNT_2D(3, 4));
  EXPECT_EQ(r, RECT_2D(3, 4, 3, 4));
  EXPECT_TRUE(r.validRegion());
  r.updateRegion(PNT_2D(1, 9));
  EXPECT_EQ(r, RECT_2D(1, 4, 3, 9));
  r.updateRegion(RECT_2D(-1, -1, 0, 0));
  EXPECT_EQ(r, RECT_2D(-1, -1, 3, 9));

  RECT_3D b;
  b.initRegion();
  EXPECT_FALSE(b.validRegion());
  b.updateRegion(PNT_3D(1, 2, 3));
  b.updateRegion(RECT_3D(0, 5, 0, 0, 6, 9));
  EXPECT_EQ(b, RECT_3D(0, 2, 0, 1, 6, 9));
}

TEST(Rect, SetOrdersEachAxis) {
  double x1, y1, x2, y2;
  // Each axis is ordered on its own: x is swapped from 5, 2 to 2, 5, while y is already in order.
  RECT_2D(5, 1, 2, 7).get(x1, y1, x2, y2);
  EXPECT_EQ(x1, 2);
  EXPECT_EQ(y1, 1);
  EXPECT_EQ(x2, 5);
  EXPECT_EQ(y2, 7);

  const double xs[] = {3, -1, 4, 0}, ys[] = {2, 8, -5, 1}, zs[] = {0, 0, 9, -2};
  RECT_2D four;
  four.set(xs, ys);
  // The bounds may come from different corners: the lowest x is in the second entry, the lowest y
  // in the third.
  EXPECT_EQ(four, RECT_2D(-1, -5, 4, 8));
  RECT_3D four3;
  four3.set(xs, ys, zs);
  EXPECT_EQ(four3, RECT_3D(-1, -5, -2, 4, 8, 9));
  EXPECT_EQ(RECT_3D(PNT_3D(4, 5, 6), PNT_3D(1, 2, 3)), RECT_3D(1, 2, 3, 4, 5, 6));
}

TEST(Rect, ValidTestsOnlyX) {
  // The overlap of two boxes apart in y has its y range reversed.
  RECT_2D overlap;
  // The overlap takes the larger minimum and the smaller maximum: y runs from 5 to 1 while x stays
  // 0 to 1. Callers must rely on the returned flag, not on validRegion().
  EXPECT_FALSE(RECT_2D(0, 0, 1, 1).intersect(RECT_2D(0, 5, 1, 6), overlap));
  double x1, y1, x2, y2;
  overlap.get(x1, y1, x2, y2);
  EXPECT_GT(y1, y2);
  EXPECT_TRUE(overlap.validRegion());
}

TEST(Rect, InsideAndIntersectIncludeEdges) {
  RECT_2D r(0, 0, 10, 10);
  EXPECT_TRUE(r.inside(PNT_2D(10, 10)));
  // There is no tolerance at the edge: even 1e-7 beyond it is outside.
  EXPECT_FALSE(r.inside(10.0000001, 5));
  EXPECT_TRUE(r.inside(RECT_2D(0, 0, 10, 5)));
  EXPECT_FALSE(r.inside(RECT_2D(0, 0, 11, 5)));

  RECT_2D result;
  EXPECT_TRUE(r.intersect(RECT_2D(10, 10, 20, 20)));
  EXPECT_TRUE(r.intersect(RECT_2D(10, 10, 20, 20), result));
  EXPECT_EQ(result, RECT_2D(10, 10, 10, 10));

  RECT_2D a(0, 0, 1, 1), b(2, 2, 3, 3);
  EXPECT_FALSE(a.intersect(b));
  EXPECT_FALSE(a.intersect(b, result));
  PNT_2D lo, hi;
  // A failed intersection still writes its result, here with the minimum (2, 2) above the maximum
  // (1, 1).
  result.get(lo, hi);
  EXPECT_EQ(lo, PNT_2D(2, 2));
  EXPECT_EQ(hi, PNT_2D(1, 1));
}

TEST(Rect, InflateAndShrink) {
  RECT_2D r(0, 0, 10, 4);
  // The amounts apply to each side, so the width grows by 2 and the height by 4.
  r.inflate(1, 2);
  EXPECT_EQ(r, RECT_2D(-1, -2, 11, 6));
  r.shrink(1, 2);
  EXPECT_EQ(r, RECT_2D(0, 0, 10, 4));
}

TEST(Rect, NegativeScaleKeepsMinimumBelowMaximum) {
  RECT_3D b(1, 2, 3, 4, 5, 6);
  // The factor -1 turns the old maximum into the new minimum, so the bounds have to change places
  // on each axis.
  b.scale(PNT_3D(0, 0, 0), -1);
  PNT_3D lo, hi;
  b.get(lo, hi);
  EXPECT_EQ(lo, PNT_3D(-4, -5, -6));
  EXPECT_EQ(hi, PNT_3D(-1, -2, -3));
  b.move(PNT_3D(4, 5, 6));
  EXPECT_EQ(b, RECT_3D(0, 0, 0, 3, 3, 3));
  EXPECT_TRUE(b.inside(PNT_3D(3, 0, 1.5)));
  EXPECT_FALSE(b.inside(PNT_3D(3, 0, 3.5)));

  RECT_3D pointBox;
  PNT_3D(1, 2, 3).calc_bdry(pointBox);
  EXPECT_EQ(pointBox, RECT_3D(1, 2, 3, 1, 2, 3));
}

}  // namespace
