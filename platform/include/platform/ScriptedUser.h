#pragma once
// The scripted user of headless dialogs. A test announces each dialog it
// expects, in the order they open, with the actions the user takes in it;
// nested dialogs (opened by an action of their parent) take the next
// announcement with their own actions. The modal loop runs one action
// whenever it has no message to dispatch. A dialog that opens without an
// announcement (or with another template) is reported as a failure and ends
// with IDCANCEL (2); so does a dialog whose script cannot go on (a missing or
// disabled item) or that waits longer than the watchdog.
//
//   platform::expectDialog(101, {platform::user::type(1001, "12.5"),
//                                platform::user::click(IDOK)});
//   EXPECT_EQ(dialog.doModal(), IDOK);

#include <platform/Types.h>
#include <platform/Window.h>
#include <platform/platform_export.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// One step of the user. `run` answers true when the step is done, false when
// it must be tried again at the next idle turn (a wait).
struct UserAction {
  std::string what;
  std::function<bool(HWND dialog)> run;
};

// Announces a dialog of that template id (of any module, or of `instance`).
PLATFORM_EXPORT void expectDialog(int templateId, std::vector<UserAction> actions);
PLATFORM_EXPORT void expectDialog(HINSTANCE instance, int templateId,
                                  std::vector<UserAction> actions);
// Announces a property sheet; its pages take announcements of their templates.
PLATFORM_EXPORT void expectPropertySheet(std::vector<UserAction> actions);
// Announcements not yet taken by a dialog, and their removal.
PLATFORM_EXPORT int pendingExpectedDialogs();
PLATFORM_EXPORT void clearExpectedDialogs();

namespace user {
// Gives the item the focus and types the text, one WM_CHAR per byte.
PLATFORM_EXPORT UserAction type(int id, std::string text);
// Sets the item's text directly (WM_SETTEXT).
PLATFORM_EXPORT UserAction setText(int id, std::string text);
PLATFORM_EXPORT UserAction focus(int id);
// A key pressed and released on the focused window (the dialog without focus).
PLATFORM_EXPORT UserAction key(UINT virtualKey);
// A mouse click on the item: focus, pushed state, then its notification.
PLATFORM_EXPORT UserAction click(int id);
// Selects the first entry that starts with that text in a list or combo
// box, then notifies the selection change (and, for a combo box, CBN_CLOSEUP).
PLATFORM_EXPORT UserAction choose(int id, std::string entry);
// The scroll bar's parent gets WM_HSCROLL or WM_VSCROLL (by the bar's
// SBS_VERT style) with that scroll code and position, the bar in lParam.
PLATFORM_EXPORT UserAction scroll(int id, int code, int position = 0);
// A mouse click at a point of the dialog's client area.
PLATFORM_EXPORT UserAction clickAt(int x, int y);
// The close box (WM_CLOSE).
PLATFORM_EXPORT UserAction close();
// Property sheets, from the sheet's script or a page's: picks a tab (the
// current page may refuse to be left), clicks one of the sheet's buttons
// (IDOK, IDCANCEL, Apply 12321, Back 12323, Next 12324, Finish 12325), or
// enables or disables one.
PLATFORM_EXPORT UserAction selectTab(int index);
PLATFORM_EXPORT UserAction clickSheetButton(int id);
PLATFORM_EXPORT UserAction enableSheetButton(int id, bool enable);
// Runs test code on the dialog's thread.
PLATFORM_EXPORT UserAction call(std::function<void(HWND dialog)> code);
// Waits until the dialog has ended.
PLATFORM_EXPORT UserAction waitForEnd();
// Waits until the item shows that text.
PLATFORM_EXPORT UserAction waitForText(int id, std::string text);
PLATFORM_EXPORT UserAction waitFor(std::function<bool(HWND dialog)> done);
// Read-back of control state into the test's variables.
PLATFORM_EXPORT UserAction readText(int id, std::string& out);
PLATFORM_EXPORT UserAction readCheck(int id, UINT& out);
PLATFORM_EXPORT UserAction readEnabled(int id, bool& out);
}  // namespace user

}  // namespace platform
