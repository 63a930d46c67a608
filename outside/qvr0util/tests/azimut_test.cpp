// Tests of azimuths, the [-200, 200) range, their components and point lists.

#include <gtest/gtest.h>
#include <qvr0util/Angoli.h>
#include <qvr0util/CPoint3dVector.h>

namespace {

// Checks azimuths in the four main directions and between them, the signed range, the way back
// from azimuth to components, and the texts of a point list. Results that pass through radians are
// compared within 1e-12, since the conversion rounds; the null direction is expected to give 0.
TEST(AngoloDaAsseRifer, ClockwiseFromNorth) {
  const struct {
    double dx, dy, gon;
  } cases[] = {
      {0, 1, 0},  {1, 0, 100},   {0, -1, 200}, {-1, 0, 300},
      {1, 1, 50}, {-1, -1, 250}, {-1, 1, 350}, {0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(AngoloDaAsseRifer(c.dx, c.dy), c.gon, 1e-12) << c.dx;
}

TEST(LimiteAng200_200, BringsAnglesIntoRange) {
  const struct {
    double in, out;
  } cases[] = {{0, 0}, {199, 199}, {200, -200}, {350, -50}, {-250, 150}, {450, 50}};
  // 200 must turn into -200, as the range leaves out its upper end; 450 and -250 need a whole turn
  // first.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LimiteAng200_200(c.in), c.out) << c.in;
  EXPECT_EQ(LimiteAng200_200(1.7e200), 1.7e200);
}

TEST(CalcCoord, ComponentsOfAnAzimuth) {
  EXPECT_NEAR(CalcCoordEst(10, 100), 10, 1e-12);
  EXPECT_NEAR(CalcCoordNord(10, 100), 0, 1e-12);
  // 300 gon points west, so the whole distance appears as a negative east component.
  EXPECT_NEAR(CalcCoordEst(2, 300), -2, 1e-12);
  EXPECT_NEAR(CalcCoordNord(2, 200), -2, 1e-12);
}

TEST(CPoint3dVector, KeepsNameAndCode) {
  CPoint3dVector v;
  v.AddPoint(1, 2, 3, "P1", "GR");
  v.AddPoint(4, 5, 6, nullptr, nullptr);
  EXPECT_EQ(v.GetNameAt(0), "P1");
  EXPECT_EQ(v.GetCodeAt(0), "GR");
  EXPECT_EQ(v.GetCodeAt(1), "");
  // The list holds two points, so this empty text comes from an index out of range, while the one
  // for index 1 comes from a null code stored as empty.
  EXPECT_EQ(v.GetCodeAt(2), "");
}

}  // namespace
