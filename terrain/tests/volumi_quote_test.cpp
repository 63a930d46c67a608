// Tests of volumes with undefined, missing or infinite heights.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr0util/CPoint3dVector.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4stam/CFileOutTmp.h>
#include <qvr5uccl/CCalcVolumi.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// Triangles with an undefined, a missing or an infinite height take part in
// no volume, and the result says how many they were.

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The tests compare whole texts, so this has to match the message to the last space; the count
// follows directly.
const std::string kEsclusi = "Triangoli non considerati (quote non definite) = ";

// The square 0..10 at height z as two clockwise triangles, then the
// triangles beyond it that have the given bad heights at a far vertex.
void Modello(CTri& tri, double z, const std::vector<double>& cattive) {
  // Each triangle gets three new vertices, so n, read before they are added, is the index of the
  // first.
  auto aggiunge = [&](TCoVrt a, TCoVrt b, TCoVrt c) {
    const int n = tri.GetNuVrt();
    tri.AggiungeVrt(a);
    tri.AggiungeVrt(b);
    tri.AggiungeVrt(c);
    tri.AggiungeTri(n, n + 1, n + 2);
  };
  aggiunge({0, 0, z}, {0, 10, z}, {10, 10, z});
  aggiunge({0, 0, z}, {10, 10, z}, {10, 0, z});
  for (size_t i = 0; i < cattive.size(); ++i) {
    const double y = 10.0 * static_cast<double>(i);
    // Each bad triangle sits to the right of the square, from x = 10 to x = 20, and has its own 10
    // m strip in y; only its third vertex is bad.
    aggiunge({10, y, z}, {10, y + 10, z}, {20, y, cattive[i]});
  }
}

class VolumiQuote : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageBoxResponder({});
    platform::clearMessageBoxLog();
    CFileOutTmp::AzzeraStampe();
    prima_ = std::filesystem::current_path();
    // A folder of each test's own: the tests run side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    cartella_ = std::filesystem::path(::testing::TempDir()) /
                ("volumi_quote_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella_);
    std::filesystem::current_path(cartella_);
  }
  void TearDown() override {
    // The working directory goes back first, since the folder to be deleted is the current one;
    // the error code keeps a failed deletion from throwing.
    std::filesystem::current_path(prima_);
    std::error_code ec;
    std::filesystem::remove_all(cartella_, ec);
  }

  std::vector<std::string> Testi() const {
    std::vector<std::string> t;
    for (const auto& m : platform::messageBoxLog()) t.push_back(m.text);
    return t;
  }

  CVlaxEng eng;
  std::filesystem::path prima_, cartella_;
};

TEST_F(VolumiQuote, AgainstALevelWholeOrClipped) {
  for (const bool tutto : {true, false}) {
    SCOPED_TRACE(tutto);
    platform::clearMessageBoxLog();
    CTri tri;
    Modello(tri, 101, {1.7e200, kNaN, INFINITY});
    CCalcVolumi calc(eng, tri, nullptr, "m");
    // The polygon reaches past the model, which ends at x = 20 and y = 30, so clipping removes
    // nothing and both runs must give the same figures.
    CPoint3dVector pol;
    for (const auto& p :
         std::vector<std::pair<double, double>>{{-1, -1}, {30, -1}, {30, 40}, {-1, 40}})
      pol.AddPoint(p.first, p.second, 0, "", "");
    calc.AssegnaPoligono(pol);
    calc.CalcoloVolumiAssoluti({false, false, false, tutto, true, 100.0});
    // The square is 1 m above the level: 100 m² and 100 m³ of cut. Three triangles drop out, among
    // them the one with the finite height 1.7e200.
    EXPECT_NEAR(calc.GetAreaPiana(), 100.0, 1e-9);
    EXPECT_NEAR(calc.GetSterro(), 100.0, 1e-9);
    EXPECT_EQ(calc.GetRiporto(), 0.0);
    EXPECT_EQ(Testi(), std::vector<std::string>{
                           "Volume di sterro  = 100.00\n\nVolume di riporto = 0.00\n\nVolume "
                           "residuo di sterro = 100.00\n\n" +
                           kEsclusi + "3"});
  }
}

TEST_F(VolumiQuote, ReportSummaryEndsWithTheCount) {
  CTri tri;
  Modello(tri, 101, {1.7e200});
  CCalcVolumi calc(eng, tri, nullptr, "m");
  calc.CalcoloVolumiAssoluti({true, false, false, true, true, 100.0});
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 1u);
  const std::string& t = stampe[0].testo;
  const std::string fine = "\n\n" + kEsclusi + "1";
  ASSERT_GE(t.size(), fine.size());
  // The slice starts two characters before the line, so the blank line that separates it from the
  // summary is compared too.
  EXPECT_EQ(t.substr(t.rfind(kEsclusi) - 2, fine.size()), fine);
  EXPECT_NEAR(calc.GetSterro(), 100.0, 1e-9);
}

TEST_F(VolumiQuote, DifferenceOfTwoModelsCountsBoth) {
  CTri primo, secondo;
  Modello(primo, 101, {kNaN});
  Modello(secondo, 100, {1.7e200, 1.7e200});
  std::vector<std::string> domande;
  // Each question is recorded and answered with no; the simple difference asks one and the other
  // method two.
  platform::setMessageBoxResponder([&](const platform::MessageBoxCall& m) {
    domande.push_back(m.text);
    return platform::IDNO;
  });
  // The polygon is just the good square; the bad triangles lie beyond it and are still counted, 1
  // from the first model and 2 from the second.
  CPoint3dVector pol;
  for (const auto& p : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}})
    pol.AddPoint(p.first, p.second, 0, "", "");
  CCalcVolumi calc(eng, primo, nullptr, "primo");
  calc.AssegnaPoligono(pol);
  calc.CalcoloVolumiPerDiffSemplice(&secondo, "secondo", 100.0);
  calc.CalcoloVolumiPerDiffTriPerTri(&secondo, "secondo");
  // The simple difference is first minus second, the other method gives second minus first, hence
  // the opposite signs.
  EXPECT_EQ(domande, (std::vector<std::string>{
                         "Differenza Volumi = 100.00\n\n" + kEsclusi + "3\n\nVuoi la stampa ?",
                         "Stampo risultati parziali ?",
                         "Differenza Volumi = -100.00\n\n" + kEsclusi + "3\n\nVuoi la stampa ?"}));
}

}  // namespace
