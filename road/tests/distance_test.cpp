// Tests of the distance along a road on straights, their ends and curves.

#include <gtest/gtest.h>
#include <qvr5ucsr/CCalcDistSuStra.h>

#include <cmath>

#include "StradaProva.h"

namespace {

using prova::strada;
using prova::U;

TEST(DistanceAlongRoad, StraightsAndTheirEnds) {
  CPrfl set;
  CSngPrfl* s = set.GetSngPrflAt(strada(set, {{0, 0}, {100, 0}, {100, 50}}, {}));
  CCalcDistSuStra calc(s);
  struct {
    const char* nome;
    double x, y, atteso;
  } casi[] = {
      {"on the first leg", 30, 5, 30},
      {"on the second leg", 90, 20, 120},
      {"beyond the start", -5, -3, U},
      {"beyond the end", 105, 60, U},
      {"the first leg's end counts", 100, 60, 100},
      {"outside the corner", 110, -10, U},
      // (105, -5) is 5 m from the first leg's end and no perpendicular of
      // the second leg; (95, 5) lies 5 m from both legs: the earlier wins.
      {"equidistant from both legs", 95, 5, 95},
  };
  for (const auto& c : casi) {
    const double d = calc.CalcolaDistanza(c.x, c.y);
    if (c.atteso == U)
      EXPECT_EQ(d, U) << c.nome;
    else
      EXPECT_NEAR(d, c.atteso, 1e-9) << c.nome;
  }
  CCalcDistSuStra vuota(nullptr);
  EXPECT_EQ(vuota.CalcolaDistanza(1, 1), U);
}

// A right-angled curve of radius 50 with 30 m spirals: a point on the arc's
// middle radius lies, along the chords, a little short of the true length.
TEST(DistanceAlongRoad, CurvesFollowTheirChords) {
  CPrfl set;
  const int i = strada(set, {{0, 0}, {200, 0}, {200, 200}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  TDefRaccO def;
  def.TipoIngr = RACC_TRANS_CLOTOIDE;
  def.TipoUsc = RACC_TRANS_CLOTOIDE;
  def.Num[0] = 50.0;
  def.Num[1] = 30.0;
  def.Num[2] = 30.0;
  ASSERT_TRUE(s->SetRaccOrizInVrt(1, def));
  const CRaccOriz* r = s->GetVrtAt(1)->GetRaccOriz();
  ASSERT_TRUE(r->IsValido());
  CCalcDistSuStra calc(s);
  const double inizioArco = r->GetXA() + 30.0;
  // The arc's middle, seen from the centre's side.
  const double xm = r->GetXMedio(), ym = r->GetYMedio();
  const double dm =
      calc.CalcolaDistanza(xm + (r->GetXCentro() - xm) * 0.1, ym + (r->GetYCentro() - ym) * 0.1);
  const double vero = inizioArco + r->GetLungArco() / 2.0;
  EXPECT_LE(dm, vero + 1e-6);
  EXPECT_GT(dm, vero - 0.05);
  // On the exit spiral, then on the last straight.
  double xs, ys;
  r->CalcSngCoordAsseClotoide(1, 10.0, xs, ys);
  const double fineUscita = inizioArco + r->GetLungArco() + 30.0;
  EXPECT_NEAR(calc.CalcolaDistanza(xs, ys), fineUscita - 10.0, 0.02);
  const double dopo = calc.CalcolaDistanza(203.0, 190.0);
  EXPECT_LE(dopo, fineUscita + (190.0 - r->GetYD()));
  EXPECT_GT(dopo, fineUscita + (190.0 - r->GetYD()) - 0.02);
}

}  // namespace
