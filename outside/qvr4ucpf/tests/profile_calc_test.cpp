// Tests of profile computations: project checks, heights, terrain lines.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4ucpf/CCalcPrfl.h>

#include <utility>
#include <vector>

namespace {

// Checks the project check, both height lookups and the terrain line on small data whose results
// can be worked out by hand. Two helpers fill a profile from pairs of distance and height, and
// each test builds its own objects, so none depends on another. U is the value the tested code
// stores for an undefined height.
constexpr double U = 1.7e200;

// X follows the distance, so a test can see that an inserted project vertex took its position from
// the terrain: distance 2 gives 1002.
void sezione(CSngPrfl& p, const std::vector<std::pair<double, double>>& terreno) {
  for (auto [d, z] : terreno) {
    TVrtPrfl v;
    v.DistProgr = d;
    v.Quota = z;
    v.X = 1000.0 + d;
    v.Y = 500.0;
    p.AddVrt(v);
  }
}

void progetto(CSngPrfl& p, const std::vector<std::pair<double, double>>& vrt) {
  int prog = p.AddProget(true, 0.0, 1, PROGET_SAGOMA);
  for (auto [d, z] : vrt) {
    TVrtProg v;
    v.Tipo = VRT_PROG_SEMPLICE;
    // Inserted vertices get code 0, so 105 tells the given ones apart in the results.
    v.Codice = 105;
    v.Dist = d;
    v.Quota = z;
    p.AddVrtAdProget(prog, v);
  }
}

TEST(ProjectCheck, InsertsTerrainVerticesInsideTheRangeAndFillsDifferences) {
  CSngPrfl p;
  sezione(p, {{0, 10}, {2, 12}, {5, U}, {6, 11}, {8, 9}, {10, 10}});
  // The project runs from 1 to 9, so the terrain at 0 and 10 stays out, 2, 5 and 8 are inserted,
  // and 6 is already there.
  progetto(p, {{1, 11}, {6, 11.5}, {9, 10.5}});
  ControlliEtInserPtPrfInPrgt(&p, 0);
  // At 8 the project is 11.5 - 1*2/3 = 10.8333 over terrain 9, hence 1.8333. At 9 the terrain is
  // halfway between 9 and 10, so the difference is 10.5 - 9.5 = 1.
  struct {
    double dist, quota, diff;
    int16_t codice;
  } atteso[] = {
      {1, 11, 0.0, 105},    // terrain 11 at 1
      {2, 11.1, -0.9, 0},   // inserted, the project rising 0.1 per metre
      {5, 11.4, U, 0},      // inserted; the terrain has no height there
      {6, 11.5, 0.5, 105},  // on a terrain vertex: not doubled
      {8, 10.833333333333334, 1.8333333333333339, 0},
      {9, 10.5, 1.0, 105},
  };
  ASSERT_EQ(p.GetNuVrtDiProg(0), 6);
  for (int i = 0; i < 6; ++i) {
    const TVrtProg* v = p.GetDaProgIlVrt(0, i);
    SCOPED_TRACE(i);
    EXPECT_EQ(v->Tipo, VRT_PROG_SEMPLICE);
    EXPECT_EQ(v->Codice, atteso[i].codice);
    EXPECT_DOUBLE_EQ(v->Dist, atteso[i].dist);
    EXPECT_NEAR(v->Quota, atteso[i].quota, 1e-12);
    if (atteso[i].diff == U)
      EXPECT_EQ(v->DiffQuota, U);
    else
      EXPECT_NEAR(v->DiffQuota, atteso[i].diff, 1e-12);
  }
  EXPECT_EQ(p.GetDaProgIlVrt(0, 1)->X, 1002.0);
}

TEST(ProjectCheck, WithoutTerrainEveryDifferenceIsUndefined) {
  CSngPrfl p;
  sezione(p, {});
  progetto(p, {{1, 11}, {9, 10.5}});
  ControlliEtInserPtPrfInPrgt(&p, 0);
  // Must return without touching project 0, whose count is checked next.
  ControlliEtInserPtPrfInPrgt(&p, 3);  // no such project
  ASSERT_EQ(p.GetNuVrtDiProg(0), 2);
  EXPECT_EQ(p.GetDaProgIlVrt(0, 0)->DiffQuota, U);
  EXPECT_EQ(p.GetDaProgIlVrt(0, 1)->DiffQuota, U);
}

TEST(ProfileHeights, TerrainAndProjectLinearBetweenVertices) {
  CSngPrfl p;
  sezione(p, {{0, 10}, {4, 14}, {6, U}, {8, 8}});
  progetto(p, {{0, 1}, {2, 3}, {2, 5}, {4, 5}});
  EXPECT_DOUBLE_EQ(GetQuotTerAtDistDiPrf(&p, 1.0), 11.0);
  EXPECT_DOUBLE_EQ(GetQuotTerAtDistDiPrf(&p, 4.0), 14.0);
  // Between a known height and an undefined one there is nothing to interpolate.
  EXPECT_EQ(GetQuotTerAtDistDiPrf(&p, 5.0), U);
  EXPECT_EQ(GetQuotTerAtDistDiPrf(&p, 8.5), U);
  EXPECT_EQ(GetQuotTerAtDistDiPrf(nullptr, 1.0), U);
  bool ok = false;
  EXPECT_DOUBLE_EQ(GetQuotAtDistDiPrgtDiPrfl(&p, 0, 1.0, ok), 2.0);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(GetQuotAtDistDiPrgtDiPrfl(&p, 0, 2.0, ok), 3.0);  // the first of a jump
  EXPECT_DOUBLE_EQ(GetQuotAtDistDiPrgtDiPrfl(&p, 0, 3.0, ok), 5.0);
  EXPECT_EQ(GetQuotAtDistDiPrgtDiPrfl(&p, 0, 4.5, ok), U);
  // The flag was true after the earlier calls, so this also proves that each call resets it.
  EXPECT_FALSE(ok);
  EXPECT_EQ(GetQuotAtDistDiPrgtDiPrfl(&p, 1, 1.0, ok), U);
}

// A 10 m square of two triangles on z = 100 + x, the trace running across it
// from outside to outside.
TEST(TerrainLine, FollowsTheTraceWithEveryEdgeCrossing) {
  CDtm dtm;
  CTri& tri = dtm.GetTri();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
    tri.AggiungeVrt({x, y, 100.0 + x});
  // Both triangles share the diagonal y = x, so the trace at y = 2 meets it twice at x = 2; the
  // result must hold it once.
  tri.AggiungeTri(0, 2, 1);
  tri.AggiungeTri(0, 3, 2);
  CPrfl set;
  CPoint3dVector punti;
  punti.AddPoint(-5.0, 2.0, U, "Sez.S", "");
  punti.AddPoint(5.0, 2.0, 105.0, "Centro", "");
  punti.AddPoint(15.0, 2.0, U, "Sez.D", "");
  CVlaxEng eng;
  CCalcPrfl calc(set, dtm, punti, eng);
  ASSERT_TRUE(calc.AggiungiProfilo(1, 0.0, 2));
  ASSERT_EQ(set.GetNuSngPrfl(), 1);
  const CSngPrfl* p = set.GetSngPrflAt(0);
  // The trace starts at x = -5, so x is the distance less 5: the left edge falls at 5, the
  // diagonal at 7, the right edge at 15, with heights 100 + x. Type 1 marks given points, type 2
  // crossings.
  struct {
    double dist, quota;
    int16_t tipo;
  } atteso[] = {{0, U, 1}, {5, 100, 2}, {7, 102, 2}, {10, 105, 1}, {15, 110, 2}, {20, U, 1}};
  ASSERT_EQ(p->GetNuVrt(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p->GetVrtAt(i)->DistProgr, atteso[i].dist, 1e-9);
    if (atteso[i].quota == U)
      EXPECT_EQ(p->GetVrtAt(i)->Quota, U);
    else
      EXPECT_NEAR(p->GetVrtAt(i)->Quota, atteso[i].quota, 1e-9);
    EXPECT_EQ(p->GetVrtAt(i)->Tipo, atteso[i].tipo);
  }
  EXPECT_EQ(p->GetVrtAt(3)->Nome, "Centro");
  EXPECT_EQ(p->GetDistFin(), 20.0);

  CPoint3dVector uno;
  uno.AddPoint(1.0, 1.0, 0.0, "", "");
  CCalcPrfl solo(set, dtm, uno, eng);
  EXPECT_FALSE(solo.AggiungiProfilo(1, 0.0, 2));
  // The refused single point must not leave an empty profile behind.
  EXPECT_EQ(set.GetNuSngPrfl(), 1);
}

}  // namespace
