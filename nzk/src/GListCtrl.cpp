// The list-view control object: one operation per list-view message.

#include <nzk/GListCtrl.h>

using namespace platform;

namespace {
// Puts a record's address in lParam, where many list-view messages expect it. The record has to
// stay alive until the send returns.
template <class T>
LPARAM ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
// Widening through intptr_t keeps the sign of a negative index: -1 arrives as a WPARAM with all
// bits set, the value several messages take as "no starting item" or "the whole list".
WPARAM idx(int index) { return static_cast<WPARAM>(static_cast<intptr_t>(index)); }
}  // namespace

GListCtrl::GListCtrl(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState) {}

// Names the system class SysListView32, which create() registers before the window is made.
GListCtrl::GListCtrl(GWnd* parentWnd, int id, const char* text, int x, int y, int width, int height,
                     GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, "SysListView32", text, x, y, width, height, ownerModule,
               threadState) {}

int GListCtrl::create() {
  // Registers the common control classes. This has to come first, because no SysListView32 window
  // can be created while the class is unknown.
  InitCommonControls();
  return GControl::create();
}

// Takes WM_DRAWITEM itself, whose lParam points to the DRAWITEMSTRUCT, and leaves other messages
// to GWnd. The return value 1 marks the message as handled; *result is the answer for the sender
// and is skipped when the caller passed null.
int GListCtrl::OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    drawItem(reinterpret_cast<DRAWITEMSTRUCT*>(l));
    if (result) *result = 1;
    return 1;
  }
  return GWnd::OnChildNotify(message, w, l, result);
}

// Paints nothing, yet OnChildNotify still reports success, so an owner-drawn row that reaches this
// body stays blank.
void GListCtrl::drawItem(DRAWITEMSTRUCT*) {}

// SendMessageA returns after the control has processed the message, which is why the methods below
// can pass addresses of stack records and of their own parameters. With no valid window in handle
// the send fails and the result is 0.
LRESULT GListCtrl::send(UINT message, WPARAM w, LPARAM l) const {
  return SendMessageA(handle, message, w, l);
}

COLORREF GListCtrl::getBkColor() const { return static_cast<COLORREF>(send(LVM_GETBKCOLOR)); }
BOOL GListCtrl::setBkColor(COLORREF c) { return static_cast<BOOL>(send(LVM_SETBKCOLOR, 0, c)); }
COLORREF GListCtrl::getTextColor() const { return static_cast<COLORREF>(send(LVM_GETTEXTCOLOR)); }
BOOL GListCtrl::setTextColor(COLORREF c) { return static_cast<BOOL>(send(LVM_SETTEXTCOLOR, 0, c)); }
COLORREF GListCtrl::getTextBkColor() const {
  return static_cast<COLORREF>(send(LVM_GETTEXTBKCOLOR));
}
BOOL GListCtrl::setTextBkColor(COLORREF c) {
  return static_cast<BOOL>(send(LVM_SETTEXTBKCOLOR, 0, c));
}
int GListCtrl::getItemCount() const { return static_cast<int>(send(LVM_GETITEMCOUNT)); }
void GListCtrl::setItemCount(int count) { send(LVM_SETITEMCOUNT, idx(count)); }
// The flags matter for a list with the owner-data style, where they limit repainting and scrolling
// after the count changes. Other lists take the count as a hint for reserving memory.
void GListCtrl::setItemCountEx(int count, DWORD countFlags) {
  send(LVM_SETITEMCOUNT, idx(count), countFlags);
}
BOOL GListCtrl::getItem(LVITEMA* item) const {
  return static_cast<BOOL>(send(LVM_GETITEMA, 0, ptr(item)));
}
BOOL GListCtrl::setItem(const LVITEMA* item) {
  return static_cast<BOOL>(send(LVM_SETITEMA, 0, ptr(item)));
}
int GListCtrl::insertItem(const LVITEMA* item) {
  return static_cast<int>(send(LVM_INSERTITEMA, 0, ptr(item)));
}
BOOL GListCtrl::deleteItem(int index) {
  return static_cast<BOOL>(send(LVM_DELETEITEM, idx(index)));
}
BOOL GListCtrl::deleteAllItems() { return static_cast<BOOL>(send(LVM_DELETEALLITEMS)); }
// The search begins after start, so start itself is not tested; -1 includes the first item. The
// result is -1 when nothing matches. The flags travel in the low word of lParam.
int GListCtrl::getNextItem(int start, int searchFlags) const {
  return static_cast<int>(
      send(LVM_GETNEXTITEM, idx(start), MAKELPARAM(static_cast<WORD>(searchFlags), 0)));
}
int GListCtrl::findItem(LVFINDINFOA* find, int start) const {
  return static_cast<int>(send(LVM_FINDITEMA, idx(start), ptr(find)));
}
int GListCtrl::hitTest(LVHITTESTINFO* hit) const {
  return static_cast<int>(send(LVM_HITTEST, 0, ptr(hit)));
}
// Besides returning the item index, the control writes the column under the point to
// hit->iSubItem.
int GListCtrl::subItemHitTest(LVHITTESTINFO* hit) const {
  return static_cast<int>(send(LVM_SUBITEMHITTEST, 0, ptr(hit)));
}
// This message takes the POINT by address, so coordinates beyond 16 bits survive. The address of
// the by-value parameter stays valid until the send returns.
BOOL GListCtrl::setItemPosition(int index, POINT point) {
  return static_cast<BOOL>(send(LVM_SETITEMPOSITION32, idx(index), ptr(&point)));
}
BOOL GListCtrl::getItemPosition(int index, POINT* point) const {
  return static_cast<BOOL>(send(LVM_GETITEMPOSITION, idx(index), ptr(point)));
}
// Measures the text alone; a column meant to show it in full needs some extra width for padding.
int GListCtrl::getStringWidth(const char* text) const {
  return static_cast<int>(send(LVM_GETSTRINGWIDTHA, 0, ptr(text)));
}
// With partialOK set, an item that is already partly visible counts as visible and the list does
// not scroll.
BOOL GListCtrl::ensureVisible(int index, bool partialOK) {
  return static_cast<BOOL>(send(LVM_ENSUREVISIBLE, idx(index), MAKELPARAM(partialOK ? 1 : 0, 0)));
}
BOOL GListCtrl::scroll(int dx, int dy) { return static_cast<BOOL>(send(LVM_SCROLL, idx(dx), dy)); }
BOOL GListCtrl::redrawItems(int first, int last) {
  return static_cast<BOOL>(send(LVM_REDRAWITEMS, idx(first), last));
}
BOOL GListCtrl::arrange(UINT code) { return static_cast<BOOL>(send(LVM_ARRANGE, code)); }
BOOL GListCtrl::update(int index) { return static_cast<BOOL>(send(LVM_UPDATE, idx(index))); }
BOOL GListCtrl::getColumn(int index, LVCOLUMNA* column) const {
  return static_cast<BOOL>(send(LVM_GETCOLUMNA, idx(index), ptr(column)));
}
BOOL GListCtrl::setColumn(int index, LVCOLUMNA* column) {
  return static_cast<BOOL>(send(LVM_SETCOLUMNA, idx(index), ptr(column)));
}
int GListCtrl::insertColumn(int index, LVCOLUMNA* column) {
  return static_cast<int>(send(LVM_INSERTCOLUMNA, idx(index), ptr(column)));
}
BOOL GListCtrl::deleteColumn(int index) {
  return static_cast<BOOL>(send(LVM_DELETECOLUMN, idx(index)));
}
int GListCtrl::getColumnWidth(int index) const {
  return static_cast<int>(send(LVM_GETCOLUMNWIDTH, idx(index)));
}
// The width is cut to the low word of lParam: 120 is sent as 120, and -1 as 0xFFFF.
BOOL GListCtrl::setColumnWidth(int index, int width) {
  return static_cast<BOOL>(
      send(LVM_SETCOLUMNWIDTH, idx(index), MAKELPARAM(static_cast<WORD>(width), 0)));
}
BOOL GListCtrl::getViewRect(RECT& rect) const {
  return static_cast<BOOL>(send(LVM_GETVIEWRECT, 0, ptr(&rect)));
}
int GListCtrl::getTopIndex() const { return static_cast<int>(send(LVM_GETTOPINDEX)); }
int GListCtrl::getCountPerPage() const { return static_cast<int>(send(LVM_GETCOUNTPERPAGE)); }
// Fails in list and report view, so check the result before using point.
BOOL GListCtrl::getOrigin(POINT* point) const {
  return static_cast<BOOL>(send(LVM_GETORIGIN, 0, ptr(point)));
}
BOOL GListCtrl::setItemState(int index, LVITEMA* item) {
  return static_cast<BOOL>(send(LVM_SETITEMSTATE, idx(index), ptr(item)));
}
UINT GListCtrl::getItemState(int index, UINT mask) const {
  return static_cast<UINT>(send(LVM_GETITEMSTATE, idx(index), mask));
}
// The callback receives the lParam values of two items, not their indices, with data as its third
// argument. Items therefore need a meaningful lParam, such as one stored by setItemData, before
// sorting.
BOOL GListCtrl::sortItems(PFNLVCOMPARE compare, LPARAM data) {
  return static_cast<BOOL>(
      send(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
UINT GListCtrl::getSelectedCount() const { return static_cast<UINT>(send(LVM_GETSELECTEDCOUNT)); }
// The zero mask in wParam makes style the complete new set, so a bit missing from it is switched
// off. To add one style, combine it with getExtendedStyle(). The return value is the previous set.
DWORD GListCtrl::setExtendedStyle(DWORD style) {
  return static_cast<DWORD>(send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
}
DWORD GListCtrl::getExtendedStyle() const {
  return static_cast<DWORD>(send(LVM_GETEXTENDEDLISTVIEWSTYLE));
}
BOOL GListCtrl::setBkImage(LVBKIMAGEA* image) {
  return static_cast<BOOL>(send(LVM_SETBKIMAGEA, 0, ptr(image)));
}
BOOL GListCtrl::getBkImage(LVBKIMAGEA* image) const {
  return static_cast<BOOL>(send(LVM_GETBKIMAGEA, 0, ptr(image)));
}
// Here the index goes in lParam, not wParam. The return value is the previous mark, or -1 if there
// was none.
int GListCtrl::setSelectionMark(int index) {
  return static_cast<int>(send(LVM_SETSELECTIONMARK, 0, index));
}
int GListCtrl::getSelectionMark() const { return static_cast<int>(send(LVM_GETSELECTIONMARK)); }

// Convenience forms.

namespace {
// Fills one record for both the insert and the set forms. The control reads the optional fields
// named in mask, so callers can pass 0 or null for the others.
LVITEMA itemRecord(UINT mask, int index, int subItem, const char* text, int image, UINT state,
                   UINT stateMask, LPARAM lParam) {
  LVITEMA item{};
  item.mask = mask;
  item.iItem = index;
  item.iSubItem = subItem;
  // LVITEMA also serves for reading text back, so pszText is not const; the insert and set
  // messages do not write through it.
  item.pszText = const_cast<char*>(text);
  item.iImage = image;
  item.state = state;
  item.stateMask = stateMask;
  item.lParam = lParam;
  return item;
}
}  // namespace

// The subitem is 0 because inserting creates a row; its further columns are filled afterwards, for
// instance with setItemText. A sorted list may place the row elsewhere, so use the returned index
// in later calls; -1 means failure.
int GListCtrl::insertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask,
                          int image, LPARAM lParam) {
  const LVITEMA item = itemRecord(mask, index, 0, text, image, state, stateMask, lParam);
  return insertItem(&item);
}

// LVIF_TEXT alone keeps the image argument 0 from being read as a request for image 0.
int GListCtrl::insertItem(int index, const char* text) {
  return insertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}

int GListCtrl::insertItem(int index, const char* text, int image) {
  return insertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

// Changing state takes both LVIF_STATE in mask and the affected bits in stateMask.
BOOL GListCtrl::setItem(int index, int subItem, UINT mask, const char* text, int image, UINT state,
                        UINT stateMask, LPARAM lParam) {
  const LVITEMA item = itemRecord(mask, index, subItem, text, image, state, stateMask, lParam);
  return setItem(&item);
}

// The mask is LVIF_PARAM alone, so the null text does not erase the label.
BOOL GListCtrl::setItemData(int index, LPARAM data) {
  return setItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, data);
}

LPARAM GListCtrl::getItemData(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // The outcome is not checked and the record starts zeroed, so a result of 0 can mean a stored 0
  // or a failed lookup.
  getItem(&item);
  return item.lParam;
}

// The message takes the row from wParam, so iItem and mask stay 0 and only the column goes in the
// record.
BOOL GListCtrl::setItemText(int index, int subItem, const char* text) {
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text);
  return static_cast<BOOL>(send(LVM_SETITEMTEXTA, idx(index), ptr(&item)));
}

// size counts the terminator, so a buffer of 16 holds up to 15 characters; longer text is cut. The
// result is the number of characters copied, without the terminator.
int GListCtrl::getItemText(int index, int subItem, char* buffer, int size) const {
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = buffer;
  item.cchTextMax = size;
  return static_cast<int>(send(LVM_GETITEMTEXTA, idx(index), ptr(&item)));
}

// Bits outside mask keep their value. State 0 with mask LVIS_SELECTED deselects a row, and index
// -1 applies the change to the whole list.
BOOL GListCtrl::setItemState(int index, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  item.stateMask = mask;
  return setItemState(index, &item);
}

// Does not move the focus, and in a multiple-selection list other selected rows stay selected.
BOOL GListCtrl::setCurSel(int index) { return setItemState(index, LVIS_SELECTED, LVIS_SELECTED); }

// Pass -1 for the first selected row, then the previous result for the next one, until -1 comes
// back.
int GListCtrl::getCurSel(int start) const { return getNextItem(start, LVNI_SELECTED); }

BOOL GListCtrl::getItemRect(int index, RECT& rect, UINT code) const {
  rect = RECT{};
  // left is input as well as output: it carries the code for the wanted part of the item, and the
  // control then overwrites it with a coordinate.
  rect.left = static_cast<LONG>(code);
  return static_cast<BOOL>(send(LVM_GETITEMRECT, idx(index), ptr(&rect)));
}

BOOL GListCtrl::getSubItemRect(int index, int subItem, int code, RECT& rect) const {
  rect = RECT{};
  // On input top holds the column and left the part code, so both must be set after the clearing
  // and before the send.
  rect.top = subItem;
  rect.left = code;
  return static_cast<BOOL>(send(LVM_GETSUBITEMRECT, idx(index), ptr(&rect)));
}

int GListCtrl::insertColumn(int index, const char* text, int format, int width, int subItem) {
  LVCOLUMNA column{};
  column.mask = LVCF_FMT | LVCF_TEXT;
  column.fmt = format;
  column.pszText = const_cast<char*>(text);
  // -1 means "not given": the mask bit stays off and the control uses its default. Width 120 with
  // subItem -1 gives LVCF_FMT, LVCF_TEXT and LVCF_WIDTH.
  if (width != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = width;
  }
  if (subItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = subItem;
  }
  return insertColumn(index, &column);
}

// point is in client coordinates. The flags are stored even on a miss, when the result is -1, and
// tell where the point lies.
int GListCtrl::hitTest(POINT point, UINT* hitFlags) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int item = hitTest(&hit);
  if (hitFlags) *hitFlags = hit.flags;
  return item;
}

// With duplicate data values this gives the first match after start; pass that result back as
// start to find the next.
int GListCtrl::findItem(LPARAM data, int start) const {
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = data;
  return findItem(&find, start);
}

BOOL GListCtrl::setBkImage(HBITMAP bitmap, bool tile, int xOffset, int yOffset) {
  LVBKIMAGEA image{};
  // LVBKIF_SOURCE_NONE is 0, so without tiling it adds nothing to the flags. After a successful
  // call the control owns the bitmap, and the caller must not delete it.
  image.ulFlags = LVBKIF_SOURCE_HBITMAP | (tile ? LVBKIF_STYLE_TILE : LVBKIF_SOURCE_NONE);
  image.hbm = bitmap;
  image.xOffsetPercent = xOffset;
  image.yOffsetPercent = yOffset;
  return setBkImage(&image);
}

// The control loads the picture through COM, so the calling thread must have COM initialised
// beforehand.
BOOL GListCtrl::setBkImage(char* url, bool tile, int xOffset, int yOffset) {
  LVBKIMAGEA image{};
  image.ulFlags = LVBKIF_SOURCE_URL | (tile ? LVBKIF_STYLE_TILE : LVBKIF_SOURCE_NONE);
  image.pszImage = url;
  image.xOffsetPercent = xOffset;
  image.yOffsetPercent = yOffset;
  return setBkImage(&image);
}

// The state image number sits in bits 12 to 15. 0x2000 gives 2 - 1 = 1 for checked, 0x1000 gives 0
// for unchecked, and no state image gives -1, so compare with 1 and do not test for nonzero.
int GListCtrl::getCheck(int index) const {
  return static_cast<int>(getItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1;
}

// Writes state image 2 or 1, the values getCheck decodes. The mask covers the whole image field,
// so the old number is replaced, not merged.
BOOL GListCtrl::setCheck(int index, bool checked) {
  return setItemState(index, checked ? 0x2000u : 0x1000u, LVIS_STATEIMAGEMASK);
}
