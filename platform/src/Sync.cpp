// Headless events, threads, waits, the last error and the tick count.

#include <platform/Sync.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "KernelObject.h"

namespace platform {
namespace detail {
namespace {

// Guards liveHandles(). It is not recursive and covers only the set, so no function here calls
// wait, set or delete on an object while holding it.
std::mutex& handlesLock() {
  static std::mutex m;
  return m;
}

// A HANDLE is the object's own address, and membership in this set is what makes it valid. A
// made-up or closed handle is therefore looked up by value and not dereferenced.
std::unordered_set<KernelObject*>& liveHandles() {
  static std::unordered_set<KernelObject*> s;
  return s;
}

}  // namespace

HANDLE registerObject(KernelObject* object) {
  std::lock_guard<std::mutex> guard(handlesLock());
  liveHandles().insert(object);
  return object;
}

KernelObject* objectOf(HANDLE handle) {
  std::lock_guard<std::mutex> guard(handlesLock());
  auto* object = static_cast<KernelObject*>(handle);
  return liveHandles().count(object) ? object : nullptr;
}

namespace {

// Removes the handle and yields the object in one locked step, so of two closes of the same handle
// only one gets the pointer to delete.
KernelObject* unregisterObject(HANDLE handle) {
  std::lock_guard<std::mutex> guard(handlesLock());
  auto* object = static_cast<KernelObject*>(handle);
  return liveHandles().erase(object) ? object : nullptr;
}

// A signalled flag under a lock; the base of events and threads.
class Signal {
 public:
  void set() {
    std::lock_guard<std::mutex> guard(lock_);
    signalled_ = true;
    // Wakes every waiter because they may differ in `consume`. With consuming waiters the first to
    // get the lock clears the flag, and the rest find it false and go on waiting.
    changed_.notify_all();
  }
  void reset() {
    std::lock_guard<std::mutex> guard(lock_);
    signalled_ = false;
  }
  // Waits for the flag; `consume` clears it for the one waiter that takes it.
  bool wait(DWORD milliseconds, bool consume) {
    std::unique_lock<std::mutex> guard(lock_);
    auto ready = [this] { return signalled_; };
    // INFINITE needs its own branch because wait_for would treat it as a finite count of
    // milliseconds. A timeout of 0 makes wait_for test the flag once and return, which turns the
    // call into a poll.
    if (milliseconds == INFINITE) {
      changed_.wait(guard, ready);
    } else if (!changed_.wait_for(guard, std::chrono::milliseconds(milliseconds), ready)) {
      return false;
    }
    if (consume) signalled_ = false;
    return true;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

class Event : public KernelObject {
 public:
  Event(bool manualReset, bool initial) : manualReset_(manualReset) {
    if (initial) signal_.set();
  }
  // An auto-reset event consumes the signal, so one set() releases one waiter. A manual-reset
  // event stays signalled until reset().
  bool wait(DWORD milliseconds) override { return signal_.wait(milliseconds, !manualReset_); }
  void set() { signal_.set(); }
  void reset() { signal_.reset(); }

 private:
  Signal signal_;
  bool manualReset_;
};

// The thread's own end marker outlives a closed handle.
class Thread : public KernelObject {
 public:
  Thread(LPTHREAD_START_ROUTINE start, void* argument, DWORD id)
      : ended_(std::make_shared<Signal>()) {
    // The running thread captures its own shared_ptr and never touches `this`, because the Thread
    // object may be deleted by CloseHandle while `start` is still running.
    auto ended = ended_;
    thread_ = std::thread([start, argument, id, ended] {
      // Stored before `start` runs, so GetCurrentThreadId() inside the thread gives the same id
      // that CreateThread reported.
      currentId() = id;
      start(argument);
      ended->set();
    });
  }
  // Destroying a joinable std::thread would terminate the process, so it is joined or detached
  // first. Once the end marker is set the join is short; a thread still running is detached, so
  // closing a handle neither blocks nor stops it.
  ~Thread() override {
    if (!thread_.joinable()) return;
    if (ended_->wait(0, false)) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
  bool wait(DWORD milliseconds) override { return ended_->wait(milliseconds, false); }

  // Zero means no id has been given yet, which is why g_nextThreadId starts at 1.
  static DWORD& currentId() {
    thread_local DWORD id = 0;
    return id;
  }

 private:
  std::shared_ptr<Signal> ended_;
  std::thread thread_;
};

std::atomic<DWORD> g_nextThreadId{1};
std::atomic<int> g_eventFailSkip{-1};
std::atomic<int> g_threadFailSkip{-1};

// True when an injected failure is due now.
bool injectedFailure(std::atomic<int>& skip) {
  int current = skip.load();
  while (current >= 0) {
    if (skip.compare_exchange_weak(current, current - 1)) return current == 0;
  }
  return false;
}

std::mutex& clockLock() {
  static std::mutex m;
  return m;
}
std::function<DWORD()>& tickSource() {
  static std::function<DWORD()> f;
  return f;
}
std::function<void(DWORD)>& sleepHandler() {
  static std::function<void(DWORD)> f;
  return f;
}

thread_local DWORD t_lastError = 0;

}  // namespace
}  // namespace detail

using namespace detail;

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD error) { t_lastError = error; }

HANDLE CreateEventA(void*, BOOL manualReset, BOOL initialState, const char* name) {
  // Named events are refused. This check comes before the injected failure, so a rejected call
  // does not use up a skip count.
  if (name != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (injectedFailure(g_eventFailSkip)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return registerObject(new Event(manualReset != FALSE, initialState != FALSE));
}

namespace detail {
namespace {

// Runs `change` on the event of the handle; FALSE for any other handle.
template <class Change>
BOOL onEvent(HANDLE handle, Change change) {
  // dynamic_cast passes null through, so an unknown handle and a live thread handle both end in
  // ERROR_INVALID_HANDLE.
  auto* event = dynamic_cast<Event*>(objectOf(handle));
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  change(*event);
  return TRUE;
}

}  // namespace
}  // namespace detail

BOOL SetEvent(HANDLE event) {
  return onEvent(event, [](Event& e) { e.set(); });
}

BOOL ResetEvent(HANDLE event) {
  return onEvent(event, [](Event& e) { e.reset(); });
}

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* argument, DWORD flags,
                    DWORD* threadId) {
  if (start == nullptr || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (injectedFailure(g_threadFailSkip)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  DWORD id = g_nextThreadId++;
  Thread* thread;
  // std::thread reports that it cannot start by throwing system_error, which is turned into a null
  // handle here. The id already drawn is not given out again.
  try {
    thread = new Thread(start, argument, id);
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId) *threadId = id;
  return registerObject(thread);
}

DWORD GetCurrentThreadId() {
  DWORD& id = Thread::currentId();
  // A thread not started by CreateThread draws its id on first asking, from the same counter, so
  // the two kinds do not collide.
  if (id == 0) id = g_nextThreadId++;
  return id;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  KernelObject* object = objectOf(handle);
  if (!object || !object->waitable()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
  // Unregistering comes before the delete, so the handle is already invalid for other lookups when
  // the destructor runs.
  KernelObject* object = unregisterObject(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete object;
  return TRUE;
}

DWORD GetTickCount() {
  {
    std::lock_guard<std::mutex> guard(clockLock());
    // The source runs with clockLock() held, so it must not call GetTickCount, Sleep or the
    // setters, which take the same lock.
    if (tickSource()) return tickSource()();
  }
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Sleep(DWORD milliseconds) {
  std::function<void(DWORD)> handler;
  {
    std::lock_guard<std::mutex> guard(clockLock());
    // The handler is copied out and called without the lock, so it may itself read the tick count
    // or replace the handler.
    handler = sleepHandler();
  }
  if (handler) {
    handler(milliseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

void setTickCountSource(std::function<DWORD()> source) {
  std::lock_guard<std::mutex> guard(clockLock());
  tickSource() = std::move(source);
}

void setSleepHandler(std::function<void(DWORD)> handler) {
  std::lock_guard<std::mutex> guard(clockLock());
  sleepHandler() = std::move(handler);
}

// Installs itself as the tick source and keeps the earlier one. Each reading returns the current
// value and then advances it: start 100 and step 10 give 100, 110, 120. The source captures
// `this`, so the object must stay at its address while installed.
FakeTickCount::FakeTickCount(DWORD start, DWORD step) : next_(start), step_(step) {
  std::lock_guard<std::mutex> guard(clockLock());
  previous_ = std::move(tickSource());
  tickSource() = [this] {
    ++readings_;
    return next_.fetch_add(step_);
  };
}

FakeTickCount::~FakeTickCount() {
  // Puts back the source found at construction, so nested fakes must be destroyed in reverse order
  // of creation.
  std::lock_guard<std::mutex> guard(clockLock());
  tickSource() = std::move(previous_);
}

void failEventCreation(int skip) { g_eventFailSkip = skip; }

void failThreadCreation(int skip) { g_threadFailSkip = skip; }

}  // namespace platform
