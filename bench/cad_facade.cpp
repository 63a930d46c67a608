// The CAD engine facade against the drawing database it wraps, in the same
// run: a pass over one million points through CVlaxEntIterator with IsPoint
// and GetValPoint against the same pass over CEntTable::CEntIterator, and the
// project file's drawing block written and read against SaveDXF plus
// loadDXF through a file. The counter `rapporto` is the facade's time over
// the database's.

#include <benchmark/benchmark.h>
#include <fpstream/FpStream.h>
#include <qvr2cden/CVlaxEng.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Orologio = std::chrono::steady_clock;

double Secondi(Orologio::time_point da) {
  return std::chrono::duration<double>(Orologio::now() - da).count();
}

std::unique_ptr<CVlaxEng> Disegno(int punti) {
  auto eng = std::make_unique<CVlaxEng>();
  const int layer = eng->AddLayer("PUNTI", eng->GetLineTypeContinuous(), 3, true, false, false);
  const int lt = eng->GetLineTypeByLayer();
  for (int i = 0; i < punti; ++i)
    eng->AddEntToList(eng->CreatePoint(layer, lt, 256, i % 1000, i / 1000, i * 0.001));
  return eng;
}

void Iterazione(benchmark::State& state) {
  static const std::unique_ptr<CVlaxEng> eng = Disegno(1000000);
  double facciata = 0.0, tabella = 0.0;
  for (auto _ : state) {
    double somma = 0.0;
    auto t = Orologio::now();
    CVlaxEntIterator it(*eng, true);
    for (int id = *(it++); id != 0; id = *(it++)) {
      double x, y, z;
      if (eng->IsPoint(id) && eng->GetValPoint(id, x, y, z)) somma += x + y + z;
    }
    facciata += Secondi(t);
    t = Orologio::now();
    CEntTable::CEntIterator et(eng->GetData().getEntTable(), true);
    for (CEnt* e = *et; e != nullptr; e = *(++et)) {
      if (e->getType() != 1) continue;
      double x, y, z;
      static_cast<const CEntPnt*>(e)->getPnt(x, y, z);
      somma -= x + y + z;
    }
    tabella += Secondi(t);
    benchmark::DoNotOptimize(somma);
  }
  state.counters["facciata_ms"] = facciata * 1e3 / state.iterations();
  state.counters["tabella_ms"] = tabella * 1e3 / state.iterations();
  state.counters["rapporto"] = facciata / tabella;
}
BENCHMARK(Iterazione)->Unit(benchmark::kMillisecond);

// range(1) 1: read into an engine that has an entity already, so the block
// is merged.
void Blocco(benchmark::State& state) {
  const std::unique_ptr<CVlaxEng> eng = Disegno(static_cast<int>(state.range(0)));
  const bool unione = state.range(1) != 0;
  const std::string jx1 = "/tmp/cad_facade_bench.jx1";
  const std::string dxf = "/tmp/cad_facade_bench.dxf";
  double blocco = 0.0, file = 0.0;
  for (auto _ : state) {
    auto t = Orologio::now();
    {
      ofpstream out(jx1.c_str());
      eng->SalvaInFile(out, 680);
    }
    {
      CVlaxEng letto;
      if (unione)
        letto.AddEntToList(
            letto.CreatePoint(letto.GetLayer0(), letto.GetLineTypeContinuous(), 1, 0, 0, 0));
      ifpstream in(jx1.c_str());
      if (!letto.LeggeDaFile(in, 680)) state.SkipWithError("block not read");
    }
    blocco += Secondi(t);
    t = Orologio::now();
    {
      CFileStdLib out(String(dxf.c_str()), IFile::kWrite);
      SaveDXF(eng->GetData(), out, 0);
      CVlaxEng letto;
      CFileStdLib in(String(dxf.c_str()), IFile::kRead);
      loadDXF(letto.GetData(), in);
    }
    file += Secondi(t);
  }
  std::remove(jx1.c_str());
  std::remove(dxf.c_str());
  state.counters["blocco_ms"] = blocco * 1e3 / state.iterations();
  state.counters["dxf_ms"] = file * 1e3 / state.iterations();
  state.counters["rapporto"] = blocco / file;
}
BENCHMARK(Blocco)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
