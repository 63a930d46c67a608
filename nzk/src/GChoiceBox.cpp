// List and combo boxes, their exact-match search and the check list.

#include <nzk/GChoiceBox.h>
#include <nzk/GDC.h>
#include <nzk/GModule.h>
#include <platform/Dialog.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Added to the attributes by the constructor that creates the window. LBS_NOTIFY is needed for the
// parent to hear of selection changes and double clicks.
constexpr DWORD kListBoxStyle = WS_BORDER | WS_VSCROLL | LBS_MULTICOLUMN | LBS_SORT | LBS_NOTIFY;
// Holds no drop style: CBS_DROPDOWN, CBS_DROPDOWNLIST or CBS_SIMPLE has to come from the caller's
// style argument.
constexpr DWORD kComboBoxStyle = WS_VSCROLL | CBS_SORT | CBS_AUTOHSCROLL;
// Owner-drawn without LBS_HASSTRINGS, a list box keeps the pointer given to LB_ADDSTRING as the
// item's data instead of copying a text. The check list is built on this.
constexpr DWORD kCheckListAdd = LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY;
// Bits that GListBox sets or a caller might add and that a check list can't have: with
// LBS_HASSTRINGS the item pointers would be read as text, and LBS_SORT would ask the owner to
// compare items.
constexpr DWORD kCheckListRemove = LBS_HASSTRINGS | LBS_SORT;
// Shared by DrawItem, which places the box, and OnLButtonDown, which tests the click against it,
// so the two stay in step.
constexpr int kBoxWidth = 15;

// Enough for counts, indexes and the error value -1. Item data can be a pointer, so getItemData
// returns the LRESULT whole.
int asInt(LRESULT r) { return static_cast<int>(r); }

// The whole text of an item of a choice box, sized first.
std::string itemText(GChoiceBox& box, int index) {
  // The length leaves out the terminator; a bad index answers -1 and gives an empty text.
  const int length = box.getStringLen(index);
  if (length < 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const int read = box.getString(buffer.data(), index);
  // The clamp turns an error of -1 into an empty text and keeps a larger answer within the buffer.
  return std::string(buffer.data(), static_cast<size_t>(std::clamp(read, 0, length)));
}

// The text cut to size - 1 and terminated; answers the size when cut.
int copyCut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return -1;
  // With size 4, "abc" fits and answers 3; "abcd" is cut to "abc" and answers 4. An answer equal
  // to size therefore means a cut text, as a whole one is at most size - 1.
  const bool cut = static_cast<int>(text.size()) > size - 1;
  const size_t n = cut ? static_cast<size_t>(size - 1) : text.size();
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return cut ? size : static_cast<int>(text.size());
}

}  // namespace

// Choice boxes.

GChoiceBox::GChoiceBox(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState) {}

GChoiceBox::GChoiceBox(GWnd* parentWnd, int id, const char* className, const char* text, int x,
                       int y, int width, int height, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, className, text, x, y, width, height, ownerModule, threadState) {}

// findString matches prefixes without regard to case, so each hit is compared in full, case
// included, and the search goes on from there. With the items "abc", "abcd" and "ab", looking for
// "ab" from -1 visits 0, 1 and returns 2.
int GChoiceBox::findExactString(const char* text, int start) {
  if (!text) return -1;
  const int first = findString(text, start);
  if (first < 0) return -1;
  int index = first;
  while (itemText(*this, index) != text) {
    index = findString(text, index);
    // The search wraps round at the end of the list, so coming back to the first hit means that no
    // match was exact. Without this test the loop would not end.
    if (index < 0 || index == first) return -1;
  }
  return index;
}

// List boxes.

GListBox::GListBox(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GChoiceBox(parentWnd, id, ownerModule, threadState) {}

GListBox::GListBox(GWnd* parentWnd, int id, int x, int y, int width, int height,
                   GModule* ownerModule, GThread* threadState)
    : GChoiceBox(parentWnd, id, "listbox", nullptr, x, y, width, height, ownerModule, threadState) {
  attrs->windowName = nullptr;
  // Or-ed in, so that the bits already set by the base constructor stay.
  attrs->style |= kListBoxStyle;
}

// The search begins after start and wraps round; -1 begins at the top.
int GListBox::findString(const char* text, int start) {
  return asInt(
      sendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int GListBox::getStringLen(int index) {
  return asInt(sendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
// The message carries no buffer size: the buffer must hold getStringLen(index) + 1 characters.
int GListBox::getString(char* buffer, int index) {
  return asInt(
      sendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
int GListBox::addString(const char* text) {
  return asInt(sendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
// Unlike addString, this doesn't sort the item into place, even under LBS_SORT. An index of -1
// appends.
int GListBox::insertString(const char* text, int index) {
  return asInt(
      sendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int GListBox::deleteString(int index) {
  return asInt(sendMessage(LB_DELETESTRING, static_cast<WPARAM>(index)));
}
void GListBox::clearList() { sendMessage(LB_RESETCONTENT); }
int GListBox::getCount() const { return asInt(SendMessageA(handle, LB_GETCOUNT, 0, 0)); }
int GListBox::getTopIndex() const { return asInt(SendMessageA(handle, LB_GETTOPINDEX, 0, 0)); }
int GListBox::setTopIndex(int index) {
  return asInt(sendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
// Win32 heeds the stops, given in dialog units, only in a list created with LBS_USETABSTOPS, which
// kListBoxStyle doesn't include.
bool GListBox::setTabStops(int count, const int* stops) {
  return sendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)) !=
         0;
}
int GListBox::getHorizontalExtent() const {
  return asInt(SendMessageA(handle, LB_GETHORIZONTALEXTENT, 0, 0));
}
void GListBox::setHorizontalExtent(int extent) {
  sendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}
void GListBox::setColumnWidth(int width) {
  sendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width));
}
int GListBox::getCaretIndex() const { return asInt(SendMessageA(handle, LB_GETCARETINDEX, 0, 0)); }
// The flag sets how far the list scrolls: TRUE is content with a partly visible item, FALSE
// scrolls until the whole item shows.
int GListBox::setCaretIndex(int index, bool scroll) {
  return asInt(sendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll ? TRUE : FALSE));
}
LRESULT GListBox::getItemData(int index) const {
  return SendMessageA(handle, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}
int GListBox::setItemData(int index, LPARAM data) {
  return asInt(sendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), data));
}
int GListBox::getItemRect(int index, RECT& rect) const {
  return asInt(SendMessageA(handle, LB_GETITEMRECT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(&rect)));
}
int GListBox::getItemHeight(int index) const {
  return asInt(SendMessageA(handle, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
}
int GListBox::setItemHeight(int index, int height) {
  return asInt(sendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index),
                           MAKELPARAM(static_cast<WORD>(height), 0)));
}
int GListBox::directoryList(UINT attributes, const char* spec) {
  return asInt(sendMessage(LB_DIR, attributes, reinterpret_cast<LPARAM>(spec)));
}
// The message answers -1 for a bad index, so the test is for more than 0 and an error reads as not
// selected.
bool GListBox::getSel(int index) const {
  return SendMessageA(handle, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}
// LB_SETSEL takes the flag first and the index second, the reverse of most item messages. An index
// of -1 addresses the whole list, which setSelIndexes and setSelStrings use.
int GListBox::setSel(int index, bool select) {
  return asInt(sendMessage(LB_SETSEL, select ? TRUE : FALSE, static_cast<LPARAM>(index)));
}
// Both ends travel in one LPARAM as 16-bit words, so an index above 65535 can't be expressed.
int GListBox::setSelItemRange(bool select, int first, int last) {
  return asInt(sendMessage(LB_SELITEMRANGE, select ? TRUE : FALSE,
                           MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(last))));
}
// The answer is packed: the low word is the nearest item, the high word is 1 when the point lies
// outside the client area.
LRESULT GListBox::itemFromPoint(int x, int y) const {
  return SendMessageA(handle, LB_ITEMFROMPOINT, 0,
                      MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Win32 has separate messages for single and multiple selection, so the selection methods below
// branch on this and answer -1 when called for the wrong kind.
bool GListBox::isMultipleSel() const { return (getStyle() & LBS_MULTIPLESEL) != 0; }

// The value -1 stands both for no selection and for a multiple-selection list; isMultipleSel tells
// them apart.
int GListBox::getSelIndex() const {
  return isMultipleSel() ? -1 : asInt(SendMessageA(handle, LB_GETCURSEL, 0, 0));
}

int GListBox::setSelIndex(int index) {
  return isMultipleSel() ? -1 : asInt(sendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

// Selects the first item that begins with the text, not necessarily an equal one.
int GListBox::setSelString(const char* text, int start) {
  return isMultipleSel() ? -1
                         : asInt(sendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start),
                                             reinterpret_cast<LPARAM>(text)));
}

int GListBox::getSelCount() const {
  if (isMultipleSel()) return asInt(SendMessageA(handle, LB_GETSELCOUNT, 0, 0));
  // A single-selection list has no count message, so the count comes from whether an index is
  // selected.
  return getSelIndex() >= 0 ? 1 : 0;
}

int GListBox::getSelIndexes(int* buffer, int max) const {
  if (!isMultipleSel()) return -1;
  return asInt(SendMessageA(handle, LB_GETSELITEMS, static_cast<WPARAM>(max),
                            reinterpret_cast<LPARAM>(buffer)));
}

// Answers how many items were changed. In a list of five, the indexes 0, 2 and 99 give 2, as 99 is
// refused. A negative count means the whole list and answers its size.
int GListBox::setSelIndexes(const int* indexes, int count, bool select) {
  if (!isMultipleSel()) return -1;
  if (count < 0) {
    setSel(-1, select);
    return getCount();
  }
  int done = 0;
  // A null array ends the loop at once and gives 0.
  for (int i = 0; i < count && indexes; ++i)
    if (setSel(indexes[i], select) >= 0) ++done;
  return done;
}

int GListBox::setSelStrings(const char** texts, int count, bool select) {
  if (!isMultipleSel()) return -1;
  if (count < 0) {
    setSel(-1, select);
    return getCount();
  }
  int done = 0;
  for (int i = 0; i < count && texts; ++i) {
    // Each text is searched by prefix from the top, so it reaches the first item that begins with
    // it. Two texts that lead to the same item count twice.
    const int index = findString(texts[i], -1);
    if (index >= 0 && setSel(index, select) >= 0) ++done;
  }
  return done;
}

// Answers -1 without a single selected item, otherwise what copyCut does: the length, or size when
// the text was cut.
int GListBox::getSelString(char* buffer, int size) {
  const int index = getSelIndex();
  if (index < 0) return -1;
  return copyCut(itemText(*this, index), buffer, size);
}

// The caller gives max buffers of size characters each. The answer is the number of selected items
// fetched; cut texts aren't reported.
int GListBox::getSelStrings(char** buffers, int max, int size) {
  if (!isMultipleSel()) return -1;
  if (!buffers || max <= 0) return 0;
  // Sized to max, the same limit handed to getSelIndexes, so the list can't write past its end.
  std::vector<int> selected(static_cast<size_t>(max));
  const int n = getSelIndexes(selected.data(), max);
  for (int i = 0; i < n; ++i)
    copyCut(itemText(*this, selected[static_cast<size_t>(i)]), buffers[i], size);
  return std::max(n, 0);
}

// Combo boxes.

GComboBox::GComboBox(GWnd* parentWnd, int id, unsigned short limit, GModule* ownerModule,
                     GThread* threadState)
    : GChoiceBox(parentWnd, id, ownerModule, threadState), m_limit(limit) {}

GComboBox::GComboBox(GWnd* parentWnd, int id, int x, int y, int width, int height, DWORD style,
                     unsigned short limit, GModule* ownerModule, GThread* threadState)
    : GChoiceBox(parentWnd, id, "combobox", nullptr, x, y, width, height, ownerModule, threadState),
      m_limit(limit) {
  attrs->windowName = nullptr;
  attrs->style |= style | kComboBoxStyle;
}

// Takes the owner-draw message passed back from the parent, hands it to drawItem and reports it as
// handled; other messages go on to GWnd.
int GComboBox::OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    drawItem(reinterpret_cast<DRAWITEMSTRUCT*>(l));
    if (result) *result = 1;
    return 1;
  }
  return GWnd::OnChildNotify(message, w, l, result);
}

void GComboBox::setupWindow() {
  GWnd::setupWindow();
  // The constructors only store the limit, as there is no window to send it to yet. Here the
  // handle exists and the limit can take effect.
  setTextLimit(m_limit);
}

void GComboBox::cleanupWindow() { GWnd::cleanupWindow(); }

void GComboBox::drawItem(DRAWITEMSTRUCT*) {}

int GComboBox::findString(const char* text, int start) {
  return asInt(
      sendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int GComboBox::getStringLen(int index) {
  return asInt(sendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
int GComboBox::getString(char* buffer, int index) {
  return asInt(
      sendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
int GComboBox::addString(const char* text) {
  return asInt(sendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int GComboBox::insertString(const char* text, int index) {
  return asInt(
      sendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int GComboBox::deleteString(int index) {
  return asInt(sendMessage(CB_DELETESTRING, static_cast<WPARAM>(index)));
}
void GComboBox::clearList() { sendMessage(CB_RESETCONTENT); }
int GComboBox::getCount() const { return asInt(SendMessageA(handle, CB_GETCOUNT, 0, 0)); }
int GComboBox::getSelIndex() const { return asInt(SendMessageA(handle, CB_GETCURSEL, 0, 0)); }
int GComboBox::setSelIndex(int index) {
  return asInt(sendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
int GComboBox::setSelString(const char* text, int start) {
  return asInt(
      sendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
LRESULT GComboBox::getItemData(int index) const {
  return SendMessageA(handle, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}
int GComboBox::setItemData(int index, LPARAM data) {
  return asInt(sendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), data));
}
int GComboBox::getItemHeight(int index) const {
  return asInt(SendMessageA(handle, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
}
// An index of -1 sets the height of the selection field; otherwise it is that of the list items.
int GComboBox::setItemHeight(int index, int height) {
  return asInt(sendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index),
                           MAKELPARAM(static_cast<WORD>(height), 0)));
}
int GComboBox::getTopIndex() const { return asInt(SendMessageA(handle, CB_GETTOPINDEX, 0, 0)); }
int GComboBox::setTopIndex(int index) {
  return asInt(sendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
int GComboBox::getHorizontalExtent() const {
  return asInt(SendMessageA(handle, CB_GETHORIZONTALEXTENT, 0, 0));
}
void GComboBox::setHorizontalExtent(int extent) {
  sendMessage(CB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}
int GComboBox::directoryList(UINT attributes, const char* spec) {
  return asInt(sendMessage(CB_DIR, attributes, reinterpret_cast<LPARAM>(spec)));
}
// Reserves memory before a large fill: count is the number of items to come, bytes the room for
// their strings together.
int GComboBox::initStorage(int count, int bytes) {
  return asInt(sendMessage(CB_INITSTORAGE, static_cast<WPARAM>(count), bytes));
}
void GComboBox::getDroppedControlRect(RECT& rect) const {
  SendMessageA(handle, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
}
bool GComboBox::getDroppedState() const {
  return SendMessageA(handle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}
bool GComboBox::getExtendedUI() const { return SendMessageA(handle, CB_GETEXTENDEDUI, 0, 0) != 0; }
int GComboBox::setExtendedUI(bool extended) {
  return asInt(sendMessage(CB_SETEXTENDEDUI, extended ? TRUE : FALSE));
}
// The ends are cut to 16-bit words, so an end of -1 becomes 65535, which Win32 reads as up to the
// end of the text.
int GComboBox::setEditSel(int start, int end) {
  return asInt(
      sendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))));
}
LRESULT GComboBox::getEditSel(int& start, int& end) const {
  const LRESULT r = SendMessageA(handle, CB_GETEDITSEL, 0, 0);
  // The two positions come packed in one value: 0x00050002 gives start 2 and end 5.
  start = LOWORD(static_cast<uintptr_t>(r));
  end = HIWORD(static_cast<uintptr_t>(r));
  return r;
}

void GComboBox::showList(bool show) {
  // CBS_DROPDOWN (2) and CBS_DROPDOWNLIST (3) both contain this bit, CBS_SIMPLE (1) doesn't: its
  // list is permanently shown and has nothing to drop.
  if (getStyle() & 2) sendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE);
}

// Prefers an item of the list: one that begins with the text is selected and its full text shown.
// Without such an item the text goes into the edit field and is selected whole, 0 to 4 for "Pisa".
void GComboBox::setText(const char* text) {
  if (!text) text = "";
  if (setSelString(text, -1) >= 0) return;
  setWindowText(text);
  setEditSel(0, static_cast<int>(std::strlen(text)));
}

void GComboBox::setTextLimit(unsigned short limit) {
  m_limit = limit;
  // The limit counts the terminator, the message doesn't: 21 allows 20 characters. Zero leaves the
  // control's own limit, and without a window the value just waits for setupWindow.
  if (handle && limit) sendMessage(CB_LIMITTEXT, static_cast<WPARAM>(limit - 1));
}

// Check list items.

GCheckListItem::GCheckListItem(const char* text, unsigned short state)
    : m_text(strnewdup(text)), m_state(static_cast<short>(state)), m_threeStates(state == 2) {}

// The item owns its text, a copy made by strnewdup; after a move it is null, which delete[]
// accepts.
GCheckListItem::~GCheckListItem() { delete[] m_text; }

GCheckListItem::GCheckListItem(const GCheckListItem& other)
    : m_text(strnewdup(other.m_text)), m_state(other.m_state), m_threeStates(other.m_threeStates) {}

GCheckListItem& GCheckListItem::operator=(const GCheckListItem& other) {
  if (this != &other) {
    // Copied before the old text is freed, so a failed allocation that throws leaves the item as
    // it was.
    char* copy = strnewdup(other.m_text);
    delete[] m_text;
    m_text = copy;
    m_state = other.m_state;
    m_threeStates = other.m_threeStates;
  }
  return *this;
}

GCheckListItem::GCheckListItem(GCheckListItem&& other) noexcept
    : m_text(other.m_text), m_state(other.m_state), m_threeStates(other.m_threeStates) {
  // The text has one owner: left in place, it would be freed by both destructors.
  other.m_text = nullptr;
}

GCheckListItem& GCheckListItem::operator=(GCheckListItem&& other) noexcept {
  // Moving an item onto itself would otherwise free its text and then lose it.
  if (this != &other) {
    delete[] m_text;
    m_text = other.m_text;
    other.m_text = nullptr;
    m_state = other.m_state;
    m_threeStates = other.m_threeStates;
  }
  return *this;
}

void GCheckListItem::setThreeStates(bool threeStates) {
  m_threeStates = threeStates;
  // State 2 is the indeterminate one and has no place in a two-state item, so it becomes checked.
  if (!threeStates && m_state == 2) m_state = 1;
}

// Three states run 0, 1, 2 and back to 0; two states alternate between 0 and 1.
void GCheckListItem::toggle() {
  if (m_threeStates)
    m_state = m_state == 2 ? 0 : m_state == 1 ? 2 : 1;
  else
    m_state = m_state == 1 ? 0 : 1;
}

void GCheckListItem::setText(const char* text) {
  // Copying first lets the argument point into the item's own text.
  char* copy = strnewdup(text);
  delete[] m_text;
  m_text = copy;
}

void GCheckListItem::getText(char* buffer, int size) const {
  if (!buffer || size <= 0) return;
  // One place is kept for the terminator, and a null text gives an empty string.
  const size_t n = m_text ? std::min(std::strlen(m_text), static_cast<size_t>(size - 1)) : 0;
  if (n) std::memcpy(buffer, m_text, n);
  buffer[n] = 0;
}

// Check lists.

NZK_BEGIN_MESSAGE_MAP(GCheckList, GWnd)
nzkReflected<31>(WM_DRAWITEM, 0, &GCheckList::DrawItem),
    nzkMessage<45>(WM_LBUTTONDOWN, &GCheckList::OnLButtonDown),
    nzkMessage<16>(WM_CHAR, &GCheckList::OnChar), NZK_END_MESSAGE_MAP();

// The items aren't copied: the array must outlive the list, which shows and toggles the caller's
// own objects. This constructor leaves the style alone, so a dialog template must itself ask for
// owner drawing without LBS_HASSTRINGS.
GCheckList::GCheckList(GWnd* parentWnd, int id, GCheckListItem* items, int count,
                       GModule* ownerModule, GThread* threadState)
    : GListBox(parentWnd, id, ownerModule, threadState), m_items(items), m_count(count) {}

GCheckList::GCheckList(GWnd* parentWnd, int id, int x, int y, int width, int height,
                       GCheckListItem* items, int count, GModule* ownerModule, GThread* threadState)
    : GListBox(parentWnd, id, x, y, width, height, ownerModule, threadState),
      m_items(items),
      m_count(count) {
  // The removal comes last because the GListBox constructor has already put LBS_SORT into the
  // style.
  attrs->style = (attrs->style | kCheckListAdd) & ~kCheckListRemove;
}

void GCheckList::setupWindow() {
  // The window must be set up before items can be sent to it. Each addString then passes the
  // address of an item, not a text, and the list keeps it as item data.
  GWnd::setupWindow();
  for (int i = 0; i < m_count && m_items; ++i)
    addString(reinterpret_cast<const char*>(&m_items[i]));
}

GCheckListItem* GCheckList::getItemAtIndex(int index) const {
  // Also covers a caret index of -1. The bound is the size of the array given at construction, not
  // the list's current count.
  if (index < 0 || index >= m_count) return nullptr;
  const LRESULT data = getItemData(index);
  return data == LB_ERR ? nullptr : reinterpret_cast<GCheckListItem*>(data);
}

// Repaints after a state change while keeping the scroll position and selection. Drawing is held
// back meanwhile to avoid flicker; without the closing TRUE the list would stop repainting.
void GCheckList::update() {
  const int top = getTopIndex();
  const int selected = getSelIndex();
  sendMessage(WM_SETREDRAW, FALSE);
  invalidate(TRUE);
  setTopIndex(top);
  // Skipped at -1, which is also what a multiple-selection list answers; sending -1 would clear
  // the selection.
  if (selected >= 0) setSelIndex(selected);
  sendMessage(WM_SETREDRAW, TRUE);
}

void GCheckList::OnChar(UINT ch, UINT, UINT) {
  if (ch == ' ') {
    if (GCheckListItem* item = getItemAtIndex(getCaretIndex())) {
      item->toggle();
      update();
    }
  }
  // Reached for the space too, so the list's own keyboard handling still runs after the toggle.
  Default();
}

void GCheckList::OnLButtonDown(UINT, POINTS point) {
  // Must come first: the list's own handling moves the caret to the clicked item. Read earlier,
  // the caret would still name the previous item and that one would be toggled.
  Default();
  GCheckListItem* item = getItemAtIndex(getCaretIndex());
  // Measured from the left edge of the client area: a click at 14 toggles, one at 15 only selects.
  if (item && point.x < kBoxWidth) {
    item->toggle();
    update();
  }
}

void GCheckList::DrawItem(DRAWITEMSTRUCT* d) {
  // Windows sends the item -1 to show the focus in an empty list; there is no item data to follow
  // then.
  if (!d || d->itemID == static_cast<UINT>(-1)) return;
  auto* item = reinterpret_cast<GCheckListItem*>(d->itemData);
  if (!item) return;
  GDC dc(d->hDC);
  // 1. The row, 2. the box.
  dc.fillRect(d->rcItem, GBrush(GColor::SysWindow));
  // For a row with left 0, top 20 and bottom 36 the box is 1, 21, 15, 35.
  const RECT box{d->rcItem.left + 1, d->rcItem.top + 1, d->rcItem.left + kBoxWidth,
                 d->rcItem.bottom - 1};
  // For an indeterminate item the grey fill that follows is one pixel larger on each side, so it
  // covers this outline too.
  dc.rectangle(box);
  // 3. Indeterminate: the grey face.
  if (item->isIndeterminate())
    dc.fillRect(box.left - 1, box.top - 1, box.right + 1, box.bottom + 1,
                GBrush(GColor::Sys3dFace));
  // 4. The check mark.
  if (item->isChecked() || item->isIndeterminate()) {
    GPen pen(GColor::Black, 2);
    const HPEN old = dc.selectObject(pen);
    // Both strokes start at the low point of the mark. In the box 1, 21, 15, 35 that is (8, 30),
    // with the short stroke to (5, 27) and the long one to (13, 23).
    const int x = box.left + (box.right - box.left) / 2;
    const int y = box.top + (box.bottom - box.top) / 2 + 2;
    dc.moveTo(x, y);
    dc.lineTo(x - 3, y - 3);
    dc.moveTo(x, y);
    dc.lineTo(box.right - 2, box.top + 2);
    // The former pen goes back before the local one leaves scope, as GDI must not be left with a
    // destroyed pen selected.
    SelectObject(d->hDC, old);
  }
  // 5. The text, 6. focus and selection.
  RECT text = d->rcItem;
  // Focus and selection use this rectangle as well, so the box and its mark are never inverted.
  text.left = box.right + 2;
  if (item->text()) dc.drawText(item->text(), -1, text, DT_VCENTER | DT_SINGLELINE);
  if (d->itemState & ODS_FOCUS) dc.drawFocusRect(text);
  // Comes last because it inverts what is already drawn, text and background together.
  if (d->itemState & ODS_SELECTED) dc.invertRect(text);
}
