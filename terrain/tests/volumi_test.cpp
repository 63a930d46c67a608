// Tests of volumes: levels, planes, clip polygons, model differences, reports.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr0util/CPoint3dVector.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr4dgcl/DgclStringhe.h>
#include <qvr4stam/CFileOutTmp.h>
#include <qvr5uccl/CCalcVolumi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layers of the drawing after layer 0, and its lines.
std::vector<std::string> Layers(const CVlaxEng& eng) {
  std::vector<std::string> nomi;
  for (int i = 1; i < eng.GetNoLayers(); ++i) nomi.push_back(eng.GetLayerName(eng.GetLayer(i)));
  return nomi;
}

// One line read back from the drawing; disegnata tells whether the screen log also holds a draw
// call for it, as a line can be stored without being shown.
struct TLinea {
  std::string layer;
  short colore;
  double x1, y1, z1, x2, y2, z2;
  bool disegnata;
};

std::vector<TLinea> Linee(const CVlaxEng& eng) {
  std::vector<TLinea> linee;
  CVlaxEntIterator it(eng, true);
  for (int id = *(it++); id != 0; id = *(it++)) {
    TLinea l{eng.GetLayerNameOfEnt(id), eng.GetColorOfEnt(id), 0, 0, 0, 0, 0, 0, false};
    if (!eng.GetValLine(id, l.x1, l.y1, l.z1, l.x2, l.y2, l.z2)) continue;
    const auto& log = eng.GetScreenLog();
    l.disegnata = std::find(log.begin(), log.end(), "DrawEnt " + std::to_string(id)) != log.end();
    linee.push_back(l);
  }
  return linee;
}

// Triangles as three corners each, clockwise on the map.
using Triangoli = std::vector<std::vector<TCoVrt>>;

// Each triangle gets three vertices of its own, even where corners coincide, so base must be read
// before they are added. In an empty model the second triangle uses 3, 4 and 5.
void Riempi(CTri& tri, const Triangoli& triangoli) {
  for (const auto& t : triangoli) {
    const int base = tri.GetNuVrt();
    for (const TCoVrt& v : t) tri.AggiungeVrt(v);
    tri.AggiungeTri(base, base + 1, base + 2);
  }
}

// The right triangle of legs 10 along the axes, 50 m² in plan.
Triangoli Cateti(double z0, double z1, double z2) {
  // z0 is the height at the right angle, z1 at the end of the y leg and z2 at the end of the x
  // leg.
  return {{{0, 0, z0}, {0, 10, z1}, {10, 0, z2}}};
}

// The square 0..10 as two triangles at one height.
Triangoli Quadrato(double z) {
  return {{{0, 0, z}, {0, 10, z}, {10, 10, z}}, {{0, 0, z}, {10, 10, z}, {10, 0, z}}};
}

CPoint3dVector Punti(const std::vector<TCoVrt>& punti) {
  CPoint3dVector v;
  for (const TCoVrt& p : punti) v.AddPoint(p.x, p.y, p.z, "", "");
  return v;
}

// The fields are, in order: print a report, print the partial rows, draw the boundary lines, take
// the whole model instead of the clip polygon, refer to a level instead of the three-point plane,
// and that level. With the first three off, the result goes to a message box.
TOpzCalcVol SuQuota(double quota, bool tutto = true) {
  return {false, false, false, tutto, true, quota};
}

// Blank rows inside the text are kept, as the tests address rows by number; a newline at the very
// end adds no row.
std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string r; std::getline(in, r);) righe.push_back(r);
  return righe;
}

std::string T(int id) { return DgclGetString(id); }

// Right-aligns a number in w characters with d decimals: N(50, 18, 2) gives 13 spaces and 50.00. A
// number wider than w is kept whole, so a width of 0 means no padding.
std::string N(double v, int w, int d) {
  std::ostringstream s;
  s.precision(d);
  s << std::fixed << v;
  std::string t = s.str();
  return t.size() < static_cast<size_t>(w) ? std::string(w - t.size(), ' ') + t : t;
}

class Volumi : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageBoxResponder({});
    platform::clearMessageBoxLog();
    CIntfcProgessCalcTri::AzzeraRegistro();
    CFileOutTmp::AzzeraStampe();
    // The simulated failure to open a print is a static switch; TearDown turns it off as well, so
    // that it cannot leak into a later test when an assertion ends this one early.
    CFileOutTmp::SetAperturaImpossibile(false);
    // The report file has one fixed relative path: one folder per test, as
    // tests run in parallel.
    cartellaPrima_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    cartella_ =
        std::filesystem::path(::testing::TempDir()) / (std::string("volumi_") + info->name());
    std::filesystem::create_directories(cartella_);
    std::filesystem::current_path(cartella_);
  }
  void TearDown() override {
    CFileOutTmp::SetAperturaImpossibile(false);
    // The test has to leave its folder before the folder is deleted; the error code keeps a failed
    // deletion from throwing.
    std::filesystem::current_path(cartellaPrima_);
    std::error_code ec;
    std::filesystem::remove_all(cartella_, ec);
  }

  std::string UltimoMessaggio() const {
    const auto log = platform::messageBoxLog();
    return log.empty() ? std::string() : log.back().text;
  }

  CVlaxEng eng;
  CTri tri;
  std::filesystem::path cartellaPrima_, cartella_;
};

TEST_F(Volumi, WholeTriangleAgainstALevel) {
  struct Caso {
    double z0, z1, z2, quota, sterro, riporto;
    const char* residuo;
  };
  // With 50 m² in plan the volume is 50 times the mean height difference. The last row has
  // differences 0, 3 and 3, a mean of 2, hence 100. When both volumes are 0 the remainder is
  // worded as fill.
  const Caso casi[] = {
      {101, 101, 101, 100, 50, 0, "Volume residuo di sterro = 50.00"},
      {101, 101, 101, 102, 0, 50, "Volume residuo di riporto = 50.00"},
      {100, 100, 100, 100, 0, 0, "Volume residuo di riporto = 0.00"},
      // One vertex on the level, the others on one side: computed whole.
      {100, 103, 103, 100, 100, 0, "Volume residuo di sterro = 100.00"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.quota);
    CTri model;
    Riempi(model, Cateti(c.z0, c.z1, c.z2));
    platform::clearMessageBoxLog();
    CCalcVolumi calc(eng, model, nullptr, "c:\\lavori\\modello.dtm");
    calc.CalcoloVolumiAssoluti(SuQuota(c.quota));
    EXPECT_NEAR(calc.GetAreaPiana(), 50.0, 1e-9);
    EXPECT_NEAR(calc.GetSterro(), c.sterro, 1e-9);
    EXPECT_NEAR(calc.GetRiporto(), c.riporto, 1e-9);
    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "CALCOLO VOLUME");
    EXPECT_EQ(log[0].type, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(log[0].text, "Volume di sterro  = " + N(c.sterro, 0, 2) + "\n\nVolume di riporto = " +
                               N(c.riporto, 0, 2) + "\n\n" + c.residuo);
  }
  EXPECT_TRUE(Layers(eng).empty());
  EXPECT_TRUE(Linee(eng).empty());
}

TEST_F(Volumi, CrossingTriangleIsSplitIntoThreePiecesAndDrawn) {
  // The corner at the origin is 1 m below the level and the other two are 1 m above, so each leg
  // is crossed at its middle, at (5, 0) and (0, 5).
  Riempi(tri, Cateti(99, 101, 101));
  CCalcVolumi calc(eng, tri, nullptr, "");
  calc.CalcoloVolumiAssoluti({false, false, true, true, true, 100.0});
  // Below: the corner piece of 12.5 m² one third of a metre under; above the
  // rest of the triangle.
  EXPECT_NEAR(calc.GetAreaPiana(), 50.0, 1e-9);
  // Fill is 12.5 / 3 = 25/6. Over the whole triangle the differences average (-1 + 1 + 1) / 3 =
  // 1/3, a net volume of 50/3 = 100/6, so the cut has to be 100/6 + 25/6 = 125/6.
  EXPECT_NEAR(calc.GetRiporto(), 25.0 / 6.0, 1e-9);
  EXPECT_NEAR(calc.GetSterro(), 125.0 / 6.0, 1e-9);

  ASSERT_EQ(Layers(eng).size(), 2u);
  EXPECT_EQ(Layers(eng)[0], "STER-RIP-1");
  EXPECT_EQ(Layers(eng)[1], "STER-RIP-2");
  EXPECT_EQ(eng.GetColorOfLayer(eng.GetLayer("STER-RIP-1")), 7);
  // One crossing gives two lines, the boundary first and its tick second; reading them by index
  // relies on that order.
  ASSERT_EQ(Linee(eng).size(), 2u);
  const TLinea confine = Linee(eng)[0];
  EXPECT_EQ(confine.layer, "STER-RIP-1");
  EXPECT_TRUE(confine.disegnata);
  EXPECT_EQ(confine.colore, eng.GetColorByLayer());
  EXPECT_NEAR(confine.x1, 5.0, 1e-9);
  EXPECT_NEAR(confine.y1, 0.0, 1e-9);
  EXPECT_NEAR(confine.x2, 0.0, 1e-9);
  EXPECT_NEAR(confine.y2, 5.0, 1e-9);
  EXPECT_EQ(confine.z1, 100.0);
  // The tick, half a text height long, points to the low corner.
  const TLinea tacca = Linee(eng)[1];
  EXPECT_EQ(tacca.layer, "STER-RIP-2");
  // The tick starts at the middle of the boundary and runs along (-1, -1); with length 1 each
  // coordinate falls by sqrt(0.5), about 0.707.
  EXPECT_NEAR(tacca.x1, 2.5, 1e-12);
  EXPECT_NEAR(tacca.x2, 2.5 - std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(tacca.y2, 2.5 - std::sqrt(0.5), 1e-12);
  EXPECT_LT(tacca.z2, 100.0);
  EXPECT_NEAR(std::hypot(tacca.x2 - tacca.x1, tacca.y2 - tacca.y1), 1.0, 1e-12);

  // Lines on, nothing crossing: the layers exist, no line.
  CVlaxEng eng2;
  CTri piano;
  Riempi(piano, Cateti(101, 101, 101));
  CCalcVolumi calc2(eng2, piano, nullptr, "");
  calc2.CalcoloVolumiAssoluti({false, false, true, true, true, 100.0});
  EXPECT_EQ(Layers(eng2).size(), 2u);
  EXPECT_TRUE(Linee(eng2).empty());
}

TEST_F(Volumi, VertexOnTheLevelBetweenOppositeSides) {
  // The differences are 0, -2 and 2: the hypotenuse is cut in its middle at (5, 5), and the other
  // end of the cut is the vertex itself.
  Riempi(tri, Cateti(100, 98, 102));
  CCalcVolumi calc(eng, tri, nullptr, "");
  calc.CalcoloVolumiAssoluti(SuQuota(100.0));
  // Split along the median from the vertex on the level: two halves of 25 m²
  // whose heights average ±2/3 m, and a piece of no area.
  EXPECT_NEAR(calc.GetAreaPiana(), 50.0, 1e-9);
  EXPECT_NEAR(calc.GetSterro(), 50.0 / 3.0, 1e-9);
  EXPECT_NEAR(calc.GetRiporto(), 50.0 / 3.0, 1e-9);
}

TEST_F(Volumi, ProgressShowsEveryTenthTriangle) {
  Triangoli molti;
  for (int i = 0; i < 25; ++i) molti.push_back(Cateti(101, 101, 101)[0]);
  Riempi(tri, molti);
  CCalcVolumi calc(eng, tri, nullptr, "x");
  calc.CalcoloVolumiAssoluti(SuQuota(100.0));
  const auto reg = CIntfcProgessCalcTri::GetRegistro();
  // The four entries are the opening, the values 10 and 20, and the closing. The last five
  // triangles give no further value because 25 is not a multiple of 10.
  ASSERT_EQ(reg.size(), 4u);
  EXPECT_EQ(reg[0].titolo, "Calcolo il Triangolo");
  EXPECT_EQ(reg[1].valore, 10);
  EXPECT_EQ(reg[2].valore, 20);
  EXPECT_EQ(reg[3].tipo, CIntfcProgessCalcTri::TChiamata::Destroy);
  EXPECT_NEAR(calc.GetSterro(), 25 * 50.0, 1e-9);
}

TEST_F(Volumi, ThreePointPlane) {
  Riempi(tri, Cateti(102, 102, 102));
  CCalcVolumi calc(eng, tri, nullptr, "");
  // z = 100 + 0.1·x: the mean reference over the triangle is 100 + 1/3.
  CPoint3dVector piano = Punti({{0, 0, 100}, {10, 0, 101}, {0, 10, 100}});
  calc.Assegna3pt(piano);
  EXPECT_TRUE(platform::messageBoxLog().size() == 0u);
  const TOpzCalcVol opz{false, false, false, true, false, 0.0};
  calc.CalcoloVolumiAssoluti(opz);
  // The mean of x over the triangle is 10/3, which raises the reference by 1/3 and gives 50 * 5/3
  // = 83.33.
  EXPECT_NEAR(calc.GetSterro(), 50.0 * (2.0 - 1.0 / 3.0), 1e-9);

  // Aligned or coincident points keep the previous plane.
  for (const auto& male : {std::vector<TCoVrt>{{0, 0, 0}, {5, 5, 3}, {10, 10, 9}},
                           std::vector<TCoVrt>{{1, 1, 0}, {1, 1, 5}, {1, 1, 9}}}) {
    // The first set has three points on one line in plan, the second has one plan position at
    // three heights; neither can fix z as a function of x and y.
    platform::clearMessageBoxLog();
    platform::clearBeepLog();
    CPoint3dVector v = Punti(male);
    calc.Assegna3pt(v);
    EXPECT_EQ(platform::beepLog(), std::vector<unsigned>{platform::MB_ICONWARNING});
    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "I punti selezionati\n\nnon sono validi");
    EXPECT_EQ(log[0].caption, "CALCOLO VOLUME");
    EXPECT_EQ(log[0].type, platform::MB_OK | platform::MB_ICONWARNING);
    // A new run with the same options shows that the rejected points left no half-built plane
    // behind.
    calc.CalcoloVolumiAssoluti(opz);
    EXPECT_NEAR(calc.GetSterro(), 50.0 * (2.0 - 1.0 / 3.0), 1e-9);
  }
}

TEST_F(Volumi, ClipPolygon) {
  Riempi(tri, Cateti(101, 101, 101));
  struct Caso {
    const char* nome;
    std::vector<TCoVrt> poligono;
    double area;
  };
  // The triangle is the area x + y <= 10 between the legs, so (5, 5) is on the hypotenuse. The
  // last polygon leaves the corners (4, 4), (6, 4) and (4, 6), which is 2 m². An empty polygon
  // clips everything away; it does not mean no clipping.
  const Caso casi[] = {
      // A corner on the hypotenuse, the others on the legs or inside.
      {"square inside", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, 25},
      {"same, clockwise", {{0, 5, 0}, {5, 5, 0}, {5, 0, 0}, {0, 0, 0}}, 25},
      {"crossing the legs", {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, 25},
      {"around the triangle", {{-1, -1, 0}, {20, -1, 0}, {20, 20, 0}, {-1, 20, 0}}, 50},
      {"outside", {{20, 20, 0}, {30, 20, 0}, {30, 30, 0}}, 0},
      {"the triangle itself", {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, 50},
      {"empty", {}, 0},
      // A triangle across the hypotenuse: a polygon corner inside the model
      // triangle and crossings of two sides.
      {"across the hypotenuse", {{4, 4, 0}, {8, 4, 0}, {4, 8, 0}}, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CCalcVolumi calc(eng, tri, nullptr, "");
    CPoint3dVector pol = Punti(c.poligono);
    calc.AssegnaPoligono(pol);
    calc.CalcoloVolumiAssoluti(SuQuota(100.0, false));
    EXPECT_NEAR(calc.GetAreaPiana(), c.area, 1e-6);
    EXPECT_NEAR(calc.GetSterro(), c.area, 1e-6);
  }
}

TEST_F(Volumi, ClipPolygonWithAVertexLevelWithAPolygonCorner) {
  // The ray from (2, 5) passes through the diamond's corner (10, 5) after an
  // edge that ends on the ray; the triangle lies wholly inside.
  Riempi(tri, {{{2, 5, 101}, {5, 7, 101}, {6, 4, 101}}});
  CCalcVolumi calc(eng, tri, nullptr, "");
  CPoint3dVector pol = Punti({{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}});
  calc.AssegnaPoligono(pol);
  calc.CalcoloVolumiAssoluti(SuQuota(100.0, false));
  // The full area must come back, (3 * 1 + 2 * 4) / 2 = 5.5. A ray test that counted the corner
  // twice or not at all would take (2, 5) as outside.
  EXPECT_NEAR(calc.GetAreaPiana(), 5.5, 1e-9);
}

TEST_F(Volumi, ReportOfVolumesAgainstALevel) {
  Riempi(tri, Cateti(101, 101, 101));
  // The owner is an arbitrary address that the test compares as a value in the print; the title is
  // the file name without its folder.
  CCalcVolumi calc(eng, tri, reinterpret_cast<void*>(0x10), "dir/terreno.dtm");
  calc.CalcoloVolumiAssoluti({true, false, false, true, true, 100.0});
  EXPECT_TRUE(platform::messageBoxLog().empty());
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 1u);
  EXPECT_EQ(stampe[0].tipo, "vol");
  EXPECT_EQ(stampe[0].titolo, "terreno.dtm");
  EXPECT_EQ(stampe[0].owner, reinterpret_cast<void*>(0x10));
  EXPECT_EQ(stampe[0].sezioni, std::vector<int32_t>{10});
  const double area = calc.GetAreaPiana();
  const std::vector<std::string> atteso = {
      "",
      T(18112) + "terreno.dtm",
      "",
      T(18113),
      "",
      T(18115) + "  100.00",
      "",
      "",
      T(18121) + N(area, 18, 2),
      "",
      T(18122) + N(calc.GetAreaReale(), 18, 2),
      "",
      T(18123) + N(50, 18, 2),
      "",
      T(18124) + N(0, 18, 2),
      "",
      T(18125) + N(50, 18, 2),
  };
  EXPECT_EQ(Righe(stampe[0].testo), atteso);
}

TEST_F(Volumi, ReportOfPartialResultsAndPlane) {
  Riempi(tri, Cateti(99, 101, 101));
  CCalcVolumi calc(eng, tri, nullptr, "t");
  // The three points give a flat plane at 100, the same reference as a level, so the figures of
  // the crossing triangle apply again: fill 25/6 and cut 125/6.
  CPoint3dVector piano = Punti({{0, 0, 100}, {10, 0, 100}, {0, 10, 100}});
  calc.Assegna3pt(piano);
  // The long side of the polygon is the line x + y = 19, well past the hypotenuse, so clipping is
  // on but removes nothing.
  CPoint3dVector pol = Punti({{-1, -1, 0}, {20, -1, 0}, {-1, 20, 0}});
  calc.AssegnaPoligono(pol);
  calc.CalcoloVolumiAssoluti({true, true, false, false, false, 0.0});
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 1u);
  EXPECT_EQ(stampe[0].sezioni, (std::vector<int32_t>{1, 10}));
  const auto righe = Righe(stampe[0].testo);
  std::string intest;
  for (int id = 18104; id <= 18111; ++id) intest += T(id);
  ASSERT_GT(righe.size(), 20u);
  EXPECT_EQ(righe[1], intest);
  EXPECT_EQ(righe[3], "   1");
  // The first piece: the low corner and the two crossings.
  EXPECT_EQ(righe[4], N(0, 19, 3) + N(0, 15, 3) + N(99, 12, 3) + N(100, 12, 3));
  EXPECT_EQ(righe[5], N(0, 19, 3) + N(5, 15, 3) + N(100, 12, 3) + N(100, 12, 3));
  // The fourth row of a piece has 34 blanks under x and y, then the mean heights, (99 + 100 + 100)
  // / 3 = 99.667 against 100, then the plan area. The next 15 characters are taken from the row
  // itself, which leaves that column out of the comparison; the signed volume -4.17 follows.
  EXPECT_EQ(righe[7], std::string(34, ' ') + N(99 + 2.0 / 3, 12, 3) + N(100, 12, 3) +
                          N(12.5, 15, 2) + righe[7].substr(34 + 24 + 15, 15) + N(-12.5 / 3, 15, 2));
  // Three pieces of four rows, the number once.
  EXPECT_EQ(righe[8].substr(0, 19), N(0, 19, 3));
  EXPECT_NE(righe[16], "   1");
  // The pieces take rows 4 to 15, so row 16 is the blank one after the table.
  EXPECT_EQ(righe[16], "");
  EXPECT_EQ(righe[19], T(18114));
  EXPECT_EQ(righe[21], T(18116));
  EXPECT_EQ(righe[22], T(18117) + " 1" + T(18118) + N(0, 12, 3) + T(18119) + N(0, 12, 3) +
                           T(18120) + N(100, 10, 3));
  EXPECT_EQ(righe.back(), T(18125) + N(125.0 / 6 - 25.0 / 6, 18, 2));
}

TEST_F(Volumi, ReportThatCannotBeOpened) {
  Riempi(tri, Cateti(101, 101, 101));
  CFileOutTmp::SetAperturaImpossibile(true);
  CCalcVolumi calc(eng, tri, nullptr, "");
  // Both kinds of print are asked for and neither can be opened: the volumes are still computed,
  // and no message box replaces the report.
  calc.CalcoloVolumiAssoluti({true, true, false, true, true, 100.0});
  EXPECT_TRUE(CFileOutTmp::GetStampe().empty());
  EXPECT_TRUE(platform::messageBoxLog().empty());
  EXPECT_NEAR(calc.GetSterro(), 50.0, 1e-9);
  calc.CalcoloVolumiAssoluti({false, true, false, true, true, 100.0});
  EXPECT_TRUE(CFileOutTmp::GetStampe().empty());
  EXPECT_EQ(platform::messageBoxLog().size(), 1u);
}

TEST_F(Volumi, SimpleDifferenceOfTwoModels) {
  Riempi(tri, Quadrato(101));
  CTri secondo;
  Riempi(secondo, Quadrato(100));
  struct Caso {
    std::vector<TCoVrt> poligono;
    std::string domanda;
  };
  const std::string diverse =
      "Le aree di base sono risultate differenti !\n\nVuoi ugualmente la stampa ?";
  // Both models cover 100 m² inside each of the first three polygons, so it is the polygon's own
  // area that can differ: 10.01 * 10 = 100.1. With an empty polygon the areas are 0 and agree.
  const Caso casi[] = {
      {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
       "Differenza Volumi = 100.00\n\nVuoi la stampa ?"},
      // 0.01 m beyond one side: 0.1 m² more than either model.
      {{{0, 0, 0}, {10.01, 0, 0}, {10.01, 10, 0}, {0, 10, 0}}, diverse},
      // 0.0005 m beyond: 0.005 m², within the tolerance.
      {{{0, 0, 0}, {10.0005, 0, 0}, {10.0005, 10, 0}, {0, 10, 0}},
       "Differenza Volumi = 100.00\n\nVuoi la stampa ?"},
      {{}, "Differenza Volumi = 0.00\n\nVuoi la stampa ?"},
  };
  for (const Caso& c : casi) {
    platform::clearMessageBoxLog();
    CFileOutTmp::AzzeraStampe();
    platform::setMessageBoxResponder(
        [](const platform::MessageBoxCall&) { return platform::IDNO; });
    CCalcVolumi calc(eng, tri, nullptr, "primo.dtm");
    CPoint3dVector pol = Punti(c.poligono);
    calc.AssegnaPoligono(pol);
    // Above the level 100 there are 100 m³ in the first model and 0 in the second, so the
    // difference is first minus second.
    calc.CalcoloVolumiPerDiffSemplice(&secondo, "d:\\rilievi\\secondo.dtm", 100.0);
    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, c.domanda);
    EXPECT_EQ(log[0].caption, "CALCOLO VOLUME");
    EXPECT_EQ(log[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_TRUE(CFileOutTmp::GetStampe().empty());
  }
  EXPECT_TRUE(Layers(eng).empty());

  // Yes: the report of section 2.
  platform::setMessageBoxResponder({});
  // With the responder cleared the question counts as answered with yes, since the report is made.
  CCalcVolumi calc(eng, tri, nullptr, "primo.dtm");
  CPoint3dVector pol = Punti(casi[0].poligono);
  calc.AssegnaPoligono(pol);
  calc.CalcoloVolumiPerDiffSemplice(&secondo, "d:\\rilievi\\secondo.dtm", 100.0);
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 1u);
  EXPECT_EQ(stampe[0].sezioni, std::vector<int32_t>{2});
  const auto righe = Righe(stampe[0].testo);
  ASSERT_EQ(righe.size(), 12u);
  EXPECT_EQ(righe[1], T(18127) + T(18128) + "primo.dtm" + T(18128) + "secondo.dtm" + T(18129));
  EXPECT_EQ(righe[3], T(18130) + N(100, 18, 2) + N(100, 18, 2));
  EXPECT_EQ(righe[5], T(18131) + N(100, 18, 2) + N(100, 18, 2) + N(0, 18, 2));
  EXPECT_EQ(righe[7], T(18132) + N(0, 18, 2) + N(0, 18, 2));
  // The level text padded to 12 characters.
  EXPECT_EQ(righe[11],
            T(18134) + "100.00 m    " + T(18135) + N(100, 18, 2) + N(0, 18, 2) + N(100, 18, 2));
}

TEST_F(Volumi, TriangleByTriangleDifference) {
  Riempi(tri, Quadrato(101));
  CTri secondo;
  Riempi(secondo, Quadrato(100));
  std::vector<std::string> domande;
  platform::setMessageBoxResponder([&](const platform::MessageBoxCall& m) {
    domande.push_back(m.caption + "|" + m.text);
    // The question is stored before the answer is chosen, so a count of 1 means the first
    // question: yes to the partial rows, no to the summary.
    return domande.size() == 1 ? platform::IDYES : platform::IDNO;
  });
  CCalcVolumi calc(eng, tri, nullptr, "primo.dtm");
  calc.CalcoloVolumiPerDiffTriPerTri(&secondo, "secondo.dtm");
  ASSERT_EQ(domande.size(), 2u);
  EXPECT_EQ(domande[0], "CALCOLO VOLUMI PER DIFFERENZA|Stampo risultati parziali ?");
  // The sign is the reverse of the simple difference: a first model 1 m higher over 100 m² gives
  // -100 here.
  EXPECT_EQ(domande[1], "CALCOLO VOLUME|Differenza Volumi = -100.00\n\nVuoi la stampa ?");
  // Twin triangles are computed whole: no crossing, no line; layers made.
  EXPECT_EQ(Layers(eng).size(), 2u);
  EXPECT_TRUE(Linee(eng).empty());
  // Partial rows are printed although the summary was declined.
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 1u);
  EXPECT_EQ(stampe[0].sezioni, std::vector<int32_t>{1});
  const auto righe = Righe(stampe[0].testo);
  ASSERT_GT(righe.size(), 9u);
  // The print is ordered by the triangles of the second model; under a triangle come its
  // intersections with those of the first.
  EXPECT_EQ(righe[3], "Triangolo del file secondo.dtm");
  EXPECT_EQ(righe[4], "   1");
  EXPECT_EQ(righe[5], N(0, 19, 3) + N(0, 15, 3) + N(100, 12, 3));
  EXPECT_EQ(righe[8], "Intersezioni con triangoli del file primo.dtm");
  EXPECT_EQ(righe[9], "   1");

  // Summary on yes, without partial rows.
  CFileOutTmp::AzzeraStampe();
  domande.clear();
  platform::setMessageBoxResponder([&](const platform::MessageBoxCall&) {
    domande.push_back("");
    return domande.size() == 1 ? platform::IDNO : platform::IDYES;
  });
  calc.CalcoloVolumiPerDiffTriPerTri(&secondo, "secondo.dtm");
  const auto riepilogo = CFileOutTmp::GetStampe();
  ASSERT_EQ(riepilogo.size(), 1u);
  EXPECT_EQ(riepilogo[0].sezioni, std::vector<int32_t>{3});
  const auto r = Righe(riepilogo[0].testo);
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(r[1], T(18136) + "primo.dtm");
  EXPECT_EQ(r[3], T(18137) + "secondo.dtm");
  EXPECT_EQ(r[6], T(18138) + N(100, 18, 2));
  EXPECT_EQ(r[10], T(18140) + N(100, 18, 2));
  EXPECT_EQ(r[12], T(18141) + N(0, 18, 2));
  EXPECT_EQ(r[14], T(18142) + N(100, 18, 2));
}

TEST_F(Volumi, TriangleByTriangleDrawsWhereTheSurfacesCross) {
  // The first model tilts across the flat second one along x = 5.
  Riempi(tri,
         {{{0, 0, 99}, {0, 10, 99}, {10, 10, 101}}, {{0, 0, 99}, {10, 10, 101}, {10, 0, 101}}});
  // The first model rises as z = 99 + 0.2 * x, so it meets the second one, flat at 100, at x = 5.
  CTri secondo;
  Riempi(secondo, Quadrato(100));
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDNO; });
  CCalcVolumi calc(eng, tri, nullptr, "a");
  calc.CalcoloVolumiPerDiffTriPerTri(&secondo, "b");
  // The volumes on either side of x = 5 are equal, 50 m² * 0.5 m = 25 m³ each, and cancel out.
  EXPECT_EQ(UltimoMessaggio(), "Differenza Volumi = 0.00\n\nVuoi la stampa ?");
  ASSERT_FALSE(Linee(eng).empty());
  for (const TLinea& l : Linee(eng))
    if (l.layer == "STER-RIP-1") {
      EXPECT_NEAR(l.x1, 5.0, 1e-9);
      EXPECT_NEAR(l.x2, 5.0, 1e-9);
    } else {
      EXPECT_LT(l.x2, 5.0);  // ticks toward the side below
    }
}

TEST_F(Volumi, SimpleDifferenceLevelTextIsPaddedToTwelve) {
  CTri secondo;
  // The first text has 8 characters and gets 4 spaces, the second fills 12 exactly, and the third
  // has 13 and is kept whole.
  const std::pair<double, const char*> casi[] = {
      {100.0, "100.00 m    "}, {1234567.89, "1234567.89 m"}, {12345678.9, "12345678.90 m"}};
  for (const auto& [quota, testo] : casi) {
    CFileOutTmp::AzzeraStampe();
    CCalcVolumi calc(eng, tri, nullptr, "a");
    calc.CalcoloVolumiPerDiffSemplice(&secondo, "b", quota);
    EXPECT_EQ(UltimoMessaggio(), "Differenza Volumi = 0.00\n\nVuoi la stampa ?");
    const auto stampe = CFileOutTmp::GetStampe();
    ASSERT_EQ(stampe.size(), 1u);
    const auto righe = Righe(stampe[0].testo);
    ASSERT_EQ(righe.size(), 12u);
    // The next label is part of the comparison, so padding that is too long or too short fails as
    // well.
    EXPECT_EQ(righe[11].substr(0, T(18134).size() + std::string(testo).size() + T(18135).size()),
              T(18134) + testo + T(18135));
  }
}

}  // namespace
