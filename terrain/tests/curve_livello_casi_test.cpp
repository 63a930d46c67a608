// Tests of the contour tracer: closed rings, levels along sides, no heights.

#include <cmath>
#include <functional>

#include "CurveLivelloFixture.h"

namespace {

class CurveCasi : public CurveLivelloBase {
 protected:
  bool Esegui(double equi) {
    Opzioni(equi, 5.0, 1.0);
    CCalcCvLv calc(dtm, dis, eng, 0);
    return calc.Esegui();
  }

  // The lines at level z.
  std::vector<const TSngCvLv*> LineeA(double z) {
    std::vector<const TSngCvLv*> l;
    CCvLv& cv = dtm.GetCvLv();
    for (int i = 0; i < cv.GetNuCvLv(); ++i)
      if (cv.GetSngCvLvAt(i)->z == z) l.push_back(cv.GetSngCvLvAt(i));
    return l;
  }

  // A grid of unit cells from (i0, i0) to (i1, i1), each cut along its
  // diagonal from lower left to upper right, triangles clockwise.
  void Griglia(int i0, int i1, const std::function<double(double, double)>& z) {
    const int n = i1 - i0 + 1;
    std::vector<TCoVrt> vrt;
    for (int i = i0; i <= i1; ++i)
      for (int j = i0; j <= i1; ++j) vrt.push_back({double(i), double(j), z(i, j)});
    auto id = [&](int i, int j) { return (i - i0) * n + (j - i0); };
    std::vector<std::array<int, 3>> tri;
    for (int i = i0; i < i1; ++i)
      for (int j = i0; j < i1; ++j) {
        tri.push_back({id(i, j), id(i, j + 1), id(i + 1, j + 1)});
        tri.push_back({id(i, j), id(i + 1, j + 1), id(i + 1, j)});
      }
    Tin(vrt, tri);
  }

  size_t Messaggi(const std::string& testo) const {
    size_t n = 0;
    for (const auto& m : platform::messageBoxLog()) n += m.text == testo;
    return n;
  }
};

TEST_F(CurveCasi, RingsAroundAnUnevenPeakCloseExactly) {
  // A peak off the origin and a ring of six vertices at uneven radii and
  // heights: every level above the ring's highest vertex is one ring.
  std::vector<TCoVrt> vrt = {{0.31, 0.17, 9.73}};
  std::vector<std::array<int, 3>> tri;
  for (int k = 0; k < 6; ++k) {
    const double a = (k * 60.0 + 7.0) * M_PI / 180.0, r = 10.0 + k * 0.37;
    vrt.push_back({r * std::cos(a), r * std::sin(a), 0.2 * k});
    tri.push_back({0, 1 + (k + 1) % 6, 1 + k});
  }
  Tin(vrt, tri);
  ASSERT_TRUE(Esegui(0.9));
  int anelli = 0;
  for (int i = 0; i < dtm.GetCvLv().GetNuCvLv(); ++i) {
    const TSngCvLv& l = *dtm.GetCvLv().GetSngCvLvAt(i);
    if (l.z <= 1.0) continue;
    ++anelli;
    ASSERT_EQ(LineeA(l.z).size(), 1u) << l.z;
    ASSERT_EQ(l.vrt.size(), 7u) << l.z;
    EXPECT_EQ(l.vrt.front()->x, l.vrt.back()->x) << l.z;
    EXPECT_EQ(l.vrt.front()->y, l.vrt.back()->y) << l.z;
    // Fitted as closed: the last point repeats the first one's parameters.
    EXPECT_EQ(l.vrt.front()->XP, l.vrt.back()->XP) << l.z;
    EXPECT_EQ(l.vrt.front()->YP, l.vrt.back()->YP) << l.z;
  }
  EXPECT_EQ(anelli, 9);  // 1.8 to 9.0
}

TEST_F(CurveCasi, LevelAlongTriangleSidesIsTracedOnce) {
  // The plane z = x: each inner level runs along the sides x = level.
  Griglia(0, 4, [](double x, double) { return x; });
  ASSERT_TRUE(Esegui(1.0));
  for (double z : {1.0, 2.0, 3.0}) {
    const auto l = LineeA(z);
    ASSERT_EQ(l.size(), 1u) << z;
    ASSERT_EQ(l[0]->vrt.size(), 5u) << z;
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(l[0]->vrt[i]->x, z);
      EXPECT_EQ(std::fabs(l[0]->vrt[i]->y - l[0]->vrt[0]->y), double(i)) << z;
    }
  }
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 3);  // level 4 is the border, on the high side
}

TEST_F(CurveCasi, SaddleGivesBothDiagonalsAtItsLevel) {
  // z = x^2 - y^2: level 0 runs along the cut diagonals (x = y) and across
  // the cells (x = -y). The side line may part at the saddle point.
  Griglia(-2, 2, [](double x, double y) { return x * x - y * y; });
  ASSERT_TRUE(Esegui(1.0));
  bool attraverso = false;
  size_t lati = 0;
  double lo = 0, hi = 0;
  for (const TSngCvLv* l : LineeA(0.0)) {
    bool sullaXY = true, sullaAnti = true;
    for (const auto& v : l->vrt) {
      sullaXY = sullaXY && v->x == v->y;
      sullaAnti = sullaAnti && v->x == -v->y;
    }
    if (sullaXY) {
      lati += l->vrt.size() - 1;
      for (const auto& v : l->vrt) {
        lo = std::min(lo, v->x);
        hi = std::max(hi, v->x);
      }
    }
    attraverso = attraverso || sullaAnti;
  }
  EXPECT_EQ(lati, 4u);  // each side once
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 2.0);
  EXPECT_TRUE(attraverso);
}

TEST_F(CurveCasi, LevelTouchingOnlyAVertexGivesNothing) {
  // A peak at exactly level 5.
  Tin({{0, 0, 5}, {-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, -10, 0}},
      {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}});
  ASSERT_TRUE(Esegui(5.0));
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 0);
}

TEST_F(CurveCasi, TrianglesWithUndefinedHeightsAreLeftOutAndCounted) {
  // One usable triangle (heights 0 .. 3; 3 is its top and cuts nothing) and
  // three with an undefined, an
  // infinite or a missing height at their far vertex.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Tin({{0, 0, 0}, {0, 10, 3}, {10, 0, 0}, {10, 10, 1.7e200}, {-10, 0, INFINITY}, {0, -10, nan}},
      {{0, 1, 2}, {1, 3, 2}, {0, 4, 1}, {0, 2, 5}});
  ASSERT_TRUE(Esegui(1.0));
  std::vector<double> z;
  for (int i = 0; i < dtm.GetCvLv().GetNuCvLv(); ++i) {
    const TSngCvLv& l = *dtm.GetCvLv().GetSngCvLvAt(i);
    z.push_back(l.z);
    for (const auto& v : l.vrt) EXPECT_TRUE(v->x >= 0 && v->x <= 10 && v->y >= 0 && v->y <= 10);
  }
  EXPECT_EQ(z, (std::vector<double>{1, 2}));
  ASSERT_EQ(platform::messageBoxLog().size(), 1u);
  EXPECT_EQ(platform::messageBoxLog()[0].text,
            "Triangoli non considerati (quote non definite) = 3");
  EXPECT_EQ(platform::messageBoxLog()[0].caption, "CREAZIONE CURVE DI LIVELLO");
}

TEST_F(CurveCasi, OnlyUndefinedHeightsGiveNoLevel) {
  Tin({{0, 0, 1.7e200}, {0, 10, 1.7e200}, {10, 0, 1.7e200}}, {{0, 1, 2}});
  ASSERT_TRUE(Esegui(1.0));
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 0);
  EXPECT_EQ(Messaggi("Triangoli non considerati (quote non definite) = 1"), 1u);
}

TEST_F(CurveCasi, TooManyLevelsAreRefusedBeforeAnythingIsDeleted) {
  // 1 km of relief at 1 mm: a million levels.
  Tin({{0, 0, 0}, {0, 10, 1000}, {10, 0, 0}}, {{0, 1, 2}});
  LineaDiretta(3.0, {{0, 0}, {1, 1}});
  dtm.GetCvLv().GetOpzCvLv().equidistanza = 5.0;
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDYES; });
  EXPECT_FALSE(Esegui(0.001));
  ASSERT_EQ(platform::messageBoxLog().size(), 2u);
  const platform::MessageBoxCall m = platform::messageBoxLog()[1];
  EXPECT_EQ(m.text, "Troppe curve di livello (oltre 100000)\n\nAumentare l'equidistanza");
  EXPECT_EQ(m.caption, "CREAZIONE CURVE DI LIVELLO");
  EXPECT_EQ(m.type, platform::MB_OK | platform::MB_ICONWARNING);
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 1);
  EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().equidistanza, 5.0);
  EXPECT_TRUE(ChiamateDis().empty());
  EXPECT_FALSE(dtm.IsModified());
  // 0.01 m gives 100,000 levels: accepted (the top ones are too short to
  // keep).
  EXPECT_TRUE(Esegui(0.01));
  EXPECT_GT(dtm.GetCvLv().GetNuCvLv(), 99900);
}

}  // namespace
