#pragma once
// Scripted dialogs of the tablet driver: the memory port behind COM3 and the
// user's tablet presses.

#include <gtest/gtest.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/ScriptedUser.h>
#include <platform/Serial.h>
#include <platform/Sync.h>

#include <atomic>
#include <memory>
#include <string>

#include "DigitTestSupport.h"

namespace digit_test {

class TabletDialogs : public ::testing::Test {
 public:
  void SetUp() override {
    memory = platform::mapComPortToMemory(3);
    platform::clearMessageBoxLog();
    platform::clearBeepLog();
  }
  void TearDown() override {
    EXPECT_EQ(platform::pendingExpectedDialogs(), 0);
    platform::clearExpectedDialogs();
    platform::setMessageBoxResponder({});
    commDestroy();
    clearDigitInput();
    platform::resetComPortMap();
  }

  // The tablet reports the pen up, then a press of the button (1 to 4) at (x, y).
  platform::UserAction pressAt(int button, int x, int y) {
    auto port = memory;
    auto count = pushed;
    return platform::user::call([port, count, button, x, y](platform::HWND) {
      port->push(numonics(x, y, 0));
      port->push(numonics(x, y, button));
      *count += 2;
    });
  }
  // The tablet reports the pen up at (x, y).
  platform::UserAction moveTo(int x, int y) {
    auto port = memory;
    auto count = pushed;
    return platform::user::call([port, count, x, y](platform::HWND) {
      port->push(numonics(x, y, 0));
      *count += 1;
    });
  }
  // Waits until every chunk pushed so far was read and dispatched.
  platform::UserAction settled() {
    auto port = memory;
    auto count = pushed;
    return platform::user::waitFor([port, count](platform::HWND) {
      DigitInputLock hold;
      return port->delivered() >= count->load();
    });
  }

  std::shared_ptr<platform::MemoryPort> memory;
  std::shared_ptr<std::atomic<size_t>> pushed = std::make_shared<std::atomic<size_t>>(0);
  platform::FakeTickCount clock{0, 50};
};

// Buttons 1 to 4 of the tablet confirm, start a line, start a line to its
// end and cancel.
inline TDataDigit tavoletta() {
  TDataDigit data = record(8, 3);
  data.LimitiDef = 1;
  return data;
}

}  // namespace digit_test
