// Tests of the terrain model: triangle turn, contours, indices out of range.

#include <gtest/gtest.h>
#include <qvr0util/Geometria.h>
#include <qvr3dtcl/CCnt.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtcl/SIDE.h>

namespace {

// Checks the terrain model on small figures that can be followed by hand: the turn of triangles,
// the stored form of contours and the handling of bad indices. insideByUtility walks the three
// sides through the repeated fourth point and rejects a point as soon as one turn is negative. It
// therefore accepts inner points of clockwise triangles only, which ties OrdSensOrarTri to the
// utility library's convention.
bool insideByUtility(const CTri& tin, int t, double x, double y) {
  const TVrtTri v = tin.GetVrtTriAt(t);
  for (int e = 0; e < 3; ++e) {
    if (ItrePtSonoInSensoAntiOrar(v.pt[e].x, v.pt[e].y, v.pt[e + 1].x, v.pt[e + 1].y, x, y) < 0)
      return false;
  }
  return true;
}

TEST(TerrainModel, ClockwiseTrianglesAgreeWithTheInsideTest) {
  CTri tin;
  for (const TCoVrt& v : {TCoVrt{0, 0, 1}, TCoVrt{4, 0, 2}, TCoVrt{0, 4, 3}, TCoVrt{4, 4, 4}})
    tin.AggiungeVrt(v);
  tin.AggiungeTri(0, 1, 2);  // counter-clockwise on the map
  tin.AggiungeTri(1, 2, 3);  // clockwise
  EXPECT_GT(SIDE(0, 0, 4, 0, 0, 4), 0);
  // (1, 1) lies within the triangle, but is rejected because the corners still run
  // counter-clockwise.
  EXPECT_FALSE(insideByUtility(tin, 0, 1, 1));

  for (int t = 0; t < tin.GetNuTri(); ++t) tin.OrdSensOrarTri(t);
  EXPECT_EQ(tin.GetVrtDiTri(0, 0), 0);
  EXPECT_EQ(tin.GetVrtDiTri(0, 1), 2);
  EXPECT_EQ(tin.GetVrtDiTri(0, 2), 1);
  // Corners (4,0), (0,4), (4,4) give SIDE = -16, so no swap takes place.
  EXPECT_EQ(tin.GetVrtDiTri(1, 1), 2);  // already clockwise: unchanged
  for (int t = 0; t < tin.GetNuTri(); ++t) {
    const TVrtTri v = tin.GetVrtTriAt(t);
    EXPECT_LT(SIDE(v.pt[0].x, v.pt[0].y, v.pt[1].x, v.pt[1].y, v.pt[2].x, v.pt[2].y), 0);
    double x, y;
    tin.CalcCentroTri(t, x, y);
    EXPECT_TRUE(insideByUtility(tin, t, x, y));
    EXPECT_EQ(v.pt[3].z, v.pt[0].z);
  }
  // Triangle 0 ends at the line x + y = 4, and (3, 3) lies beyond it, in triangle 1.
  EXPECT_FALSE(insideByUtility(tin, 0, 3, 3));
}

TEST(TerrainModel, ContourStoresTheCornerBeforeTheFirstAndClosesBack) {
  CCnt cnt;
  cnt.AggiungeSngCnt({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}});
  // An empty contour still counts as one, with no vertices.
  cnt.AggiungeSngCnt({});
  ASSERT_EQ(cnt.GetNuSngCnt(), 2);
  ASSERT_EQ(cnt.GetNuVrtDiCnt(0), 6);
  // The expected order is corner 4, corners 1 to 4, then corner 1 again.
  const double xs[] = {0, 0, 10, 10, 0, 0}, ys[] = {5, 0, 0, 5, 5, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cnt.GetDaCntIlVrt(0, i)->x, xs[i]);
    EXPECT_EQ(cnt.GetDaCntIlVrt(0, i)->y, ys[i]);
  }
  EXPECT_EQ(cnt.GetNuVrtDiCnt(1), 0);
  EXPECT_EQ(cnt.GetDaCntIlVrt(0, 6), nullptr);
  EXPECT_EQ(cnt.GetDaCntIlVrt(2, 0), nullptr);
}

TEST(TerrainModel, OutOfRangeIndicesChangeNothing) {
  CDtm dtm;
  CTri& tin = dtm.GetTri();
  tin.AggiungeVrt({1, 2, 3});
  // One vertex used three times is enough here, as only the presence of a triangle matters.
  tin.AggiungeTri(0, 0, 0);
  EXPECT_EQ(tin.GetVrtAt(1), nullptr);
  EXPECT_EQ(tin.GetVrtDiTri(1, 0), -1);
  EXPECT_EQ(tin.GetVrtDiTri(0, 3), -1);
  // Each of these three calls has one index out of range; the counts below show that nothing was
  // removed.
  tin.SetVrtDiTri(0, 5, 7);
  tin.ToglieVrt(4);
  tin.ToglieTriAt(-1);
  EXPECT_EQ(tin.GetNuVrt(), 1);
  EXPECT_EQ(tin.GetNuTri(), 1);
  EXPECT_EQ(dtm.GetVnc().GetVrtVncAt(0), nullptr);
  tin.AnnullaTutto();
  EXPECT_EQ(tin.GetNuVrt() + tin.GetNuTri(), 0);
}

}  // namespace
