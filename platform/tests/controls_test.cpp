// Tests of buttons, radio groups, dialog items and boxes from threads.

#include <gtest/gtest.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/ScriptedUser.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TestWindows.h"

using namespace platform;

namespace {

// Creates child controls on a parent window and checks their state together with the WM_COMMAND
// messages the parent receives. The fixture makes a new parent for each test and installs
// parentProc, which appends to the shared g_commands; button() then adds the controls under test.
// Clicks are sent straight to a control's handle, so these tests need no message loop. The message
// box test is different: the box is called on a second thread, and the main thread has to serve
// sends until the answer is in.
std::vector<WPARAM> g_commands;

LRESULT parentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The low word of w is the control's ID and the high word the notification code, so w alone
  // tells who reported what.
  if (m == WM_COMMAND) g_commands.push_back(w);
  return DefWindowProcA(h, m, w, l);
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The vector outlives each test, so commands left from the previous one would spoil the
    // counts.
    g_commands.clear();
    instance = registerModule("controls_test");
    parent = testwin::makeParent(instance, "Parent", &parentProc);
  }
  void TearDown() override { DestroyWindow(parent); }
  // Passes the ID in the menu argument, which is where CreateWindowExA takes a child window's ID
  // from. The tests leave x at 0, so the buttons overlap; that does no harm because BM_CLICK goes
  // to a handle and not to a point.
  HWND button(int id, DWORD style, int x = 0) {
    return CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | style, x, 0, 20, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), instance, nullptr);
  }
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;
};

TEST_F(ControlsTest, ButtonKindsKeepTheirStateAndNotify) {
  HWND check = button(1, BS_AUTOCHECKBOX);
  HWND three = button(2, BS_AUTO3STATE);
  HWND group = button(3, BS_GROUPBOX);
  HWND manual = button(4, BS_CHECKBOX);
  std::vector<LRESULT> states;
  for (int i = 0; i < 3; ++i) {
    SendMessageA(three, BM_CLICK, 0, 0);
    states.push_back(SendMessageA(three, BM_GETCHECK, 0, 0));
  }
  // The box starts unchecked, so the third click brings it back to where it began.
  EXPECT_EQ(states, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
  SendMessageA(check, BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(parent, 1), static_cast<UINT>(BST_CHECKED));
  SendMessageA(manual, BM_CLICK, 0, 0);  // a plain check box only notifies
  EXPECT_EQ(IsDlgButtonChecked(parent, 4), static_cast<UINT>(BST_UNCHECKED));
  SendMessageA(group, BM_CLICK, 0, 0);  // a group box takes no clicks
  // Three clicks on the three-state box, one on check and one on manual make 5.
  EXPECT_EQ(g_commands.size(), 5u);
  EXPECT_EQ(g_commands.back(), MAKEWPARAM(4, BN_CLICKED));
  EXPECT_EQ(GetFocus(), manual);  // a click focuses the button
  EnableWindow(check, FALSE);
  SendMessageA(check, BM_CLICK, 0, 0);
  EXPECT_EQ(g_commands.size(), 5u);  // disabled: nothing
}

TEST_F(ControlsTest, AutoRadiosAreGroupedByWsGroup) {
  HWND a = button(1, BS_AUTORADIOBUTTON | WS_GROUP);
  HWND b = button(2, BS_AUTORADIOBUTTON);
  HWND c = button(3, BS_AUTORADIOBUTTON | WS_GROUP);  // another group
  SendMessageA(c, BM_CLICK, 0, 0);
  SendMessageA(a, BM_CLICK, 0, 0);
  SendMessageA(b, BM_CLICK, 0, 0);
  // Buttons 1 and 2 form one group, so clicking b clears a; button 3 starts its own group with
  // WS_GROUP and keeps its check.
  EXPECT_EQ(IsDlgButtonChecked(parent, 1), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(parent, 2), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(parent, 3), static_cast<UINT>(BST_CHECKED));
  // CheckRadioButton goes by the ID range 1 to 3 and not by WS_GROUP, so this time button 3 is
  // cleared too.
  CheckRadioButton(parent, 1, 3, 1);
  EXPECT_EQ(IsDlgButtonChecked(parent, 1), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(parent, 3), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(ControlsTest, DialogItemIntegersAndTexts) {
  CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(9),
                  instance, nullptr);
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  };
  // 4294967295 is 2^32 - 1, the largest unsigned value, so one more fails; 2147483648 is 2^31, one
  // above the signed maximum. A leading blank is accepted, a trailing letter is not, and a failed
  // conversion gives 0.
  const Case cases[] = {{" 42", FALSE, TRUE, 42},        {"-7", TRUE, TRUE, static_cast<UINT>(-7)},
                        {"-7", FALSE, FALSE, 0},         {"4x", FALSE, FALSE, 0},
                        {"", FALSE, FALSE, 0},           {"4294967295", FALSE, TRUE, 4294967295u},
                        {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0}};
  for (const Case& c : cases) {
    SetDlgItemTextA(parent, 9, c.text);
    // 2 is neither TRUE nor FALSE, so the check of ok fails if the call leaves it unwritten.
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(parent, 9, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  SetDlgItemInt(parent, 9, static_cast<UINT>(-12), TRUE);
  EXPECT_EQ(windowText(GetDlgItem(parent, 9)), "-12");
}

TEST_F(ControlsTest, MessageBoxFromAnotherThreadDisablesTheOwnerMeanwhile) {
  // Starts as true so that the test also fails if the responder is never called.
  std::atomic<bool> ownerEnabledWhileShown{true};
  setMessageBoxResponder([&](const MessageBoxCall& call) {
    ownerEnabledWhileShown = IsWindowEnabled(call.owner) != FALSE;
    return IDNO;
  });
  // IDNO is not 0, so a nonzero answer means that MessageBoxA has returned.
  std::atomic<int> answer{0};
  std::thread reader([&] { answer = MessageBoxA(parent, "Porta?", "Errore", MB_YESNO); });
  // The owner's thread serves the sends that enable and disable its window.
  EXPECT_TRUE(waitServingSends([&] { return answer.load() != 0; }, std::chrono::seconds(10)));
  // Joining before the wait above would block the thread that has to answer the reader's sends,
  // and neither could go on.
  reader.join();
  // The responder refers to a local variable, so it is removed before the test returns.
  setMessageBoxResponder({});
  EXPECT_EQ(answer.load(), IDNO);
  EXPECT_FALSE(ownerEnabledWhileShown.load());
  EXPECT_TRUE(IsWindowEnabled(parent));
  EXPECT_NE(messageBoxLog().back().thread, std::this_thread::get_id());
}

}  // namespace
