// Curve insertion and volume reports on the large road: the derived-vertex
// rebuild of one horizontal curve insertion over about 200,000 triangles,
// and the cut and fill and road-bed reports over about 500 sections.

#include <benchmark/benchmark.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr4dgsr/DlgStrada.h>
#include <qvr4dspf/CDisPrfl.h>
#include <qvr4stam/CFileOutTmp.h>
#include <qvr5ucsr/CCalcRaccO.h>
#include <qvr5ucsr/CCalcSezStra.h>
#include <qvr5ucsr/CCalcVolCass.h>
#include <qvr5ucsr/CCalcVolStra.h>

#include <vector>

#include "StradaGrande.h"

namespace {

using namespace stradagrande;

// The curve dialog confirms the curve it opens on: each insertion edits the
// curve of the middle vertex and rebuilds every derived vertex.
void BM_InserisciRaccordo(benchmark::State& state) {
  CDtm dtm;
  terreno(dtm);
  CPrfl set;
  const int i = strada(set, 1.0);
  CDisPrfl dis(set);
  dlgstrada::Azzera();
  const CSngPrfl* s = set.GetSngPrflAt(i);
  const double x = kLunghezza / (kCurve + 1) * (kCurve / 2);
  const double y = (kCurve / 2) % 2 ? 100.0 : -100.0;
  std::vector<int> vicini;
  dtm.GetTri().GetTriInRett(0, 0, 1, 1, vicini);  // the index, once
  for (auto _ : state) {
    state.PauseTiming();
    dis.AzzeraRegistro();
    state.ResumeTiming();
    CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(x, y);
  }
  state.counters["vertices"] = s->GetNuVrt();
  state.counters["triangles"] = dtm.GetTri().GetNuTri();
}
BENCHMARK(BM_InserisciRaccordo)->Unit(benchmark::kMillisecond);

// Arguments: 0 the cut and fill report, 1 the road-bed report.
void BM_ReportVolumi(benchmark::State& state) {
  CSagomeAr::SetSagomeDefinite({sagoma()});
  CDtm dtm;
  terreno(dtm);
  CPrfl set;
  const int i = strada(set, 1.0);
  CSngPrfl* s = set.GetSngPrflAt(i);
  s->GetOpzCalcSez()->Passo = 20.0;
  CVlaxEng eng;
  CDisPrfl dis(set);
  CCalcSezStra(dtm, set, i, eng, dis).CalcolaSezioni();
  for (auto _ : state) {
    state.PauseTiming();
    CFileOutTmp::AzzeraStampe();
    state.ResumeTiming();
    if (state.range(0) == 0)
      CCalcVolStra(nullptr, s).EffettuaCalcolo();
    else
      CCalcVolCass(nullptr, s).EffettuaCalcolo();
  }
  state.counters["sections"] = s->GetNuSezioni();
  state.counters["bytes"] = static_cast<double>(
      CFileOutTmp::GetStampe().empty() ? 0 : CFileOutTmp::GetStampe().back().testo.size());
}
BENCHMARK(BM_ReportVolumi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
