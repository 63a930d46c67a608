// Hatch generation: many dots in a circle, a continuous pattern on a large
// square, and the naming of thousands of pattern blocks in one drawing.

#include <benchmark/benchmark.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/DrawingFunctions.h>
#include <vlaxcore/Hatch.h>

#include <memory>
#include <vector>

namespace {

struct Drawing {
  Drawing() : data(CDataFactory().createData()) {}
  ~Drawing() { deleteData(data); }
  CData* data;
};

void generate(benchmark::State& state, const char* pattern, const std::vector<PNT_3D>& boundary) {
  Drawing d;
  long entities = 0;
  for (auto _ : state) {
    std::unique_ptr<CBlock> block(
        createHatch("*PAT1", *getHatch(String(pattern)), 1, 0, boundary, *d.data));
    entities = block->size();
    benchmark::DoNotOptimize(block.get());
  }
  state.counters["entities"] = static_cast<double>(entities);
}

void BM_DotsInCircle(benchmark::State& state) {
  std::vector<PNT_3D> circle;
  hatch_add_circle(PNT_3D(0, 0, 0), 500, circle);  // radius 500 mm
  generate(state, "DOTS", circle);
}
BENCHMARK(BM_DotsInCircle)->Unit(benchmark::kMillisecond);

void BM_Ansi31OnSquare(benchmark::State& state) {
  const std::vector<PNT_3D> square = {PNT_3D(0, 0, 0), PNT_3D(10000, 0, 0), PNT_3D(10000, 10000, 0),
                                      PNT_3D(0, 10000, 0)};
  generate(state, "ANSI31", square);
}
BENCHMARK(BM_Ansi31OnSquare)->Unit(benchmark::kMillisecond);

// Per hatch added to a drawing that already holds range(0) hatches: the
// naming and generation time should not grow with the count.
void BM_HatchInFullDrawing(benchmark::State& state) {
  Drawing d;
  const std::vector<PNT_3D> small = {PNT_3D(0, 0, 0), PNT_3D(5, 0, 0), PNT_3D(5, 5, 0),
                                     PNT_3D(0, 5, 0)};
  const HATCH_TYPE& type = *getHatch(String("ANSI31"));
  for (long i = 0; i < state.range(0); ++i)
    d.data->getEntTable().add(createEntHatch(*d.data, type, 1, 0, small, 0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(getHatchName(d.data->getBlockTable()));
    d.data->getEntTable().add(createEntHatch(*d.data, type, 1, 0, small, 0));
  }
}
BENCHMARK(BM_HatchInFullDrawing)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
