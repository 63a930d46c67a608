// The dialog manager: templates, the modal loop, keys and dialog items.

#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>

#include <chrono>
#include <cstring>
#include <map>

#include "WindowInternal.h"

namespace platform {
namespace {

// Runs modal dialogs and the keyboard and item functions around them. DialogBoxParamA builds the
// window from a template, records it in a locked map, sends WM_INITDIALOG and stays in the modal
// loop until EndDialog marks the record as ended. The loop passes messages through
// IsDialogMessageA and, when idle, plays the next step of a script; a watchdog cancels a dialog
// that stays idle too long. The record must exist before the dialog procedure can call EndDialog,
// and it goes after the window is destroyed.
struct Running {
  bool ended = false;
  INT_PTR result = 0;
  int templateId = 0;
  int defId = 0;
};

struct Dialogs {
  std::mutex lock;
  std::map<HWND, Running> running;
};

// The object is never deleted, so it stays usable while other statics are being destroyed at exit.
Dialogs& dialogs() {
  static Dialogs* d = new Dialogs;
  return *d;
}

// Carries the dialog procedure from DialogBoxParamA to the first WM_NCCREATE on the same thread;
// being thread-local, it cannot be picked up by a dialog created on another thread.
thread_local DLGPROC t_pendingProc = nullptr;

// A dialog without a record counts as ended and leaves result untouched, so the loop cannot wait
// for one that nobody can end.
bool ended(HWND dlg, INT_PTR& result) {
  std::lock_guard<std::mutex> guard(dialogs().lock);
  auto it = dialogs().running.find(dlg);
  if (it == dialogs().running.end()) return true;
  result = it->second.result;
  return it->second.ended;
}

int defaultId(HWND dlg) {
  std::lock_guard<std::mutex> guard(dialogs().lock);
  auto it = dialogs().running.find(dlg);
  return it == dialogs().running.end() ? 0 : it->second.defId;
}

// Converts the corners, not the size, so rounding depends on the position: x 3 with width 3 maps
// to 4 and 9, a width of 5, while 3 units alone would give 4.
RECT dialogUnitsToPixels(short x, short y, short cx, short cy) {
  RECT r{x, y, x + cx, y + cy};
  MapDialogRect(nullptr, &r);
  return r;
}

// Climbs out of child windows, because the window to disable during a modal dialog is the
// top-level one.
HWND topLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

bool isChildOrSelf(HWND dlg, HWND hwnd) { return hwnd == dlg || IsChild(dlg, hwnd); }

void command(HWND dlg, int id, HWND control) {
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(control));
}

// The next window of the list (cyclically) whose own style is visible and
// enabled and that passes `ok`.
template <class F>
HWND nextOf(const std::vector<HWND>& list, HWND from, BOOL previous, F ok) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[i] == from) start = i;
  // Runs up to n so that the starting window is tried last and can be its own successor.
  for (int k = 1; k <= n; ++k) {
    // The double modulo keeps the index positive: stepping back from 0 in a list of 4 gives -1,
    // then 3. When the start is not in the list, the search begins at the first entry, or at the
    // last one when going backwards.
    int i = start < 0 ? (previous ? n - k : k - 1) : ((start + (previous ? -k : k)) % n + n) % n;
    HWND c = list[i];
    const DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    if ((style & WS_VISIBLE) && !(style & WS_DISABLED) && ok(c)) return c;
  }
  // With no candidate, a start that is in the list is returned unchanged, so the focus stays where
  // it is.
  return start < 0 ? nullptr : from;
}

std::vector<HWND> childList(HWND dlg) {
  std::vector<HWND> list;
  for (HWND c = GetTopWindow(dlg); c; c = GetWindow(c, GW_HWNDNEXT)) list.push_back(c);
  return list;
}

UINT dlgCode(HWND hwnd, MSG* msg) {
  return static_cast<UINT>(
      SendMessageA(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// One idle turn of the script; answers true when an action ran.
bool runScript(detail::Script& script, HWND dlg) {
  if (script.next >= script.actions.size()) return false;
  UserAction& action = script.actions[script.next];
  // An action that answers false stays current and is tried again at the next idle turn, which
  // lets it wait for a condition. An empty action counts as done.
  if (!action.run || action.run(dlg)) {
    ++script.next;
    return true;
  }
  return false;
}

}  // namespace

namespace detail {

LRESULT dialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The procedure is installed at the first creation message so that it sees the later ones. It is
  // cleared at once, or a dialog created from inside the procedure would take it too.
  if (m == WM_NCCREATE && t_pendingProc) {
    SetWindowLongA(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(t_pendingProc));
    t_pendingProc = nullptr;
  }
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongA(h, DWLP_DLGPROC))) {
    if (const INT_PTR r = proc(h, m, w, l)) {
      // For most messages a nonzero answer just means "handled" and the real result lies in
      // DWLP_MSGRESULT; for the ones listed here the answer is itself the result.
      switch (m) {
        case WM_INITDIALOG:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_CTLCOLORSTATIC:
          return r;
        default:
          return GetWindowLongA(h, DWLP_MSGRESULT);
      }
    }
  }
  return DefDlgProcA(h, m, w, l);
}

bool runScriptStep(Script& script, HWND window) { return runScript(script, window); }

void beginModal(HWND dlg, int templateId, int defId) {
  Running r;
  r.templateId = templateId;
  r.defId = defId;
  std::lock_guard<std::mutex> guard(dialogs().lock);
  dialogs().running[dlg] = r;
}

void endModal(HWND dlg) {
  std::lock_guard<std::mutex> guard(dialogs().lock);
  dialogs().running.erase(dlg);
}

// Each turn does one kind of work, in order: sends from other threads, queued messages, then
// painting and one script step. Anything but painting restarts the watchdog's clock, so the limit
// applies to unbroken idleness and not to the dialog's total life.
INT_PTR modalLoop(HWND dlg, const std::string& name, const std::function<bool()>& idle,
                  const std::function<std::string()>& waitingAt) {
  INT_PTR result = 0;
  auto activity = std::chrono::steady_clock::now();
  while (IsWindow(dlg) && !ended(dlg, result)) {
    MSG msg;
    if (serveIncomingSends() > 0) {
      activity = std::chrono::steady_clock::now();
      continue;
    }
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Posted again so that the outer message loop sees the quit too; this loop has already
        // removed it from the queue.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!IsDialogMessageA(dlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      activity = std::chrono::steady_clock::now();
      continue;
    }
    // Painting comes before the script, so a step acts on windows that have been drawn.
    paintPendingWindows();
    if (idle()) {
      activity = std::chrono::steady_clock::now();
      continue;
    }
    if (std::chrono::steady_clock::now() - activity > watchdogTimeout()) {
      const std::string step = waitingAt();
      reportFailure(name + ": nothing to do before the watchdog ran out" +
                    (step.empty() ? std::string() : " (waiting at \"" + step + "\")"));
      // Ends the dialog through the normal route; the loop condition then picks up IDCANCEL as the
      // result.
      EndDialog(dlg, IDCANCEL);
      continue;
    }
    // A short wait rather than an endless one, because a script step may be waiting for something
    // that wakes nobody.
    detail::waitForInput(std::chrono::milliseconds(2));
  }
  // Reads the result once more, since a quit leaves by break and a destroyed window stops the
  // condition before it asks.
  ended(dlg, result);
  return result;
}

}  // namespace detail

LRESULT DefDlgProcA(HWND dlg, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CLOSE:
      // Closing is turned into the Cancel command; the dialog stays open until its procedure calls
      // EndDialog.
      command(dlg, IDCANCEL, GetDlgItem(dlg, IDCANCEL));
      return 0;
    case DM_GETDEFID: {
      const int id = defaultId(dlg);
      // The high word marks a real answer, so a caller can tell "no default" (0) from an id.
      return id ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID: {
      int old = 0;
      {
        // The lock covers just the record. It must be free before the sends below, whose handlers
        // may call functions that take it again.
        std::lock_guard<std::mutex> guard(dialogs().lock);
        auto it = dialogs().running.find(dlg);
        if (it == dialogs().running.end()) return FALSE;
        old = it->second.defId;
        it->second.defId = static_cast<int>(w);
      }
      if (HWND b = GetDlgItem(dlg, old); b && old != static_cast<int>(w))
        if (dlgCode(b, nullptr) & DLGC_DEFPUSHBUTTON)
          SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      // Promotion is limited to controls that report themselves as plain push buttons; a check box
      // chosen as default keeps its style.
      if (HWND b = GetDlgItem(dlg, static_cast<int>(w)))
        if (dlgCode(b, nullptr) & DLGC_UNDEFPUSHBUTTON)
          SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(dlg, m, w, l);
  }
}

void addDialogTemplate(HINSTANCE instance, int id, DialogTemplate dialog) {
  addResourceObject(instance, RT_DIALOG, MAKEINTRESOURCEA(static_cast<uintptr_t>(id)),
                    std::make_shared<const DialogTemplate>(std::move(dialog)),
                    sizeof(DialogTemplate));
}

INT_PTR DialogBoxParamA(HINSTANCE instance, const char* name, HWND parent, DLGPROC proc,
                        LPARAM param) {
  HRSRC res = FindResourceA(instance, name, RT_DIALOG);
  HGLOBAL data = res ? LoadResource(instance, res) : nullptr;
  if (!data) return -1;
  // Copied, so the resource can be released before the template is used.
  const DialogTemplate tpl = *static_cast<const DialogTemplate*>(LockResource(data));
  FreeResource(data);
  const int templateId =
      IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<uintptr_t>(name)) : 0;
  const HWND owner = topLevelOf(parent);

  // The dialog window and its items, in template order.
  const RECT frame = dialogUnitsToPixels(tpl.x, tpl.y, tpl.cx, tpl.cy);
  t_pendingProc = proc;
  HWND dlg = CreateWindowExA(tpl.exStyle, "#32770", tpl.caption.c_str(),
                             (tpl.style & ~WS_CHILD & ~WS_VISIBLE) | WS_POPUP, frame.left,
                             frame.top, frame.right - frame.left, frame.bottom - frame.top, owner,
                             nullptr, instance, nullptr);
  // Still set if creation failed before WM_NCCREATE; left behind, it would attach to the next
  // dialog on this thread.
  t_pendingProc = nullptr;
  if (!dlg) return -1;
  {
    int defId = 0;
    for (const DialogItem& item : tpl.items) {
      std::string cls = item.className;
      for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // The first default push button wins. The class name is lowered first because window class
      // names ignore case.
      if (cls == "button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !defId)
        defId = item.id;
    }
    // Done before the items and WM_INITDIALOG, so an EndDialog call from either finds the record.
    detail::beginModal(dlg, templateId, defId);
  }
  auto forget = [&] { detail::endModal(dlg); };
  for (const DialogItem& item : tpl.items) {
    const RECT rc = dialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    if (!CreateWindowExA(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, rc.left,
            rc.top, rc.right - rc.left, rc.bottom - rc.top, dlg,
            reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance, nullptr)) {
      // One item that cannot be created fails the whole dialog with -1, the same answer as a
      // template that is not found.
      DestroyWindow(dlg);
      forget();
      return -1;
    }
  }

  const HWND focusBefore = GetFocus();
  // Remembered so that an owner that was already disabled, say by an outer dialog, is not enabled
  // at the end.
  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (owner) EnableWindow(owner, FALSE);
  detail::Script script = detail::takeScript(instance, templateId);
  const HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  // A nonzero answer asks for the default focus; zero means that the procedure has placed the
  // focus itself.
  if (SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first)
    SetFocus(first);
  if (!script.expected) {
    reportFailure("unexpected dialog " + std::to_string(templateId) + " \"" + tpl.caption + "\"");
    // WM_INITDIALOG has already run by now. Ending here makes the loop below return at once with
    // IDCANCEL instead of waiting for input.
    EndDialog(dlg, IDCANCEL);
  }
  if (IsWindow(dlg) && !(GetWindowLongA(dlg, GWL_STYLE) & WS_VISIBLE)) ShowWindow(dlg, SW_SHOW);

  const INT_PTR result = detail::modalLoop(
      dlg, "dialog " + std::to_string(templateId), [&] { return runScript(script, dlg); },
      [&] {
        return script.next < script.actions.size() ? script.actions[script.next].what
                                                   : std::string();
      });
  // The owner is enabled before the dialog is destroyed, so that it is able to take over
  // activation.
  if (owner && ownerEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(dlg);
  forget();
  // The window that had the focus may have been destroyed by the dialog's own commands.
  if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
  return result;
}

// Just marks the record; DialogBoxParamA destroys the window when its loop notices. A second call
// before that replaces the result, and a dialog that is not running gives FALSE.
BOOL EndDialog(HWND dlg, INT_PTR result) {
  {
    std::lock_guard<std::mutex> guard(dialogs().lock);
    auto it = dialogs().running.find(dlg);
    if (it == dialogs().running.end()) return FALSE;
    it->second.ended = true;
    it->second.result = result;
  }
  // The loop may be asleep in waitForInput, and the call may come from another thread.
  detail::wakeThread(windowThread(dlg));
  return TRUE;
}

int dialogTemplateId(HWND dlg) {
  std::lock_guard<std::mutex> guard(dialogs().lock);
  auto it = dialogs().running.find(dlg);
  return it == dialogs().running.end() ? 0 : it->second.templateId;
}

BOOL IsDialogMessageA(HWND dlg, MSG* msg) {
  if (!msg || !msg->hwnd || !isChildOrSelf(dlg, msg->hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN) return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  // Asks the control which keys it wants; the dialog window itself is not asked.
  const UINT code = msg->hwnd != dlg ? dlgCode(msg->hwnd, msg) : 0;
  // Multi-line edits answer this way, which is how Enter and Tab reach their text instead of
  // moving the focus or closing the dialog.
  if (code & DLGC_WANTALLKEYS) return FALSE;
  switch (key) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return FALSE;
      HWND next = GetNextDlgTabItem(dlg, GetFocus(), FALSE);
      if (next) {
        SetFocus(next);
        // An edit reached by Tab has all its text selected.
        if (GetFocus() == next && (dlgCode(next, nullptr) & DLGC_HASSETSEL))
          SendMessageA(next, EM_SETSEL, 0, -1);
      }
      return TRUE;
    }
    case VK_RETURN: {
      HWND focus = GetFocus();
      // A focused push button takes Enter ahead of the dialog's default button.
      if (focus && IsChild(dlg, focus) &&
          (dlgCode(focus, msg) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(focus)) command(dlg, GetDlgCtrlID(focus), focus);
        return TRUE;
      }
      const LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
      const int id =
          HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID ? int(LOWORD(def)) : int(IDOK);
      HWND button = GetDlgItem(dlg, id);
      // Without a default id, Enter means IDOK. The command is sent even if no such control
      // exists, but a disabled button swallows the key.
      if (!button || IsWindowEnabled(button)) command(dlg, id, button);
      return TRUE;
    }
    case VK_ESCAPE:
      command(dlg, IDCANCEL, GetDlgItem(dlg, IDCANCEL));
      return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return FALSE;
      HWND focus = GetFocus();
      if (!focus || !IsChild(dlg, focus)) return FALSE;
      HWND next = GetNextDlgGroupItem(dlg, focus, key == VK_LEFT || key == VK_UP);
      if (next && next != focus) {
        SetFocus(next);
        // The style bits alone could match a control of another class, so its dialog code must
        // confirm a radio button. The click then checks it and unchecks the rest of its group.
        if ((GetWindowLongA(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            (dlgCode(next, msg) & DLGC_RADIOBUTTON))
          SendMessageA(next, BM_CLICK, 0, 0);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

HWND GetNextDlgTabItem(HWND dlg, HWND control, BOOL previous) {
  return nextOf(childList(dlg), control, previous,
                [](HWND c) { return (GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) != 0; });
}

HWND GetNextDlgGroupItem(HWND, HWND control, BOOL previous) {
  return nextOf(detail::groupOf(control), control, previous, [](HWND) { return true; });
}

// Assumes a character cell of 6 by 13 pixels, with 4 horizontal and 8 vertical units to a cell: 40
// by 16 units become 60 by 26 pixels. Fractions are dropped.
BOOL MapDialogRect(HWND, RECT* rect) {
  if (!rect) return FALSE;
  rect->left = rect->left * 6 / 4;
  rect->right = rect->right * 6 / 4;
  rect->top = rect->top * 13 / 8;
  rect->bottom = rect->bottom * 13 / 8;
  return TRUE;
}

LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELONG(6, 13)); }

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND b = GetDlgItem(dlg, id);
  if (!b) return FALSE;
  SendMessageA(b, BM_SETCHECK, check, 0);
  return TRUE;
}

BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (first > last) return FALSE;
  // Ids without a control are skipped, and a check id outside the range leaves every button in it
  // unchecked.
  for (int id = first; id <= last; ++id)
    if (HWND b = GetDlgItem(dlg, id))
      SendMessageA(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND b = GetDlgItem(dlg, id);
  return b ? static_cast<UINT>(SendMessageA(b, BM_GETCHECK, 0, 0)) : 0;
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
  // Set first so that each early return below reports failure; a returned 0 is ambiguous without
  // it.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dlg, id);
  if (!item) return 0;
  char text[64];
  GetWindowTextA(item, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Tested at each digit, so a long number stops here before v can overflow. The signed limit is
    // 2147483648 to admit the smallest int; without a minus sign that value is refused further
    // down.
    if (v > (isSigned ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
  }
  while (*p == ' ') ++p;
  // Trailing blanks are accepted, anything else is not: "12 " gives 12 and "12a" fails.
  if (*p) return 0;
  if (isSigned && !negative && v > 0x7FFFFFFFull) return 0;
  if (translated) *translated = TRUE;
  // A negative number comes back as its unsigned bit pattern: "-5" gives 4294967291, which the
  // caller casts to int.
  return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  const std::string text =
      isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemTextA(dlg, id, text.c_str());
}

UINT GetDlgItemTextA(HWND dlg, int id, char* buffer, int size) {
  HWND item = GetDlgItem(dlg, id);
  if (!item) {
    // Leaves an empty string, so a caller that ignores the result does not read an unset buffer.
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

BOOL SetDlgItemTextA(HWND dlg, int id, const char* text) {
  HWND item = GetDlgItem(dlg, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

LRESULT SendDlgItemMessageA(HWND dlg, int id, UINT message, WPARAM w, LPARAM l) {
  HWND item = GetDlgItem(dlg, id);
  return item ? SendMessageA(item, message, w, l) : 0;
}

}  // namespace platform
