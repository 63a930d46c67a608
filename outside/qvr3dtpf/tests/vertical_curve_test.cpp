// Tests of vertical curves: their definitions and the superfluous points.

#include <gtest/gtest.h>
#include <qvr3dtpf/CSngPrfl.h>

namespace {

constexpr double U = 1.7e200;

// A grade line 0 (z 100), 100 (z 110), 200 (z 100) with a terrain point
// inserted at 150: the curve's grades come from the design vertices.
void livelletta(CSngPrfl& p) {
  p.AddProget(true, 0.0, 1, PROGET_LIVELLETTA);
  for (auto [d, z, dato] :
       {std::tuple{0.0, 100.0, 0}, {100.0, 110.0, 0}, {150.0, 105.0, 1}, {200.0, 100.0, 0}}) {
    TVrtProg v;
    v.Tipo = VRT_PROG_SEMPLICE;
    v.Dist = d;
    v.Quota = z;
    v.Dato = dato;
    p.AddVrtAdProget(0, v);
  }
}

TEST(VerticalCurve, DefinitionsThatGiveOrRefuseACurve) {
  struct Caso {
    TDefRaccV def;
    int vertice;
    bool valido;
    double lung;
  } casi[] = {
      {{RACC_V_LUNGHEZZA, 40.0}, 1, true, 40.0},
      {{RACC_V_RAGGIO, 500.0}, 1, true, 100.0},    // 500 x a change of grade of 0.2
      {{RACC_V_LUNGHEZZA, 201.0}, 1, false, 0.0},  // longer than a grade allows
      {{RACC_V_RAGGIO, U}, 1, false, 0.0},         // the default: no curve
      {{7, 40.0}, 1, false, 0.0},
      {{RACC_V_LUNGHEZZA, 40.0}, 0, false, 0.0},  // the first vertex
      {{RACC_V_LUNGHEZZA, 40.0}, 3, false, 0.0},  // the last
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.def.Num);
    CSngPrfl p;
    livelletta(p);
    EXPECT_EQ(p.SetRaccVertInProg(0, c.vertice, c.def), c.valido);
    const TVrtProg* v = p.GetDaProgIlVrt(0, c.vertice);
    EXPECT_EQ(v->Tipo, c.valido ? VRT_PROG_RACC_V : VRT_PROG_SEMPLICE);
    if (c.valido) {
      EXPECT_DOUBLE_EQ(v->RaccV.DistFin - v->RaccV.DistIni, c.lung);
      EXPECT_DOUBLE_EQ(v->RaccV.QuotaA(100.0), 110.0 - c.lung * 0.2 / 8.0);
      EXPECT_DOUBLE_EQ(v->RaccV.QuotaA(v->RaccV.DistFin), v->RaccV.QuotaFin);
    }
  }
}

TEST(VerticalCurve, TerrainPointsAreTheSuperfluousOnes) {
  CSngPrfl p;
  livelletta(p);
  p.EliminaCodiciSuperfluiDaPrgt(0);
  ASSERT_EQ(p.GetNuVrtDiProg(0), 3);
  EXPECT_EQ(p.GetDaProgIlVrt(0, 2)->Dist, 200.0);
}

}  // namespace
