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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DigitTestSupport.h"

namespace digit_test {

// A drop-down list that keeps its items, their data and the selection.
inline platform::LRESULT comboProc(platform::HWND hwnd, platform::UINT message, platform::WPARAM w,
                                   platform::LPARAM l) {
  struct Item {
    std::string text;
    platform::LPARAM data = 0;
  };
  struct List {
    std::vector<Item> items;
    platform::LRESULT selection = -1;
  };
  static std::map<platform::HWND, List> lists;
  List& list = lists[hwnd];
  const auto index = static_cast<platform::LRESULT>(w);
  const bool valid = index >= 0 && index < static_cast<platform::LRESULT>(list.items.size());
  switch (message) {
    case 0x0143:  // CB_ADDSTRING
      list.items.push_back({reinterpret_cast<const char*>(l), 0});
      return static_cast<platform::LRESULT>(list.items.size()) - 1;
    case 0x0146:  // CB_GETCOUNT
      return static_cast<platform::LRESULT>(list.items.size());
    case 0x0147:  // CB_GETCURSEL
      return list.selection;
    case 0x014E:  // CB_SETCURSEL
      list.selection = valid ? index : -1;
      return list.selection;
    case 0x0150:  // CB_GETITEMDATA
      return valid ? list.items[index].data : -1;
    case 0x0151:  // CB_SETITEMDATA
      if (valid) list.items[index].data = l;
      return valid ? 0 : -1;
    case 0x014D:  // CB_SELECTSTRING
      for (size_t k = 0; k < list.items.size(); ++k) {
        if (list.items[k].text.rfind(reinterpret_cast<const char*>(l), 0) == 0) {
          return list.selection = static_cast<platform::LRESULT>(k);
        }
      }
      return -1;
    case 0x0002:  // WM_DESTROY
      lists.erase(hwnd);
      break;
  }
  return platform::DefWindowProcA(hwnd, message, w, l);
}

// Plain edits and drop-down lists for the library's dialogs while the window
// library has none of its own: an edit keeps the text set on it.
inline void ensureControlClasses() {
  platform::HINSTANCE digit = platform::registerModule("digit");
  auto add = [&](const char* name, platform::WNDPROC proc) {
    if (platform::GetClassInfoExA(digit, name, nullptr)) return;
    platform::WNDCLASSEXA wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = digit;
    wc.lpszClassName = name;
    platform::RegisterClassExA(&wc);
  };
  add("edit", platform::DefWindowProcA);
  add("combobox", comboProc);
}

class TabletDialogs : public ::testing::Test {
 public:
  void SetUp() override {
    ensureControlClasses();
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
