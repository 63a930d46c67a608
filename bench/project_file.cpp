// Saving and opening a whole project: the field book of the field-book
// benchmark (100,000 points), a TIN of 200,000 triangles and a drawing of
// 100,000 lines. The open is compared in the same run with its three big
// blocks read alone, in processor time: su_blocchi is the open's time over
// their sum, and
// lettura_su_blocchi the same without the rebuilding of the displays (which
// draws the 200,000 triangles), timed apart on the same data.

#include <benchmark/benchmark.h>
#include <fpstream/FpStream.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileTarvelDati.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "LibrettoBench.h"

namespace {

// Processor seconds of the process: the shared machine's other work does not
// count, so that the open and the blocks alone are compared fairly.
double Secondi() { return double(std::clock()) / CLOCKS_PER_SEC; }

constexpr int kLatoTin = 317;  // 317 x 317 vertices: 200,000 triangles
constexpr int kLinee = 100000;

std::string NomeTemp(const char* tag) {
  return (std::filesystem::temp_directory_path() /
          ("project_file_bench_" + std::to_string(getpid()) + tag))
      .string();
}

void Tin(CTri& tri) {
  tri.VrtArReserve(kLatoTin * kLatoTin);
  for (int i = 0; i < kLatoTin; ++i)
    for (int j = 0; j < kLatoTin; ++j) tri.AggiungeVrt({i * 3.0, j * 3.0, 100.0 + (i ^ j) % 7});
  tri.TriArReserve(2 * (kLatoTin - 1) * (kLatoTin - 1));
  for (int i = 0; i + 1 < kLatoTin; ++i)
    for (int j = 0; j + 1 < kLatoTin; ++j) {
      const int v = i * kLatoTin + j;
      tri.AggiungeTri(v, v + 1, v + kLatoTin);
      tri.AggiungeTri(v + 1, v + kLatoTin + 1, v + kLatoTin);
    }
}

void Disegno(CVlaxEng& eng) {
  const int lt = eng.GetLineTypeContinuous();
  const int layer = eng.SetOrAddLayer("LINEE", lt, 7, true, false, false);
  for (int i = 0; i < kLinee; ++i)
    eng.AddEntToList(eng.CreateLine(layer, lt, 256, i, 0, 0, i, 10, 1));
}

// The project, saved once for the whole run.
const std::string& FileProgetto() {
  static const std::string path = [] {
    const std::string p = NomeTemp(".jx1");
    CTarvelDati d;
    Libretto(d.GetLibCmp());
    Tin(d.GetDtm().GetTri());
    Disegno(d.GetVlaxEng());
    CFileTarvelDati(&d).SalvaFileJX1(p.c_str());
    return p;
  }();
  return path;
}

// Seconds of the best of three runs of f.
double Migliore(const std::function<void()>& f) {
  double best = 1e30;
  for (int k = 0; k < 3; ++k) {
    const double t0 = Secondi();
    f();
    best = std::min(best, Secondi() - t0);
  }
  return best;
}

// The three big blocks, each written alone into a file of its own and read
// back alone: seconds of the sum.
double BlocchiDaSoli() {
  CTarvelDati d;
  Libretto(d.GetLibCmp());
  Tin(d.GetDtm().GetTri());
  Disegno(d.GetVlaxEng());
  const std::string libro = NomeTemp(".libro"), tin = NomeTemp(".tin"), dis = NomeTemp(".dis");
  {
    ofpstream a(libro.c_str()), b(tin.c_str()), c(dis.c_str());
    d.GetLibCmp().SalvaInFile(a, 690);
    d.GetDtm().GetTri().SalvaInFile(b);
    d.GetVlaxEng().SalvaInFile(c, 690);
  }
  const double t = Migliore([&] {
                     CLibCmp r;
                     ifpstream is(libro.c_str());
                     r.LeggeDaFile(is, true, true, 690);
                   }) +
                   Migliore([&] {
                     CTri r;
                     ifpstream is(tin.c_str());
                     r.LeggeDaFile(is, true);
                   }) +
                   Migliore([&] {
                     CVlaxEng r;
                     ifpstream is(dis.c_str());
                     r.LeggeDaFile(is, 690);
                   });
  for (const std::string& p : {libro, tin, dis}) std::remove(p.c_str());
  return t;
}

void BM_SalvaFileJX1(benchmark::State& state) {
  CTarvelDati d;
  Libretto(d.GetLibCmp());
  Tin(d.GetDtm().GetTri());
  Disegno(d.GetVlaxEng());
  const std::string path = NomeTemp("_salva.jx1");
  for (auto _ : state)
    if (!CFileTarvelDati(&d).SalvaFileJX1(path.c_str())) state.SkipWithError("not saved");
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::remove(path.c_str());
}
BENCHMARK(BM_SalvaFileJX1)->Unit(benchmark::kMillisecond);

// Seconds of the displays' rebuilding after an open, on a project holding
// the same data.
double Ridisegno() {
  double best = 1e30;
  for (int k = 0; k < 3; ++k) {
    CTarvelDati d;
    Libretto(d.GetLibCmp());
    Tin(d.GetDtm().GetTri());
    Disegno(d.GetVlaxEng());
    const double t0 = Secondi();
    d.GetDisLibCmp().CreaTutto(false, false);
    d.GetDisCrn().AddAllEgrCrn();
    d.GetDisDtm().AddAllDtm(false);
    d.GetDisPrfl().AddAllPrfl(false);
    d.GetDisLibPnt().AddAllPnt(false, false);
    d.GetDisLibPnt().CreaLineCodIL(false, false);
    best = std::min(best, Secondi() - t0);
  }
  return best;
}

void BM_LeggeFileJX1(benchmark::State& state) {
  const std::string& path = FileProgetto();
  const double blocchi = BlocchiDaSoli();
  double totale = 0.0;
  for (auto _ : state) {
    auto d = std::make_unique<CTarvelDati>();
    const double t0 = Secondi();
    if (!CFileTarvelDati(d.get()).LeggeFileJX1(path.c_str())) state.SkipWithError("not opened");
    totale += Secondi() - t0;
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  const double apertura = totale / double(state.iterations());
  const double ridisegno = Ridisegno();
  state.counters["blocchi_ms"] = blocchi * 1e3;
  state.counters["ridisegno_ms"] = ridisegno * 1e3;
  state.counters["su_blocchi"] = apertura / blocchi;
  state.counters["lettura_su_blocchi"] = (apertura - ridisegno) / blocchi;
}
BENCHMARK(BM_LeggeFileJX1)->Unit(benchmark::kMillisecond);

}  // namespace
