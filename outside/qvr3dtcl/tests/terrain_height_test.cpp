// Tests of heights on the TIN: inside, outside, changed triangles, no height.

#include <gtest/gtest.h>
#include <qvr3dtcl/CTri.h>

namespace {

// A square 0..10 of two triangles on the plane z = 100 + 0.1 x + 0.2 y.
CTri piano() {
  CTri tri;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
    tri.AggiungeVrt({x, y, 100.0 + 0.1 * x + 0.2 * y});
  tri.AggiungeTri(0, 2, 1);
  tri.AggiungeTri(0, 3, 2);
  return tri;
}

TEST(TerrainHeight, PlaneInsideUndefinedOutside) {
  CTri tri = piano();
  struct {
    double x, y, z;
  } casi[] = {
      {5.0, 5.0, 101.5},      {0.0, 0.0, 100.0},    {10.0, 10.0, 103.0}, {2.5, 7.5, 101.75},
      {3.0, 0.0, 100.3},  // on the hull
      {-0.001, 5.0, 1.7e200}, {11.0, 5.0, 1.7e200}, {5.0, 1e6, 1.7e200}, {1.7e200, 5.0, 1.7e200},
  };
  for (const auto& c : casi) EXPECT_NEAR(tri.GetCoordZ(c.x, c.y), c.z, 1e-9) << c.x << " " << c.y;
}

TEST(TerrainHeight, IndexFollowsChangedTriangles) {
  CTri tri = piano();
  EXPECT_NEAR(tri.GetCoordZ(5.0, 5.0), 101.5, 1e-9);
  tri.GetVrtAt(2)->z = 203.0;  // moved in place
  EXPECT_NEAR(tri.GetCoordZ(10.0, 10.0), 203.0, 1e-9);
  tri.AggiungeVrt({20.0, 0.0, 0.0});
  tri.AggiungeTri(1, 4, 2);
  EXPECT_LT(tri.GetCoordZ(15.0, 2.0), 1e199);
  tri.ToglieTriAt(2);
  EXPECT_EQ(tri.GetCoordZ(15.0, 2.0), 1.7e200);
  tri.AnnullaTutto();
  EXPECT_EQ(tri.GetCoordZ(5.0, 5.0), 1.7e200);
}

TEST(TerrainHeight, VertexWithoutHeightGivesNone) {
  CTri tri = piano();
  tri.GetVrtAt(3)->z = 1.7e200;
  EXPECT_EQ(tri.GetCoordZ(1.0, 8.0), 1.7e200);
  EXPECT_NEAR(tri.GetCoordZ(8.0, 1.0), 100.8 + 0.2, 1e-9);
}

}  // namespace
