// Tests of the triangulation: result codes, small TINs, breaklines, contours.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr5uccl/CCalcTri.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Tri = std::array<int, 3>;

struct Punto {
  double x, y;
};

class Triangolazione : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message log, the responder and the progress register live outside the fixture object, so
    // without this reset entries of an earlier test would be counted here.
    platform::setMessageBoxResponder({});
    platform::clearMessageBoxLog();
    CIntfcProgessCalcTri::AzzeraRegistro();
  }

  void Vertici(const std::vector<Punto>& punti) {
    // Vertices get their indices in the order of the list, after those already present; the
    // expected triangles rely on this numbering.
    for (const Punto& p : punti) dtm.GetTri().AggiungeVrt({p.x, p.y, 0.0});
  }

  void Vincolo(Punto a, Punto b) {
    TVrtVnc v;
    v.pt[0] = {a.x, a.y, 0};
    v.pt[1] = {b.x, b.y, 0};
    dtm.GetVnc().AggiungeVnc(v);
    dtm.GetTri().GetOpzTri().usaLineeVincolo = true;
  }

  static std::vector<TCoVrt> Rettangolo(double x0, double y0, double x1, double y1) {
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  }

  int Esegui() {
    CCalcTri calc(dtm);
    return calc.Esegui();
  }

  std::vector<Tri> Triangoli() const {
    CDtm& d = const_cast<CDtm&>(dtm);
    std::vector<Tri> tri;
    for (int t = 0; t < d.GetTri().GetNuTri(); ++t)
      tri.push_back({d.GetTri().GetVrtDiTri(t, 0), d.GetTri().GetVrtDiTri(t, 1),
                     d.GetTri().GetVrtDiTri(t, 2)});
    return tri;
  }

  bool HaLato(int i, int j) const {
    for (const Tri& t : Triangoli()) {
      const bool hi = t[0] == i || t[1] == i || t[2] == i;
      const bool hj = t[0] == j || t[1] == j || t[2] == j;
      // Two different corners of one triangle are joined by a side, so sharing a triangle is proof
      // enough and the order of the corners does not matter.
      if (hi && hj) return true;
    }
    return false;
  }

  std::vector<Punto> VerticiRimasti() {
    std::vector<Punto> v;
    for (int i = 0; i < dtm.GetTri().GetNuVrt(); ++i)
      v.push_back({dtm.GetTri().GetVrtAt(i)->x, dtm.GetTri().GetVrtAt(i)->y});
    return v;
  }

  CDtm dtm;
};

TEST_F(Triangolazione, ResultCodesOfInputThatCannotBeTriangulated) {
  struct Caso {
    const char* nome;
    std::vector<Punto> punti;
    int codice;
  };
  std::vector<Punto> allineati;
  // The slope is 1/3 and the coordinates are exact in binary, for example (3, 3) for i = 2, so
  // rounding cannot move a point off the line.
  for (int i = 0; i < 10; ++i) allineati.push_back({1.5 * i, 2.0 + 0.5 * i});
  // Three vertices make a proper triangle and are still too few. A coordinate that is not finite
  // gives the same code as vertices on one line.
  const Caso casi[] = {
      {"three vertices", {{0, 0}, {1, 0}, {0, 1}}, CCalcTri::kRisPochiVertici},
      {"same plan position",
       {{0, 0}, {5, 0}, {0, 5}, {5, 5}, {9, 9}, {0, 5}},
       CCalcTri::kRisDoppione},
      {"one straight line", allineati, CCalcTri::kRisAllineati},
      {"not a number", {{0, 0}, {5, 0}, {0, 5}, {std::nan(""), 5}}, CCalcTri::kRisAllineati},
      {"infinite", {{0, 0}, {5, 0}, {0, 5}, {3, INFINITY}}, CCalcTri::kRisAllineati},
      {"no vertex", {}, CCalcTri::kRisNessunVertice},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A refused run leaves the vertices in place, so they must be cleared or they would join the
    // next case.
    dtm.GetTri().AnnullaTutto();
    Vertici(c.punti);
    EXPECT_EQ(Esegui(), c.codice);
    EXPECT_EQ(dtm.GetTri().GetNuTri(), 0);
    EXPECT_EQ(dtm.GetTri().GetNuVrt(), static_cast<int>(c.punti.size()));
  }
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(Triangolazione, ProgressWindowClosesOnEveryReturn) {
  Vertici({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(Esegui(), CCalcTri::kRisPochiVertici);
  const auto log = CIntfcProgessCalcTri::GetRegistro();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].tipo, CIntfcProgessCalcTri::TChiamata::Create);
  EXPECT_EQ(log[0].titolo, "Elaboro punto di vertice");
  EXPECT_EQ(log[1].tipo, CIntfcProgessCalcTri::TChiamata::Destroy);
}

TEST_F(Triangolazione, FourVerticesGiveThreeClockwiseTrianglesRoundTheInnerOne) {
  Vertici({{0, 0}, {4, 0}, {2, 1}, {2, 3}});
  ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
  EXPECT_EQ(Triangoli(), (std::vector<Tri>{{2, 0, 3}, {2, 1, 0}, {3, 1, 2}}));
  for (int t = 0; t < 3; ++t) {
    const TVrtTri v = dtm.GetTri().GetVrtTriAt(t);
    double x, y;
    dtm.GetTri().CalcCentroTri(t, x, y);
    // In a clockwise triangle the centre lies to the right of each side, and this function is
    // positive for that turn, as for (2, 1), (0, 0) and the centre (4/3, 4/3). The index e + 1
    // reaches 3, so pt needs a fourth entry that closes the ring.
    for (int e = 0; e < 3; ++e)
      EXPECT_GT(ItrePtSonoInSensoAntiOrar(v.pt[e].x, v.pt[e].y, v.pt[e + 1].x, v.pt[e + 1].y, x, y),
                0);
  }
}

TEST_F(Triangolazione, VertexOnTheLineOfTheClosestPairComesAfterTheFirstTriangle) {
  // Vertices 0 and 1 are the closest pair, 1 apart, and vertex 2 is on their line, so it can form
  // no triangle with them. Vertex 3 completes the first triangle, then vertex 2 joins across its
  // side 1-3.
  Vertici({{0, 0}, {1, 0}, {3, 0}, {0.5, 3}});
  ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
  EXPECT_EQ(Triangoli(), (std::vector<Tri>{{0, 3, 1}, {3, 2, 1}}));
}

TEST_F(Triangolazione, BreaklineKeepsTheLongDiagonalOfAFlatRhombus) {
  const std::vector<Punto> rombo = {{0, 0}, {4, 0}, {2, -0.5}, {2, 0.5}};
  struct Caso {
    const char* nome;
    double scarto;  // of the breakline's ends from the vertices
    std::vector<Tri> attesi;
  };
  // The two offsets bracket the matching tolerance: an end 0.0005 from a vertex is taken as that
  // vertex, one at 0.002 is not, and the breakline then changes nothing and raises no message.
  const Caso casi[] = {
      {"no breakline", -1, {{2, 0, 3}, {3, 1, 2}}},
      {"ends on the vertices", 0, {{0, 1, 2}, {3, 1, 0}}},
      {"ends 0.0005 away", 0.0005, {{0, 1, 2}, {3, 1, 0}}},
      {"ends 0.002 away", 0.002, {{2, 0, 3}, {3, 1, 2}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A new dtm also drops the breakline and the option set by the previous case.
    dtm = CDtm();
    Vertici(rombo);
    if (c.scarto >= 0) Vincolo({c.scarto, 0}, {4, c.scarto});
    ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
    EXPECT_EQ(Triangoli(), c.attesi);
  }
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(Triangolazione, BreaklineAlreadyASideNeedsNoMessage) {
  Vertici({{0, 0}, {4, 0}, {2, -0.5}, {2, 0.5}});
  Vincolo({2, -0.5}, {2, 0.5});
  Vincolo({2, -0.5}, {2.0003, -0.5});  // both ends on one vertex
  ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
  EXPECT_TRUE(HaLato(2, 3));
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(Triangolazione, BreaklineThroughAVertexCannotBeKept) {
  Vertici({{0, 0}, {4, 0}, {2, 0}, {2, 3}, {2, -3}, {1, 1.5}});
  Vincolo({0, 0}, {4, 0});
  ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
  // Vertex 2 at (2, 0) sits in the middle of the breakline, so no triangle can have 0-1 as a side;
  // the run still succeeds and the loss is told by one message.
  EXPECT_FALSE(HaLato(0, 1));
  const auto log = platform::messageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Impossibile considerare un vincolo !");
  EXPECT_EQ(log[0].caption, "CREAZIONE TRIANGOLI");
  EXPECT_EQ(log[0].type, platform::MB_OK | platform::MB_ICONWARNING);
}

TEST_F(Triangolazione, CrossingBreaklinesLoseOneAndSayItOnce) {
  Vertici({{0, 0}, {10, 0.5}, {10.3, 10}, {0.2, 9.6}, {30, 30}});
  Vincolo({0, 0}, {10.3, 10});
  Vincolo({10, 0.5}, {0.2, 9.6});
  ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
  // The two breaklines are the diagonals of one quadrilateral, so exactly one can be a side; which
  // of them survives is left open.
  EXPECT_NE(HaLato(0, 2), HaLato(1, 3));
  EXPECT_EQ(platform::messageBoxLog().size(), 1u);
}

TEST_F(Triangolazione, RayTestOfAContour) {
  CCnt cnt;
  cnt.AggiungeSngCnt(Rettangolo(0, 0, 10, 10));
  cnt.AggiungeSngCnt({{0, -5, 0}, {5, 0, 0}, {0, 5, 0}, {-5, 0, 0}});
  struct Caso {
    int k;
    double x, y;
    int atteso;
  };
  // The answer is 1 inside, -1 outside and 0 on the boundary. For the diamond, (2.5, 2.5) is on
  // the side x + y = 5 and gives 0.
  const Caso casi[] = {
      {0, 5, 5, 1},    {0, 15, 5, -1},  {0, 10, 5, 0}, {0, 0, 0, 0},     {0, 5, 0, 0},
      {0, 20, 0, -1},                                  // on the line of a side, beyond its end
      {0, -5, 10, -1}, {0, 0, 20, -1},  {1, 0, 0, 1},  // the ray passes through corners
      {1, -2, 0, 1},   {1, -10, 0, -1}, {1, 6, 0, -1}, {1, 2.5, 2.5, 0}, {1, 0, 5, 0},
  };
  CCalcTri calc(dtm);
  for (const Caso& c : casi)
    EXPECT_EQ(calc.PuntoInContorno(c.x, c.y, &cnt, c.k), c.atteso)
        << c.k << " " << c.x << " " << c.y;
}

TEST_F(Triangolazione, PointFilterKeepsVerticesInsideOrOnTheBoundaryAndOutOfHoles) {
  // Vertex 4 is in the middle of the hole and 8 on its side; 5 is on a side of the boundary, and 6
  // and 7 are beyond it.
  const std::vector<Punto> punti = {{2, 2},  {8, 2},  {8, 8},  {2, 8}, {5, 5},
                                    {10, 5}, {15, 5}, {20, 0}, {4, 5}};
  struct Caso {
    const char* nome;
    bool bordo, buchi, conBordo;
    std::vector<int> rimasti;
  };
  const Caso casi[] = {
      {"boundary", true, false, true, {0, 1, 2, 3, 4, 5, 8}},
      {"holes", false, true, true, {0, 1, 2, 3, 5, 6, 7, 8}},
      {"both", true, true, true, {0, 1, 2, 3, 5, 8}},
      {"boundary flag without boundary", true, true, false, {0, 1, 2, 3, 5, 6, 7, 8}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    dtm = CDtm();
    Vertici(punti);
    if (c.conBordo) dtm.GetCntBordi().AggiungeSngCnt(Rettangolo(0, 0, 10, 10));
    // The hole is present in each case, so it is the option, not the contour, that removes vertex
    // 4.
    dtm.GetCntBuchi().AggiungeSngCnt(Rettangolo(4, 4, 6, 6));
    dtm.GetTri().GetOpzTri().filtraPuntiBordo = c.bordo;
    dtm.GetTri().GetOpzTri().filtraPuntiBuchi = c.buchi;
    EXPECT_EQ(Esegui(), CCalcTri::kRisFatto);
    std::vector<Punto> attesi;
    for (int i : c.rimasti) attesi.push_back(punti[static_cast<size_t>(i)]);
    // Positions are compared because removal renumbers the rest: with both filters on, vertex 8
    // ends up at index 5.
    const std::vector<Punto> rimasti = VerticiRimasti();
    ASSERT_EQ(rimasti.size(), attesi.size());
    for (size_t i = 0; i < attesi.size(); ++i) {
      EXPECT_EQ(rimasti[i].x, attesi[i].x);
      EXPECT_EQ(rimasti[i].y, attesi[i].y);
    }
  }
}

TEST_F(Triangolazione, EveryVertexOutsideTheBoundaryLeavesAnEmptyTin) {
  Vertici({{20, 20}, {21, 20}, {20, 21}, {22, 22}});
  dtm.GetCntBordi().AggiungeSngCnt(Rettangolo(0, 0, 10, 10));
  dtm.GetTri().GetOpzTri().filtraPuntiBordo = true;
  // The filter acts before the vertices are counted: four usable ones went in, yet the code is
  // that of an empty input, not of too few.
  EXPECT_EQ(Esegui(), CCalcTri::kRisNessunVertice);
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), 0);
}

TEST_F(Triangolazione, HoleSidesStayAndTrianglesInTheHoleGo) {
  std::vector<Punto> griglia;
  // The vertex of column x and row y has the index 5 * y + x. The slight skew makes the diagonals
  // of a cell differ, 1.43 against 1.40, so the choice between them is no tie.
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x <= 4; ++x) griglia.push_back({x + 0.01 * y, y + 0.013 * x});
  Vertici(griglia);
  // The hole is the grid cell of the vertices 6, 7, 12, 11.
  std::vector<TCoVrt> buco;
  for (int i : {6, 7, 12, 11}) buco.push_back({griglia[size_t(i)].x, griglia[size_t(i)].y, 0});
  dtm.GetCntBuchi().AggiungeSngCnt(buco);
  dtm.GetTri().GetOpzTri().usaBuchi = true;
  ASSERT_EQ(Esegui(), CCalcTri::kRisFatto);
  for (const auto& l : {std::array<int, 2>{6, 7}, {7, 12}, {12, 11}, {11, 6}})
    EXPECT_TRUE(HaLato(l[0], l[1]));
  CCalcTri calc(dtm);
  for (int t = 0; t < dtm.GetTri().GetNuTri(); ++t) {
    double x, y;
    dtm.GetTri().CalcCentroTri(t, x, y);
    EXPECT_LE(calc.PuntoInContorno(x, y, &dtm.GetCntBuchi(), 0), 0);
  }
  // Sixteen cells of two triangles each give 32, and the hole takes one cell.
  EXPECT_EQ(dtm.GetTri().GetNuTri(), 32 - 2);
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

}  // namespace
