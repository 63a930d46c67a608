// Triangulation of random points in a 1 km square, with and without 500
// breaklines, against CGAL's Delaunay triangulation of the same points when
// CGAL is present: the counter su_CGAL is our time over CGAL's.

#include <benchmark/benchmark.h>
#include <platform/MessageBox.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr5uccl/CCalcTri.h>

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#ifdef TARVELINA_CON_CGAL
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

namespace {

// Times CCalcTri on random points, with and without breaklines, and sets it against CGAL's
// Delaunay triangulation where that is compiled in. Punti derives the points from their number
// alone, so both sides receive the same coordinates for a given size. Modello turns them into a
// terrain model once per benchmark run, and each iteration triangulates a fresh copy. The
// benchmarks report times they measure themselves, which keeps the preparation out of the result.
struct Punto {
  double x, y;
};

std::vector<Punto> Punti(int n) {
  std::mt19937_64 rng(static_cast<uint64_t>(n) * 7919u);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<Punto> p(static_cast<size_t>(n));
  // The offsets put x between 500000 and 501000 and y between 5000000 and 5001000, so differences
  // between points are small beside the coordinates. Braces fix the order of evaluation: x is
  // drawn before y.
  for (Punto& q : p) q = {500000.0 + u(rng), 5000000.0 + u(rng)};
  return p;
}

// 500 breaklines, each from a vertex to the vertex nearest to a point about
// 20 m away from it.
std::vector<std::pair<Punto, Punto>> Vincoli(const std::vector<Punto>& p) {
  // The seed is fixed, so the same points always give the same breaklines.
  std::mt19937_64 rng(12345);
  std::uniform_int_distribution<size_t> scelta(0, p.size() - 1);
  std::uniform_real_distribution<double> angolo(0.0, 6.283185307179586);
  std::vector<std::pair<Punto, Punto>> v;
  for (int i = 0; i < 500; ++i) {
    const Punto a = p[scelta(rng)];
    const double t = angolo(rng);
    const Punto meta = {a.x + 20 * std::cos(t), a.y + 20 * std::sin(t)};
    Punto b = a;
    double migliore = INFINITY;
    for (const Punto& q : p) {
      // Squared distances order the points as true distances do, so no root is needed. The scan
      // visits every point for each breakline, 500 million steps for a million points, and runs
      // before any timing starts.
      const double d = (q.x - meta.x) * (q.x - meta.x) + (q.y - meta.y) * (q.y - meta.y);
      if (d < migliore) {
        migliore = d;
        b = q;
      }
    }
    v.emplace_back(a, b);
  }
  return v;
}

CDtm Modello(int n, bool conVincoli) {
  const std::vector<Punto> p = Punti(n);
  CDtm dtm;
  dtm.GetTri().VrtArReserve(n);
  for (const Punto& q : p) dtm.GetTri().AggiungeVrt({q.x, q.y, 0.0});
  if (conVincoli) {
    // The end points are copies of vertex coordinates, so each breakline starts and ends exactly
    // on points of the model.
    for (const auto& [a, b] : Vincoli(p)) {
      TVrtVnc s;
      s.pt[0] = {a.x, a.y, 0};
      s.pt[1] = {b.x, b.y, 0};
      dtm.GetVnc().AggiungeVnc(s);
    }
    // Set only along with breaklines; without them the option keeps its default.
    dtm.GetTri().GetOpzTri().usaLineeVincolo = true;
  }
  return dtm;
}

#ifdef TARVELINA_CON_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

double SecondiCgal(const std::vector<Punto>& p) {
  std::vector<Kernel::Point_2> q;
  q.reserve(p.size());
  for (const Punto& v : p) q.emplace_back(v.x, v.y);
  // The clock starts after the conversion to CGAL's point type, so only the building of the
  // triangulation and the face count are timed.
  const auto t0 = std::chrono::steady_clock::now();
  Delaunay dt;
  dt.insert(q.begin(), q.end());
  benchmark::DoNotOptimize(dt.number_of_faces());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The best of three runs, once for each size.
double TempoCgal(int n) {
  static std::map<int, double> tempi;
  // The result is kept per size because BM_CCalcTri asks for it again, with and without breaklines
  // and whenever the library reruns the function.
  auto it = tempi.find(n);
  if (it != tempi.end()) return it->second;
  const std::vector<Punto> p = Punti(n);
  double migliore = INFINITY;
  for (int i = 0; i < 3; ++i) migliore = std::min(migliore, SecondiCgal(p));
  return tempi[n] = migliore;
}

void BM_CgalDelaunay(benchmark::State& state) {
  const std::vector<Punto> p = Punti(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const double s = SecondiCgal(p);
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_CgalDelaunay)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

void BM_CCalcTri(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool conVincoli = state.range(1) != 0;
  const CDtm modello = Modello(n, conVincoli);
  double totale = 0;
  int messaggi = 0;
  for (auto _ : state) {
    // Whatever Esegui changes stays in this copy, so each iteration starts from the same model.
    // The copying comes before the clock starts.
    CDtm dtm = modello;
    // Both logs are emptied for each iteration, so the messaggi counter holds the message boxes of
    // the last run and not a total.
    platform::clearMessageBoxLog();
    CIntfcProgessCalcTri::AzzeraRegistro();
    const auto t0 = std::chrono::steady_clock::now();
    CCalcTri calc(dtm);
    const int ris = calc.Esegui();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(ris);
    state.SetIterationTime(s);
    totale += s;
    messaggi = static_cast<int>(platform::messageBoxLog().size());
    if (ris != 0) state.SkipWithError("triangulation failed");
  }
  state.counters["messaggi"] = messaggi;
#ifdef TARVELINA_CON_CGAL
  // Mean time over CGAL's best of three: 2 s over 10 iterations against 0.1 s gives 2. CGAL's time
  // is for the points alone, even when this run has breaklines. The test avoids a division by
  // zero.
  if (state.iterations() > 0)
    state.counters["su_CGAL"] = totale / state.iterations() / TempoCgal(n);
#endif
}
BENCHMARK(BM_CCalcTri)
    ->ArgsProduct({{20000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"punti", "vincoli"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
