// Tests of the gon range and of the folder of a file path.

#include <gtest/gtest.h>
#include <qvr0util/Angoli.h>
#include <qvr0util/PathFile.h>

#include <cmath>
#include <limits>

namespace {

// Checks the reduction to [0, 400) with turns in both directions and at the rounding edges, then
// the values that must pass through unchanged, and last the folder part of paths. For example,
// 1e15 is a whole number of turns, so 1e15 + 4 leaves 4, while -1e-17 plus 400 rounds to 400 and
// must come out as 0.
TEST(LimiteAng0_400, BringsAnglesIntoRange) {
  const struct {
    double in, out;
  } cases[] = {
      {0.0, 0.0},        {250.0, 250.0},
      {400.0, 0.0},      {-50.0, 350.0},
      {450.5, 50.5},     {-400.0, 0.0},
      {800.25, 0.25},    {-1e-17, 0.0},
      {1e15 + 4.0, 4.0}, {-8.5e199, std::fmod(-8.5e199, 400.0) + 400.0},
  };
  for (const auto& c : cases) {
    const double r = LimiteAng0_400(c.in);
    EXPECT_DOUBLE_EQ(r, c.out) << c.in;
    // The comparison above allows a few units of rounding; these two hold the half-open range
    // exactly.
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 400.0);
  }
}

TEST(LimiteAng0_400, KeepsUndefinedAndNaN) {
  EXPECT_EQ(LimiteAng0_400(1.7e200), 1.7e200);
  // The threshold itself already counts as undefined, while -8.5e199 in the table above is reduced
  // like any angle.
  EXPECT_EQ(LimiteAng0_400(8.5e199), 8.5e199);
  EXPECT_EQ(LimiteAng0_400(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(LimiteAng0_400(std::nan(""))));
}

TEST(EstraiIlPathFile, KeepsFolderWithLastSeparator) {
  EXPECT_EQ(EstraiIlPathFile("C:\\lavori\\rilievo.jx1"), "C:\\lavori\\");
  EXPECT_EQ(EstraiIlPathFile("/home/geo/rilievo.jx1"), "/home/geo/");
  // With both kinds of separator in one path, the last of either kind ends the folder.
  EXPECT_EQ(EstraiIlPathFile("C:\\lavori/sub\\x"), "C:\\lavori/sub\\");
  EXPECT_EQ(EstraiIlPathFile("rilievo.jx1"), "");
  EXPECT_EQ(EstraiIlPathFile(""), "");
}

}  // namespace
