// Tests of the contour-line set: deep copies and indices out of range.

#include <gtest/gtest.h>
#include <qvr3dtcl/CCvLv.h>

namespace {

TEST(CCvLv, CopiesAreDeepAndIndicesOutOfRangeAreNull) {
  CCvLv cv;
  cv.AddVrtAdUlt({});  // no line yet: nothing
  EXPECT_EQ(cv.GetNuCvLv(), 0);
  cv.NuovoCvLv(100.0, 2.0, 0.5);
  TVrtPol v;
  v.x = 1.0;
  cv.AddVrtAdUlt(v);
  CCvLv copia(cv);
  cv.GetVrtDiCvLv(0, 0)->x = 9.0;
  EXPECT_EQ(copia.GetVrtDiCvLv(0, 0)->x, 1.0);
  EXPECT_EQ(copia.GetSngCvLvAt(0)->z, 100.0);
  EXPECT_NE(copia.GetSngCvLvAt(0), cv.GetSngCvLvAt(0));
  EXPECT_EQ(cv.GetSngCvLvAt(1), nullptr);
  EXPECT_EQ(cv.GetVrtDiCvLv(0, 1), nullptr);
  EXPECT_EQ(cv.GetVrtDiCvLv(-1, 0), nullptr);
  cv.SetVrtDiCvLv(0, 5, v);  // out of range: nothing
  cv.SetVrtDiCvLv(0, 0, v);
  EXPECT_EQ(cv.GetVrtDiCvLv(0, 0)->x, 1.0);
}

}  // namespace
