// The control base, buttons, check buttons, group box, static and scroll bar.

#include <number/Number.h>
#include <nzk/GControl.h>
#include <platform/Dialog.h>

using namespace platform;

namespace {

// Wraps the standard Windows controls as objects that fill in creation attributes and then drive
// the window by messages. Each control has one constructor for an item of a dialog template and
// one that describes a new window; derived constructors adjust the style the base has set. Clicks
// and scroll notices come back to the control through its message map: check buttons pass them to
// their group box, which can notify the parent, and scroll bars turn them into position changes.
// The message calls need a live handle, so they belong after creation.
constexpr DWORD kControlStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;  // 0x50030000
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;

}  // namespace

// Controls.

GControl::GControl(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GWnd(parentWnd, id, ownerModule, threadState), m_id(id) {
  // The window comes from the dialog template, so no style, class or position is filled in here.
  setFlag(wfDialogItem | wfAutoCreate);
}

GControl::GControl(GWnd* parentWnd, int id, const char* className, const char* text, int x, int y,
                   int width, int height, GModule* ownerModule, GThread* threadState)
    : GWnd(parentWnd, id, ownerModule, threadState), m_id(id), m_text(text ? text : "") {
  attrs->style = kControlStyle;
  attrs->exStyle = 0;
  attrs->className = className;
  // Taken from m_text, the control's own copy, so the caller's text need not outlive this call. A
  // null text has become an empty string.
  attrs->windowName = m_text.c_str();
  attrs->x = x;
  attrs->y = y;
  attrs->width = width;
  attrs->height = height;
  setFlag(wfAutoCreate);
}

int GControl::create() {
  const int made = GWnd::create();
  // setupWindow() sends messages to the control, so it may run only once creation has succeeded.
  if (made && isFlagSet(wfSubclassed)) setupWindow();
  return made;
}

// Buttons.

GButton::GButton(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState) {}

GButton::GButton(GWnd* parentWnd, int id, const char* text, int x, int y, int width, int height,
                 bool isDefault, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, "button", text, x, y, width, height, ownerModule, threadState) {
  // The push button type is 0, so adding this bit is enough to turn it into the default button.
  if (isDefault) attrs->style |= BS_DEFPUSHBUTTON;
}

// The control acts as if the user had pressed it, so the parent gets its BN_CLICKED as well.
void GButton::click() { sendMessage(BM_CLICK); }
HICON GButton::getImage() const {
  return reinterpret_cast<HICON>(SendMessageA(handle, BM_GETIMAGE, 0, 0));
}
HICON GButton::setImage(HICON image) {
  return reinterpret_cast<HICON>(sendMessage(BM_SETIMAGE, 0, reinterpret_cast<LPARAM>(image)));
}
// Changes the pressed look only; unlike click(), it sends no BN_CLICKED.
void GButton::setState(bool pushed) { sendMessage(BM_SETSTATE, pushed ? TRUE : FALSE); }
// The result combines bits for check state, pressed look and focus; use getCheck() for the check
// state alone.
UINT GButton::getState() const {
  return static_cast<UINT>(SendMessageA(handle, BM_GETSTATE, 0, 0));
}
void GButton::setStyle(DWORD style, bool redraw) {
  sendMessage(BM_SETSTYLE, style, redraw ? TRUE : FALSE);
}

// Check buttons.

NZK_BEGIN_MESSAGE_MAP(GCheckButton, GWnd)
nzkReflected<12>(WM_COMMAND, BN_CLICKED, &GCheckButton::OnRefBNClicked), NZK_END_MESSAGE_MAP();

GCheckButton::GCheckButton(GWnd* parentWnd, int id, GGroupBox* group, GModule* ownerModule,
                           GThread* threadState)
    : GButton(parentWnd, id, ownerModule, threadState), m_group(group) {}

GCheckButton::GCheckButton(GWnd* parentWnd, int id, const char* text, int x, int y, int width,
                           int height, GGroupBox* group, GModule* ownerModule, GThread* threadState)
    : GButton(parentWnd, id, text, x, y, width, height, false, ownerModule, threadState),
      m_group(group) {
  // The low style bits hold one button type as a number, not separate flags, so the push button
  // type goes before BS_AUTOCHECKBOX (3) comes in. An automatic check box flips its own mark on a
  // click.
  attrs->style = (attrs->style & ~BS_DEFPUSHBUTTON) | WS_TABSTOP | BS_AUTOCHECKBOX;
}

unsigned short GCheckButton::getCheck() const {
  return static_cast<unsigned short>(SendMessageA(handle, BM_GETCHECK, 0, 0));
}

// BM_SETCHECK raises no BN_CLICKED, so the group is told here; a change made by code then reaches
// it just as a user's click does through OnRefBNClicked().
void GCheckButton::setCheck(unsigned short state) {
  sendMessage(BM_SETCHECK, state);
  if (m_group) m_group->selectionChanged(m_id);
}

void GCheckButton::toggle() {
  // The whole pattern has to match: BS_AUTOCHECKBOX is 3 and 3 & 6 gives 2, which is not zero but
  // is not three-state either. Three-state boxes cycle 0, 1, 2, 0; others swap 0 and 1, and a
  // state of 2 goes to 0.
  if ((getStyle() & BS_AUTO3STATE) == BS_AUTO3STATE)
    setCheck(static_cast<unsigned short>((getCheck() + 1) % 3));
  else
    setCheck(getCheck() == 0 ? 1 : 0);
}

// The control has already changed its mark by the time this arrives, so calling setCheck() or
// toggle() here would be one change too many.
void GCheckButton::OnRefBNClicked() {
  if (m_group) m_group->selectionChanged(m_id);
}

// Group boxes.

GGroupBox::GGroupBox(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState) {}

GGroupBox::GGroupBox(GWnd* parentWnd, int id, const char* text, int x, int y, int width, int height,
                     GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, "button", text, x, y, width, height, ownerModule, threadState) {
  // A group box is a button type too (7), so the three low type bits are replaced. Without
  // WS_TABSTOP the Tab key passes over the frame.
  attrs->style = (attrs->style & ~WS_TABSTOP & ~DWORD(7)) | BS_GROUPBOX;
}

// The id of the changed button is dropped: the parent sees a BN_CLICKED from the group box itself
// and has to query the buttons. The message is posted, so the parent handles it after the current
// call has returned.
void GGroupBox::selectionChanged(int) {
  if (!m_notifyParent || !parent) return;
  PostMessageA(parent->getHandle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_id), BN_CLICKED),
               reinterpret_cast<LPARAM>(handle));
}

// Statics.

NZK_BEGIN_MESSAGE_MAP(GStatic, GWnd)
nzkMessage<17>(WM_SIZE, &GStatic::OnSize), NZK_END_MESSAGE_MAP();

GStatic::GStatic(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState) {}

GStatic::GStatic(GWnd* parentWnd, int id, const char* text, int x, int y, int width, int height,
                 GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, "static", text, x, y, width, height, ownerModule, threadState) {
  // A label takes no input, so Tab should not stop on it.
  attrs->style &= ~WS_TABSTOP;
}

void GStatic::clear() { setText(""); }
void GStatic::setValue(long value) { setText(num::formatInt(value).c_str()); }
void GStatic::setValue(double value) { setText(num::formatFixed(value).c_str()); }
HICON GStatic::getIcon() const {
  return reinterpret_cast<HICON>(SendMessageA(handle, STM_GETICON, 0, 0));
}
// Returns the icon shown before, which the control does not destroy.
HICON GStatic::setIcon(HICON icon) {
  return reinterpret_cast<HICON>(sendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}
// Centred or right-aligned text moves when the width changes, so the whole area is repainted and
// not just the uncovered strip.
void GStatic::OnSize(UINT, int, int) { invalidate(TRUE); }

// Scroll bars.

NZK_BEGIN_MESSAGE_MAP(GScrollBar, GWnd)
nzkReflected<30>(WM_HSCROLL, 0, &GScrollBar::HScroll),
    nzkReflected<30>(WM_VSCROLL, 0, &GScrollBar::VScroll), NZK_END_MESSAGE_MAP();

GScrollBar::GScrollBar(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState) {}

GScrollBar::GScrollBar(GWnd* parentWnd, int id, int x, int y, int width, int height,
                       bool horizontal, GModule* ownerModule, GThread* threadState)
    : GControl(parentWnd, id, "scrollbar", nullptr, x, y, width, height, ownerModule, threadState) {
  // The base constructor stored an empty text; a scroll bar gets no window text at all.
  attrs->windowName = nullptr;
  if (horizontal) {
    if (height == 0) attrs->height = GetSystemMetrics(SM_CXHSCROLL);
  } else {
    // Horizontal is the default direction of the class and needs no flag.
    attrs->style |= SBS_VERT;
    if (width == 0) attrs->width = GetSystemMetrics(SM_CYHSCROLL);
  }
}

void GScrollBar::setupWindow() {
  GWnd::setupWindow();
  // Gives setPosition() a range to clamp against; it needs the finished window, hence the base
  // call first.
  setRange(0, 100);
}

// The caller must fill in cbSize and fMask first. SB_CTL says that the handle is the scroll bar
// itself, not a window that has one.
void GScrollBar::getScrollInfo(SCROLLINFO& info) { GetScrollInfo(handle, SB_CTL, &info); }

void GScrollBar::setScrollInfo(SCROLLINFO& info, bool redraw) {
  SetScrollInfo(handle, SB_CTL, &info, redraw ? TRUE : FALSE);
}

void GScrollBar::getRange(long& min, long& max) {
  // Zeroed, so a failed query yields the range 0 to 0.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  getScrollInfo(info);
  min = info.nMin;
  max = info.nMax;
}

long GScrollBar::getPosition() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  getScrollInfo(info);
  return info.nPos;
}

void GScrollBar::setRange(long min, long max) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Only the range is marked valid, so the zero page and position in the record are ignored.
  info.fMask = SIF_RANGE;
  info.nMin = static_cast<int>(min);
  info.nMax = static_cast<int>(max);
  setScrollInfo(info, true);
}

// Clamps to the range first: with 0 to 100, 130 becomes 100. If the thumb is already there,
// nothing is sent and nothing is redrawn.
void GScrollBar::setPosition(long position) {
  long min = 0, max = 0;
  getRange(min, max);
  if (position < min) position = min;
  if (position > max) position = max;
  if (position == getPosition()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = static_cast<int>(position);
  setScrollInfo(info, true);
}

// Returns the position read back from the control, which may have moved by less than delta: from
// 95, a delta of 10 gives 100 in a range of 0 to 100 with no page size.
long GScrollBar::deltaPos(long delta) {
  if (delta != 0) setPosition(getPosition() + delta);
  return getPosition();
}

void GScrollBar::setPageMagnitude(long step) {
  m_pageMagnitude = step;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_PAGE;
  // The page size also sets the thumb length and lowers the last reachable position: with range 0
  // to 100 and a page of 10, Windows stops at 91.
  info.nPage = static_cast<UINT>(step);
  setScrollInfo(info, true);
}

void GScrollBar::SBLineUp() { deltaPos(-m_lineMagnitude); }
void GScrollBar::SBLineDown() { deltaPos(m_lineMagnitude); }
void GScrollBar::SBPageUp() { deltaPos(-m_pageMagnitude); }
void GScrollBar::SBPageDown() { deltaPos(m_pageMagnitude); }
void GScrollBar::SBThumbPosition(long position) { setPosition(position); }
// Called repeatedly during a drag, so the thumb follows the mouse; setPosition() drops the
// repeats.
void GScrollBar::SBThumbTrack(long position) { setPosition(position); }
void GScrollBar::SBTop() {
  long min = 0, max = 0;
  getRange(min, max);
  setPosition(min);
}
void GScrollBar::SBBottom() {
  long min = 0, max = 0;
  getRange(min, max);
  setPosition(max);
}
// Nothing to do, as the codes before it have already moved the thumb.
void GScrollBar::SBEndScroll() {}

// Only the two thumb codes use position; the other moves are computed from the current position or
// the range.
void GScrollBar::HScroll(int code, int position) {
  switch (code) {
    case SB_LINEUP:
      SBLineUp();
      break;
    case SB_LINEDOWN:
      SBLineDown();
      break;
    case SB_PAGEUP:
      SBPageUp();
      break;
    case SB_PAGEDOWN:
      SBPageDown();
      break;
    case SB_THUMBPOSITION:
      SBThumbPosition(position);
      break;
    case SB_THUMBTRACK:
      SBThumbTrack(position);
      break;
    case SB_TOP:
      SBTop();
      break;
    case SB_BOTTOM:
      SBBottom();
      break;
    case SB_ENDSCROLL:
      SBEndScroll();
      break;
    default:
      break;
  }
}

// The horizontal and vertical codes share their values (SB_LINELEFT equals SB_LINEUP), so one
// switch serves both.
void GScrollBar::VScroll(int code, int position) { HScroll(code, position); }
