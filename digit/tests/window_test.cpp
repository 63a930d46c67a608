// The tablet object with windows of the user-interface thread: boxes owned by
// the parent, and receivers that send to a window while that thread waits.

#include <gtest/gtest.h>
#include <nzk/GModule.h>
#include <nzk/GWnd.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/Serial.h>
#include <platform/Window.h>

#include <atomic>

#include "DigitTestSupport.h"

namespace {

using namespace digit_test;
using namespace platform;

HINSTANCE testInstance() {
  static HINSTANCE instance = registerModule("digit_window_test");
  return instance;
}

// A window of this thread that keeps the last text set on it.
HWND makeWindow() {
  if (!GetClassInfoExA(testInstance(), "DigitTestWindow", nullptr)) {
    WNDCLASSEXA wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = testInstance();
    wc.lpszClassName = "DigitTestWindow";
    RegisterClassExA(&wc);
  }
  return CreateWindowExA(0, "DigitTestWindow", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr,
                         testInstance(), nullptr);
}

std::string textOf(HWND hwnd) {
  char buffer[64] = {};
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

// Sets the window's text from the reader thread at each move, as a point
// dialog does, after telling that it is inside.
struct TextSetter final : CDigitNtfy {
  HWND window = nullptr;
  std::atomic<bool> inside{false};
  void NotifyPos(int x, int) override {
    inside = true;
    SetWindowTextA(window, std::to_string(x).c_str());
  }
  void NotifyButt(int, int, int) override {}
};

class TabletWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    memory = mapComPortToMemory(3);
    clearMessageBoxLog();
  }
  void TearDown() override {
    commDestroy();
    clearDigitInput();
    resetComPortMap();
  }
  std::shared_ptr<MemoryPort> memory;
  FakeTickCount clock{0, 50};
};

TEST_F(TabletWindows, TheLibrarysStringTableIsRegisteredWithItsModule) {
  GModule module(registerModule("digit"));
  EXPECT_EQ(module.loadString(14200), "Calibrazione Punti Sparsi");
  EXPECT_EQ(module.loadString(14209),
            "Tavoletta gi\xE0 calibrata \nModificando alcuni parametri si annulla la calibrazione "
            "!\n\nContinuo ?");
  EXPECT_EQ(module.loadString(14221), "Inizia Polilinea - Fine Ent.");
  EXPECT_EQ(module.loadString(14222), "");
}

TEST_F(TabletWindows, InitMessagesAreOwnedByTheParent) {
  GModule module(testInstance());
  HWND hwnd = makeWindow();
  GWnd parent(hwnd, &module, nullptr);
  CDigit digit(record(8, 4));
  unmapComPort(4);
  failEventCreation();
  EXPECT_FALSE(digit.Init(&parent));
  auto log = messageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "Creazione parametri conness. non effettuata");
  EXPECT_EQ(log[0].owner, hwnd);
  EXPECT_EQ(log[1].caption, "Porta Seriale");
  EXPECT_EQ(log[1].owner, hwnd);
  failEventCreation(-1);
  DestroyWindow(hwnd);
}

TEST_F(TabletWindows, StopAndCloseServeTheReceiversSends) {
  HWND window = makeWindow();
  TextSetter receiver;
  receiver.window = window;
  {
    CDigit digit(record(8, 3));
    ASSERT_TRUE(digit.Init(nullptr));
    digit.SendInitString();
    digit.SetCommNotificationTo(&receiver);
    memory->push(numonics(12, 1, 0));
    while (!receiver.inside) std::this_thread::yield();
    // The receiver waits for this thread to set the text.
    digit.StopCommNotification();
    EXPECT_EQ(textOf(window), "12");

    receiver.inside = false;
    digit.SetCommNotificationTo(&receiver);
    memory->push(numonics(34, 1, 0));
    while (!receiver.inside) std::this_thread::yield();
    // Leaving the scope closes the port and joins the reader.
  }
  EXPECT_EQ(textOf(window), "34");
  DestroyWindow(window);
}

}  // namespace
