// The "listbox" and "combobox" controls. Both keep their rows in one list
// part: texts (or, owner-drawn without strings, only item data), item data,
// selection, caret, top row and row heights.

#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/Gdi.h>

#include <algorithm>
#include <cstring>

#include "WindowInternal.h"

namespace platform {
namespace {

// Handles window messages for two controls whose data lives per window and whose behaviour is read
// from the style bits again at each message. A window procedure fetches the state, wraps it in a
// short-lived List and offers the message to a handler shared by both controls before trying its
// own cases. The combo box first translates its message numbers to the list box ones, then keeps
// its edit field in step with the selected row. Edits of the rows repair selection, caret and top
// row before they ask for a repaint. Owner-drawn rows are measured and drawn by the parent window
// through synchronous messages.
constexpr int kRowHeight = 13;

// Windows-1252 lower case: ASCII and the accented capitals 0xC0 to 0xDE.
unsigned char lower1252(unsigned char c) {
  // Upper and lower case lie 32 apart, so 'A' (0x41) becomes 0x61 and 0xC9 becomes 0xE9.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

// The first differing byte after folding decides; if there is none, the shorter text comes first,
// so "Ab" sorts before "abc". Bytes are compared as unsigned, which places accented letters after
// ASCII.
int compareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int d =
        lower1252(static_cast<unsigned char>(a[i])) - lower1252(static_cast<unsigned char>(b[i]));
    if (d) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The length test comes before the character is read, so a prefix longer than the text fails
// cleanly. An empty prefix matches every text.
bool startsNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || lower1252(static_cast<unsigned char>(text[i])) !=
                                lower1252(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

struct Row {
  std::string text;
  ULONG_PTR data = 0;
  // Used in multiple selection only; with single selection the chosen row is ListState::current.
  bool selected = false;
  int height = kRowHeight;
};

struct ListState {
  std::vector<Row> rows;
  // Either -1 or a valid row index; insertAt() and remove() shift it so that it stays on the same
  // row.
  int current = -1;  // single selection
  // Stays 0 in an empty list, so it must be checked with valid() before it is used to index rows.
  int caret = 0;
  int top = 0;
  // Height given to new rows; with variable heights it is only the value proposed to the parent.
  int rowHeight = kRowHeight;
  int horizontalExtent = 0;
  int columnWidth = 0;
  // While false, changed() asks for no repaint, although the rows still change.
  bool redraw = true;
};

// What the owner's style makes of the list part.
struct ListKind {
  // False only for owner-drawn lists without the "has strings" style; the lParam of add, insert
  // and find is then the item data itself and not a text pointer.
  bool strings = true;
  bool sorted = false;
  bool multiple = false;
  bool ownerDraw = false;
  bool variable = false;
  UINT ctlType = ODT_LISTBOX;
};

ListKind listBoxKind(HWND h) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  ListKind k;
  k.ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  k.variable = (style & LBS_OWNERDRAWVARIABLE) != 0;
  // A list that draws its own rows needs texts, so strings are implied unless the owner draws.
  k.strings = !k.ownerDraw || (style & LBS_HASSTRINGS);
  k.sorted = (style & LBS_SORT) != 0;
  k.multiple = (style & LBS_MULTIPLESEL) != 0;
  return k;
}

// Leaves `multiple` false, so the shared list code works with `current` alone for a combo box.
ListKind comboKind(HWND h) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  ListKind k;
  k.ownerDraw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  k.variable = (style & CBS_OWNERDRAWVARIABLE) != 0;
  k.strings = !k.ownerDraw || (style & CBS_HASSTRINGS);
  k.sorted = (style & CBS_SORT) != 0;
  k.ctlType = ODT_COMBOBOX;
  return k;
}

// The list part of one control for one message.
class List {
 public:
  // Holds a reference to the window's state, so changes made here outlast this object, which is
  // built anew for each message.
  List(HWND h, ListState& s, ListKind k) : h_(h), s_(s), k_(k) {}

  int count() const { return static_cast<int>(s_.rows.size()); }
  bool valid(intptr_t i) const { return i >= 0 && i < count(); }

  // Reads the lParam by the kind of list: a text that is copied into the row, with null taken as
  // empty, or a plain value stored as item data.
  Row rowFrom(LPARAM l) const {
    Row r;
    if (k_.strings) {
      r.text = l ? reinterpret_cast<const char*>(l) : "";
    } else {
      r.data = static_cast<ULONG_PTR>(l);
    }
    return r;
  }

  // In a sorted list with strings, upper_bound puts a new text after its equals: adding "b" to
  // "A", "B", "c" gives index 2. The search needs rows already in order. Without strings there is
  // nothing to sort by, and the row goes to the end.
  LRESULT add(LPARAM l) {
    Row r = rowFrom(l);
    int at = count();
    if (k_.sorted && k_.strings)
      at = static_cast<int>(std::upper_bound(s_.rows.begin(), s_.rows.end(), r,
                                             [](const Row& a, const Row& b) {
                                               return compareNoCase(a.text, b.text) < 0;
                                             }) -
                            s_.rows.begin());
    return insertAt(at, std::move(r));
  }

  // Index -1 appends, and an index equal to the count is allowed too. The sort style is not
  // consulted here; the caller's position wins.
  LRESULT insert(intptr_t index, LPARAM l) {
    if (index == -1) index = count();
    if (index < 0 || index > count()) return LB_ERR;
    return insertAt(static_cast<int>(index), rowFrom(l));
  }

  // Shared last step of add() and insert(); `at` must lie between 0 and count(). The height is
  // settled first, since the parent is asked about the row before it enters the list.
  LRESULT insertAt(int at, Row r) {
    if (k_.variable) {
      MEASUREITEMSTRUCT mi;
      mi.CtlType = k_.ctlType;
      mi.CtlID = static_cast<UINT>(GetDlgCtrlID(h_));
      mi.itemID = static_cast<UINT>(at);
      // Filled in beforehand, so the row keeps the default height when there is no parent or the
      // parent leaves the field alone.
      mi.itemHeight = static_cast<UINT>(s_.rowHeight);
      mi.itemData = k_.strings ? reinterpret_cast<ULONG_PTR>(r.text.c_str()) : r.data;
      if (HWND parent = GetParent(h_))
        SendMessageA(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
      r.height = static_cast<int>(mi.itemHeight);
    } else {
      r.height = s_.rowHeight;
    }
    s_.rows.insert(s_.rows.begin() + at, std::move(r));
    // Keeps the same row selected: with current 2, an insert at 1 or 2 makes it 3. With no
    // selection, -1 is below every position and stays.
    if (s_.current >= at) ++s_.current;
    // The strict comparison keeps caret 0 in range when the first row enters an empty list. A
    // caret exactly at the insert position stays there and so lands on the new row.
    if (s_.caret > at) ++s_.caret;
    changed();
    return at;
  }

  // Answers the number of rows left. Removing the selected row clears the selection, while
  // removing one above it moves the index down by one.
  LRESULT remove(intptr_t index) {
    if (!valid(index)) return LB_ERR;
    const int i = static_cast<int>(index);
    s_.rows.erase(s_.rows.begin() + i);
    if (s_.current == i) s_.current = -1;
    if (s_.current > i) --s_.current;
    // count() is already the new count here. With three rows and the caret on row 2, removing row
    // 2 leaves two rows and moves the caret to 1; in an emptied list it ends at 0.
    if (s_.caret > i || s_.caret >= count()) s_.caret = std::max(0, s_.caret - 1);
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs a bound not below
    // the lower one.
    s_.top = std::clamp(s_.top, 0, std::max(0, count() - 1));
    changed();
    return count();
  }

  void reset() {
    s_.rows.clear();
    s_.current = -1;
    s_.caret = s_.top = 0;
    changed();
  }

  // The length leaves out the terminating zero; rows without strings report the size of the item
  // data that text() copies.
  LRESULT textLen(intptr_t index) const {
    if (!valid(index)) return LB_ERR;
    return k_.strings ? static_cast<LRESULT>(s_.rows[static_cast<size_t>(index)].text.size())
                      : static_cast<LRESULT>(sizeof(ULONG_PTR));
  }

  // Writes into the caller's buffer, which must hold textLen() bytes, plus one for the terminating
  // zero when the rows have strings.
  LRESULT text(intptr_t index, LPARAM l) const {
    if (!valid(index) || !l) return LB_ERR;
    const Row& r = s_.rows[static_cast<size_t>(index)];
    if (!k_.strings) {
      std::memcpy(reinterpret_cast<void*>(l), &r.data, sizeof r.data);
      return sizeof r.data;
    }
    std::memcpy(reinterpret_cast<char*>(l), r.text.c_str(), r.text.size() + 1);
    return static_cast<LRESULT>(r.text.size());
  }

  // From the row after `start`, wrapping; prefix or whole text without case,
  // or the item data when the rows have no strings.
  LRESULT find(intptr_t start, LPARAM l, bool exact) const {
    const int n = count();
    // A null lParam is refused only for texts; without strings, 0 is an item data value that can
    // be searched for.
    if (n == 0 || (k_.strings && !l)) return LB_ERR;
    // The start row is tested last: with three rows and start 1, the order is 2, 0, 1. A start of
    // -1 or one past the rows begins at row 0. Starting at the last row gives begin == n, which
    // the modulo below turns into 0.
    const int begin = start < 0 || start >= n ? 0 : static_cast<int>(start) + 1;
    const char* wanted = reinterpret_cast<const char*>(l);
    for (int k = 0; k < n; ++k) {
      const int i = (begin + k) % n;
      const Row& r = s_.rows[static_cast<size_t>(i)];
      const bool hit = !k_.strings ? r.data == static_cast<ULONG_PTR>(l)
                       : exact     ? compareNoCase(r.text, wanted) == 0
                                   : startsNoCase(r.text, wanted);
      if (hit) return i;
    }
    return LB_ERR;
  }

  // Counts from the top row and includes one cut off at the bottom: with rows 13 high and a client
  // height of 30, the answer is 3. It is at least 1, even in an empty list or a window without
  // height.
  int visibleRows() const {
    RECT rc;
    GetClientRect(h_, &rc);
    int y = 0, n = 0;
    for (int i = s_.top; i < count() && y < rc.bottom; ++i, ++n)
      y += s_.rows[static_cast<size_t>(i)].height;
    return std::max(n, 1);
  }

  // Scrolls no further than needed: up straight to the row, down one row at a time, since row
  // heights may differ and the visible count must be measured again after each step.
  void ensureVisible(int i) {
    if (i < 0) return;
    if (i < s_.top) s_.top = i;
    while (i >= s_.top + visibleRows() && s_.top < i) ++s_.top;
  }

  // The row under a client y, -1 below the last row.
  int rowAt(int y) const {
    if (y < 0) return -1;
    // Runs along as the bottom edge of row i. A y equal to that edge belongs to the next row, so
    // with rows 13 high, y 12 hits the top row and y 13 the one after it.
    int top = 0;
    for (int i = s_.top; i < count(); ++i) {
      top += s_.rows[static_cast<size_t>(i)].height;
      if (y < top) return i;
    }
    return -1;
  }

  // Client coordinates relative to the top row; `i` must be valid. Rows scrolled off above get a
  // negative y: with top 2 and rows 13 high, row 0 starts at -26.
  RECT rowRect(int i) const {
    RECT rc;
    GetClientRect(h_, &rc);
    int y = 0;
    if (i >= s_.top)
      for (int k = s_.top; k < i; ++k) y += s_.rows[static_cast<size_t>(k)].height;
    else
      for (int k = i; k < s_.top; ++k) y -= s_.rows[static_cast<size_t>(k)].height;
    return RECT{0, y, rc.right, y + s_.rows[static_cast<size_t>(i)].height};
  }

  // Plain rows are drawn here, with the selection shown by inverting the finished text.
  // Owner-drawn rows are passed to the parent as WM_DRAWITEM, with selection, focus and disabled
  // state as flags.
  void drawRow(HDC dc, int i, bool focused) {
    const Row& r = s_.rows[static_cast<size_t>(i)];
    RECT rc = rowRect(i);
    const bool selected = k_.multiple ? r.selected : i == s_.current;
    if (!k_.ownerDraw) {
      DrawTextA(dc, r.text.c_str(), -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
      if (selected) InvertRect(dc, &rc);
      return;
    }
    DRAWITEMSTRUCT d;
    d.CtlType = k_.ctlType;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(h_));
    d.itemID = static_cast<UINT>(i);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = (selected ? UINT(ODS_SELECTED) : 0u) |
                  (focused && i == s_.caret ? UINT(ODS_FOCUS) : 0u) |
                  (IsWindowEnabled(h_) ? 0u : UINT(ODS_DISABLED));
    d.hwndItem = h_;
    d.hDC = dc;
    d.rcItem = rc;
    d.itemData = k_.strings ? reinterpret_cast<ULONG_PTR>(r.text.c_str()) : r.data;
    if (HWND parent = GetParent(h_))
      SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  }

  // Walks down from the top row as visibleRows() does, so a row cut off at the bottom is still
  // drawn. Each BeginPaint needs its EndPaint, which is why the loop has no early return.
  void paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h_, &ps);
    RECT rc;
    GetClientRect(h_, &rc);
    const bool focused = GetFocus() == h_;
    int y = 0;
    for (int i = s_.top; i < count() && y < rc.bottom; ++i) {
      drawRow(dc, i, focused);
      y += s_.rows[static_cast<size_t>(i)].height;
    }
    EndPaint(h_, &ps);
  }

  // Called after the state has been altered. With redraw off nothing is invalidated; WM_SETREDRAW
  // makes up for it by invalidating the whole window when redraw is turned on again.
  void changed() {
    if (s_.redraw) InvalidateRect(h_, nullptr, TRUE);
  }

  // An invalid index, including -1, clears the selection and answers LB_ERR, so that answer is
  // also what a deliberate clearing gets. The caret then stays where it was.
  LRESULT setCurrent(intptr_t i) {
    if (!valid(i)) {
      s_.current = -1;
      changed();
      return LB_ERR;
    }
    s_.current = s_.caret = static_cast<int>(i);
    ensureVisible(s_.current);
    changed();
    return s_.current;
  }

  HWND h_;
  ListState& s_;
  ListKind k_;
};

// Messages both controls answer alike through their list part; answers
// false for the others.
bool commonListMessage(List& list, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
  ListState& s = list.s_;
  // Signed, so that a wParam of -1 is seen as -1 and not as a huge index.
  const auto index = static_cast<intptr_t>(w);
  switch (m) {
    case LB_ADDSTRING:
      r = list.add(l);
      return true;
    case LB_INSERTSTRING:
      r = list.insert(index, l);
      return true;
    case LB_DELETESTRING:
      r = list.remove(index);
      return true;
    case LB_RESETCONTENT:
      list.reset();
      r = 0;
      return true;
    case LB_GETCOUNT:
      r = list.count();
      return true;
    case LB_GETTEXT:
      r = list.text(index, l);
      return true;
    case LB_GETTEXTLEN:
      r = list.textLen(index);
      return true;
    case LB_FINDSTRING:
      r = list.find(index, l, false);
      return true;
    case LB_FINDSTRINGEXACT:
      r = list.find(index, l, true);
      return true;
    case LB_GETITEMDATA:
      // Item data of -1 cannot be told from LB_ERR by the caller, as both have the same value.
      r = list.valid(index) ? static_cast<LRESULT>(s.rows[static_cast<size_t>(index)].data)
                            : LRESULT(LB_ERR);
      return true;
    case LB_SETITEMDATA:
      if (!list.valid(index)) {
        r = LB_ERR;
        return true;
      }
      s.rows[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(l);
      r = 0;
      return true;
    case LB_GETTOPINDEX:
      r = s.top;
      return true;
    case LB_SETTOPINDEX:
      // Index 0 is accepted in an empty list, where it is the only top row there can be.
      if (!list.valid(index) && !(index == 0 && list.count() == 0)) {
        r = LB_ERR;
        return true;
      }
      s.top = static_cast<int>(index);
      list.changed();
      r = 0;
      return true;
    case LB_GETHORIZONTALEXTENT:
      r = s.horizontalExtent;
      return true;
    case LB_SETHORIZONTALEXTENT:
      s.horizontalExtent = static_cast<int>(w);
      r = 0;
      return true;
    case LB_GETITEMHEIGHT:
      // The index matters only with variable heights; otherwise one height holds for every row and
      // the index is not checked.
      r = list.valid(index) && list.k_.variable ? s.rows[static_cast<size_t>(index)].height
                                                : s.rowHeight;
      return true;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(static_cast<uintptr_t>(l));
      if (height <= 0 || height > 255) {
        r = LB_ERR;
        return true;
      }
      // With variable heights just the indexed row changes. Otherwise the index is ignored, and
      // the new height goes to the existing rows and, through rowHeight, to later ones.
      if (list.k_.variable) {
        if (!list.valid(index)) {
          r = LB_ERR;
          return true;
        }
        s.rows[static_cast<size_t>(index)].height = height;
      } else {
        s.rowHeight = height;
        for (Row& row : s.rows) row.height = height;
      }
      list.changed();
      r = 0;
      return true;
    }
    case LB_INITSTORAGE:
      // The wParam counts rows to come on top of those present: with 5 rows and 100 asked for,
      // room is made for at least 105. The answer is the total capacity.
      s.rows.reserve(s.rows.size() + w);
      r = static_cast<LRESULT>(s.rows.capacity());
      return true;
    case LB_DIR:
      r = LB_ERR;  // no file listing in the headless layer
      return true;
    default:
      return false;
  }
}

// The combo box messages that have a list box twin.
UINT listTwin(UINT m) {
  switch (m) {
    case CB_ADDSTRING:
      return LB_ADDSTRING;
    case CB_INSERTSTRING:
      return LB_INSERTSTRING;
    case CB_DELETESTRING:
      return LB_DELETESTRING;
    case CB_GETCOUNT:
      return LB_GETCOUNT;
    case CB_GETLBTEXT:
      return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
      return LB_GETTEXTLEN;
    case CB_FINDSTRING:
      return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT:
      return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA:
      return LB_GETITEMDATA;
    case CB_SETITEMDATA:
      return LB_SETITEMDATA;
    case CB_GETTOPINDEX:
      return LB_GETTOPINDEX;
    case CB_SETTOPINDEX:
      return LB_SETTOPINDEX;
    case CB_GETHORIZONTALEXTENT:
      return LB_GETHORIZONTALEXTENT;
    case CB_SETHORIZONTALEXTENT:
      return LB_SETHORIZONTALEXTENT;
    case CB_INITSTORAGE:
      return LB_INITSTORAGE;
    case CB_DIR:
      return LB_DIR;
    default:
      // Zero means no twin, and comboBoxProc then handles the message itself. Reset, selection and
      // item height messages end here because they also concern the edit field.
      return 0;
  }
}

struct ComboState {
  ListState list;
  // Selected part of the field's text as byte positions, with the end excluded and never below the
  // start; when both are equal they mark the insertion point.
  size_t editStart = 0;
  size_t editEnd = 0;
  // Applied to typed text and WM_SETTEXT; a text taken over from a selected row is not cut.
  size_t limit = 0x7FFFFFFE;
  bool dropped = false;
  bool extendedUI = false;
  // Height of the closed field, addressed by index -1 in the item height messages.
  int fieldHeight = 16;
};

}  // namespace

namespace detail {

// Creation and destruction messages go to the default handling before the state is looked up;
// without state the other messages answer 0. Selection changes made by mouse or keys notify the
// parent if the style asks for it, while those made by messages do not.
LRESULT listBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE || m == WM_NCDESTROY) return DefWindowProcA(h, m, w, l);
  auto state = controlData<ListState>(h);
  if (!state) return 0;
  List list(h, *state, listBoxKind(h));
  ListState& s = *state;
  const bool multiple = list.k_.multiple;
  const auto index = static_cast<intptr_t>(w);
  const bool notify = (GetWindowLongA(h, GWL_STYLE) & LBS_NOTIFY) != 0;
  LRESULT r = 0;
  if (commonListMessage(list, m, w, l, r)) return r;
  switch (m) {
    case LB_SETCURSEL:
      return multiple ? LRESULT(LB_ERR) : list.setCurrent(index);
    case LB_GETCURSEL:
      // A multiple-selection list has no single current row, so the caret is reported instead.
      return multiple ? s.caret : s.current;
    case LB_SELECTSTRING: {
      const LRESULT found = list.find(index, l, false);
      if (found < 0) return LB_ERR;
      // Adds the found row to the selection and leaves the other selected rows as they are.
      if (multiple) {
        s.rows[static_cast<size_t>(found)].selected = true;
        s.caret = static_cast<int>(found);
        list.changed();
        return found;
      }
      return list.setCurrent(found);
    }
    case LB_GETSEL:
      if (!list.valid(index)) return LB_ERR;
      return multiple ? (s.rows[static_cast<size_t>(index)].selected ? 1 : 0)
                      : (s.current == index ? 1 : 0);
    case LB_SETSEL: {
      if (!multiple) return LB_ERR;
      // The row comes in the lParam and the new state in the wParam. A row of -1 addresses all
      // rows and leaves the caret alone.
      const intptr_t which = static_cast<intptr_t>(l);
      if (which == -1) {
        for (Row& row : s.rows) row.selected = w != 0;
      } else {
        if (!list.valid(which)) return LB_ERR;
        s.rows[static_cast<size_t>(which)].selected = w != 0;
        s.caret = static_cast<int>(which);
      }
      list.changed();
      return LB_OKAY;
    }
    case LB_SELITEMRANGE: {
      if (!multiple) return LB_ERR;
      // The two ends may come in either order, and the range is cut at the last row: ends 5 and 2
      // in a list of four rows select rows 2 and 3.
      const int first = LOWORD(static_cast<uintptr_t>(l)), last = HIWORD(static_cast<uintptr_t>(l));
      for (int i = std::min(first, last); i <= std::max(first, last) && i < list.count(); ++i)
        s.rows[static_cast<size_t>(i)].selected = w != 0;
      list.changed();
      return LB_OKAY;
    }
    case LB_GETSELCOUNT:
      if (!multiple) return LB_ERR;
      return std::count_if(s.rows.begin(), s.rows.end(),
                           [](const Row& row) { return row.selected; });
    case LB_GETSELITEMS: {
      if (!multiple) return LB_ERR;
      // The wParam is the number of indices the buffer can take, and filling stops there. Indices
      // come in ascending order; with a null buffer they are only counted, up to the same limit.
      auto* out = reinterpret_cast<int*>(l);
      int n = 0;
      for (int i = 0; i < list.count() && n < static_cast<int>(w); ++i)
        if (s.rows[static_cast<size_t>(i)].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_GETCARETINDEX:
      return s.caret;
    case LB_SETCARETINDEX:
      if (!list.valid(index)) return LB_ERR;
      s.caret = static_cast<int>(index);
      // A zero lParam asks for the row to be scrolled into view; otherwise only the caret moves.
      if (!l) list.ensureVisible(s.caret);
      list.changed();
      return LB_OKAY;
    case LB_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(l);
      if (!list.valid(index) || !rc) return LB_ERR;
      *rc = list.rowRect(static_cast<int>(index));
      return LB_OKAY;
    }
    case LB_SETTABSTOPS:
      return TRUE;
    case LB_SETCOLUMNWIDTH:
      s.columnWidth = static_cast<int>(w);
      return 0;
    case LB_ITEMFROMPOINT: {
      // The coordinate is a signed 16-bit value; without the cast, a point just above the control
      // would look like one far below it.
      const int y = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l)));
      const int row = list.rowAt(y);
      if (row >= 0) return row;
      // A 1 in the high word says that the point hit no row, and the low word names the last row:
      // 0x10004 for five rows.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::max(0, list.count() - 1)), 1));
    }
    case WM_SETREDRAW:
      s.redraw = w != 0;
      if (s.redraw) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      // Keeps a dialog from using arrow keys and characters for its own navigation, so that they
      // reach WM_KEYDOWN here.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
      if (!IsWindowEnabled(h)) return 0;
      SetFocus(h);
      const int row = list.rowAt(static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l))));
      if (row < 0) return 0;
      s.caret = row;
      if (multiple)
        s.rows[static_cast<size_t>(row)].selected = !s.rows[static_cast<size_t>(row)].selected;
      else
        s.current = row;
      list.changed();
      // Sent even if the clicked row was already the selected one, as no comparison is made above.
      if (notify) notifyParent(h, LBN_SELCHANGE);
      return 0;
    }
    case WM_KEYDOWN: {
      if (w == VK_SPACE && multiple && list.valid(s.caret)) {
        Row& row = s.rows[static_cast<size_t>(s.caret)];
        row.selected = !row.selected;
      } else if ((w == VK_UP || w == VK_DOWN) && list.count() > 0) {
        const int from = multiple ? s.caret : std::max(s.current, 0);
        const int to = std::clamp(from + (w == VK_UP ? -1 : 1), 0, list.count() - 1);
        // At either end the clamp gives back the same row: from row 4 of five, Down yields 5, cut
        // to 4. Nothing changed, so there is neither a repaint nor a notification.
        if (!multiple && s.current == to) return 0;
        s.caret = to;
        if (!multiple) s.current = to;
        list.ensureVisible(to);
      } else {
        return 0;
      }
      list.changed();
      if (notify) notifyParent(h, LBN_SELCHANGE);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focused state is part of what an owner-drawn row shows, so gaining or losing it needs
      // a repaint.
      list.changed();
      if (notify) notifyParent(h, m == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      list.paint();
      return 0;
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

// The edit field's text is the window text kept by DefWindowProcA, which is why reading it goes
// straight there. Messages with a list box twin are settled first; the cases below deal with the
// field, the drop-down state and the few list messages that also touch the field.
LRESULT comboBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE || m == WM_NCDESTROY || m == WM_GETTEXT || m == WM_GETTEXTLENGTH)
    return DefWindowProcA(h, m, w, l);
  auto state = controlData<ComboState>(h);
  if (!state) return 0;
  ComboState& c = *state;
  List list(h, c.list, comboKind(h));
  // The low two style bits hold the kind of combo box as one value, so it is compared as a number
  // and not tested bit by bit.
  const DWORD kind = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)) & 3;
  const bool dropDownList = kind == CBS_DROPDOWNLIST;
  const auto index = static_cast<intptr_t>(w);
  // Calls DefWindowProcA directly, because the control's own WM_SETTEXT refuses a drop-down list
  // and may drop the selected row. The whole new text becomes selected.
  const auto setEditText = [&](const std::string& text) {
    DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    c.editStart = 0;
    c.editEnd = text.size();
  };
  // Copies the selected row's text to the field, or empties it if no row is selected or the rows
  // have no strings. It must follow the change of `current`.
  const auto showCurrent = [&] {
    const int cur = c.list.current;
    setEditText(cur >= 0 && list.k_.strings ? c.list.rows[static_cast<size_t>(cur)].text : "");
  };
  LRESULT r = 0;
  if (UINT twin = listTwin(m)) {
    if (m == CB_GETITEMDATA && index == -1) return CB_ERR;
    const int before = c.list.current;
    commonListMessage(list, twin, w, l, r);
    // The index turns from valid to -1 only when the selected row itself was deleted; its text
    // must then leave the field. Deleting another row merely shifts the index.
    if (m == CB_DELETESTRING && before >= 0 && c.list.current < 0) showCurrent();
    return r;
  }
  switch (m) {
    case CB_RESETCONTENT:
      list.reset();
      setEditText("");
      return CB_OKAY;
    case CB_SETCURSEL: {
      const LRESULT result = list.setCurrent(index);
      // Runs for a failed selection too, since setCurrent() has then cleared the selection and the
      // field must follow.
      showCurrent();
      return result;
    }
    case CB_GETCURSEL:
      return c.list.current;
    case CB_SELECTSTRING: {
      const LRESULT found = list.find(index, l, false);
      if (found < 0) return CB_ERR;
      list.setCurrent(found);
      showCurrent();
      return found;
    }
    case WM_SETTEXT: {
      // In a drop-down list the field shows only the selected row, so foreign text is refused.
      if (dropDownList) return CB_ERR;
      const std::string text = l ? reinterpret_cast<const char*>(l) : "";
      // A text that is not the selected item's leaves no item selected.
      if (c.list.current >= 0 && c.list.rows[static_cast<size_t>(c.list.current)].text != text)
        c.list.current = -1;
      // The limit cuts the text after the comparison above, which looks at the full text.
      setEditText(text.substr(0, c.limit));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case CB_SETEDITSEL: {
      if (dropDownList) return CB_ERR;
      const size_t len = windowText(h).size();
      const int start = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l)));
      const int end = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l)));
      // A start of -1 removes the selection and puts the insertion point at its former end.
      if (start == -1) {
        c.editStart = c.editEnd;
        return TRUE;
      }
      c.editStart = std::min(static_cast<size_t>(std::max(start, 0)), len);
      // A negative end means the end of the text: 1 and -1 on five characters select 1 to 5. Ends
      // given in reverse are swapped afterwards, so 4 and 2 become 2 to 4.
      c.editEnd = end < 0 ? len : std::min(static_cast<size_t>(end), len);
      if (c.editStart > c.editEnd) std::swap(c.editStart, c.editEnd);
      return TRUE;
    }
    case CB_GETEDITSEL:
      // The pointers receive the full positions, while the packed answer keeps only the low 16
      // bits of each.
      if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(c.editStart);
      if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(c.editEnd);
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(c.editStart), static_cast<WORD>(c.editEnd)));
    case CB_LIMITTEXT:
      c.limit = w == 0 ? 0x7FFFFFFE : static_cast<size_t>(w);
      return TRUE;
    case CB_SHOWDROPDOWN: {
      // The remaining kinds have no list that opens or closes, so the request succeeds without
      // effect.
      if (kind != CBS_DROPDOWN && kind != CBS_DROPDOWNLIST) return TRUE;
      const bool show = w != 0;
      if (show != c.dropped) {
        // Set before the notification, so a parent that asks for the dropped state in its handler
        // sees the new one. Repeated requests for the same state send nothing.
        c.dropped = show;
        notifyParent(h, show ? CBN_DROPDOWN : CBN_CLOSEUP);
      }
      return TRUE;
    }
    case CB_GETDROPPEDSTATE:
      return c.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rc = reinterpret_cast<RECT*>(l);
      if (!rc) return CB_ERR;
      GetWindowRect(h, rc);
      // Room for the field and eight rows of the default height, whatever heights the rows really
      // have: 16 + 8 * 13 = 120 at first.
      rc->bottom = rc->top + c.fieldHeight + 8 * kRowHeight;
      return TRUE;
    }
    case CB_SETEXTENDEDUI:
      c.extendedUI = w != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return c.extendedUI ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
      // The comma expression first lets the shared handler fill `r` and then yields it; index -1
      // means the field and not a row.
      return index == -1 ? c.fieldHeight : (commonListMessage(list, LB_GETITEMHEIGHT, w, l, r), r);
    case CB_SETITEMHEIGHT:
      if (index == -1) {
        const int height = LOWORD(static_cast<uintptr_t>(l));
        if (height <= 0) return CB_ERR;
        c.fieldHeight = height;
        return CB_OKAY;
      }
      commonListMessage(list, LB_SETITEMHEIGHT, w, l, r);
      return r;
    // Typing replaces the bytes from `from` to `end`: the selection, or nothing at a bare
    // insertion point. Positions are first cut to the present text length.
    case WM_CHAR: {
      if (dropDownList) return 0;
      std::string text = windowText(h);
      const size_t start = std::min(c.editStart, text.size());
      const size_t end = std::min(c.editEnd, text.size());
      std::string insert;
      size_t from = start;
      if (w == VK_BACK) {
        // With no selection, backspace widens the range to the character before the insertion
        // point; with one, it deletes just the selection.
        if (start == end && start > 0) from = start - 1;
      } else if (w >= 32) {
        insert.assign(1, static_cast<char>(w));
      } else {
        return 0;
      }
      // Measures the text as it will be, so typing over a selection works at the limit: "hello"
      // with limit 5 and 1 to 3 selected gives 5 - 2 + 1 = 4, and 'x' makes it "hxlo".
      if (text.size() - (end - from) + insert.size() > c.limit) return 0;
      text = text.substr(0, from) + insert + text.substr(end);
      // Goes past the control's own WM_SETTEXT, so typing leaves the list's selected row as it is
      // and does not select the whole text.
      DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      c.editStart = c.editEnd = from + insert.size();
      notifyParent(h, 5);  // CBN_EDITCHANGE
      return 0;
    }
    case WM_GETDLGCODE:
      // DLGC_HASSETSEL tells a dialog that the field's text can be selected, which holds only
      // where the field can be edited.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropDownList ? 0u : UINT(DLGC_HASSETSEL));
    case WM_LBUTTONDOWN:
      if (!IsWindowEnabled(h)) return 0;
      SetFocus(h);
      // Sent as a message so that the check of the kind, the state change and the notification
      // stay in one place.
      return SendMessageA(h, CB_SHOWDROPDOWN, c.dropped ? FALSE : TRUE, 0);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (list.k_.ownerDraw) {
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_COMBOBOX;
        d.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        // Without a selected row, -1 becomes the largest UINT, the Win32 mark for an item that
        // does not exist; itemData is then not filled from a row.
        d.itemID = static_cast<UINT>(c.list.current);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = GetFocus() == h ? UINT(ODS_FOCUS) : 0u;
        d.hwndItem = h;
        d.hDC = dc;
        GetClientRect(h, &d.rcItem);
        if (c.list.current >= 0) d.itemData = c.list.rows[static_cast<size_t>(c.list.current)].data;
        if (HWND parent = GetParent(h))
          SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

}  // namespace detail
}  // namespace platform
