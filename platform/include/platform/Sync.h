#pragma once
// Headless kernel objects: events, threads and the waits on them, the last
// error of the calling thread, and a tick counter and sleep that tests can
// replace.

#include <platform/Types.h>
#include <platform/platform_export.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

using HANDLE = void*;

inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD MAXDWORD = 0xFFFFFFFFu;

// Answers of WaitForSingleObject.
enum : DWORD { WAIT_OBJECT_0 = 0, WAIT_TIMEOUT = 258, WAIT_FAILED = 0xFFFFFFFFu };

// Error codes, as the Windows ones.
enum : DWORD {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_GEN_FAILURE = 31,
  ERROR_SHARING_VIOLATION = 32,
  ERROR_BROKEN_PIPE = 109,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_OPERATION_ABORTED = 995,
  ERROR_IO_INCOMPLETE = 996,
  ERROR_IO_PENDING = 997,
};

// The last error of the calling thread.
PLATFORM_EXPORT DWORD GetLastError();
PLATFORM_EXPORT void SetLastError(DWORD error);

// An event, manual-reset or auto-reset; null (last error set) when creation
// fails. Names are not supported: a non-null name fails.
PLATFORM_EXPORT HANDLE CreateEventA(void* security, BOOL manualReset, BOOL initialState,
                                    const char* name);
PLATFORM_EXPORT BOOL SetEvent(HANDLE event);
PLATFORM_EXPORT BOOL ResetEvent(HANDLE event);

using LPTHREAD_START_ROUTINE = DWORD (*)(void* argument);

// Starts a thread running `start (argument)` at once (flags must be 0); its
// handle is signalled when the routine has returned. Null when it fails.
PLATFORM_EXPORT HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start,
                                    void* argument, DWORD flags, DWORD* threadId);
PLATFORM_EXPORT DWORD GetCurrentThreadId();

// Waits until an event or thread handle is signalled (an auto-reset event is
// reset by the wait that takes it): WAIT_OBJECT_0, WAIT_TIMEOUT, or
// WAIT_FAILED for a handle that cannot be waited on.
PLATFORM_EXPORT DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Closes any handle of this layer (events, threads, ports). Closing a thread
// handle does not end the thread.
PLATFORM_EXPORT BOOL CloseHandle(HANDLE handle);

// Milliseconds since an arbitrary start, wrapping at 2^32; from the source
// installed by setTickCountSource when there is one.
PLATFORM_EXPORT DWORD GetTickCount();
// Pauses the calling thread; through the handler installed by
// setSleepHandler when there is one.
PLATFORM_EXPORT void Sleep(DWORD milliseconds);

// An empty function restores the real clock / the real sleep.
PLATFORM_EXPORT void setTickCountSource(std::function<DWORD()> source);
PLATFORM_EXPORT void setSleepHandler(std::function<void(DWORD)> handler);

// A tick counter for tests, installed while the object lives (the source
// before it comes back after it): every reading
// answers the previous one plus `step` (the first answers `start`), so busy
// waits end without wall time; a start near 2^32 forces a wrap.
class PLATFORM_EXPORT FakeTickCount {
 public:
  explicit FakeTickCount(DWORD start = 0, DWORD step = 1);
  ~FakeTickCount();
  FakeTickCount(const FakeTickCount&) = delete;
  FakeTickCount& operator=(const FakeTickCount&) = delete;
  // How many readings were taken.
  DWORD readings() const { return readings_.load(); }

 private:
  std::atomic<DWORD> next_;
  std::atomic<DWORD> readings_{0};
  DWORD step_;
  std::function<DWORD()> previous_;
};

// Injected failures for tests: the creation that follows `skip` successful
// ones fails, once (a negative value cancels).
PLATFORM_EXPORT void failEventCreation(int skip = 0);
PLATFORM_EXPORT void failThreadCreation(int skip = 0);

}  // namespace platform
