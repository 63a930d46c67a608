// The scripted user: expected dialogs and the actions taken in them.

#include <platform/CommCtrl.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/ScriptedUser.h>

#include <deque>
#include <memory>
#include <mutex>

#include "WindowInternal.h"

namespace platform {
namespace {

// One dialog foreseen by a test. Property sheets use kPropertySheetScript in place of a template
// id.
struct Expectation {
  HINSTANCE instance = nullptr;  // null: any module
  int templateId = 0;
  std::vector<UserAction> actions;
};

// A first-in, first-out queue: dialogs must open in the order they were expected.
struct Expectations {
  std::mutex lock;
  std::deque<Expectation> queue;
};

// Never deleted, so it outlasts static destructors.
Expectations& expectations() {
  static Expectations* e = new Expectations;
  return *e;
}

// The dialog item, or a reported failure (the script then ends the dialog).
HWND item(HWND dlg, int id, const std::string& what) {
  HWND h = GetDlgItem(dlg, id);
  if (!h) {
    reportFailure(what + ": dialog " + std::to_string(dialogTemplateId(dlg)) + " has no item " +
                  std::to_string(id));
    // Callers then return true, so the failed action is not tried again.
    EndDialog(dlg, IDCANCEL);
  }
  return h;
}

// The button goes down at once and comes up at the next idle turn, so what
// the press posted (a focus change's follow-up) runs in between, as input
// comes after posted messages.
struct Press {
  // Set between the down and the up; null means no press is under way.
  HWND target = nullptr;
  LPARAM at = 0;
};

// Works in two calls. The first posts the down and returns false to be called again; the second
// posts the up and returns true. On the second call the target and point arguments are ignored.
bool pressAndRelease(Press& press, HWND target, int x, int y) {
  if (!press.target) {
    press.target = target;
    press.at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    PostMessageA(target, WM_LBUTTONDOWN, 1, press.at);  // MK_LBUTTON
    return false;
  }
  // Handling the down may have destroyed the window.
  if (IsWindow(press.target)) PostMessageA(press.target, WM_LBUTTONUP, 0, press.at);
  // Ready for another press, should the action run again.
  press.target = nullptr;
  return true;
}

// Pairs an action with the text that names it in reports. run returns true when the action is
// finished and false to be called again.
UserAction on(std::string what, std::function<bool(HWND)> run) {
  return UserAction{std::move(what), std::move(run)};
}

}  // namespace

void expectDialog(int templateId, std::vector<UserAction> actions) {
  expectDialog(nullptr, templateId, std::move(actions));
}

// A null instance accepts the template from any module.
void expectDialog(HINSTANCE instance, int templateId, std::vector<UserAction> actions) {
  std::lock_guard<std::mutex> guard(expectations().lock);
  expectations().queue.push_back(Expectation{instance, templateId, std::move(actions)});
}

void expectPropertySheet(std::vector<UserAction> actions) {
  expectDialog(nullptr, detail::kPropertySheetScript, std::move(actions));
}

// Expectations not yet taken; a test can check for 0 to see that each dialog did open.
int pendingExpectedDialogs() {
  std::lock_guard<std::mutex> guard(expectations().lock);
  return static_cast<int>(expectations().queue.size());
}

void clearExpectedDialogs() {
  std::lock_guard<std::mutex> guard(expectations().lock);
  expectations().queue.clear();
}

namespace detail {

// Hands over the script of a dialog being opened. Only the front of the queue is looked at: if it
// is for another dialog it stays there, and the result has expected false and no actions.
Script takeScript(HINSTANCE instance, int templateId) {
  std::lock_guard<std::mutex> guard(expectations().lock);
  Script s;
  auto& q = expectations().queue;
  if (q.empty()) return s;
  Expectation& e = q.front();
  if (e.templateId != templateId || (e.instance && e.instance != instance)) return s;
  s.expected = true;
  // Moved out before the pop, which ends the life of e.
  s.actions = std::move(e.actions);
  q.pop_front();
  return s;
}

}  // namespace detail

namespace user {

// Types character by character through posted WM_CHAR messages, so the control handles them as
// input, unlike setText.
UserAction type(int id, std::string text) {
  const std::string what = "type into " + std::to_string(id);
  return on(what, [=](HWND dlg) {
    HWND h = item(dlg, id, what);
    if (!h) return true;
    SetFocus(h);
    // The unsigned type keeps accented bytes such as 0xE0 from turning negative in the message.
    for (unsigned char c : text) PostMessageA(h, WM_CHAR, c, 1);
    return true;
  });
}

// Replaces the whole text at once, with no key messages.
UserAction setText(int id, std::string text) {
  const std::string what = "set the text of " + std::to_string(id);
  return on(what, [=](HWND dlg) {
    if (HWND h = item(dlg, id, what)) SetWindowTextA(h, text.c_str());
    return true;
  });
}

UserAction focus(int id) {
  const std::string what = "focus " + std::to_string(id);
  return on(what, [=](HWND dlg) {
    if (HWND h = item(dlg, id, what)) SetFocus(h);
    return true;
  });
}

UserAction key(UINT virtualKey) {
  return on("key " + std::to_string(virtualKey), [=](HWND dlg) {
    HWND target = GetFocus();
    // Keys go to the focused control if it is inside this dialog, otherwise to the dialog itself.
    if (!target || (target != dlg && !IsChild(dlg, target))) target = dlg;
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
    // Repeat count 1 with bits 30 and 31 set, as Windows sends for a key being released.
    PostMessageA(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
    return true;
  });
}

// A click on the item `id` of the window `dlg`.
bool clickItem(Press& press, HWND dlg, int id, const std::string& what) {
  // The release skips the checks below, since the press itself may have disabled or hidden the
  // item.
  if (press.target) return pressAndRelease(press, nullptr, 0, 0);
  HWND h = item(dlg, id, what);
  if (!h) return true;
  // A real user could not click such an item, so the script fails here.
  if (!IsWindowEnabled(h) || !IsWindowVisible(h)) {
    reportFailure(what + ": the item is disabled or hidden");
    EndDialog(dlg, IDCANCEL);
    return true;
  }
  return pressAndRelease(press, h, 1, 1);
}

UserAction click(int id) {
  const std::string what = "click " + std::to_string(id);
  // Shared because the press must survive from one idle turn to the next, while the lambda's own
  // captures are constant.
  auto press = std::make_shared<Press>();
  return on(what, [=](HWND dlg) { return clickItem(*press, dlg, id, what); });
}

UserAction choose(int id, std::string entry) {
  const std::string what = "choose \"" + entry + "\" in " + std::to_string(id);
  return on(what, [=](HWND dlg) {
    HWND h = item(dlg, id, what);
    if (!h) return true;
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    // The two controls have different select messages, and a combo box also reports its list
    // closing.
    const bool combo = std::string(cls) == "combobox";
    const UINT select = combo ? 0x014D : 0x018C;  // CB_SELECTSTRING, LB_SELECTSTRING
    if (SendMessageA(h, select, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.c_str())) <
        0) {
      reportFailure(what + ": no such entry");
      EndDialog(dlg, IDCANCEL);
      return true;
    }
    // Selecting by message does not tell the parent, so the notifications a user's choice would
    // cause are sent by hand, the selection change before the close.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 1),  // CBN_/LBN_SELCHANGE
                 reinterpret_cast<LPARAM>(h));
    if (combo)
      SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_CLOSEUP),
                   reinterpret_cast<LPARAM>(h));
    return true;
  });
}

// Sends the dialog the message a scroll bar would send. The bar's own position is not touched
// here; that is up to the dialog's handler. The position is cut to 16 bits.
UserAction scroll(int id, int code, int position) {
  const std::string what = "scroll " + std::to_string(id);
  return on(what, [=](HWND dlg) {
    HWND h = item(dlg, id, what);
    if (!h) return true;
    const bool vertical = (GetWindowLongA(h, GWL_STYLE) & SBS_VERT) != 0;
    SendMessageA(dlg, vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(h));
    return true;
  });
}

// Clicks a point in the dialog's client coordinates, on whatever child lies there.
UserAction clickAt(int x, int y) {
  auto press = std::make_shared<Press>();
  return on("click at " + std::to_string(x) + "," + std::to_string(y), [=](HWND dlg) {
    if (press->target) return pressAndRelease(*press, nullptr, 0, 0);
    // The dialog itself where no child lies; null for a point outside it, and the action then ends
    // without a click.
    HWND target = ChildWindowFromPoint(dlg, POINT{x, y});
    if (!target) return true;
    POINT p{x, y};
    // The message needs the target's own coordinates: a click at 15,27 on a borderless child
    // placed at 10,20 arrives as 5,7.
    ClientToScreen(dlg, &p);
    ScreenToClient(target, &p);
    return pressAndRelease(*press, target, p.x, p.y);
  });
}

// Posted, so the dialog handles it as it would a click on its close box.
UserAction close() {
  return on("close", [](HWND dlg) {
    PostMessageA(dlg, WM_CLOSE, 0, 0);
    return true;
  });
}

namespace {

// The property sheet of a script's window: the sheet itself or a page's parent.
HWND sheetOf(HWND h) {
  for (HWND w = h; w; w = GetParent(w))
    if (GetDlgItem(w, IDC_SHEET_TAB)) return w;
  return nullptr;
}

// Fails the script and ends its dialog when no sheet is found; callers then just finish the
// action.
HWND sheetOrFail(HWND dlg, const std::string& what) {
  HWND sheet = sheetOf(dlg);
  if (!sheet) {
    reportFailure(what + ": not in a property sheet");
    EndDialog(dlg, IDCANCEL);
  }
  return sheet;
}

}  // namespace

// Acts out a click on a tab with the same two notifications the tab control would send. They are
// sent, not posted, so the new page is shown before the action finishes.
UserAction selectTab(int index) {
  const std::string what = "select tab " + std::to_string(index);
  return on(what, [=](HWND dlg) {
    HWND sheet = sheetOrFail(dlg, what);
    if (!sheet) return true;
    HWND tab = GetDlgItem(sheet, IDC_SHEET_TAB);
    if (index < 0 || index >= SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)) {
      reportFailure(what + ": no such tab");
      EndDialog(sheet, 0);
      return true;
    }
    NMHDR hdr;
    hdr.hwndFrom = tab;
    hdr.idFrom = IDC_SHEET_TAB;
    hdr.code = TCN_SELCHANGING;
    // A nonzero answer means the current page will not let go. The action still counts as done and
    // the tab stays.
    if (SendMessageA(sheet, WM_NOTIFY, IDC_SHEET_TAB, reinterpret_cast<LPARAM>(&hdr))) return true;
    // Must come before TCN_SELCHANGE, because the sheet then asks the tab control which page is
    // wanted.
    SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    hdr.code = TCN_SELCHANGE;
    SendMessageA(sheet, WM_NOTIFY, IDC_SHEET_TAB, reinterpret_cast<LPARAM>(&hdr));
    return true;
  });
}

UserAction clickSheetButton(int id) {
  const std::string what = "click sheet button " + std::to_string(id);
  auto press = std::make_shared<Press>();
  return on(what, [=](HWND dlg) {
    // Checked before the sheet is looked up, as the release needs nothing but the remembered
    // target.
    if (press->target) return pressAndRelease(*press, nullptr, 0, 0);
    HWND sheet = sheetOrFail(dlg, what);
    return sheet ? clickItem(*press, sheet, id, what) : true;
  });
}

// Changes the button directly, without going through the pages.
UserAction enableSheetButton(int id, bool enable) {
  const std::string what =
      std::string(enable ? "enable" : "disable") + " sheet button " + std::to_string(id);
  return on(what, [=](HWND dlg) {
    if (HWND sheet = sheetOrFail(dlg, what))
      if (HWND button = item(sheet, id, what)) EnableWindow(button, enable ? TRUE : FALSE);
    return true;
  });
}

UserAction call(std::function<void(HWND)> code) {
  return on("call", [code = std::move(code)](HWND dlg) {
    code(dlg);
    return true;
  });
}

// Never finishes, so something else, such as the dialog's own code, must end the dialog.
UserAction waitForEnd() {
  return on("wait for the end", [](HWND) { return false; });
}

// Looks again at each turn until the text matches exactly. A missing item is not reported as a
// failure here.
UserAction waitForText(int id, std::string text) {
  return on("wait for \"" + text + "\" in " + std::to_string(id),
            [=](HWND dlg) { return windowText(GetDlgItem(dlg, id)) == text; });
}

// done is called again until it returns true, so it should be quick and bear repeating.
UserAction waitFor(std::function<bool(HWND)> done) { return on("wait", std::move(done)); }

// Writes through a reference when the action runs, not when it is created, so out must outlive the
// script. readCheck and readEnabled do the same.
UserAction readText(int id, std::string& out) {
  return on("read " + std::to_string(id), [id, &out](HWND dlg) {
    out = windowText(GetDlgItem(dlg, id));
    return true;
  });
}

UserAction readCheck(int id, UINT& out) {
  return on("read the check of " + std::to_string(id), [id, &out](HWND dlg) {
    out = IsDlgButtonChecked(dlg, id);
    return true;
  });
}

UserAction readEnabled(int id, bool& out) {
  return on("read the state of " + std::to_string(id), [id, &out](HWND dlg) {
    out = IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE;
    return true;
  });
}

}  // namespace user
}  // namespace platform
