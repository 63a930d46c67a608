// Tests of events, threads and the fake tick count.

#include <gtest/gtest.h>
#include <platform/Sync.h>

#include <atomic>

namespace {

using namespace platform;

// Checks events, threads and the tick count, including failures and clock values that are hard to
// get from a real system. Threads and events share one wait call: WaitForSingleObject returns at
// once for a signalled handle, and a wait of 0 just tests the state. The injected failures, the
// fake clock and the sleep handler act on the whole program, so each test uses them up or removes
// them.
TEST(Events, ManualStaysSignalledAutoResetsOnTheWaitThatTakesIt) {
  HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE automatic = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  ASSERT_TRUE(manual && automatic);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(manual));
  EXPECT_TRUE(CloseHandle(automatic));
  EXPECT_FALSE(CloseHandle(manual));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
}

TEST(Events, InjectedCreationFailureHitsTheChosenCreationOnce) {
  // The argument is the number of creations to let through first: 1 spares the first event and
  // fails the second, and the third works again.
  failEventCreation(1);
  HANDLE first = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE second = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE third = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr);
  CloseHandle(first);
  CloseHandle(third);
}

// Gets a pointer to the caller's handle variable and reads it on the new thread, so the variable
// has to outlive the thread.
DWORD waitForStart(void* argument) {
  auto* start = static_cast<HANDLE*>(argument);
  WaitForSingleObject(*start, INFINITE);
  return 0;
}

TEST(Threads, HandleIsSignalledWhenTheRoutineReturns) {
  HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, waitForStart, &start, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  // The routine is still blocked on start, so the thread's handle is not signalled yet.
  EXPECT_EQ(WaitForSingleObject(thread, 10), WAIT_TIMEOUT);
  SetEvent(start);
  // Waiting here before start is closed makes sure the routine no longer uses it.
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseHandle(thread);
  CloseHandle(start);

  failThreadCreation();
  // start is already closed, which does not matter because no thread is created to read it.
  EXPECT_EQ(CreateThread(nullptr, 0, waitForStart, &start, 0, nullptr), nullptr);
}

TEST(Clock, FakeTickCountAdvancesOnEveryReadingAndCanWrap) {
  {
    // Counts up by 1 from 0xFFFFFFFE, so the third reading passes the 32-bit maximum and gives 0.
    // The block ends the fake clock's life before the sleep test.
    FakeTickCount clock(0xFFFFFFFEu, 1);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFEu);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(clock.readings(), 3u);
  }
  DWORD slept = 0;
  setSleepHandler([&](DWORD ms) { slept += ms; });
  Sleep(500);
  // The handler refers to the local slept, so it is removed before the test returns.
  setSleepHandler({});
  EXPECT_EQ(slept, 500u);
}

}  // namespace
