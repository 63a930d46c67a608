// The list-view control over 100,000 items: appending them with text and
// data, sorting them on their data, finding the last item's data, and
// checking then reading the check box of every item.
#include <benchmark/benchmark.h>
#include <nzk/GListCtrl.h>
#include <platform/Resource.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Times filling, sorting, searching and check-box access on a list view of kItems rows. Each
// benchmark owns a Fixture, which holds the thread state, the frame, the list and the row texts;
// preparation of the rows happens outside the timed part. Row i shows "P" followed by i and
// carries as data either i or a scrambled value, and sorting and searching work on that data.
constexpr int kItems = 100000;

GModule& benchModule() {
  static GModule m(registerModule("nzk_listview"));
  return m;
}

class Frame : public GWnd {
 public:
  explicit Frame(GThread* threadState)
      : GWnd(static_cast<GWnd*>(nullptr), &benchModule(), threadState) {
    attrs->style = WS_POPUP;
    attrs->width = 300;
    attrs->height = 200;
  }
};

// A list view with its frame and thread state.
struct Fixture {
  Fixture() : thread(createThread()), frame(new Frame(thread)) {
    list = new GListCtrl(frame, 10, "", 0, 0, 280, 180);
    frame->create();
  }
  ~Fixture() {
    // The frame was constructed with the thread state, so it goes first.
    delete frame;
    destroyThread(thread);
  }
  // Appends every item with its text and data (a scrambled order when `scrambled`).
  void insertAll(bool scrambled) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    for (int i = 0; i < kItems; ++i) {
      item.iItem = i;
      // The item needs a writable char pointer, which data() gives; the strings belong to the
      // fixture and outlast the call.
      item.pszText = names[i].data();
      // 7919 shares no factor with 100000, so the scrambled values are a permutation of 0 to 99999
      // without duplicates: row 12 gets 95028 and row 13 gets 2947.
      item.lParam = static_cast<LPARAM>(scrambled ? (i * 7919LL) % kItems : i);
      list->insertItem(&item);
    }
  }
  void fill() {
    // Rows are inserted without emptying the list, so a caller that fills repeatedly has to delete
    // the old rows first.
    insertAll(true);
    clearListViewCalls(list->getHandle());
  }
  GThread* thread;
  Frame* frame;
  GListCtrl* list = nullptr;
  std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int i = 0; i < kItems; ++i) v.push_back(std::string("P").append(std::to_string(i)));
    return v;
  }();
};

// Compares instead of subtracting, since a difference of two LPARAM values may not fit the int
// result.
int byData(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }

void BM_InsertItems(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    // Without this the list would grow by kItems rows with every iteration.
    f.list->deleteAllItems();
    clearListViewCalls(f.list->getHandle());
    state.ResumeTiming();
    f.insertAll(false);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InsertItems)->Unit(benchmark::kMillisecond);

void BM_SortItems(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    f.list->deleteAllItems();
    // The previous iteration left the rows in order, so they are put back scrambled; otherwise
    // later iterations would time the sorting of sorted data.
    f.fill();
    state.ResumeTiming();
    f.list->sortItems(&byData, 0);
  }
}
BENCHMARK(BM_SortItems)->Unit(benchmark::kMillisecond);

void BM_FindLastItemData(benchmark::State& state) {
  Fixture f;
  f.fill();
  // The value is 92081 (99999 * 7919 modulo 100000) and no other row holds it, so the search can
  // only end at the last row.
  const LPARAM last = f.list->getItemData(kItems - 1);
  for (auto _ : state) benchmark::DoNotOptimize(f.list->findItem(last, -1));
}
BENCHMARK(BM_FindLastItemData)->Unit(benchmark::kMillisecond);

void BM_SetAndGetCheck(benchmark::State& state) {
  Fixture f;
  f.fill();
  // The check state is kept in the state images that this style provides, so it is set before the
  // first setCheck.
  f.list->setExtendedStyle(LVS_EX_CHECKBOXES);
  for (auto _ : state) {
    state.PauseTiming();
    clearListViewCalls(f.list->getHandle());
    state.ResumeTiming();
    int checked = 0;
    // Odd rows are checked and even rows unchecked; the sum of the reads below is kept so that
    // they are not optimised away.
    for (int i = 0; i < kItems; ++i) f.list->setCheck(i, (i & 1) != 0);
    for (int i = 0; i < kItems; ++i) checked += f.list->getCheck(i);
    benchmark::DoNotOptimize(checked);
  }
}
BENCHMARK(BM_SetAndGetCheck)->Unit(benchmark::kMillisecond);

}  // namespace
