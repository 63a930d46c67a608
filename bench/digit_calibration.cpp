// Grid calibration: the transformation of tablet counts after a 21 x 21 grid
// of a gently curved mapping, over points half inside and half outside it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "CalibrationAccess.h"

namespace {

std::pair<int, int> curved(double east, double north) {
  const double u = east - 1000, v = north - 2000;
  return {static_cast<int>(100 * u + 0.02 * v * v + 0.01 * u * v),
          static_cast<int>(100 * v - 0.015 * u * u)};
}

CDigit& calibrated() {
  static CDigit digit = [] {
    TDataDigit data{};
    data.TipoTav = 8;
    data.NumBottoni = 4;
    data.LimitiDef = 1;
    CDigit d(data);
    if (!CDigitCalibrazione::griglia(d, 21, 21, 1000, 2000, 10, 10, curved)) std::abort();
    return d;
  }();
  return digit;
}

// Tablet counts of points alternately inside the grid and outside it, up to
// its own extent beyond each side.
std::vector<std::pair<int, int>> points(size_t count) {
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> inside(0, 210), outside(-210, 420);
  std::vector<std::pair<int, int>> out;
  out.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    double e, n;
    if (k % 2 == 0) {
      e = inside(random);
      n = inside(random);
    } else {
      do {
        e = outside(random);
        n = outside(random);
      } while (e >= -5 && e <= 215 && n >= -5 && n <= 215);
    }
    out.push_back(curved(1000 + e, 2000 + n));
  }
  return out;
}

void CalcoloCoordTrasfCalibrFine(benchmark::State& state) {
  const CDigit& digit = calibrated();
  static const std::vector<std::pair<int, int>> sample = points(1'000'000);
  // The answers are those of the plain scan.
  for (size_t k = 0; k < sample.size(); k += 97) {
    double e1, n1, e2, n2;
    digit.CalcoloCoordTrasfCalibrFine(sample[k].first, sample[k].second, e1, n1);
    CDigitCalibrazione::scansione(digit, sample[k].first, sample[k].second, e2, n2);
    if (e1 != e2 || n1 != n2) state.SkipWithError("differs from the plain scan");
  }
  for (auto _ : state) {
    double sum = 0;
    for (const auto& [x, y] : sample) {
      double e, n;
      digit.CalcoloCoordTrasfCalibrFine(x, y, e, n);
      sum += e + n;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sample.size()));
}
BENCHMARK(CalcoloCoordTrasfCalibrFine)->Unit(benchmark::kMillisecond);

}  // namespace
