// Exact search in a combo box: 100,000 items that all begin with the
// searched text, the exact match last, so every prefix match but the last is
// rejected and the search goes on from it.
#include <benchmark/benchmark.h>
#include <number/Number.h>
#include <nzk/GChoiceBox.h>
#include <platform/Dialog.h>

#include <memory>
#include <string>

using namespace platform;

namespace {

GModule& benchModule() {
  static GModule m(registerModule("nzk_controls_bench"));
  return m;
}

class Frame : public GWnd {
 public:
  explicit Frame(GThread* threadState)
      : GWnd(static_cast<GWnd*>(nullptr), &benchModule(), threadState) {
    attrs->style = WS_POPUP;
    attrs->x = attrs->y = 0;
    attrs->width = 300;
    attrs->height = 200;
  }
};

void BM_FindExactStringLast(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  GThread thread;
  Frame frame(&thread);
  // Unsorted, so the exact text stays last.
  auto* combo = new GComboBox(&frame, 1, 0, 0, 200, 20, CBS_DROPDOWNLIST, 0);
  frame.create();
  combo->modifyStyle(CBS_SORT, 0);
  combo->initStorage(count, 0);
  for (int i = 0; i < count - 1; ++i)
    combo->addString(("Punto " + num::formatInt(i, 6, true)).c_str());
  combo->addString("Punto");
  for (auto _ : state) benchmark::DoNotOptimize(combo->findExactString("Punto", -1));
  if (combo->findExactString("Punto", -1) != count - 1) state.SkipWithError("wrong item");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FindExactStringLast)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
