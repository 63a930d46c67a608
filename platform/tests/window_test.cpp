// Tests of headless windows: classes, creation, destruction, threads.

#include <gtest/gtest.h>
#include <platform/Resource.h>
#include <platform/Window.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "TestWindows.h"

using namespace platform;

namespace {

// A class whose procedure records every message as "<window name>:<message>".
struct Recorder {
  // The procedure is a plain callback without an object, so its log and its two answers are
  // static. They outlive a test, which is why SetUp resets them.
  static inline std::vector<std::string> log;
  static inline LRESULT ncCreateAnswer = TRUE;
  static inline LRESULT createAnswer = 0;

  static LRESULT proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Stays null for a message outside this list, which is then not logged; the expected logs
    // below need to name just these six messages.
    const char* name = nullptr;
    switch (m) {
      case WM_NCCREATE:
        name = "NCCREATE";
        break;
      case WM_CREATE:
        name = "CREATE";
        break;
      case WM_DESTROY:
        name = "DESTROY";
        break;
      case WM_NCDESTROY:
        name = "NCDESTROY";
        break;
      case WM_SETFOCUS:
        name = "SETFOCUS";
        break;
      case WM_KILLFOCUS:
        name = "KILLFOCUS";
        break;
      default:
        break;
    }
    // The default handling has to run before the log line, or windowText would not yet give the
    // window's name. Its result is dropped, since ncCreateAnswer decides what the creator sees.
    if (m == WM_NCCREATE) DefWindowProcA(h, m, w, l);  // sets the text
    if (name) log.push_back(windowText(h) + ":" + name);
    if (m == WM_NCCREATE) return ncCreateAnswer;
    if (m == WM_CREATE) return createAnswer;
    // Twice wParam, so that a sender can tell a served message from a refused one: 3 gives 6,
    // while a dead window gives 0.
    if (m == WM_USER) return static_cast<LRESULT>(w * 2);
    return DefWindowProcA(h, m, w, l);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    instance = registerModule("window_test");
    Recorder::log.clear();
    Recorder::ncCreateAnswer = TRUE;
    Recorder::createAnswer = 0;
    ASSERT_TRUE(testwin::registerClassOnce(instance, "Recorder", &Recorder::proc));
  }
  // With a parent the window is a child, without one a popup. The calling thread becomes the
  // window's owner, which the thread tests below rely on.
  HWND make(const char* name, HWND parent = nullptr) {
    return CreateWindowExA(0, "Recorder", name, parent ? WS_CHILD : WS_POPUP, 0, 0, 100, 50, parent,
                           nullptr, instance, nullptr);
  }
  HINSTANCE instance = nullptr;
};

TEST_F(WindowTest, ClassNamesAreCaseInsensitiveLocalAndAtoms) {
  WNDCLASSEXA info;
  const ATOM atom = GetClassInfoExA(instance, "RECORDER", &info);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(info.lpfnWndProc, &Recorder::proc);
  // A class registered under one module is not found through another, whereas the system class
  // Button is found from both.
  EXPECT_EQ(GetClassInfoExA(registerModule("another_module"), "Recorder", nullptr), 0);
  EXPECT_NE(GetClassInfoExA(registerModule("another_module"), "Button", nullptr), 0);
  WNDCLASSEXA again;
  again.lpfnWndProc = &Recorder::proc;
  again.hInstance = instance;
  again.lpszClassName = "recorder";
  // The same name in another case under the same instance counts as a duplicate and is refused.
  EXPECT_EQ(RegisterClassExA(&again), 0);
  // The name changes along with the size, so this refusal cannot come from the duplicate name.
  again.cbSize = 40;
  again.lpszClassName = "Other";
  EXPECT_EQ(RegisterClassExA(&again), 0);  // the record's size is checked

  HWND byAtom = CreateWindowExA(0, MAKEINTRESOURCEA(atom), "a", WS_POPUP, 0, 0, 1, 1, nullptr,
                                nullptr, instance, nullptr);
  ASSERT_NE(byAtom, nullptr);
  EXPECT_EQ(GetClassLongA(byAtom, GCW_ATOM), atom);
  DestroyWindow(byAtom);
}

TEST_F(WindowTest, CreationSendsNcCreateThenCreateAndEitherMayRefuse) {
  // The count is compared with this value at the end, to show that refused creations leave no
  // window behind.
  const int before = windowCount();
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                            nullptr),
            nullptr);
  EXPECT_TRUE(Recorder::log.empty());

  HWND w = make("w");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Recorder::log, (std::vector<std::string>{"w:NCCREATE", "w:CREATE"}));
  DestroyWindow(w);

  // A zero answer to WM_NCCREATE makes the creation fail with a null handle.
  Recorder::ncCreateAnswer = 0;
  EXPECT_EQ(make("n"), nullptr);
  Recorder::ncCreateAnswer = TRUE;
  // By WM_CREATE the window already exists, so an answer of -1 has to take it down again: the log
  // shows DESTROY and NCDESTROY after the two creation messages.
  Recorder::createAnswer = -1;
  Recorder::log.clear();
  EXPECT_EQ(make("c"), nullptr);
  EXPECT_EQ(Recorder::log,
            (std::vector<std::string>{"c:NCCREATE", "c:CREATE", "c:DESTROY", "c:NCDESTROY"}));
  EXPECT_EQ(windowCount(), before);
}

// The tree is top with children a and b, and a1 under a. WM_DESTROY visits a parent before its
// children, WM_NCDESTROY the children before their parent, and siblings go in order of creation.
TEST_F(WindowTest, DestroyGoesParentFirstThenNcDestroyChildrenFirst) {
  HWND top = make("top");
  HWND a = make("a", top);
  make("a1", a);
  make("b", top);
  Recorder::log.clear();
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_EQ(Recorder::log, (std::vector<std::string>{"top:DESTROY", "a:DESTROY", "a1:DESTROY",
                                                     "b:DESTROY", "a1:NCDESTROY", "a:NCDESTROY",
                                                     "b:NCDESTROY", "top:NCDESTROY"}));
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(WindowTest, BadHandlesAnswerZeroAndChangeNothing) {
  HWND stale = make("stale");
  DestroyWindow(stale);
  const int count = windowCount();
  EXPECT_FALSE(DestroyWindow(stale));
  // A live Recorder window would answer 2 here, so the 0 shows that its procedure did not run.
  EXPECT_EQ(SendMessageA(stale, WM_USER, 1, 0), 0);
  EXPECT_FALSE(PostMessageA(stale, WM_USER, 1, 0));
  EXPECT_FALSE(SetWindowTextA(stale, "x"));
  EXPECT_EQ(SetWindowLongA(stale, GWL_STYLE, 0), 0);
  EXPECT_EQ(GetParent(stale), nullptr);
  EXPECT_EQ(SetFocus(stale), nullptr);
  EXPECT_EQ(windowCount(), count);
}

TEST_F(WindowTest, TextAndLongsAndFocusOrder) {
  HWND top = make("top");
  HWND a = make("a", top);
  HWND b = make("b", top);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  // Room for two characters and the terminator: "top" is cut to "to", and the answer counts the 2
  // characters copied, not the full length of 3.
  char buffer[3];
  EXPECT_EQ(GetWindowTextA(top, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "to");
  EXPECT_EQ(GetWindowTextLengthA(top), 3);
  EXPECT_EQ(GetWindowLongA(a, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Recorder::proc));

  // The focus is put on a first and the log cleared, so that the log holds just the move from a to
  // b. SetFocus answers the previous holder.
  SetFocus(a);
  Recorder::log.clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(Recorder::log, (std::vector<std::string>{"a:KILLFOCUS", "b:SETFOCUS"}));
  EXPECT_EQ(GetFocus(), b);
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);  // a disabled window loses the focus
  DestroyWindow(top);
}

TEST_F(WindowTest, SendFromAnotherThreadRunsOnTheCreatingThread) {
  HWND w = make("w");
  std::thread::id ranOn;
  // A lambda converts to a window procedure (the unary plus does it) only if it captures nothing,
  // so it reaches the local ranOn through this static pointer.
  static std::thread::id* seen;
  seen = &ranOn;
  SetWindowLongA(w, GWL_WNDPROC,
                 reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                   if (m == WM_USER) {
                     *seen = std::this_thread::get_id();
                     return static_cast<LRESULT>(wp + 1);
                   }
                   return DefWindowProcA(h, m, wp, lp);
                 }));
  // Zero stands for "not answered yet" in the wait below; the expected answer, 42, differs from
  // it.
  std::atomic<LRESULT> answer{0};
  std::thread other([&] {
    answer = SendMessageA(w, WM_USER, 41, 0);
    SetWindowTextA(w, "from the other thread");
  });
  // The sends of the other thread block until this thread serves them, so the wait has to come
  // before the join. Joining first would leave both threads waiting for each other.
  EXPECT_TRUE(waitServingSends([&] { return answer.load() != 0 && windowText(w) != "w"; },
                               std::chrono::seconds(10)));
  other.join();
  EXPECT_EQ(answer.load(), 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(windowText(w), "from the other thread");
  DestroyWindow(w);
}

TEST_F(WindowTest, ASendWaitingForAnotherThreadServesItsSendsBack) {
  HWND mine = make("mine");
  static HWND back;
  back = mine;
  std::atomic<bool> stop{false};
  HWND theirs = nullptr;
  std::atomic<bool> ready{false};
  std::thread other([&] {
    theirs = CreateWindowExA(0, "static", "theirs", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             instance, nullptr);
    // The system class's procedure is replaced before `ready` is set, so the first thread's send
    // meets the new one.
    SetWindowLongA(theirs, GWL_WNDPROC,
                   reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                     // While the first thread waits for this answer, ask it something.
                     if (m == WM_USER) return SendMessageA(back, WM_USER, w, 0) + 1;
                     return DefWindowProcA(h, m, w, l);
                   }));
    // The atomic store publishes the plain variable `theirs`: the first thread reads it only after
    // it has seen `ready`.
    ready = true;
    waitServingSends([&] { return stop.load(); }, std::chrono::seconds(10));
    DestroyWindow(theirs);
  });
  while (!ready) std::this_thread::yield();
  EXPECT_EQ(SendMessageA(theirs, WM_USER, 20, 0), 41);  // 20 * 2 by mine, + 1 by theirs
  // Ends the other thread's wait, after which that thread destroys its own window; the join would
  // otherwise last until the wait's 10 seconds are over.
  stop = true;
  other.join();
  DestroyWindow(mine);
}

TEST_F(WindowTest, ASendThatIsNotServedIsReportedOnce) {
  // Kept so that the last lines can restore it, as the timeout outlives this test.
  const auto watchdog = watchdogTimeout();
  setWatchdogTimeout(std::chrono::milliseconds(20));
  std::promise<void> serve;
  std::vector<std::string> failures;
  // The report lets the other thread start serving.
  setFailureHandler([&](const std::string& what) {
    failures.push_back(what);
    // A promise can be set once; a second report would throw std::future_error here.
    serve.set_value();
  });
  HWND theirs = nullptr;
  std::atomic<bool> ready{false}, answered{false};
  std::thread other([&] {
    theirs = make("theirs");
    ready = true;
    // Holds the thread back from serving until the report has come, so the send is sure to outlast
    // the 20 ms watchdog.
    serve.get_future().wait();
    waitServingSends([&] { return answered.load(); }, std::chrono::seconds(10));
    DestroyWindow(theirs);
  });
  while (!ready) std::this_thread::yield();
  // The report does not cancel the send: once served, it still gives 3 * 2 = 6.
  EXPECT_EQ(SendMessageA(theirs, WM_USER, 3, 0), 6);
  answered = true;
  other.join();
  // The handler refers to locals of this test, so it has to be removed before they go out of
  // scope.
  setFailureHandler({});
  setWatchdogTimeout(watchdog);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("has not served"), std::string::npos);
}

TEST_F(WindowTest, PostedMessagesFromAnyThreadArriveInOrder) {
  HWND w = make("w");
  std::thread other([&] {
    for (WPARAM i = 1; i <= 3; ++i) PostMessageA(w, WM_USER + 1, i, 0);
  });
  // After the join all three messages are queued, so PeekMessageA, which does not wait, must find
  // them.
  other.join();
  MSG msg;
  for (WPARAM i = 1; i <= 3; ++i) {
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.wParam, i);
  }
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(w);
}

TEST_F(WindowTest, WaitsWithoutEndAnswerWhenDone) {
  bool called = false;
  // The lambda assigns and returns true, so even the longest timeout ends with the condition's
  // first check. Below, a zero timeout gives false for a condition that does not hold.
  EXPECT_TRUE(waitServingSends([&] { return called = true; }, std::chrono::milliseconds::max()));
  EXPECT_TRUE(called);
  EXPECT_FALSE(waitServingSends([] { return false; }, std::chrono::milliseconds(0)));
}

TEST_F(WindowTest, MessageLoopDispatchesUntilQuit) {
  HWND w = make("loop");
  // The pointer is posted as it is and read at dispatch, which is sound as a string literal
  // outlives the queue.
  PostMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("posted"));
  PostQuitMessage(3);
  MSG msg;
  int dispatched = 0;
  // GetMessageA answers 0 for WM_QUIT but still fills msg, so the exit code 3 can be read from
  // wParam after the loop. WM_QUIT itself is not dispatched, hence the count of 1.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
    ++dispatched;
  }
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(windowText(w), "posted");
  DestroyWindow(w);
}

TEST_F(WindowTest, SendToAThreadThatEndedAnswersZero) {
  HWND w = nullptr;
  // The immediate join both ends the owning thread and makes its write to w visible here.
  std::thread([&] { w = make("gone"); }).join();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SendMessageA(w, WM_USER, 1, 0), 0);
  EXPECT_FALSE(DestroyWindow(w));  // only its own thread may destroy it
}

}  // namespace
