// Message dispatch of the window class library: 10,000 windows in the handle
// map, three chained maps of 20 entries each.
#include <benchmark/benchmark.h>
#include <nzk/GWnd.h>
#include <platform/Dialog.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Measures SendMessageA on three routes into a window class library: a plainly mapped message, a
// WM_COMMAND that its child handles by reflection, and a message whose handler asks for a wrapper
// of a foreign window. The handlers sit in Level1; Level2 and Level3 add only message maps, so a
// lookup on a Level3 window starts in Level3's map and moves to the base maps until an entry
// matches. The benchmarks share one set of windows, built by the first that asks for it and kept
// for the process.
GModule& benchModule() {
  static GModule m(registerModule("nzk_dispatch"));
  return m;
}

class Level1 : public GWnd {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  Level1(GWnd* parentWnd, GThread* threadState) : GWnd(parentWnd, &benchModule(), threadState) {}
  long long hits = 0;
  LRESULT onMessage(WPARAM w, LPARAM) {
    // BM_SendMapped sends wParam 1, so hits grows by one for each message.
    hits += static_cast<long long>(w);
    return 1;
  }
  void onCommand() { ++hits; }
  void onReflected() { ++hits; }
  LRESULT onForeign(WPARAM w, LPARAM) {
    benchmark::DoNotOptimize(FromHandle(reinterpret_cast<HWND>(w)));
    return 1;
  }
};

class Level2 : public Level1 {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  using Level1::Level1;
};

class Level3 : public Level2 {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  using Level2::Level2;
};

// 19 entries that do not match, then the one the benchmark sends (in the
// root-most map, so every lookup walks the three maps).
#define NZK_BENCH_FILLER(base)                                                                    \
  nzkMessage<33>(base + 0, &Level1::onMessage), nzkMessage<33>(base + 1, &Level1::onMessage),     \
      nzkMessage<33>(base + 2, &Level1::onMessage), nzkMessage<33>(base + 3, &Level1::onMessage), \
      nzkMessage<33>(base + 4, &Level1::onMessage), nzkMessage<33>(base + 5, &Level1::onMessage), \
      nzkMessage<33>(base + 6, &Level1::onMessage), nzkMessage<33>(base + 7, &Level1::onMessage), \
      nzkMessage<33>(base + 8, &Level1::onMessage), nzkMessage<33>(base + 9, &Level1::onMessage), \
      nzkMessage<33>(base + 10, &Level1::onMessage),                                              \
      nzkMessage<33>(base + 11, &Level1::onMessage),                                              \
      nzkMessage<33>(base + 12, &Level1::onMessage),                                              \
      nzkMessage<33>(base + 13, &Level1::onMessage),                                              \
      nzkMessage<33>(base + 14, &Level1::onMessage),                                              \
      nzkMessage<33>(base + 15, &Level1::onMessage),                                              \
      nzkMessage<33>(base + 16, &Level1::onMessage), nzkMessage<33>(base + 17, &Level1::onMessage)

// The fillers take WM_USER + 100 to + 117, and neither derived map has an entry for WM_USER + 1,
// so that message passes both before it matches here.
NZK_BEGIN_MESSAGE_MAP(Level1, GWnd)
NZK_BENCH_FILLER(WM_USER + 100), nzkMessage<33>(WM_USER + 1, &Level1::onMessage),
    nzkCommand<12>(BN_CLICKED, 1, 20000, &Level1::onCommand), NZK_END_MESSAGE_MAP();

// WM_USER + 2 matches here, one map earlier than the WM_USER + 1 of BM_SendMapped; a comparison of
// the two timings includes that difference in depth.
NZK_BEGIN_MESSAGE_MAP(Level2, Level1)
NZK_BENCH_FILLER(WM_USER + 200), nzkMessage<33>(WM_USER + 2, &Level1::onForeign),
    nzkMessage<33>(WM_USER + 299, &Level1::onMessage), NZK_END_MESSAGE_MAP();

// The reflected entry belongs to the most derived map, so this route stays within the first map
// and passes only its 18 fillers.
NZK_BEGIN_MESSAGE_MAP(Level3, Level2)
NZK_BENCH_FILLER(WM_USER + 300), nzkReflected<12>(WM_COMMAND, BN_CLICKED, &Level1::onReflected),
    nzkMessage<33>(WM_USER + 399, &Level1::onMessage), NZK_END_MESSAGE_MAP();

struct Windows {
  // Initialised before the constructor body runs, because the frame and the children are all
  // constructed with it.
  GThread* thread = createThread();
  std::unique_ptr<Level3> frame;
  std::vector<Level3*> children;
  HWND foreign = nullptr;

  Windows() {
    frame = std::make_unique<Level3>(nullptr, thread);
    frame->create(0, frame->getAttrs()->className, "frame", WS_POPUP, 0, 0, 800, 600, nullptr,
                  nullptr, nullptr);
    // For a WS_CHILD window the menu argument is the control id, so the ids run from 1 to 10000.
    // They fit the 16-bit low word of wParam that BM_ReflectedCommand packs them into.
    for (int i = 1; i <= 10000; ++i) {
      auto* child = new Level3(frame.get(), thread);
      child->create(0, child->getAttrs()->className, "", WS_CHILD, 0, 0, 10, 10, nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(i)), nullptr);
      children.push_back(child);
    }
    // Made directly through the system call from the stock "static" class, with no GWnd object
    // constructed for it here, which is what makes it foreign to onForeign.
    foreign = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              benchModule(), nullptr);
  }
};

Windows& windows() {
  // The pointer is deliberately not freed, so no window is torn down during static destruction.
  // The benchmarks call this before their loops, which keeps the building of the windows out of
  // the timing.
  static Windows* w = new Windows;
  return *w;
}

void BM_SendMapped(benchmark::State& state) {
  Windows& w = windows();
  size_t i = 0;
  for (auto _ : state) {
    // Each send goes to the next child, and send 10000 returns to child 0, so the handle lookup is
    // not repeated on one window.
    HWND h = w.children[i++ % w.children.size()]->getHandle();
    benchmark::DoNotOptimize(SendMessageA(h, WM_USER + 1, 1, 0));
  }
  state.counters["mapped"] = static_cast<double>(GWnd::m_HandleMap.size());
}
BENCHMARK(BM_SendMapped);

void BM_ReflectedCommand(benchmark::State& state) {
  Windows& w = windows();
  const HWND parent = w.frame->getHandle();
  size_t i = 0;
  for (auto _ : state) {
    Level3* child = w.children[i++ % w.children.size()];
    // The message has the form a button uses to notify its parent: id in the low word, BN_CLICKED
    // in the high word, control handle in lParam. It is sent to the frame, yet the count rises in
    // the child.
    benchmark::DoNotOptimize(SendMessageA(
        parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(child->getDlgCtrlID()), BN_CLICKED),
        reinterpret_cast<LPARAM>(child->getHandle())));
  }
}
BENCHMARK(BM_ReflectedCommand);

// One mapped send whose handler takes a wrapper of a foreign window; the
// wrapper is deleted when the dispatch ends. Compare with BM_SendMapped.
void BM_FromHandleForeign(benchmark::State& state) {
  Windows& w = windows();
  const HWND h = w.children.front()->getHandle();
  const WPARAM foreign = reinterpret_cast<WPARAM>(w.foreign);
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(h, WM_USER + 2, foreign, 0));
}
BENCHMARK(BM_FromHandleForeign);

}  // namespace
