// Tests of the dialog manager's scripts, missing templates and entries.

#include <gtest/gtest.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/ScriptedUser.h>

#include <string>
#include <vector>

#include "TestWindows.h"

using namespace platform;
namespace user = platform::user;

namespace {

// Runs modal dialogs from templates while a prepared script plays the user, and compares the
// resulting messages with an expected list. The fixture registers a two-item dialog as template
// 300; a test queues its steps with expectDialog and only then calls run(), which returns once the
// dialog has ended. recordingItem and dialogProc both append to g_events, so one list shows the
// order of events across items and dialog. Script failures go to a handler that fails the test
// unless the test puts in its own.
std::vector<std::string> g_events;

// An item class that records what the user does to it; as "Chooser" it
// selects entries by text.
LRESULT recordingItem(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CHAR:
      g_events.push_back(std::string("char ") + static_cast<char>(w));
      return 0;
    case WM_LBUTTONDOWN:
      // The position arrives as two signed 16-bit halves relative to the item, and the casts keep
      // negative values negative.
      g_events.push_back("down " + std::to_string(static_cast<short>(LOWORD(l))) + "," +
                         std::to_string(static_cast<short>(HIWORD(l))) + " on " +
                         std::to_string(GetDlgCtrlID(h)));
      return 0;
    case 0x018C:  // LB_SELECTSTRING
      g_events.push_back(std::string("select ") + reinterpret_cast<const char*>(l));
      // -1 reports that no entry matches, so choosing any text but "Leica" fails.
      return std::string(reinterpret_cast<const char*>(l)) == "Leica" ? 1 : -1;
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

INT_PTR dialogProc(HWND h, UINT m, WPARAM w, LPARAM) {
  if (m == WM_INITDIALOG) g_events.push_back("init");
  if (m == WM_COMMAND) {
    g_events.push_back("command " + std::to_string(LOWORD(w)) + "," + std::to_string(HIWORD(w)));
    // Ends the modal dialog and makes IDCANCEL the result of run(); the scripts rely on this for
    // their last step, close().
    if (LOWORD(w) == IDCANCEL) EndDialog(h, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

class DialogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    instance = registerModule("dialog_manager_test");
    // Both classes share one procedure, so a click is logged with the control ID to tell the items
    // apart.
    for (const char* name : {"Pad", "Chooser"})
      testwin::registerClassOnce(instance, name, &recordingItem);
    DialogTemplate t;
    t.caption = "Strumento";
    // Positions and sizes are in dialog units, not pixels: 40 units come out as 60 pixels across
    // and 65 down.
    t.items = {{"Pad", "", 10, WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 40, 40},
               {"Chooser", "", 11, WS_VISIBLE | WS_TABSTOP, 0, 40, 0, 40, 40}};
    addDialogTemplate(instance, 300, t);
    setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override {
    // A test may have installed a handler that refers to its own locals, so the handler must not
    // outlive the test.
    setFailureHandler({});
    clearExpectedDialogs();
  }
  INT_PTR run() {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(300), nullptr, &dialogProc, 0);
  }
  HINSTANCE instance = nullptr;
};

TEST_F(DialogManagerTest, ScriptTypesClicksAtPointsAndChooses) {
  // Pad: 0,0 to 60,65 pixels; list box from x = 60.
  expectDialog(300, {user::type(10, "Ok"), user::clickAt(70, 5), user::clickAt(3, 4),
                     user::choose(11, "Leica"), user::close()});
  EXPECT_EQ(run(), IDCANCEL);
  // The click at 70,5 falls in the second item, which starts at x = 60, and so arrives as 10,5.
  // recordingItem sends no command itself: "command 11,1" is the selection notice that follows a
  // successful choice, and "command 2,0" is IDCANCEL from close().
  EXPECT_EQ(g_events, (std::vector<std::string>{"init", "char O", "char k", "down 10,5 on 11",
                                                "down 3,4 on 10", "select Leica", "command 11,1",
                                                "command 2,0"}));
}

TEST_F(DialogManagerTest, MissingTemplateOrItemClassGivesMinusOne) {
  const int windows = windowCount();
  EXPECT_EQ(DialogBoxParamA(instance, MAKEINTRESOURCEA(301), nullptr, &dialogProc, 0), -1);
  DialogTemplate t;
  // The template exists, but its item names an unregistered class, so creation fails after the
  // template has been found.
  t.items = {{"NoSuchClass", "", 1, WS_VISIBLE, 0, 0, 0, 1, 1}};
  addDialogTemplate(instance, 302, t);
  EXPECT_EQ(DialogBoxParamA(instance, MAKEINTRESOURCEA(302), nullptr, &dialogProc, 0), -1);
  EXPECT_TRUE(g_events.empty());  // no WM_INITDIALOG
  // An unchanged count shows that the failed attempts leave no window behind.
  EXPECT_EQ(windowCount(), windows);
}

TEST_F(DialogManagerTest, ChoosingAMissingEntryFailsTheScript) {
  std::vector<std::string> failures;
  // Replaces the fixture's handler, which would turn the expected failure into a failed test.
  setFailureHandler([&](const std::string& what) { failures.push_back(what); });
  expectDialog(300, {user::choose(11, "Topcon"), user::close()});
  // The script goes on after the failed choice: close() still runs and ends the dialog.
  EXPECT_EQ(run(), IDCANCEL);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("no such entry"), std::string::npos);
}

}  // namespace
