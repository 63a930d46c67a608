// Tests of merged points: the height is the mean of the defined heights.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr4dgcl/DlgSelOpzTri.h>
#include <qvr5uccl/CCercaVrtTri.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Close points merge into one vertex whose height is the mean of their
// defined heights, undefined when none is.
TEST(CercaVrtTriQuote, MergedHeightIsTheMeanOfTheDefinedOnes) {
  platform::setMessageBoxResponder({});
  dlgselopztri::SetRisposta(
      [](COpzTri&, const std::vector<std::string>&, std::vector<std::string>& sel, int& n) {
        sel = {"T"};
        n = 1;
        return true;
      });
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Caso {
    std::vector<std::array<double, 3>> punti;
    double z;  // of the merged vertex
  };
  const std::vector<Caso> casi = {
      {{{0, 0, 1.7e200}, {0.0005, 0, 4}}, 4},
      {{{5, 5, 1.7e200}, {5.0005, 5, 1.7e200}}, 1.7e200},
      {{{10, 0, nan}, {10, 0.0002, 2}, {10.0004, 0, 6}}, 4},
      {{{20, 20, 1.7e200}}, 1.7e200},
  };
  CDtm dtm;
  CDisDtm dis{dtm};
  CVlaxEng eng;
  for (const Caso& c : casi)
    for (const auto& p : c.punti) {
      const int layer = eng.SetOrAddLayer("T", eng.GetLineTypeContinuous(), 7, true, false, false);
      eng.AddEntToList(eng.CreatePoint(layer, eng.GetLineTypeByLayer(), 256, p[0], p[1], p[2]));
    }
  FCercaVrtTri(dtm, dis, eng, 0);
  ASSERT_EQ(dtm.GetTri().GetNuVrt(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dtm.GetTri().GetVrtAt(i)->z, casi[size_t(i)].z) << i;
  dlgselopztri::SetRisposta({});
}

}  // namespace
