// The built-in control classes, with the "button" and "static" procedures.

#include <platform/Dialog.h>
#include <platform/Gdi.h>

#include "WindowInternal.h"

namespace platform::detail {

// Lists the built-in window classes with their procedures and implements the button and static
// ones. A button keeps its check, pushed and focus bits in one value of its window record, read
// and changed under the table lock. Mouse and space bar follow the same path: the press sets the
// pushed bit, the release clears it and runs the click, which updates automatic check marks and
// then notifies the parent.
std::vector<SystemClass> systemClasses() {
  return {
      {"button", buttonProc, 0, CS_DBLCLKS, 0},
      {"static", staticProc, 0, 0, 0},
      {"edit", editProc, 0, CS_DBLCLKS, 0},
      {"scrollbar", scrollBarProc, 0, CS_DBLCLKS, 0},
      {"listbox", listBoxProc, 0, CS_DBLCLKS, 0},
      {"combobox", comboBoxProc, 0, CS_DBLCLKS, 0},
      {"#32770", dialogClassProc, DWLP_USER + static_cast<int>(sizeof(LONG_PTR)), CS_DBLCLKS,
       0x8002},
      {"#32768", DefWindowProcA, 0, 0, 0},  // the transient window under a message box
  };
}

namespace {

// The caller must hold tableLock for as long as it uses the reference, since that points into the
// window record.
LONG_PTR& stateLocked(HWND h) {
  static LONG_PTR none = 0;
  WindowRec* r = findLocked(h);
  return r ? r->state : none;
}

LONG_PTR getState(HWND h) {
  std::lock_guard<std::mutex> guard(tableLock());
  return stateLocked(h);
}

// Changes just the bits in mask: state 5 with mask 3 and value 2 becomes 6, so the pushed bit (4)
// survives a new check mark. The lock is released before InvalidateRect, because std::mutex must
// not be locked twice by one thread.
void setState(HWND h, LONG_PTR mask, LONG_PTR value) {
  {
    std::lock_guard<std::mutex> guard(tableLock());
    LONG_PTR& s = stateLocked(h);
    s = (s & ~mask) | (value & mask);
  }
  InvalidateRect(h, nullptr, TRUE);
}

DWORD buttonType(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)) & BS_TYPEMASK; }

bool isRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool isCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE || isRadio(type);
}

}  // namespace

// The id goes in the low word and the code in the high word. The send is synchronous, so the
// parent's handler has run by the time this returns; callers finish their own state changes first.
void notifyParent(HWND h, WORD code) {
  HWND parent = GetParent(h);
  if (parent)
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(h)), code),
                 reinterpret_cast<LPARAM>(h));
}

// Walks the siblings in order and starts a new list at each WS_GROUP window, stopping once the
// finished list holds h. With A and C marked in A, B, C, D, asking for B gives A, B and asking for
// D gives C, D. Without a parent the group is h alone.
std::vector<HWND> groupOf(HWND h) {
  std::vector<HWND> group;
  HWND parent = GetParent(h);
  if (!parent) return {h};
  for (HWND c = GetTopWindow(parent); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetWindowLongA(c, GWL_STYLE) & WS_GROUP) {
      if (std::find(group.begin(), group.end(), h) != group.end()) break;
      group.clear();
    }
    group.push_back(c);
  }
  return group;
}

namespace {

void clicked(HWND h) {
  const DWORD type = buttonType(h);
  const LONG_PTR check = getState(h) & 3;
  if (type == BS_AUTOCHECKBOX) setState(h, 3, check ? BST_UNCHECKED : BST_CHECKED);
  // Cycles unchecked, checked, indeterminate and back: 0, 1, 2, 0.
  if (type == BS_AUTO3STATE) setState(h, 3, (check + 1) % 3);
  if (type == BS_AUTORADIOBUTTON) {
    for (HWND other : groupOf(h))
      if (other != h && isRadio(buttonType(other)) &&
          GetClassLongA(other, GCW_ATOM) == GetClassLongA(h, GCW_ATOM))
        setState(other, 3, BST_UNCHECKED);
    setState(h, 3, BST_CHECKED);
  }
  // The non-automatic types arrive here with their mark unchanged; setting it is left to the
  // parent.
  notifyParent(h, BN_CLICKED);
}

void paintButton(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  // Other button types draw nothing, but BeginPaint and EndPaint still run for them so that the
  // window stops asking to be painted.
  if ((style & BS_TYPEMASK) == BS_OWNERDRAW) {
    DRAWITEMSTRUCT d;
    d.CtlType = ODT_BUTTON;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    d.itemAction = ODA_DRAWENTIRE;
    const LONG_PTR s = getState(h);
    d.itemState = ((s & BST_PUSHED) ? UINT(ODS_SELECTED) : 0u) |
                  ((s & BST_FOCUS) ? UINT(ODS_FOCUS) : 0u) |
                  (IsWindowEnabled(h) ? 0u : UINT(ODS_DISABLED));
    d.hwndItem = h;
    d.hDC = dc;
    GetClientRect(h, &d.rcItem);
    if (HWND parent = GetParent(h))
      SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(d.CtlID), reinterpret_cast<LPARAM>(&d));
  }
  EndPaint(h, &ps);
}

}  // namespace

LRESULT buttonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  const DWORD type = buttonType(h);
  switch (m) {
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (isRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    case WM_NCHITTEST:
      return type == BS_GROUPBOX ? -1 : 1;  // a group box is transparent to the mouse
    case BM_GETCHECK:
      return isCheck(type) ? (getState(h) & 3) : 0;
    case BM_SETCHECK:
      if (isCheck(type)) setState(h, 3, static_cast<LONG_PTR>(w) & 3);
      return 0;
    case BM_GETSTATE:
      return getState(h);
    case BM_SETSTATE:
      setState(h, BST_PUSHED, w ? LONG_PTR(BST_PUSHED) : 0);
      return 0;
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
      // Button styles live in the low 16 bits; the high 16 hold window styles such as WS_VISIBLE
      // and must be kept.
      SetWindowLongA(h, GWL_STYLE, (style & ~0xFFFFu) | (static_cast<DWORD>(w) & 0xFFFF));
      if (l) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // Replays a press and a release, so the group box and disabled tests below apply to
      // programmatic clicks too.
      SendMessageA(h, WM_LBUTTONDOWN, 0, 0);
      SendMessageA(h, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX || !IsWindowEnabled(h)) return 0;
      SetFocus(h);
      setState(h, BST_PUSHED, BST_PUSHED);
      return 0;
    case WM_LBUTTONUP:
      // A release counts only after a press that is still pending; losing the focus in between
      // clears the bit and cancels the click.
      if (!(getState(h) & BST_PUSHED)) return 0;
      // Cleared before the click, since the parent's handler may run a whole dialog or destroy
      // this button.
      setState(h, BST_PUSHED, 0);
      clicked(h);
      return 0;
    case WM_KEYDOWN:
      if (w == VK_SPACE) setState(h, BST_PUSHED, BST_PUSHED);
      return 0;
    case WM_KEYUP:
      if (w == VK_SPACE && (getState(h) & BST_PUSHED)) {
        setState(h, BST_PUSHED, 0);
        clicked(h);
      }
      return 0;
    case WM_SETFOCUS:
      setState(h, BST_FOCUS, BST_FOCUS);
      // Focus changes are reported on request, through BS_NOTIFY, while clicks are reported
      // without it.
      if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) notifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      setState(h, BST_FOCUS | BST_PUSHED, 0);
      if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) notifyParent(h, BN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      paintButton(h);
      return 0;
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

LRESULT staticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  const bool notify = (GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY) != 0;
  switch (m) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the control is transparent to hit testing, so the mouse reaches what
      // lies beneath.
      return notify ? 1 : -1;
    case WM_LBUTTONUP:
      if (notify) notifyParent(h, STN_CLICKED);
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcA(h, m, w, l);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

}  // namespace platform::detail
