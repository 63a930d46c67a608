// The "SysListView32" control: a store of columns and items behind the LVM_
// messages, in report-view geometry (rows of 13 pixels, characters of 6).

#include <platform/CommCtrl.h>
#include <platform/Dialog.h>
#include <platform/Gdi.h>

#include <algorithm>
#include <cstring>

#include "WindowInternal.h"

namespace platform {
namespace {

// Handles the list control's LVM_ messages against an in-memory ListView; nothing is painted here.
// listViewProc takes the messages from LVM_FIRST to LVM_GETBKIMAGEA, fetches the control's data,
// logs the call with a snapshot of what it points to, and passes it to listViewMessage, which
// reads or edits rows and columns directly or through the helpers. The snapshot has to come first,
// because many handlers write their results into the caller's structure. Row and column rectangles
// are worked out on request from indexes, column widths and the scroll position, so an edit needs
// no layout step. Outside callers read and clear the log through the window handle.
constexpr int kRowHeight = 13;
// Text is measured as byte count times this width, whatever the font.
constexpr int kCharWidth = 6;

// A row stores no index: its place in ListView::items is its index, so inserting, deleting and
// sorting renumber the rows.
struct Item {
  std::vector<std::string> texts;  // by sub-item; [0] the item's label
  int image = 0;
  // Holds the LVIS_ flags together with the state-image number in bits 12 to 15, so 0x1000 means
  // state image 1, the unchecked box.
  UINT state = 0;
  // The caller's own value, and the only part of a row that a sort callback gets to see.
  LPARAM lParam = 0;
  int indent = 0;
  // Kept for LVM_GETITEMPOSITION to hand back; itemRect and hitTest do not look at it.
  POINT position;
};

struct Column {
  int fmt = 0;
  int cx = 0;
  std::string text;
  // Defaults to the insertion index. Geometry and width measuring go by the column's place in the
  // vector instead.
  int subItem = 0;
};

struct ListView {
  std::vector<Item> items;
  std::vector<Column> columns;
  COLORREF bk = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
  COLORREF textBk = RGB(255, 255, 255);
  DWORD extended = 0;
  // Row index, or -1 for no mark.
  int selectionMark = -1;
  // Index of the row at the top of the client area, counted in rows, while scrollX below is in
  // pixels.
  int top = 0;
  int scrollX = 0;
  // Its pszImage is kept null; the URL lives in bkImageUrl, so no pointer to caller memory is
  // held.
  LVBKIMAGEA bkImage;
  std::string bkImageUrl;
  // Grows by one entry for each LVM_ message handled until clearListViewCalls empties it.
  std::vector<ListViewCall> calls;
};

// Copies the raw bytes so that the log outlives the caller's structure. Pointers inside the copy
// still refer to the caller's memory, which is why record() saves the text separately.
template <class T>
std::vector<unsigned char> bytesOf(const void* p) {
  if (!p) return {};
  const auto* b = static_cast<const unsigned char*>(p);
  return std::vector<unsigned char>(b, b + sizeof(T));
}

std::string textOf(const char* p) { return p ? std::string(p) : std::string(); }

// The record and text a message carries in, for the call log.
void record(ListViewCall& call) {
  const void* l = reinterpret_cast<const void*>(call.lParam);
  switch (call.message) {
    case LVM_GETITEMA:
    case LVM_SETITEMA:
    case LVM_INSERTITEMA:
    case LVM_SETITEMSTATE:
    case LVM_GETITEMTEXTA:
    case LVM_SETITEMTEXTA:
      call.record = bytesOf<LVITEMA>(l);
      // In the two get messages pszText is an output buffer that may not hold a string yet, so it
      // is not read. LVM_SETITEMTEXTA does not use the mask, so its text is taken without testing
      // LVIF_TEXT.
      if (l && call.message != LVM_GETITEMA && call.message != LVM_GETITEMTEXTA &&
          (call.message == LVM_SETITEMTEXTA || (static_cast<const LVITEMA*>(l)->mask & LVIF_TEXT)))
        call.text = textOf(static_cast<const LVITEMA*>(l)->pszText);
      break;
    case LVM_GETCOLUMNA:
    case LVM_SETCOLUMNA:
    case LVM_INSERTCOLUMNA:
      call.record = bytesOf<LVCOLUMNA>(l);
      if (l && call.message != LVM_GETCOLUMNA &&
          (static_cast<const LVCOLUMNA*>(l)->mask & LVCF_TEXT))
        call.text = textOf(static_cast<const LVCOLUMNA*>(l)->pszText);
      break;
    case LVM_FINDITEMA:
      call.record = bytesOf<LVFINDINFOA>(l);
      // psz is meaningful only in a text search; a search by LVFI_PARAM may leave it unset.
      if (l && (static_cast<const LVFINDINFOA*>(l)->flags & (LVFI_STRING | LVFI_PARTIAL)))
        call.text = textOf(static_cast<const LVFINDINFOA*>(l)->psz);
      break;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      call.record = bytesOf<LVHITTESTINFO>(l);
      break;
    case LVM_SETITEMPOSITION32:
    case LVM_GETITEMPOSITION:
    case LVM_GETORIGIN:
      call.record = bytesOf<POINT>(l);
      break;
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT:
    case LVM_GETVIEWRECT:
      call.record = bytesOf<RECT>(l);
      break;
    case LVM_SETBKIMAGEA:
    case LVM_GETBKIMAGEA:
      call.record = bytesOf<LVBKIMAGEA>(l);
      if (l && call.message == LVM_SETBKIMAGEA &&
          (static_cast<const LVBKIMAGEA*>(l)->ulFlags & LVBKIF_SOURCE_URL))
        call.text = textOf(static_cast<const LVBKIMAGEA*>(l)->pszImage);
      break;
    // Here lParam is the string itself, so there is no structure to snapshot.
    case LVM_GETSTRINGWIDTHA:
      call.text = textOf(reinterpret_cast<const char*>(call.lParam));
      break;
    default:
      break;
  }
}

bool valid(const ListView& lv, int index) {
  return index >= 0 && index < static_cast<int>(lv.items.size());
}

// A row may hold fewer texts than there are columns; the gaps read as empty. The static string
// gives the returned reference something that outlives the call.
const std::string& subText(const Item& item, int subItem) {
  static const std::string none;
  return subItem >= 0 && subItem < static_cast<int>(item.texts.size()) ? item.texts[subItem] : none;
}

// Grows the row as needed: writing sub-item 3 of a row with one text makes four, with 1 and 2
// empty. Null text is stored as an empty string.
void setSubText(Item& item, int subItem, const char* text) {
  if (subItem < 0) return;
  if (static_cast<int>(item.texts.size()) <= subItem) item.texts.resize(subItem + 1);
  item.texts[subItem] = textOf(text);
}

// Copies the text into the buffer, cut to its size; answers the bytes copied.
int copyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is reserved for the terminator: "Hello" into a buffer of 4 copies 3 bytes, "Hel", and
  // ends it with a zero.
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

bool checkBoxes(const ListView& lv) { return (lv.extended & LVS_EX_CHECKBOXES) != 0; }

// The index must already be valid; callers check it first or have just inserted the row.
void applyState(ListView& lv, HWND h, int index, UINT state, UINT mask) {
  Item& item = lv.items[index];
  const bool single = (GetWindowLongA(h, GWL_STYLE) & LVS_SINGLESEL) != 0;
  // Other rows lose their selection only when this call sets the bit; clearing it or moving the
  // focus leaves them alone. The loop clears the target row too, and the next statement selects it
  // again.
  if (single && (mask & state & LVIS_SELECTED))
    for (Item& other : lv.items) other.state &= ~LVIS_SELECTED;
  // Bits outside the mask survive: state 0x1001 with mask and value both 0x2 becomes 0x1003.
  item.state = (item.state & ~mask) | (state & mask);
}

// Applies the fields the item's mask names; answers false for a bad index.
bool setItem(ListView& lv, HWND h, const LVITEMA& in) {
  if (!valid(lv, in.iItem)) return false;
  Item& item = lv.items[in.iItem];
  if (in.mask & LVIF_TEXT) setSubText(item, in.iSubItem, in.pszText);
  // Only text exists per sub-item. Image, parameter and state belong to the whole row, so for
  // other sub-items they are ignored and the call still succeeds.
  if (in.iSubItem != 0) return true;
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.lParam = in.lParam;
  if (in.mask & LVIF_STATE) applyState(lv, h, in.iItem, in.state, in.stateMask);
  return true;
}

// Writes just the fields named in the mask. Image, parameter and state come from the row,
// whichever sub-item is asked for.
bool getItem(const ListView& lv, LVITEMA& out) {
  if (!valid(lv, out.iItem)) return false;
  const Item& item = lv.items[out.iItem];
  if (out.mask & LVIF_TEXT) copyText(subText(item, out.iSubItem), out.pszText, out.cchTextMax);
  if (out.mask & LVIF_IMAGE) out.iImage = item.image;
  if (out.mask & LVIF_PARAM) out.lParam = item.lParam;
  if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
  return true;
}

int insertItem(ListView& lv, HWND h, const LVITEMA& in) {
  const int count = static_cast<int>(lv.items.size());
  // Negative or too large positions append: with 3 rows, both -1 and 10 give 3. The caller learns
  // the real index from the return value.
  const int at = in.iItem < 0 || in.iItem > count ? count : in.iItem;
  Item item;
  item.texts.resize(1);
  if (in.mask & LVIF_TEXT) item.texts[0] = textOf(in.pszText);
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.lParam = in.lParam;
  // Set before the caller's state is applied, so an insert that names a state image can replace
  // the unchecked default.
  if (checkBoxes(lv)) item.state = 0x1000;
  if (at == count)
    lv.items.push_back(std::move(item));
  else
    lv.items.insert(lv.items.begin() + at, std::move(item));
  // Has to follow the insertion, since applyState finds the row by index and may deselect the
  // others; the local item has been moved from by now.
  if (in.mask & LVIF_STATE) applyState(lv, h, at, in.state, in.stateMask);
  return at;
}

// LVFI_PARAM wins over the text flags. Text is compared without regard to case: in full by
// default, as a prefix with LVFI_PARTIAL, so "ab" then finds "Abc".
bool matches(const Item& item, const LVFINDINFOA& find) {
  if (find.flags & LVFI_PARAM) return item.lParam == find.lParam;
  if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz) return false;
  const std::string& label = subText(item, 0);
  const size_t n = std::strlen(find.psz);
  if (!(find.flags & LVFI_PARTIAL) && label.size() != n) return false;
  if (label.size() < n) return false;
  // The casts to unsigned char matter because tolower is undefined for negative values other than
  // EOF, which bytes above 127 become where char is signed.
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(label[i])) !=
        std::tolower(static_cast<unsigned char>(find.psz[i])))
      return false;
  return true;
}

int findItem(const ListView& lv, int start, const LVFINDINFOA& find) {
  const int count = static_cast<int>(lv.items.size());
  // The start row itself is excluded, and -1 begins at row 0.
  const int from = start < 0 ? 0 : start + 1;
  for (int i = from; i < count; ++i)
    if (matches(lv.items[i], find)) return i;
  // The second pass ends with the start row: with 5 rows and start 2 the order is 3, 4, 0, 1, 2.
  // The min keeps a start beyond the end inside the list.
  if (find.flags & LVFI_WRAP)
    for (int i = 0; i < std::min(from, count); ++i)
      if (matches(lv.items[i], find)) return i;
  return -1;
}

// Begins after start, so a caller can walk the matches by passing back each result. A row must
// have all the wanted bits; with neither flag given, the next row matches whatever its state.
int nextItem(const ListView& lv, int start, UINT flags) {
  const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED);
  for (int i = start < 0 ? 0 : start + 1; i < static_cast<int>(lv.items.size()); ++i)
    if ((lv.items[i].state & want) == want) return i;
  return -1;
}

// Client x of a column's left edge. With widths 50 and 80 and scrollX 20, column 1 starts at 30;
// passing the column count gives the right edge of the last one, 110.
int columnLeft(const ListView& lv, int column) {
  int x = -lv.scrollX;
  for (int i = 0; i < column && i < static_cast<int>(lv.columns.size()); ++i) x += lv.columns[i].cx;
  return x;
}

// Client rectangle of a row, computed without checking the index. With top at 2, row 5 spans y 39
// to 52, and rows above the top get negative coordinates.
RECT itemRect(HWND h, const ListView& lv, int index) {
  RECT client;
  GetClientRect(h, &client);
  int width = 0;
  for (const Column& c : lv.columns) width += c.cx;
  // Without columns, or with all widths 0, rows take the client width so that they can still be
  // hit.
  if (width == 0) width = client.right;
  const int top = (index - lv.top) * kRowHeight;
  return RECT{-lv.scrollX, top, width - lv.scrollX, top + kRowHeight};
}

int hitTest(HWND h, const ListView& lv, LVHITTESTINFO& hit, bool subItems) {
  hit.iItem = -1;
  hit.iSubItem = 0;
  hit.flags = LVHT_NOWHERE;
  // Must be tested before the division, which rounds toward zero: y = -5 would give 0 and hit the
  // top row.
  if (hit.pt.y < 0) return -1;
  const int index = lv.top + hit.pt.y / kRowHeight;
  if (!valid(lv, index)) return -1;
  const RECT r = itemRect(h, lv, index);
  if (hit.pt.x < r.left || hit.pt.x >= r.right) return -1;
  hit.iItem = index;
  hit.flags = LVHT_ONITEMLABEL;
  // Left edges rise with the index, so the last column starting at or before x is the one hit:
  // with widths 50 and 80, x = 60 gives column 1.
  if (subItems)
    for (int c = 0; c < static_cast<int>(lv.columns.size()); ++c)
      if (hit.pt.x >= columnLeft(lv, c)) hit.iSubItem = c;
  return index;
}

// Longest text in the column, optionally including its header, plus 12 pixels: five characters
// give 42. The column index must be valid when the header is counted.
int autoWidth(const ListView& lv, int column, bool header) {
  size_t longest = 0;
  for (const Item& item : lv.items) longest = std::max(longest, subText(item, column).size());
  if (header) longest = std::max(longest, lv.columns[column].text.size());
  return static_cast<int>(longest) * kCharWidth + 12;
}

LRESULT listViewMessage(HWND h, ListView& lv, UINT m, WPARAM w, LPARAM l) {
  // Going through a signed type turns a wParam of -1 back into -1, which the find, next-item and
  // set-state messages accept as an index.
  const int index = static_cast<int>(static_cast<intptr_t>(w));
  // The same lParam is viewed as several pointer types; each case may use only the one its message
  // defines, after a null check.
  auto* item = reinterpret_cast<LVITEMA*>(l);
  auto* column = reinterpret_cast<LVCOLUMNA*>(l);
  auto* point = reinterpret_cast<POINT*>(l);
  auto* rect = reinterpret_cast<RECT*>(l);
  switch (m) {
    case LVM_GETBKCOLOR:
      return lv.bk;
    case LVM_SETBKCOLOR:
      lv.bk = static_cast<COLORREF>(l);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return lv.text;
    case LVM_SETTEXTCOLOR:
      lv.text = static_cast<COLORREF>(l);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return lv.textBk;
    case LVM_SETTEXTBKCOLOR:
      lv.textBk = static_cast<COLORREF>(l);
      return TRUE;
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(lv.items.size());
    case LVM_SETITEMCOUNT:
      // Only reserves memory; the number of rows stays as it was.
      lv.items.reserve(w);
      return TRUE;
    case LVM_GETITEMA:
      return item && getItem(lv, *item) ? TRUE : FALSE;
    case LVM_SETITEMA:
      return item && setItem(lv, h, *item) ? TRUE : FALSE;
    case LVM_INSERTITEMA:
      // Failure is -1 because 0 is a valid row index.
      return item && item->iSubItem == 0 ? insertItem(lv, h, *item) : -1;
    case LVM_DELETEITEM:
      if (!valid(lv, index)) return FALSE;
      lv.items.erase(lv.items.begin() + index);
      if (lv.selectionMark >= static_cast<int>(lv.items.size())) lv.selectionMark = -1;
      return TRUE;
    case LVM_DELETEALLITEMS:
      lv.items.clear();
      lv.selectionMark = -1;
      lv.top = 0;
      return TRUE;
    case LVM_GETNEXTITEM:
      return nextItem(lv, index, LOWORD(static_cast<uintptr_t>(l)));
    case LVM_FINDITEMA:
      return l ? findItem(lv, index, *reinterpret_cast<const LVFINDINFOA*>(l)) : -1;
    case LVM_GETITEMRECT:
      if (!rect || !valid(lv, index)) return FALSE;
      *rect = itemRect(h, lv, index);
      return TRUE;
    case LVM_GETSUBITEMRECT: {
      if (!rect || !valid(lv, index)) return FALSE;
      // The caller passes the sub-item number in rect->top, so it has to be read before the
      // rectangle is overwritten.
      const int sub = rect->top;
      if (sub < 0 || (sub > 0 && sub >= static_cast<int>(lv.columns.size()))) return FALSE;
      RECT r = itemRect(h, lv, index);
      // Sub-item 0 keeps the rectangle of the whole row, and is accepted even when there are no
      // columns.
      if (sub > 0) {
        r.left = columnLeft(lv, sub);
        r.right = r.left + lv.columns[sub].cx;
      }
      *rect = r;
      return TRUE;
    }
    case LVM_SETITEMPOSITION32:
      if (!point || !valid(lv, index)) return FALSE;
      lv.items[index].position = *point;
      return TRUE;
    case LVM_GETITEMPOSITION:
      if (!point || !valid(lv, index)) return FALSE;
      *point = lv.items[index].position;
      return TRUE;
    case LVM_GETSTRINGWIDTHA:
      return l ? static_cast<LRESULT>(std::strlen(reinterpret_cast<const char*>(l))) * kCharWidth
               : 0;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      return l ? hitTest(h, lv, *reinterpret_cast<LVHITTESTINFO*>(l), m == LVM_SUBITEMHITTEST) : -1;
    case LVM_ENSUREVISIBLE: {
      if (!valid(lv, index)) return FALSE;
      RECT client;
      GetClientRect(h, &client);
      // At least 1, so that a client area lower than one row still scrolls to the requested row.
      const int perPage = std::max(1, static_cast<int>(client.bottom) / kRowHeight);
      if (index < lv.top) lv.top = index;
      // Makes the row the last full one on the page: index 14 with 10 per page sets top to 5.
      if (index >= lv.top + perPage) lv.top = index - perPage + 1;
      return TRUE;
    }
    case LVM_SCROLL: {
      // Vertical distance arrives in pixels and is cut to whole rows: 30 moves two rows, -12 none.
      const int rows = static_cast<int>(static_cast<intptr_t>(l)) / kRowHeight;
      // The max keeps the upper bound at 0 for an empty list, since std::clamp needs its bounds in
      // order.
      const int last = std::max(0, static_cast<int>(lv.items.size()) - 1);
      lv.top = std::clamp(lv.top + rows, 0, last);
      lv.scrollX = std::max(0, lv.scrollX + static_cast<int>(static_cast<intptr_t>(w)));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_REDRAWITEMS:
    case LVM_ARRANGE:
    case LVM_UPDATE:
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_GETCOLUMNA: {
      if (!column || index < 0 || index >= static_cast<int>(lv.columns.size())) return FALSE;
      const Column& c = lv.columns[index];
      if (column->mask & LVCF_FMT) column->fmt = c.fmt;
      if (column->mask & LVCF_WIDTH) column->cx = c.cx;
      if (column->mask & LVCF_TEXT) copyText(c.text, column->pszText, column->cchTextMax);
      if (column->mask & LVCF_SUBITEM) column->iSubItem = c.subItem;
      return TRUE;
    }
    case LVM_SETCOLUMNA:
    case LVM_INSERTCOLUMNA: {
      // The two messages report failure differently: an insertion returns a column index, for
      // which 0 is valid, so it needs -1.
      if (!column || index < 0) return m == LVM_SETCOLUMNA ? FALSE : -1;
      int at = index;
      if (m == LVM_INSERTCOLUMNA) {
        at = std::min(index, static_cast<int>(lv.columns.size()));
        Column fresh;
        // Set before the mask is applied below, so a sub-item named by the caller replaces it.
        fresh.subItem = at;
        lv.columns.insert(lv.columns.begin() + at, fresh);
      } else if (index >= static_cast<int>(lv.columns.size())) {
        return FALSE;
      }
      Column& c = lv.columns[at];
      if (column->mask & LVCF_FMT) c.fmt = column->fmt;
      if (column->mask & LVCF_WIDTH) c.cx = column->cx;
      if (column->mask & LVCF_TEXT) c.text = textOf(column->pszText);
      if (column->mask & LVCF_SUBITEM) c.subItem = column->iSubItem;
      return m == LVM_SETCOLUMNA ? TRUE : at;
    }
    case LVM_DELETECOLUMN:
      if (index < 0 || index >= static_cast<int>(lv.columns.size())) return FALSE;
      lv.columns.erase(lv.columns.begin() + index);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < static_cast<int>(lv.columns.size()) ? lv.columns[index].cx : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (index < 0 || index >= static_cast<int>(lv.columns.size())) return FALSE;
      // The low word is sign-extended so that 0xFFFF becomes -1 and matches the LVSCW_ codes,
      // which are negative.
      const int width = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l)));
      lv.columns[index].cx = width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER
                                 ? autoWidth(lv, index, width == LVSCW_AUTOSIZE_USEHEADER)
                                 : width;
      return TRUE;
    }
    case LVM_GETVIEWRECT: {
      if (!rect) return FALSE;
      *rect = RECT{};
      // An empty list leaves the zero rectangle. Otherwise the result moves with scrolling: 10
      // rows with top at 2 span y -26 to 104.
      if (!lv.items.empty()) {
        const RECT first = itemRect(h, lv, 0);
        const RECT last = itemRect(h, lv, static_cast<int>(lv.items.size()) - 1);
        *rect = RECT{first.left, first.top, first.right, last.bottom};
      }
      return TRUE;
    }
    case LVM_GETTOPINDEX:
      return lv.top;
    case LVM_GETCOUNTPERPAGE: {
      RECT client;
      GetClientRect(h, &client);
      // Counts fully visible rows only, so 100 pixels give 7; unlike LVM_ENSUREVISIBLE it can
      // answer 0.
      return client.bottom / kRowHeight;
    }
    case LVM_GETORIGIN:
      if (!point) return FALSE;
      *point = POINT{lv.scrollX, lv.top * kRowHeight};
      return TRUE;
    case LVM_SETITEMSTATE: {
      if (!item) return FALSE;
      // Index -1 applies the change to each row in turn.
      if (index == -1) {
        for (int i = 0; i < static_cast<int>(lv.items.size()); ++i)
          applyState(lv, h, i, item->state, item->stateMask);
        return TRUE;
      }
      if (!valid(lv, index)) return FALSE;
      applyState(lv, h, index, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return valid(lv, index) ? static_cast<LRESULT>(lv.items[index].state & static_cast<UINT>(l))
                              : 0;
    case LVM_GETITEMTEXTA:
      return item && valid(lv, index) ? copyText(subText(lv.items[index], item->iSubItem),
                                                 item->pszText, item->cchTextMax)
                                      : 0;
    case LVM_SETITEMTEXTA:
      if (!item || !valid(lv, index) || item->iSubItem < 0) return FALSE;
      setSubText(lv.items[index], item->iSubItem, item->pszText);
      return TRUE;
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(l);
      if (!compare) return FALSE;
      const LPARAM data = static_cast<LPARAM>(w);
      // The callback gets only the two lParam values and the caller's data. Whole rows move,
      // taking text and state along, and rows that compare equal keep their order.
      std::stable_sort(lv.items.begin(), lv.items.end(), [&](const Item& a, const Item& b) {
        return compare(a.lParam, b.lParam, data) < 0;
      });
      return TRUE;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(lv.items.begin(), lv.items.end(),
                           [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = lv.extended;
      // A zero wParam means that all style bits are replaced, not that none are.
      const DWORD mask = w ? static_cast<DWORD>(w) : 0xFFFFFFFFu;
      lv.extended = (old & ~mask) | (static_cast<DWORD>(l) & mask);
      // Runs only when check boxes are switched on; rows that already have a state image keep it.
      // Switching them off, below, removes the state image from each row.
      if (checkBoxes(lv) && !(old & LVS_EX_CHECKBOXES))
        for (Item& i : lv.items)
          if (!(i.state & LVIS_STATEIMAGEMASK)) i.state |= 0x1000;
      if (!checkBoxes(lv) && (old & LVS_EX_CHECKBOXES))
        for (Item& i : lv.items) i.state &= ~LVIS_STATEIMAGEMASK;
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return lv.extended;
    case LVM_SETBKIMAGEA: {
      const auto* image = reinterpret_cast<const LVBKIMAGEA*>(l);
      if (!image) return FALSE;
      lv.bkImage = *image;
      // The URL is copied, so the caller may release its string afterwards.
      lv.bkImageUrl = (image->ulFlags & LVBKIF_SOURCE_URL) ? textOf(image->pszImage) : "";
      lv.bkImage.pszImage = nullptr;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETBKIMAGEA: {
      auto* image = reinterpret_cast<LVBKIMAGEA*>(l);
      if (!image) return FALSE;
      // The caller's buffer and size are saved first, because the structure assignment overwrites
      // both.
      char* buffer = image->pszImage;
      const UINT size = image->cchImageMax;
      *image = lv.bkImage;
      image->pszImage = buffer;
      image->cchImageMax = size;
      copyText(lv.bkImageUrl, buffer, static_cast<int>(size));
      return TRUE;
    }
    case LVM_GETSELECTIONMARK:
      return lv.selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int old = lv.selectionMark;
      lv.selectionMark = static_cast<int>(l);
      return old;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

LRESULT listViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m < LVM_FIRST || m > LVM_GETBKIMAGEA) {
    // Asks the dialog code to leave arrow keys and characters to the list. Messages outside the
    // LVM_ range are not logged.
    if (m == WM_GETDLGCODE) return DLGC_WANTARROWS | DLGC_WANTCHARS;
    return DefWindowProcA(h, m, w, l);
  }
  auto lv = detail::controlData<ListView>(h);
  if (!lv) return 0;
  ListViewCall call;
  call.message = m;
  call.wParam = w;
  call.lParam = l;
  record(call);
  // Logged before the arguments are checked, so calls that the handler rejects appear as well.
  lv->calls.push_back(std::move(call));
  return listViewMessage(h, *lv, m, w, l);
}

}  // namespace

namespace detail {
LRESULT tabControlProc(HWND, UINT, WPARAM, LPARAM);
}

// Has to run before a window of either class can be created by name.
void InitCommonControls() {
  detail::registerSystemClass({"SysListView32", &listViewProc, 0, CS_DBLCLKS, 0});
  detail::registerSystemClass({"SysTabControl32", &detail::tabControlProc, 0, CS_DBLCLKS, 0});
}

namespace {
std::shared_ptr<ListView> listViewOf(HWND h) {
  char name[32] = {};
  GetClassNameA(h, name, sizeof name);
  // controlData is told which type to return, so the class name is checked first to avoid reading
  // another control's data as a ListView. If the name can't be fetched, the zeroed buffer fails
  // the comparison too.
  if (std::strcmp(name, "SysListView32") != 0) return nullptr;
  return detail::controlData<ListView>(h);
}
}  // namespace

// Returns a copy, so later messages do not change it; a window of another class gives an empty
// log.
std::vector<ListViewCall> listViewCalls(HWND listView) {
  auto lv = listViewOf(listView);
  return lv ? lv->calls : std::vector<ListViewCall>();
}

void clearListViewCalls(HWND listView) {
  if (auto lv = listViewOf(listView)) lv->calls.clear();
}

}  // namespace platform
