// Writing and reading the field book's project-file block of a book with
// 100,000 points (10 jobs of 100 stations of 100 points, 100 orientation
// points), through a temporary file.

#include <benchmark/benchmark.h>
#include <fpstream/FpStream.h>
#include <qvr3dtlc/LibCmp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "LibrettoBench.h"

namespace {

// Writing and reading must pass the same version.
constexpr short kVersione = 690;

std::string NomeTemp() {
  // The process id keeps two runs at the same time from sharing a file.
  return (std::filesystem::temp_directory_path() /
          ("fieldbook_block_bench_" + std::to_string(getpid()) + ".bin"))
      .string();
}

void Scrivi(CLibCmp& b, const std::string& path) {
  // The stream ends with this function, before anyone measures or reads the file.
  ofpstream os(path.c_str());
  b.SalvaInFile(os, kVersione);
}

void BM_SalvaInFile(benchmark::State& state) {
  CLibCmp b;
  Libretto(b);
  const std::string path = NomeTemp();
  for (auto _ : state) Scrivi(b, path);
  const auto bytes = std::filesystem::file_size(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  // Only points count as items, 10 * 100 * 100 = 100,000 per pass.
  state.SetItemsProcessed(state.iterations() * kJob * kSta * kPun);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  std::remove(path.c_str());
}
BENCHMARK(BM_SalvaInFile)->Unit(benchmark::kMillisecond);

void BM_LeggeDaFile(benchmark::State& state) {
  const std::string path = NomeTemp();
  {
    // The scope frees the source book before the timed reads begin.
    CLibCmp b;
    Libretto(b);
    Scrivi(b, path);
  }
  for (auto _ : state) {
    // Each pass reads into an empty book, so building and destroying it are part of the measured
    // time.
    CLibCmp r;
    ifpstream is(path.c_str());
    r.LeggeDaFile(is, true, true, kVersione);
    // The last station of the last job, indexes 9 and 99, must hold its 100 points, which shows
    // that the read reached the end of the jobs.
    if (is.fail() || r.GetPunArSize(kJob - 1, kSta - 1) != kPun) state.SkipWithError("bad block");
    benchmark::DoNotOptimize(r.GetJobArSize());
  }
  const auto bytes = std::filesystem::file_size(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.SetItemsProcessed(state.iterations() * kJob * kSta * kPun);
  std::remove(path.c_str());
}
BENCHMARK(BM_LeggeDaFile)->Unit(benchmark::kMillisecond);

}  // namespace
