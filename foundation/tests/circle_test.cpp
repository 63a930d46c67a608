// Tests of circles and arcs: three points, angles, boxes, crossings.

#include <gtest/gtest.h>
#include <vlaxcore/Circle.h>
#include <vlaxcore/Construction.h>

#include <cmath>
#include <numbers>

namespace {

// Checks circles and arcs against figures worked out by hand: construction through three points,
// boxes, transforms, distances, and crossings with segments, lines, circles and arcs. Results are
// compared exactly where the expected value should come out unrounded, and within a small
// tolerance elsewhere. Calls within a test reuse the same output points and boxes, so each check
// on them must stay directly after the call that fills them.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

void expectNear(const PNT_2D& p, double x, double y) {
  EXPECT_NEAR(p.getX(), x, 1e-12);
  EXPECT_NEAR(p.getY(), y, 1e-12);
}

struct Angles {
  double start, end;
};

// Keeps only the angles from get; the centre and radius it also delivers are dropped.
Angles anglesOf(const ARC_3D& arc) {
  double x, y, z, r;
  Angles a;
  arc.get(x, y, z, r, a.start, a.end);
  return a;
}

TEST(Circle, ThroughThreePoints) {
  // Three points of the unit circle at height 5, so the centre is (0, 0, 5) and the radius 1.
  CIRCLE_3D c(PNT_3D(1, 0, 5), PNT_3D(0, 1, 5), PNT_3D(-1, 0, 5));
  double x, y, z, r;
  c.get(x, y, z, r);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 0, 1e-15);
  EXPECT_EQ(z, 5);
  EXPECT_NEAR(r, 1, 1e-15);

  // Points on the line y = x have no circle through them. The failed create must throw and leave
  // the old values in place, for the arc as well.
  CIRCLE_3D kept(1, 2, 3, 4);
  EXPECT_THROW(kept.create(PNT_3D(0, 0, 0), PNT_3D(1, 1, 0), PNT_3D(2, 2, 0)),
               CIRCLE_3D::LinearPointExcepion);
  EXPECT_EQ(kept, CIRCLE_3D(1, 2, 3, 4));
  ARC_3D arc(1, 2, 3, 4, 0, 1);
  EXPECT_THROW(arc.create(PNT_3D(0, 0, 0), PNT_3D(1, 1, 0), PNT_3D(2, 2, 0)),
               CIRCLE_3D::LinearPointExcepion);
  EXPECT_EQ(arc, ARC_3D(1, 2, 3, 4, 0, 1));
}

TEST(Circle, BoxAndScale) {
  CIRCLE_3D c(1, 2, 3, 2);
  RECT_3D box;
  c.calc_bdry(box);
  // Centre (1, 2) and radius 2 give x from -1 to 3 and y from 0 to 4; the box is flat at z = 3.
  EXPECT_EQ(box, RECT_3D(-1, 0, 3, 3, 4, 3));
  // Scaling about the origin multiplies both centre and radius, so angle 0 then lies at x = 3 + 6
  // = 9.
  c.scale(PNT_3D(0, 0, 0), 3);
  EXPECT_EQ(c, CIRCLE_3D(3, 6, 9, 6));
  EXPECT_EQ(c.getPntAngle(0), PNT_3D(9, 6, 9));
}

TEST(Circle, SegmentCrossings) {
  CIRCLE_3D unit(0, 0, 0, 1);
  // The value -9 marks outputs not yet written: with a single crossing, p2 must still hold it.
  PNT_2D p1(-9, -9), p2(-9, -9);
  EXPECT_EQ(unit.intersect(LINE_2D(-2, 0, 0, 0), &p1, &p2), 1);
  EXPECT_EQ(p1, PNT_2D(-1, 0));
  EXPECT_EQ(p2, PNT_2D(-9, -9));

  // Points in the solver's root order, not along the segment.
  EXPECT_EQ(unit.intersect(LINE_2D(-2, 0, 2, 0), &p1, &p2), 2);
  expectNear(p1, 1, 0);
  expectNear(p2, -1, 0);

  // A tangent segment gives two equal points.
  EXPECT_EQ(unit.intersect(LINE_2D(-1, 1, 1, 1), &p1, &p2), 2);
  EXPECT_EQ(p1, p2);
  expectNear(p1, 0, 1);

  EXPECT_EQ(unit.intersect(LINE_2D(-2, 3, 2, 3), &p1, &p2), 0);
  // Null outputs are accepted when only the count is wanted.
  EXPECT_EQ(unit.intersect(LINE_2D(-2, 0, 2, 0), nullptr, nullptr), 2);

  // Axis-parallel forms; a reversed segment finds nothing.
  EXPECT_EQ(unit.intersect_hor(LINE_2D(0, 0, 5, 0), &p1, &p2), 1);
  EXPECT_EQ(p1, PNT_2D(1, 0));
  EXPECT_EQ(unit.intersect_hor(LINE_2D(-5, 0, 5, 0), &p1, &p2), 2);
  EXPECT_EQ(p1, PNT_2D(1, 0));
  EXPECT_EQ(p2, PNT_2D(-1, 0));
  EXPECT_EQ(unit.intersect_hor(LINE_2D(5, 0, -5, 0), &p1, &p2), 0);
  EXPECT_EQ(unit.intersect_hor(LINE_2D(-5, 2, 5, 2), &p1, &p2), 0);
  // The segment ends at the centre, so it meets the circle only at the bottom.
  EXPECT_EQ(unit.intersect_ver(LINE_2D(0, -5, 0, 0), &p1, &p2), 1);
  EXPECT_EQ(p1, PNT_2D(0, -1));
}

TEST(Circle, LineAndCircleCrossings) {
  CIRCLE_3D c(1, 1, 0, 1);
  PNT_2D p1, p2;
  // The three numbers are a, b and c of a*x + b*y + c = 0.
  EXPECT_EQ(c.intersect(IMP_LINE_2D(0, 1, -1), &p1, &p2), 2);  // y = 1
  EXPECT_EQ(p1, PNT_2D(0, 1));
  EXPECT_EQ(p2, PNT_2D(2, 1));
  EXPECT_EQ(c.intersect(IMP_LINE_2D(1, 0, -2), &p1, &p2), 2);  // x = 2, tangent
  EXPECT_EQ(p1, PNT_2D(2, 1));
  EXPECT_EQ(p2, PNT_2D(2, 1));
  EXPECT_EQ(c.intersect(IMP_LINE_2D(0, 1, -3), &p1, &p2), 0);
  // With a and b both 0 there is no line, and the count is 0.
  EXPECT_EQ(c.intersect(IMP_LINE_2D(0, 0, 1), &p1, &p2), 0);
  // The diagonal x - y = 0 through the centre, both slope branches.
  for (const IMP_LINE_2D& diag : {IMP_LINE_2D(1, -1, 0), IMP_LINE_2D(-1.0000001, 1, 0)}) {
    ASSERT_EQ(c.intersect(diag, &p1, &p2), 2);
    // These distances hold whichever crossing comes first: two points at distance 1 from the
    // centre and 2 from each other are the ends of a diameter.
    EXPECT_NEAR(p1.dist(PNT_2D(1, 1)), 1, 1e-6);
    EXPECT_NEAR(p2.dist(PNT_2D(1, 1)), 1, 1e-6);
    EXPECT_NEAR(p1.dist(p2), 2, 1e-6);
  }

  CIRCLE_3D a(0, 0, 0, 1);
  // The centres are 2 apart, the sum of the radii, so the circles touch; the count is 2 with the
  // same point twice.
  EXPECT_EQ(a.intersect(CIRCLE_3D(2, 0, 0, 1), &p1, &p2), 2);
  EXPECT_EQ(p1, PNT_2D(1, 0));
  EXPECT_EQ(p2, PNT_2D(1, 0));
  EXPECT_EQ(a.intersect(CIRCLE_3D(0, 0, 0, 2), &p1, &p2), 0);
  // Circles with the same centre give 0, even when they coincide.
  EXPECT_EQ(a.intersect(CIRCLE_3D(0, 0, 0, 1), &p1, &p2), 0);
  EXPECT_EQ(a.intersect(CIRCLE_3D(3, 0, 0, 1), &p1, &p2), 0);
  // Centres one step apart on both axes, with radius 1, meet at the other two corners of the unit
  // square.
  EXPECT_EQ(CIRCLE_3D(5, 5, 0, 1).intersect(CIRCLE_3D(6, 6, 0, 1), &p1, &p2), 2);
  expectNear(p1, 6, 5);
  expectNear(p2, 5, 6);

  double t1, t2;
  // Here the results are parameters along the line: x = -2 + t reaches 1 at t = 3 and -1 at t = 1,
  // the larger one first.
  EXPECT_EQ(a.intersect(PAR_LINE_2D(-2, 0, 1, 0), t1, t2), 2);
  EXPECT_EQ(t1, 3);
  EXPECT_EQ(t2, 1);
  EXPECT_EQ(a.intersect(PAR_LINE_2D(-2, 5, 1, 0), t1, t2), 0);
}

TEST(Arc, AnglesAreBroughtIntoRange) {
  Angles a = anglesOf(ARC_3D(0, 0, 0, 1, -kPi / 2, 5 * kPi / 2));
  // One turn is added to -pi/2 and one taken from 5*pi/2.
  EXPECT_DOUBLE_EQ(a.start, 1.5 * kPi);
  EXPECT_DOUBLE_EQ(a.end, kPi / 2);
  // An end of exactly one turn stays as it is; brought to 0 it would equal the start.
  EXPECT_EQ(anglesOf(ARC_3D(0, 0, 0, 1, 0, kTwoPi)).end, kTwoPi);
  // Far beyond a turn (or not finite) still ends.
  EXPECT_GE(anglesOf(ARC_3D(0, 0, 0, 1, 1e300, 0)).start, 0);
  EXPECT_TRUE(std::isnan(anglesOf(ARC_3D(0, 0, 0, 1, INFINITY, 0)).start));

  double s, e;
  ARC_3D(0, 0, 0, 1, 1.5 * kPi, kPi / 2).getSafeAngles(s, e);
  EXPECT_EQ(s, 1.5 * kPi);
  // An end below the start is raised by one turn, so that start to end always increases: pi/2
  // becomes 2.5*pi, above 1.5*pi.
  EXPECT_EQ(e, kPi / 2 + kTwoPi);
  ARC_3D(0, 0, 0, 1, 1, 1).getSafeAngles(s, e);
  EXPECT_EQ(s, 1);
  // Equal angles are delivered as a whole turn.
  EXPECT_EQ(e, 1 + kTwoPi);
}

TEST(Arc, RotateKeepsAnglesInRangeForWholeTurns) {
  struct Case {
    double angle, start, end;
  } cases[] = {
      {kPi / 2, kPi / 2, kPi},
      {-kPi, kPi, 1.5 * kPi},
      {3 * kTwoPi + kPi / 2, kPi / 2, kPi},
      {-5 * kTwoPi, 0, kPi / 2},
  };
  for (const Case& c : cases) {
    // A quarter arc from 0 to pi/2. Turned by three turns and a quarter, it must run from pi/2 to
    // pi, just as for the quarter alone.
    ARC_3D arc(1, 0, 0, 1, 0, kPi / 2);
    arc.rotate(PNT_3D(0, 0, 0), c.angle);
    Angles a = anglesOf(arc);
    EXPECT_NEAR(a.start, c.start, 1e-12) << c.angle;
    EXPECT_NEAR(a.end, c.end, 1e-12) << c.angle;
    EXPECT_GE(a.start, 0);
    EXPECT_LE(a.start, kTwoPi);
  }
  ARC_3D arc(1, 0, 0, 1, 0, kPi / 2);
  arc.rotate(PNT_3D(0, 0, 0), kPi / 2);
  // The centre turns about the base too, from (1, 0) to (0, 1).
  EXPECT_NEAR(arc.getX(), 0, 1e-15);
  EXPECT_NEAR(arc.getY(), 1, 1e-15);
}

TEST(Arc, ThroughThreePointsContainsTheMiddle) {
  struct Case {
    PNT_3D p1, p2, p3;
    double start, end;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 0, kPi},
      {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0, kPi},
      {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, kPi, 0},
  };
  for (const Case& c : cases) {
    // The first two cases exchange their end points and still give 0 to pi, since angles run
    // anticlockwise and the middle point picks the side. With the middle at (0, -1), the arc runs
    // from pi through the bottom to 0.
    Angles a = anglesOf(ARC_3D(c.p1, c.p2, c.p3));
    EXPECT_NEAR(a.start, c.start, 1e-12);
    EXPECT_NEAR(a.end, c.end, 1e-12);
  }
}

TEST(Arc, AngleInArcWithMargin) {
  // This arc passes through angle 0, so its start is greater than its end; 0 and a whole turn must
  // both count as on it.
  ARC_3D wrapping(0, 0, 0, 1, 1.5 * kPi, kPi / 2);
  EXPECT_TRUE(wrapping.angle_in_arc(0));
  EXPECT_TRUE(wrapping.angle_in_arc(kTwoPi));
  EXPECT_FALSE(wrapping.angle_in_arc(kPi));
  ARC_3D upper(0, 0, 0, 1, 0, kPi);
  // 4e-7 past the end is still accepted and 0.001 is not, while 5e-8 before the start is already
  // outside.
  EXPECT_TRUE(upper.angle_in_arc(kPi + 4e-7));
  EXPECT_FALSE(upper.angle_in_arc(kPi + 0.001));
  EXPECT_FALSE(upper.angle_in_arc(-5e-8));
  // For this test equal angles mean that single angle, unlike the whole turn getSafeAngles gives.
  ARC_3D single(0, 0, 0, 1, 1, 1);
  EXPECT_TRUE(single.angle_in_arc(1));
  EXPECT_FALSE(single.angle_in_arc(1.1));
}

TEST(Arc, BoxTakesTheExtremesItPasses) {
  RECT_3D box;
  // The right half of the circle passes the bottom, the right and the top, so x runs from 0 to 1
  // and y from -1 to 1.
  ARC_3D(0, 0, 7, 1, 1.5 * kPi, kPi / 2).calc_bdry(box);
  double x1, y1, z1, x2, y2, z2;
  box.get(x1, y1, z1, x2, y2, z2);
  EXPECT_NEAR(x1, 0, 1e-15);
  EXPECT_EQ(y1, -1);
  EXPECT_EQ(z1, 7);
  EXPECT_EQ(x2, 1);
  EXPECT_EQ(y2, 1);
  EXPECT_EQ(z2, 7);

  // Only the top is passed here; the other bounds come from the end points, at sqrt(0.5).
  ARC_3D(0, 0, 0, 1, kPi / 4, 0.75 * kPi).calc_bdry(box);
  box.get(x1, y1, z1, x2, y2, z2);
  EXPECT_EQ(y2, 1);
  EXPECT_NEAR(x1, -std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(x2, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(y1, std::sqrt(0.5), 1e-15);

  // Equal angles give a box without extent.
  ARC_3D(0, 0, 0, 2, 1, 1).calc_bdry(box);
  PNT_3D lo, hi;
  box.get(lo, hi);
  EXPECT_EQ(lo, hi);
}

TEST(Arc, DistanceFromArcOrEndPoints) {
  ARC_3D upper(0, 0, 0, 1, 0, kPi);
  // Points whose direction lies on the arc are measured along the radius, from outside (3 - 1) or
  // inside (1 - 0.25).
  EXPECT_DOUBLE_EQ(upper.dist(PNT_2D(0, 3)), 2);
  EXPECT_DOUBLE_EQ(upper.dist(PNT_2D(0, 0.25)), 0.75);
  EXPECT_DOUBLE_EQ(upper.dist(PNT_2D(1, -1)), 1);  // below: the end point (1, 0)
  // The nearer end point is (-1, 0), at distance 3.
  EXPECT_DOUBLE_EQ(upper.dist_endpoints(PNT_2D(-4, 0)), 3);
}

TEST(Arc, CrossingsKeepOnlyPointsOnTheArc) {
  ARC_3D upper(0, 0, 0, 1, 0, kPi);
  PNT_2D p1, p2;
  // The segment crosses the circle at (0, 1) and (0, -1): only the first is on the arc.
  EXPECT_EQ(upper.intersect(LINE_2D(0, -2, 0, 2), p1, p2), 1);
  expectNear(p1, 0, 1);
  EXPECT_EQ(upper.intersect(LINE_2D(0, -2, 0, 2)), 1);
  // The segment is reversed, and the crossing on the arc must still arrive in p1.
  EXPECT_EQ(upper.intersect(LINE_2D(0, 2, 0, -2), p1, p2), 1);
  expectNear(p1, 0, 1);
  EXPECT_EQ(upper.intersect(LINE_2D(-2, 0.5, 2, 0.5)), 2);
  // Both crossings lie on the lower half of the circle and are dropped.
  EXPECT_EQ(upper.intersect(LINE_2D(-2, -0.5, 2, -0.5)), 0);

  EXPECT_EQ(upper.intersect(IMP_LINE_2D(1, 0, 0), p1, p2), 1);
  expectNear(p1, 0, 1);
  double t1, t2;
  EXPECT_EQ(upper.intersect(PAR_LINE_2D(0, -2, 0, 1), t1, t2), 1);
  // y = -2 + t reaches the top at t = 3; t = 1 gives (0, -1), which is not on the arc.
  EXPECT_DOUBLE_EQ(t1, 3);

  // Circles about (0, 1) cross the unit circle at (+-sqrt(0.75), 0.5).
  double h = std::sqrt(0.75);
  // This circle crosses at y = -0.5, below the arc.
  EXPECT_EQ(upper.intersect(CIRCLE_3D(0, -1, 0, 1), p1, p2), 0);
  EXPECT_EQ(upper.intersect(CIRCLE_3D(0, 1, 0, 1), p1, p2), 2);
  // A crossing must lie on both arcs. Seen from (0, 1) the two points are below the centre, so the
  // lower half holds both and the upper half neither.
  EXPECT_EQ(upper.intersect(ARC_3D(0, 1, 0, 1, kPi, kTwoPi), p1, p2), 2);
  EXPECT_EQ(upper.intersect(ARC_3D(0, 1, 0, 1, 0, kPi), p1, p2), 0);
  // The last quarter holds only the right-hand crossing, and the quarter before it only the
  // left-hand one.
  EXPECT_EQ(upper.intersect(ARC_3D(0, 1, 0, 1, 1.5 * kPi, kTwoPi), p1, p2), 1);
  expectNear(p1, h, 0.5);
  EXPECT_EQ(upper.intersect(ARC_3D(0, 1, 0, 1, kPi, 1.5 * kPi), p1, p2), 1);
  expectNear(p1, -h, 0.5);
}

}  // namespace
