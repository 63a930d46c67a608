// Cross sections of a road over a large TIN: a zigzag alignment of 20
// curves with 80 m spirals, sections every few metres across a terrain of
// about 200,000 triangles, each section drawn into the engine's drawing.

#include <benchmark/benchmark.h>
#include <platform/MessageBox.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/CDisPrfl.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <cmath>

#include "StradaGrande.h"

namespace {

using namespace stradagrande;

// Arguments: per mille of the length, spacing in metres.
void BM_CalcolaSezioni(benchmark::State& state) {
  CSagomeAr::SetSagomeDefinite({sagoma()});
  CDtm dtm;
  terreno(dtm);
  CPrfl set;
  const int i = strada(set, state.range(0) / 1000.0);
  set.GetSngPrflAt(i)->GetOpzCalcSez()->Passo = static_cast<double>(state.range(1));
  CVlaxEng eng;
  CDisPrfl dis(set, eng);
  dtm.GetTri().GetCoordZ(0.0, 0.0);  // the index, once
  int sezioni = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dis.DelAllPrfl();
    set.CancellaSezDiStrada(i);
    CCalcSezStra calc(dtm, set, i, eng, dis);
    state.ResumeTiming();
    calc.CalcolaSezioni();
    sezioni = set.GetSngPrflAt(i)->GetNuSezioni();
  }
  state.counters["sections"] = sezioni;
  state.counters["triangles"] = dtm.GetTri().GetNuTri();
}
BENCHMARK(BM_CalcolaSezioni)
    ->Args({1000, 20})
    ->Args({500, 20})
    ->Args({1000, 10})
    ->Unit(benchmark::kMillisecond);

void BM_IndiceQuote(benchmark::State& state) {
  CDtm dtm;
  terreno(dtm);
  for (auto _ : state) {
    state.PauseTiming();
    dtm.GetTri().AggiungeVrt({0.0, 0.0, 0.0});  // a change: the index is rebuilt
    state.ResumeTiming();
    benchmark::DoNotOptimize(dtm.GetTri().GetCoordZ(5000.0, 0.0));
  }
}
BENCHMARK(BM_IndiceQuote)->Unit(benchmark::kMillisecond);

}  // namespace
