// Tests of the free geometric constructions.

#include <gtest/gtest.h>
#include <vlaxcore/Construction.h>

#include <cmath>
#include <numbers>

namespace {

// Checks the free functions that compute vector products, perpendicular feet, nearest points,
// tangent points and arcs from a bulge, against results worked out by hand. Most of them fill a
// point, an array or an arc passed by the caller and return a parameter, a count or a flag, so the
// tests look at both. Degenerate input is covered too, including what must stay untouched in the
// output after a refusal.
constexpr double kPi = std::numbers::pi;

void expectNear(const PNT_3D& p, double x, double y, double z = 0) {
  EXPECT_NEAR(p.getX(), x, 1e-12);
  EXPECT_NEAR(p.getY(), y, 1e-12);
  EXPECT_NEAR(p.getZ(), z, 1e-12);
}

TEST(Construction, VectorProductsAndCollinearity) {
  EXPECT_EQ(prodVect(PNT_3D(1, 0, 0), PNT_3D(0, 1, 0)), PNT_3D(0, 0, 1));
  EXPECT_EQ(prodVect(PNT_3D(0, 0, 0), PNT_3D(1, 0, 0), PNT_3D(1, 1, 0)), PNT_3D(0, 0, 1));

  // The base from (0, 0) to (1, 0) has length 1, so cross product and distance to the line are the
  // same number here. The limit lies between 5e-7 and 2e-6.
  EXPECT_TRUE(pntsInLine(PNT_2D(0, 0), PNT_2D(1, 0), PNT_2D(5, 5e-7)));
  EXPECT_FALSE(pntsInLine(PNT_2D(0, 0), PNT_2D(1, 0), PNT_2D(5, 2e-6)));
  // Two equal points give a zero cross product with any third point, so they count as collinear.
  EXPECT_TRUE(pntsInLine(PNT_2D(2, 2), PNT_2D(2, 2), PNT_2D(9, -4)));
  EXPECT_TRUE(pntsInLine(PNT_3D(0, 0, 0), PNT_3D(1, 1, 1), PNT_3D(2, 2, 2 + 5e-7)));
  EXPECT_FALSE(pntsInLine(PNT_3D(0, 0, 0), PNT_3D(1, 1, 1), PNT_3D(2, 2, 2.001)));
}

TEST(Construction, PerpendicularFoot) {
  PNT_2D foot;
  // The result is the parameter of the foot along the line and is not limited to 0..1: x = 3 on a
  // base of length 2 gives 1.5.
  EXPECT_EQ(pntPerp(PNT_2D(0, 0), PNT_2D(2, 0), PNT_2D(3, 4), foot), 1.5);
  EXPECT_EQ(foot, PNT_2D(3, 0));
  EXPECT_EQ(pntPerp(LINE_2D(0, 0, 0, 4), PNT_2D(7, -2), foot), -0.5);
  EXPECT_EQ(foot, PNT_2D(0, -2));
  // With a 2D foot the heights are ignored: the plan direction is (4, 0), so x = 1 gives 1/4.
  // Counting z would give -0.5.
  EXPECT_EQ(pntPerp(LINE_3D(0, 0, 5, 4, 0, 9), PNT_3D(1, 3, 0), foot), 0.25);
  EXPECT_EQ(foot, PNT_2D(1, 0));
  PNT_3D foot3;
  EXPECT_EQ(pntPerp(PNT_3D(0, 0, 0), PNT_3D(0, 0, 2), PNT_3D(1, 1, 1), foot3), 0.5);
  EXPECT_EQ(foot3, PNT_3D(0, 0, 1));

  PNT_2D untouched(-9, -9);
  EXPECT_THROW(pntPerp(PNT_2D(1, 1), PNT_2D(1, 1), PNT_2D(0, 0), untouched), VLAXMathException);
  EXPECT_EQ(untouched, PNT_2D(-9, -9));
  EXPECT_THROW(pntPerp(PNT_3D(1, 1, 1), PNT_3D(1, 1, 1), PNT_3D(0, 0, 0), foot3),
               VLAXMathException);
}

TEST(Construction, NearestPointOfSegment) {
  struct Case {
    PNT_2D p, nearest;
    double t;
  } cases[] = {
      {{3, 4}, {3, 0}, 0.3},
      {{15, 1}, {10, 0}, 1.5},
      {{-5, 1}, {0, 0}, -0.5},
  };
  LINE_2D seg(0, 0, 10, 0);
  for (const Case& c : cases) {
    PNT_2D r;
    // The point is clamped to the segment but the parameter is not: x = 15 on length 10 returns
    // 1.5 together with the end point (10, 0).
    EXPECT_DOUBLE_EQ(pntNearest(seg, c.p, r), c.t);
    EXPECT_EQ(r, c.nearest);
  }
  PNT_3D r3;
  // The parameter is found in plan and then applied to the height: 0.3 * 20 = 6.
  EXPECT_DOUBLE_EQ(pntNearest(LINE_3D(0, 0, 0, 10, 0, 20), PNT_2D(3, 4), r3), 0.3);
  EXPECT_DOUBLE_EQ(r3.getZ(), 6);
  // A vertical segment has no length in plan, so it yields parameter 0 and its start point where
  // pntPerp would throw for equal points.
  EXPECT_EQ(pntNearest(LINE_3D(1, 1, 1, 1, 1, 5), PNT_2D(3, 4), r3), 0);
  EXPECT_EQ(r3, PNT_3D(1, 1, 1));
}

TEST(Construction, TangentPoints) {
  CIRCLE_3D unit(0, 0, 0, 1);
  PNT_3D t[2];
  // The order is fixed: seen from the centre towards the outer point, the clockwise touching point
  // comes first. The cosine of the half angle is 1/2, hence x = 0.5.
  ASSERT_EQ(pntTang(unit, PNT_3D(2, 0, 0), t), 2);
  expectNear(t[0], 0.5, -std::sqrt(3.0) / 2);
  expectNear(t[1], 0.5, std::sqrt(3.0) / 2);

  ASSERT_EQ(pntTang(unit, PNT_3D(1, 0, 0), t), 1);
  EXPECT_EQ(t[0], PNT_3D(1, 0, 0));

  ASSERT_EQ(pntTang(unit, PNT_3D(1, 3, 0), t), 2);
  EXPECT_EQ(t[0], PNT_3D(1, 0, 0));
  expectNear(t[1], -0.8, 0.6);

  EXPECT_EQ(pntTang(unit, PNT_3D(0.5, 0, 0), t), 0);

  // On the circle away from the axes: the one point is the point itself.
  ASSERT_EQ(pntTang(unit, PNT_3D(0.6, 0.8, 0), t), 1);
  expectNear(t[0], 0.6, 0.8);

  // The touching points lie at the circle's height and on the circle.
  CIRCLE_3D c(10, 20, 3, 2);
  ASSERT_EQ(pntTang(c, PNT_3D(14, 23, 9), t), 2);
  for (const PNT_3D& p : t) {
    EXPECT_EQ(p.getZ(), 3);
    EXPECT_NEAR(p.dist(PNT_2D(10, 20)), 2, 1e-12);
  }
}

TEST(Construction, ArcFromBulge) {
  PNT_3D a(-1, 0, 4), b(1, 0, 4);
  ARC_3D arc;
  double x, y, z, r, s, e;

  // The bulge is the tangent of a quarter of the sweep, so 1 is a half circle. Arcs are stored
  // counterclockwise: a positive bulge starts at a (angle pi), a negative one starts at b (angle
  // 0).
  ASSERT_TRUE(createArcFromBulge(a, b, 1, arc));
  arc.get(x, y, z, r, s, e);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 0, 1e-15);
  EXPECT_EQ(z, 4);
  EXPECT_NEAR(r, 1, 1e-15);
  EXPECT_NEAR(s, kPi, 1e-15);
  EXPECT_NEAR(e, 0, 1e-15);

  ASSERT_TRUE(createArcFromBulge(a, b, -1, arc));
  arc.get(x, y, z, r, s, e);
  EXPECT_NEAR(s, 0, 1e-15);
  EXPECT_NEAR(e, kPi, 1e-15);

  // The arc's height over the chord is bulge times half the chord. For 0.25 the radius is (1 +
  // 0.0625) / 0.5 = 2.125 and the centre lies at 2.125 - 0.25 = 1.875. For 4 the centre falls
  // below the chord.
  struct Case {
    double bulge, cy, radius, lowest;
  } cases[] = {{0.25, 1.875, 2.125, -0.25}, {4, -1.875, 2.125, -4}};
  for (const Case& c : cases) {
    ASSERT_TRUE(createArcFromBulge(a, b, c.bulge, arc));
    arc.get(x, y, z, r, s, e);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, c.cy, 1e-12);
    EXPECT_NEAR(r, c.radius, 1e-12);
    EXPECT_TRUE(arc.angle_in_arc(1.5 * kPi));
    EXPECT_NEAR(arc.getPntAngle(1.5 * kPi).getY(), c.lowest, 1e-12);
  }

  ARC_3D kept(1, 2, 3, 4, 0, 1);
  // A zero bulge means a straight segment, which has no radius, so the call reports false and
  // leaves the arc alone.
  EXPECT_FALSE(createArcFromBulge(a, b, 0, kept));
  EXPECT_EQ(kept, ARC_3D(1, 2, 3, 4, 0, 1));
}

}  // namespace
