// Tablet packet decoding: the dispatcher alone over model-8 reports, the same
// reports through a pseudo-terminal and the reader thread, and the process's
// CPU time while the reader idles.

#include <benchmark/benchmark.h>
#include <digit/CDigit.h>
#include <digit/DigitComm.h>
#include <digit/TabletModels.h>
#include <platform/Serial.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "DigitTestSupport.h"

namespace {

// A 15-byte model-8 report at (x, y) without a button.
std::string report(int x, int y) { return digit_test::numonics(x, y, 0); }

// Counts notifications under a mutex, so that a benchmark thread can sleep in waitFor while
// another thread delivers them. The count only grows, so callers wait for a running total, not for
// a number of new events.
class Counter final : public CDigitNtfy {
 public:
  void NotifyPos(int, int) override {
    std::lock_guard<std::mutex> guard(lock_);
    ++count_;
    changed_.notify_all();
  }
  // Button reports take the same path as positions, so either kind adds one to the count.
  void NotifyButt(int, int, int) override { NotifyPos(0, 0); }
  long count() {
    std::lock_guard<std::mutex> guard(lock_);
    return count_;
  }
  void waitFor(long n) {
    std::unique_lock<std::mutex> guard(lock_);
    // The predicate is tested under the lock before sleeping, so a notification that came earlier
    // is not missed.
    changed_.wait(guard, [&] { return count_ >= n; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  long count_ = 0;
};

void BM_DecodeModel8(benchmark::State& state) {
  constexpr size_t kBytes = 1 << 20;
  std::string stream;
  // Only whole reports go in: 1,048,576 / 15 gives 69,905 of them, 1,048,575 bytes. Coordinates
  // wrap at 30000, so i = 5000 gives y = 35000 % 30000 = 5000.
  for (int i = 0; stream.size() + 15 <= kBytes; ++i) stream += report(i % 30000, (i * 7) % 30000);
  clearDigitInput();
  DigitInput& input = digitInput();
  Counter counter;
  input.receiver = &counter;
  input.model = 8;
  input.accLimit = accumulationLimit(8);
  long packets = 0;
  for (auto _ : state) {
    for (size_t at = 0; at + 15 <= stream.size(); at += 15) {
      // The dispatcher gets exactly one report per call: the bytes go into the buffer and their
      // number into lastRead before it runs.
      std::memcpy(input.readBuffer, stream.data() + at, 15);
      input.lastRead = 15;
      packets += decodeTabletInput(&input);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(stream.size()));
  state.counters["packets"] = static_cast<double>(packets);
  state.counters["notified"] = static_cast<double>(counter.count());
  clearDigitInput();
}
BENCHMARK(BM_DecodeModel8);

constexpr int kCom = 9;

// An open model-8 tablet on a pseudo-terminal.
struct PtyTablet {
  platform::PtyPeer peer{kCom};
  platform::FakeTickCount clock{0, 100};
  CDigit digit;
  Counter counter;
  bool open = false;

  PtyTablet() {
    TDataDigit& data = digit.GetDataDigit();
    data.TipoTav = 8;
    data.NumPorta = kCom;
    data.Baud = 9600;
    data.Parita = 'N';
    data.BitDati = 8;
    data.BitStop = 1;
    data.Reset = 1;
    // The result is only recorded here; users of the struct must test `open` before they go on.
    open = digit.Init(nullptr);
    digit.SendInitString();
  }
  // Members are destroyed in reverse order, `counter` before `digit`. Stopping the notification in
  // the destructor body does it while both still exist.
  ~PtyTablet() { digit.StopCommNotification(); }
};

void BM_ThroughPtyAndReader(benchmark::State& state) {
  PtyTablet tablet;
  if (!tablet.open) {
    state.SkipWithError("the pseudo-terminal does not open");
    return;
  }
  tablet.digit.SetCommNotificationTo(&tablet.counter);
  long sent = 0;
  for (auto _ : state) {
    // One report at a time: each is notified before the next is sent.
    tablet.peer.send(report(static_cast<int>(sent % 30000) + 1, 5));
    ++sent;
    // Both `sent` and the counter run on across iterations, so waiting for the total means waiting
    // for the report just sent.
    tablet.counter.waitFor(sent);
  }
  state.SetItemsProcessed(sent);
  state.SetBytesProcessed(sent * 15);
  state.counters["notified_per_packet"] =
      static_cast<double>(tablet.counter.count()) / static_cast<double>(sent);
}
// The benchmark thread mostly sleeps in waitFor, so its own CPU time would leave out the wait;
// wall time measures the whole round trip.
BENCHMARK(BM_ThroughPtyAndReader)->UseRealTime();

// The clock covers all threads of the process, so a reader thread's work shows up even while the
// calling thread sleeps.
double processSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the process over wall time, in percent, while `wall` passes.
double cpuPercent(std::chrono::milliseconds wall) {
  double cpu = processSeconds();
  auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(wall);
  // The real elapsed time is the divisor because sleep_for may overrun: 0.02 s of CPU over 1.0 s
  // gives 2 percent.
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return 100.0 * (processSeconds() - cpu) / elapsed;
}

void BM_IdleCpu(benchmark::State& state) {
  PtyTablet tablet;
  if (!tablet.open) {
    state.SkipWithError("the pseudo-terminal does not open");
    return;
  }
  double off = 0, on = 0;
  for (auto _ : state) {
    tablet.digit.StopCommNotification();
    off = cpuPercent(std::chrono::milliseconds(1000));
    tablet.digit.SetCommNotificationTo(&tablet.counter);
    on = cpuPercent(std::chrono::milliseconds(1000));
  }
  state.counters["cpu_pct_notify_off"] = off;
  state.counters["cpu_pct_notify_on"] = on;
}
// A single iteration already takes about two seconds, one with the notification off and one with
// it on.
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
