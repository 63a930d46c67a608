// Tests of square points, line intersections and perpendicular feet.

#include <gtest/gtest.h>
#include <qvr2calc/Geom2dStrada.h>

namespace {

QV_PNT2D_record pt(double x, double y) { return {x, y}; }

TEST(Geom2dStrada, SquarePointsLeftIsNegative) {
  const QV_PNT2D_record p1 = pt(10, 10), p2 = pt(10, 20);  // heading north
  QV_PNT2D_record out{};
  // Heading north the unit direction is (0, 1), so x = 10 + 1 * -3 = 7 and y = 10 + 4 = 14.
  ASSERT_TRUE(CalcPtSquadro(&p1, &p2, 4.0, -3.0, &out));
  EXPECT_DOUBLE_EQ(out.x, 7.0);  // west is left
  EXPECT_DOUBLE_EQ(out.y, 14.0);
  ASSERT_TRUE(CalcPtSquadro(&p1, &p2, 0.0, 2.0, &out));
  EXPECT_DOUBLE_EQ(out.x, 12.0);
  // The marker value shows that a refused call leaves the output alone.
  out = pt(-1, -1);
  EXPECT_FALSE(CalcPtSquadro(&p1, &p1, 1.0, 1.0, &out));
  EXPECT_EQ(out.x, -1.0);
}

TEST(Geom2dStrada, LineIntersectionAndPerpendicularFoot) {
  QV_IMP_LINE_2D_record l1, l2;
  const QV_PNT2D_record a = pt(0, 0), b = pt(4, 4), c = pt(0, 4), d = pt(4, 0);
  QvFunz_lineeq_ile(&a, &b, &l1);
  QvFunz_lineeq_ile(&c, &d, &l2);
  QV_PNT2D_record out{};
  ASSERT_TRUE(QvFunz_intersect_ile(&l1, &l2, &out));
  EXPECT_DOUBLE_EQ(out.x, 2.0);
  EXPECT_DOUBLE_EQ(out.y, 2.0);
  // Both points lie on y = x, so this line coincides with l1 and the determinant is 0.
  const QV_PNT2D_record f = pt(1, 1);
  QV_IMP_LINE_2D_record parallela;
  const QV_PNT2D_record g = pt(5, 5);
  QvFunz_lineeq_ile(&f, &g, &parallela);
  EXPECT_FALSE(QvFunz_intersect_ile(&l1, &parallela, &out));

  QV_PNT2D_record foot{};
  const QV_PNT2D_record p = pt(0, 4);
  // t = (0 * 4 + 4 * 4) / 32 = 0.5, the middle of the segment.
  ASSERT_TRUE(IntersPerpDaPtInSegm(&a, &b, &p, &foot));
  EXPECT_DOUBLE_EQ(foot.x, 2.0);
  // Here t = (24 + 28) / 32 = 1.625, past the end b.
  const QV_PNT2D_record oltre = pt(6, 7);
  EXPECT_FALSE(IntersPerpDaPtInSegm(&a, &b, &oltre, &foot));
  EXPECT_FALSE(IntersPerpDaPtInSegm(&a, &a, &p, &foot));
}

}  // namespace
