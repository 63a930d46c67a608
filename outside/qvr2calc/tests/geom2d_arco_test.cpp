// Tests of arcs against segments, line intersections and areas.

#include <gtest/gtest.h>
#include <qvr2calc/Geom2dArco.h>

namespace {

// The upper half of the unit circle, anticlockwise from (1, 0) to (-1, 0).
QV_ARC_2D_record semicerchio() {
  const QV_PNT2D_record a{1, 0}, m{0, 1}, b{-1, 0};
  QV_ARC_2D_record arco{};
  EXPECT_TRUE(QvFunz_arc_3pnts(&a, &m, &b, &arco));
  return arco;
}

TEST(ArcSegment, NoneOneOrTwoPoints) {
  const QV_ARC_2D_record arco = semicerchio();
  EXPECT_NEAR(arco.raggio, 1.0, 1e-12);
  struct Caso {
    QV_LINE_2D_record lato;
    int attesi;
  } casi[] = {
      {{-2, 0.5, 2, 0.5}, 2},    // across the arc
      {{-2, -0.5, 2, -0.5}, 0},  // across the circle's other half
      {{-2, 1, 2, 1}, 1},        // tangent at the top
      {{0, 0, 0, 2}, 1},         // from the centre outwards
      {{-2, 2, 2, 2}, 0},        // beyond the circle
      {{0, 0, 0.1, 0.1}, 0},     // inside it
  };
  for (const Caso& c : casi) {
    QV_PNT2D_record p[2];
    EXPECT_EQ(QvFunz_intarcline_ls(&arco, &c.lato, p), c.attesi) << c.lato.y1;
  }
  QV_PNT2D_record p[2];
  const QV_LINE_2D_record su{0, 0, 0, 2};
  ASSERT_EQ(QvFunz_intarcline_ls(&arco, &su, p), 1);
  EXPECT_NEAR(p[0].x, 0.0, 1e-12);
  EXPECT_NEAR(p[0].y, 1.0, 1e-12);
  // Clockwise points give the same arc.
  const QV_PNT2D_record a{-1, 0}, m{0, 1}, b{1, 0};
  QV_ARC_2D_record inverso{};
  ASSERT_TRUE(QvFunz_arc_3pnts(&a, &m, &b, &inverso));
  EXPECT_NEAR(inverso.ampiezza, arco.ampiezza, 1e-12);
  EXPECT_FALSE(QvFunz_arc_3pnts(&a, &a, &b, &inverso));
}

TEST(PlaneGeometry, LineIntersectionAndArea) {
  double x = 7, y = 7;
  EXPECT_TRUE(CalcoloIntersezioneRette(0, 0, 2, 2, 0, 2, 2, 0, x, y));
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  EXPECT_FALSE(CalcoloIntersezioneRette(0, 0, 1, 0, 0, 1, 1, 1, x, y));
  EXPECT_DOUBLE_EQ(x, 1.0);
  // Clockwise or not, the area is positive.
  CPoint3dVector p;
  for (auto [px, py] : {std::pair{0.0, 0.0}, {0.0, 2.0}, {3.0, 2.0}, {3.0, 0.0}})
    p.AddPoint(px, py, 0, "", "");
  EXPECT_DOUBLE_EQ(AreaCalcolata(p), 6.0);
}

}  // namespace
