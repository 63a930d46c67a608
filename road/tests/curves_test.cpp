// Tests of curve insertion: derived vertices, spirals, parabolas, refusals.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr4dgsr/CProgessCalcRaccO.h>
#include <qvr4dgsr/DlgStrada.h>
#include <qvr4ucpf/CCalcPrfl.h>
#include <qvr5ucsr/CCalcRaccO.h>
#include <qvr5ucsr/CCalcRaccV.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "StradaProva.h"

namespace {

constexpr double U = 1.7e200;

double piano(double x, double y) { return 100.0 + 0.1 * x + 0.2 * y; }

// Answers the curve dialog with a definition, recording the points shown.
struct RispostaOriz {
  std::optional<TDefRaccO> def;  // none: cancel
  dlgstrada::TPunti mostrati{};
  TDefRaccO ricevuta{};
  void installa() {
    dlgstrada::SetRisposte(
        [this](TDefRaccO& d, const dlgstrada::TPunti& p) {
          mostrati = p;
          ricevuta = d;
          if (!def) return false;
          d = *def;
          return true;
        },
        nullptr, nullptr, nullptr);
  }
};

TDefRaccO arco(double raggio) {
  TDefRaccO d;
  d.Num[0] = raggio;
  return d;
}

class CurvaOrizzontale : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageBoxResponder(nullptr);
    platform::clearMessageBoxLog();
    CProgessCalcRaccO::AzzeraRegistro();
  }
  void TearDown() override {
    dlgstrada::Azzera();
    platform::setMessageBoxResponder(nullptr);
  }
  CDtm dtm;
  CPrfl set;
  CDisPrfl dis{set};
};

// Two triangles over a square, split along y = x; an east-then-north road
// with an arc of radius 20 at its corner.
TEST_F(CurvaOrizzontale, DerivedVerticesOnTwoTriangles) {
  CTri& tri = dtm.GetTri();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}, {100.0, 0.0}})
    tri.AggiungeVrt({x, y, piano(x, y)});
  tri.AggiungeTri(0, 1, 2);
  tri.AggiungeTri(0, 2, 3);
  const int i = prova::strada(set, {{10, 30}, {60, 30}, {60, 90}}, {{0, 105}, {100, 115}});
  CSngPrfl* s = set.GetSngPrflAt(i);
  RispostaOriz r;
  r.def = arco(20);
  r.installa();
  CCalcRaccO calc(dtm, set, i, dis);
  calc.CalcRaccCircVrtNearTo(55, 35);
  // The question on the road's grade line came first.
  ASSERT_EQ(platform::messageBoxLog().size(), 1u);
  EXPECT_EQ(platform::messageBoxLog()[0].caption, "INSERIMENTO RACCORDO ORIZZONTALE");

  const double q = 10.0 * std::numbers::pi;  // a quarter of the arc's circle
  struct Atteso {
    const char* nome;
    int16_t tipo;
    double x, y, progr;
  };
  const Atteso attesi[] = {
      {"", VRT_PRFL_SEMPLICE, 10, 30, 0},         {"", VRT_PRFL_AGGIUNTO, 30, 30, 20},
      {"IRC", VRT_PRFL_AGGIUNTO, 40, 30, 30},     {"", VRT_PRFL_RACCORDO, 60, 30, 30 + q / 2},
      {"FRC", VRT_PRFL_AGGIUNTO, 60, 50, 30 + q}, {"", VRT_PRFL_AGGIUNTO, 60, 60, 40 + q},
      {"", VRT_PRFL_SEMPLICE, 60, 90, 70 + q},
  };
  auto verifica = [&] {
    ASSERT_EQ(s->GetNuVrt(), 7);
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      const TVrtPrfl* v = s->GetVrtAt(k);
      EXPECT_EQ(v->Nome, attesi[k].nome);
      EXPECT_EQ(v->Tipo, attesi[k].tipo);
      EXPECT_NEAR(v->X, attesi[k].x, 1e-9);
      EXPECT_NEAR(v->Y, attesi[k].y, 1e-9);
      EXPECT_NEAR(v->DistProgr, attesi[k].progr, 1e-9);
      if (v->Tipo == VRT_PRFL_AGGIUNTO) {
        EXPECT_NEAR(v->Quota, piano(v->X, v->Y), 1e-9);
      }
    }
  };
  verifica();
  // Heights from the defined ones, the range, the reference height.
  EXPECT_NEAR(s->GetQuotaMin(), 109.0, 1e-9);
  EXPECT_NEAR(s->GetQuotaMax(), 118.0, 1e-9);
  EXPECT_NEAR(s->GetDistFin(), 70 + q, 1e-9);
  EXPECT_EQ(s->GetOpzSngPrfl().QuotaRif,
            109.0 - s->GetOpzSngPrfl().NuIntervRif * s->GetOpzSngPrfl().IntervRif);
  EXPECT_TRUE(set.IsModified());
  // The grade line took the new terrain points.
  EXPECT_EQ(s->GetNuVrtDiProg(0), 2 + 5);

  // The progress window: created, vertex 1 shown, destroyed.
  const auto reg = CProgessCalcRaccO::GetRegistro();
  ASSERT_GE(reg.size(), 3u);
  EXPECT_EQ(reg.front().tipo, CProgessCalcRaccO::TChiamata::Create);
  EXPECT_EQ(reg[1].tipo, CProgessCalcRaccO::TChiamata::ScriviRiga1);
  EXPECT_EQ(reg[1].valore, 1);
  EXPECT_EQ(reg.back().tipo, CProgessCalcRaccO::TChiamata::Destroy);

  // Editing the curve again opens on its definition and rebuilds the same.
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(60, 30);
  EXPECT_EQ(r.ricevuta.Num[0], 20.0);
  verifica();
  EXPECT_EQ(s->GetNuVrtDiProg(0), 2 + 5);
}

// An axis through a triangle vertex adds it once; a crossing on a plan
// vertex is not added.
TEST_F(CurvaOrizzontale, CrossingThroughTriangleVertexAddedOnce) {
  prova::pianoTin(dtm, 0, 0, 100, 100, 50, piano);
  const int i = prova::strada(set, {{10, 50}, {90, 50}, {90, 90}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  RispostaOriz r;
  r.def = arco(10);
  r.installa();
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(90, 50);
  int aggiunti = 0;
  for (int k = 0; k < s->GetNuVrt(); ++k) {
    const TVrtPrfl* v = s->GetVrtAt(k);
    if (v->Tipo != VRT_PRFL_AGGIUNTO || !v->Nome.empty()) continue;
    ++aggiunti;
    EXPECT_NEAR(v->X, 50.0, 1e-9);
    EXPECT_NEAR(v->Y, 50.0, 1e-9);
    EXPECT_NEAR(v->DistProgr, 40.0, 1e-9);
    EXPECT_EQ(v->Quota, piano(50, 50));
  }
  EXPECT_EQ(aggiunti, 1);
  EXPECT_EQ(s->GetVrtAt(s->GetNuVrt() - 1)->Tipo, VRT_PRFL_SEMPLICE);
}

// The crossings of an entry spiral with a grid's sides, found by a dense
// walk along it, are the derived vertices in its range. The spiral is
// 30.05 m long and a grid line crosses it in its last 0.05 m, past the last
// whole step of 0.1 m.
TEST_F(CurvaOrizzontale, SpiralCrossingsMatchDenseWalk) {
  const double passo = 7.0, lung = 30.05;
  const int i = prova::strada(set, {{0, 0}, {100, 0}, {150, 120}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  TDefRaccO d = arco(60);
  d.TipoIngr = d.TipoUsc = RACC_TRANS_CLOTOIDE;
  d.Num[1] = d.Num[2] = lung;
  // The grid's corner: a vertical line through the spiral 0.025 m before its end.
  double xCoda = 0.0, yCoda = 0.0;
  ASSERT_TRUE(s->SetRaccOrizInVrt(1, d));
  s->GetVrtAt(1)->GetRaccOriz()->CalcSngCoordAsseClotoide(0, lung - 0.025, xCoda, yCoda);
  const double x0 = xCoda - passo * std::ceil((xCoda + 7.0) / passo), y0 = -50.0;
  prova::pianoTin(dtm, x0, y0, x0 + 31 * passo, y0 + 37 * passo, passo, piano);
  RispostaOriz r;
  r.def = d;
  r.installa();
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(100, 0);
  const CRaccOriz* c = nullptr;
  for (int k = 0; k < s->GetNuVrt(); ++k)
    if (s->GetVrtAt(k)->GetRaccOriz()) c = s->GetVrtAt(k)->GetRaccOriz();
  ASSERT_TRUE(c && c->IsValido());
  // The grid's lines: x, y and the diagonals x - y on multiples of the step
  // from the grid's corner (the axis runs along none of them).
  auto linee = [&](double x, double y) {
    return std::array<double, 3>{std::floor((x - x0) / passo), std::floor((y - y0) / passo),
                                 std::floor((x - y - x0 + y0) / passo)};
  };
  int attesi = 0;
  const int n = 300500;
  double px = 0.0, py = 0.0;
  c->CalcSngCoordAsseClotoide(0, 0.0, px, py);
  for (int k = 1; k <= n; ++k) {
    double x = 0.0, y = 0.0;
    c->CalcSngCoordAsseClotoide(0, lung * k / n, x, y);
    const auto a = linee(px, py), b = linee(x, y);
    for (std::size_t j = 0; j < 3; ++j) attesi += a[j] != b[j];
    px = x, py = y;
  }
  ASSERT_GT(attesi, 5);
  // Counted from "ICL", at the spiral's start A, over its length.
  int trovati = 0, icl = -1;
  bool coda = false;
  for (int k = 0; k < s->GetNuVrt(); ++k) {
    const TVrtPrfl* v = s->GetVrtAt(k);
    if (v->Nome == "ICL") icl = k;
    if (icl >= 0 && v->Nome.empty() && v->Tipo == VRT_PRFL_AGGIUNTO &&
        v->DistProgr < s->GetVrtAt(icl)->DistProgr + lung - 1e-6) {
      ++trovati;
      coda = coda || std::fabs(v->X - xCoda) < 1e-6;
    }
    if (k > 0) {
      EXPECT_GT(v->DistProgr, s->GetVrtAt(k - 1)->DistProgr);
    }
  }
  ASSERT_GE(icl, 0);
  EXPECT_NEAR(s->GetVrtAt(icl)->X, c->GetXA(), 1e-9);
  EXPECT_EQ(trovati, attesi);
  EXPECT_TRUE(coda);
}

// A curve that cannot be built leaves a plain corner: its vertex still gets
// its progressive. Without terrain no height is defined and the height range
// stays as it was.
TEST_F(CurvaOrizzontale, InvalidCurveAndNoTerrainKeepPlainData) {
  const int i = prova::strada(set, {{0, 0}, {100, 0}, {100, 100}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  s->GetVrtAt(1)->DistProgr = 0.0;
  s->SetQuoteLimiti(50.0, 60.0);
  dlgstrada::Azzera();  // the dialog confirms the default definition: no radius
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(100, 0);
  ASSERT_EQ(s->GetNuVrt(), 3);
  EXPECT_EQ(s->GetVrtAt(1)->Tipo, VRT_PRFL_RACCORDO);
  EXPECT_EQ(s->GetVrtAt(1)->DistProgr, 100.0);
  EXPECT_EQ(s->GetVrtAt(2)->DistProgr, 200.0);
  EXPECT_EQ(s->GetQuotaMin(), 50.0);
  EXPECT_EQ(s->GetQuotaMax(), 60.0);
  EXPECT_EQ(s->GetOpzSngPrfl().QuotaRif,
            50.0 - s->GetOpzSngPrfl().NuIntervRif * s->GetOpzSngPrfl().IntervRif);
}

TEST_F(CurvaOrizzontale, NearestVertexTiesAndRefusals) {
  const int i = prova::strada(set, {{0, 0}, {100, 0}, {100, 100}, {200, 100}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  RispostaOriz r;  // cancels
  r.installa();
  // Equidistant from vertices 1 and 2: the earlier; near the start: vertex 1.
  for (auto [x, y] : {std::pair{120.0, 50.0}, {-50.0, 0.0}}) {
    CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(x, y);
    EXPECT_EQ(r.mostrati.v[2], 100.0);
    EXPECT_EQ(r.mostrati.v[3], 0.0);
    EXPECT_EQ(r.mostrati.v[0], 0.0);  // the previous point
    EXPECT_EQ(r.mostrati.v[4], 100.0);
    EXPECT_EQ(r.mostrati.v[5], 100.0);
    EXPECT_EQ(r.ricevuta.ConArco, 1);  // the default definition
    EXPECT_EQ(r.ricevuta.Num[0], U);
    EXPECT_EQ(r.ricevuta.Num[1], 0.0);
  }
  // Cancel changed nothing.
  EXPECT_EQ(s->GetNuVrt(), 4);
  EXPECT_EQ(s->GetVrtAt(1)->Tipo, VRT_PRFL_SEMPLICE);
  EXPECT_FALSE(set.IsModified());

  // A road with a grade line: "no" to the question stops before the dialog.
  TProgett* p = s->GetProgAt(s->AddProget(true, 0.0, 1, PROGET_LIVELLETTA));
  (void)p;
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDNO; });
  dlgstrada::SetRisposte(nullptr, nullptr, nullptr, nullptr);
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(100, 0);
  EXPECT_EQ(dlgstrada::GetConteggi().raccOriz, 0);
  // A road whose sections are kept: no dialog either.
  s->DelProgetAt(0);
  s->ForceStrada();
  CSngPrfl* sez = set.GetSngPrflAt(set.AggiungeSngPrfl(1));
  sez->SetPrtStrada(s);
  s->AddSezione(sez);
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(100, 0);
  EXPECT_EQ(dlgstrada::GetConteggi().raccOriz, 0);
  EXPECT_EQ(s->GetVrtAt(1)->Tipo, VRT_PRFL_SEMPLICE);
  // Two vertices only: nothing to choose.
  const int j = prova::strada(set, {{0, 0}, {100, 0}}, {});
  CCalcRaccO(dtm, set, j, dis).CalcRaccCircVrtNearTo(50, 0);
  EXPECT_EQ(dlgstrada::GetConteggi().raccOriz, 0);
}

// A grade line 0 -> 100 (z 100 -> 110) -> 200 (z 100).
class CurvaVerticale : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::strada(set, {{0, 0}, {200, 0}}, {{0, 100}, {100, 110}, {200, 100}});
    s = set.GetSngPrflAt(0);
    s->SetNotifyTarget(&bersaglio);
  }
  void TearDown() override {
    s->SetNotifyTarget(nullptr);
    dlgstrada::Azzera();
  }
  struct Bersaglio : QVRNotifyTarget {
    std::vector<std::pair<int, long>> ricevute;
    bool OnNotify(QVRNotifySource*, int code, long param, CNotifyData* data) override {
      ricevute.emplace_back(code, param);
      FreeNotifyData(data);
      return true;
    }
  } bersaglio;
  CPrfl set;
  CSngPrfl* s = nullptr;
  dlgstrada::TPunti mostrati{};
  TDefRaccV ricevuta{};
  void risposta(std::optional<TDefRaccV> def) {
    dlgstrada::SetRisposte(
        nullptr,
        [this, def](TDefRaccV& d, const dlgstrada::TPunti& p) {
          mostrati = p;
          ricevuta = d;
          if (def) d = *def;
          return def.has_value();
        },
        nullptr, nullptr);
  }
};

TEST_F(CurvaVerticale, ParabolaOnNearestVertex) {
  risposta(TDefRaccV{RACC_V_LUNGHEZZA, 40.0});
  EXPECT_TRUE(CCalcRaccV(s, 0).CalcRaccVertNearToVrt(90, 0));
  // The default definition, the neighbours' own points.
  EXPECT_EQ(ricevuta.Tipo, 2);
  EXPECT_EQ(ricevuta.Num, U);
  EXPECT_EQ(mostrati.v[0], 0.0);
  EXPECT_EQ(mostrati.v[1], 100.0);
  EXPECT_EQ(mostrati.v[2], 100.0);
  EXPECT_EQ(mostrati.v[4], 200.0);
  const TVrtProg* v = s->GetDaProgIlVrt(0, 1);
  EXPECT_EQ(v->Tipo, VRT_PROG_RACC_V);
  EXPECT_DOUBLE_EQ(v->RaccV.DistIni, 80.0);
  EXPECT_DOUBLE_EQ(v->RaccV.DistFin, 120.0);
  // Grades +0.1 and -0.1 over 40 m: 1 m below the vertex at its middle.
  bool trovata = false;
  EXPECT_NEAR(GetQuotAtDistDiPrgtDiPrfl(s, 0, 100.0, trovata), 109.0, 1e-9);
  EXPECT_NEAR(GetQuotAtDistDiPrgtDiPrfl(s, 0, 80.0, trovata), 108.0, 1e-9);
  EXPECT_NEAR(GetQuotAtDistDiPrgtDiPrfl(s, 0, 50.0, trovata), 105.0, 1e-9);
  EXPECT_TRUE(s->IsModified());
  ASSERT_EQ(bersaglio.ricevute.size(), 1u);
  EXPECT_EQ(bersaglio.ricevute[0], std::make_pair(7, 3L));

  // Editing it opens on its definition.
  risposta(std::nullopt);
  EXPECT_FALSE(CCalcRaccV(s, 0).CalcRaccVertNearToVrt(100, 110));
  EXPECT_EQ(ricevuta.Tipo, RACC_V_LUNGHEZZA);
  EXPECT_EQ(ricevuta.Num, 40.0);
  EXPECT_EQ(bersaglio.ricevute.size(), 1u);
}

TEST_F(CurvaVerticale, NeighboursCurvesGiveTheirTangentPoints) {
  // A four-vertex line with a curve on vertex 1; vertex 2 sees its end.
  s->GetProgAt(0)->Vrt.clear();
  for (auto [d, z] : {std::pair{0.0, 100.0}, {100.0, 110.0}, {200.0, 100.0}, {300.0, 105.0}}) {
    TVrtProg v;
    v.Tipo = VRT_PROG_SEMPLICE;
    v.Dist = d;
    v.Quota = z;
    s->AddVrtAdProget(0, v);
  }
  ASSERT_TRUE(s->SetRaccVertInProg(0, 1, {RACC_V_LUNGHEZZA, 40.0}));
  risposta(std::nullopt);
  EXPECT_FALSE(CCalcRaccV(s, 0).CalcRaccVertNearToVrt(200, 100));
  EXPECT_EQ(mostrati.v[0], 120.0);
  EXPECT_DOUBLE_EQ(mostrati.v[1], 108.0);
  EXPECT_EQ(mostrati.v[2], 200.0);
  EXPECT_EQ(mostrati.v[4], 300.0);
}

TEST_F(CurvaVerticale, RefusesEndsUndefinedAndShortLines) {
  risposta(std::nullopt);
  // Undefined height on the only inner vertex: nothing to choose.
  s->GetDaProgIlVrt(0, 1)->Quota = U;
  EXPECT_FALSE(CCalcRaccV(s, 0).CalcRaccVertNearToVrt(0, 100));
  s->DelVrtDiProget(0, 1);
  EXPECT_FALSE(CCalcRaccV(s, 0).CalcRaccVertNearToVrt(0, 100));
  EXPECT_FALSE(CCalcRaccV(s, 5).CalcRaccVertNearToVrt(0, 100));
  EXPECT_EQ(dlgstrada::GetConteggi().raccVert, 0);
  EXPECT_FALSE(s->IsModified());
}

}  // namespace
