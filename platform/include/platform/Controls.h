/*
 * Supplies the numbers and records with which a program drives these controls through window
 * messages. A program picks style bits when it creates a control, sends it EM_, SBM_, LB_ or CB_
 * messages, and compares incoming codes with the EN_, LBN_ and CBN_ values. Scroll bars also have
 * a pair of functions that exchange a SCROLLINFO record. Numbers are meaningful within their own
 * group, since several groups reuse the same values.
 */
#pragma once
// The built-in controls "edit", "scrollbar", "listbox" and "combobox" of the
// headless layer: their styles, messages and notifications, the scroll-bar
// calls and the layer's clipboard. Each keeps its state in its window record;
// tests read it back through the same messages a program sends.
//
// Text metrics are fixed: a character is 6 pixels wide and a line or a list
// row 13 pixels high (the dialog base units).

#include <platform/Types.h>
#include <platform/Window.h>
#include <platform/platform_export.h>

#include <string>

namespace platform {

// Edit styles, messages and notifications.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
// An unscoped enum of type UINT lets these names be passed as a message argument without a cast.
enum : UINT {
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,
  EM_GETRECT = 0x00B2,
  EM_SETRECT = 0x00B3,
  EM_SETRECTNP = 0x00B4,
  EM_LINESCROLL = 0x00B6,
  EM_GETMODIFY = 0x00B8,
  EM_SETMODIFY = 0x00B9,
  EM_GETLINECOUNT = 0x00BA,
  EM_LINEINDEX = 0x00BB,
  EM_LINELENGTH = 0x00C1,
  EM_REPLACESEL = 0x00C2,
  EM_GETLINE = 0x00C4,
  EM_LIMITTEXT = 0x00C5,
  EM_CANUNDO = 0x00C6,
  EM_UNDO = 0x00C7,
  EM_FMTLINES = 0x00C8,
  EM_LINEFROMCHAR = 0x00C9,
  EM_SETTABSTOPS = 0x00CB,
  EM_SETPASSWORDCHAR = 0x00CC,
  EM_EMPTYUNDOBUFFER = 0x00CD,
  EM_GETFIRSTVISIBLELINE = 0x00CE,
  EM_SETREADONLY = 0x00CF,
  EM_SETWORDBREAKPROC = 0x00D0,
  EM_GETWORDBREAKPROC = 0x00D1,
  EM_GETPASSWORDCHAR = 0x00D2,
  EM_SETMARGINS = 0x00D3,
  EM_GETMARGINS = 0x00D4,
  EM_GETLIMITTEXT = 0x00D5,
  EM_POSFROMCHAR = 0x00D6,
  EM_CHARFROMPOS = 0x00D7,
  // These share the enum with the EM_ messages but keep the WM_ prefix. WM_CUT equals EN_CHANGE
  // (both 0x0300) without a clash, because one is a message number and the other a notification
  // code.
  WM_CUT = 0x0300,
  WM_COPY = 0x0301,
  WM_PASTE = 0x0302,
  WM_CLEAR = 0x0303,
  WM_UNDO = 0x0304,
};
// EC_USEFONTINFO has both margin bits set, so compare the whole value with it before testing
// single bits.
enum : WORD { EC_LEFTMARGIN = 0x1, EC_RIGHTMARGIN = 0x2, EC_USEFONTINFO = 0xFFFF };
enum : WORD {
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
  EN_MAXTEXT = 0x0501
};

// Scroll bars.
inline constexpr DWORD SBS_HORZ = 0x0;
// Horizontal is the absence of this bit; SBS_HORZ is 0 and cannot be tested with a mask.
inline constexpr DWORD SBS_VERT = 0x1;
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2 };
enum : int {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};
// SIF_ALL is the sum of the four flags: 0x1 + 0x2 + 0x4 + 0x10 = 0x17. A new flag would have to be
// added to it by hand.
enum : UINT { SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10, SIF_ALL = 0x17 };
enum : UINT { SBM_SETSCROLLINFO = 0x00E9, SBM_GETSCROLLINFO = 0x00EA };
struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  // The default selects no field, so a caller has to set the mask before passing the record.
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  // Unsigned, unlike the range and position: page - 1 with a page of 0 wraps to 4294967295 unless
  // it is converted to a signed type first.
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
// Seven members of 4 bytes make 28. Adding or widening a field stops the build here, and cbSize
// would change with it.
static_assert(sizeof(SCROLLINFO) == 28);
// SB_CTL on a "scrollbar" window (SBM_SETSCROLLINFO / SBM_GETSCROLLINFO);
// the position is kept in [min, max - max(page - 1, 0)]. Other bars answer 0.
PLATFORM_EXPORT int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
// With a range of 0 to 99 and a page of 10, the highest position that can be read back is 99 - 9 =
// 90; with a page of 0 or 1 it is 99.
PLATFORM_EXPORT BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);

// List boxes.
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
enum : UINT {
  LB_ADDSTRING = 0x0180,
  LB_INSERTSTRING = 0x0181,
  LB_DELETESTRING = 0x0182,
  LB_RESETCONTENT = 0x0184,
  LB_SETSEL = 0x0185,
  LB_SETCURSEL = 0x0186,
  LB_GETSEL = 0x0187,
  LB_GETCURSEL = 0x0188,
  LB_GETTEXT = 0x0189,
  LB_GETTEXTLEN = 0x018A,
  LB_GETCOUNT = 0x018B,
  LB_SELECTSTRING = 0x018C,
  LB_DIR = 0x018D,
  LB_GETTOPINDEX = 0x018E,
  LB_FINDSTRING = 0x018F,
  LB_GETSELCOUNT = 0x0190,
  LB_GETSELITEMS = 0x0191,
  LB_SETTABSTOPS = 0x0192,
  LB_GETHORIZONTALEXTENT = 0x0193,
  LB_SETHORIZONTALEXTENT = 0x0194,
  LB_SETCOLUMNWIDTH = 0x0195,
  LB_SETTOPINDEX = 0x0197,
  LB_GETITEMRECT = 0x0198,
  LB_GETITEMDATA = 0x0199,
  LB_SETITEMDATA = 0x019A,
  LB_SELITEMRANGE = 0x019B,
  LB_SETCARETINDEX = 0x019E,
  LB_GETCARETINDEX = 0x019F,
  LB_SETITEMHEIGHT = 0x01A0,
  LB_GETITEMHEIGHT = 0x01A1,
  LB_FINDSTRINGEXACT = 0x01A2,
  LB_INITSTORAGE = 0x01A8,
  LB_ITEMFROMPOINT = 0x01A9,
};
// The type is signed so that LB_ERR stays -1 when compared with an LRESULT. Index 0 is a valid
// row, so test an answer against LB_ERR, not against zero.
enum : int { LB_OKAY = 0, LB_ERR = -1 };
enum : WORD { LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5 };

// Combo boxes.
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
// Equals CBS_SIMPLE | CBS_DROPDOWN, so the kind of combo box must be read by comparing both low
// bits together; testing CBS_DROPDOWN alone also matches this style.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
// List boxes use another bit for sorting, LBS_SORT being 0x0002, so the two styles cannot be
// exchanged.
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
// List-box numbers do not work here even where the names match: adding a string is 0x0143 for a
// combo box and 0x0180 for a list box.
enum : UINT {
  CB_GETEDITSEL = 0x0140,
  CB_LIMITTEXT = 0x0141,
  CB_SETEDITSEL = 0x0142,
  CB_ADDSTRING = 0x0143,
  CB_DELETESTRING = 0x0144,
  CB_DIR = 0x0145,
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_GETLBTEXT = 0x0148,
  CB_GETLBTEXTLEN = 0x0149,
  CB_INSERTSTRING = 0x014A,
  CB_RESETCONTENT = 0x014B,
  CB_FINDSTRING = 0x014C,
  CB_SELECTSTRING = 0x014D,
  CB_SETCURSEL = 0x014E,
  CB_SHOWDROPDOWN = 0x014F,
  CB_GETITEMDATA = 0x0150,
  CB_SETITEMDATA = 0x0151,
  CB_GETDROPPEDCONTROLRECT = 0x0152,
  CB_SETITEMHEIGHT = 0x0153,
  CB_GETITEMHEIGHT = 0x0154,
  CB_SETEXTENDEDUI = 0x0155,
  CB_GETEXTENDEDUI = 0x0156,
  CB_GETDROPPEDSTATE = 0x0157,
  CB_FINDSTRINGEXACT = 0x0158,
  CB_GETTOPINDEX = 0x015B,
  CB_SETTOPINDEX = 0x015C,
  CB_GETHORIZONTALEXTENT = 0x015D,
  CB_SETHORIZONTALEXTENT = 0x015E,
  CB_INITSTORAGE = 0x0161,
};
enum : int { CB_OKAY = 0, CB_ERR = -1 };
// CBN_SELCHANGE and LBN_SELCHANGE are both 1, so a handler has to know which control sent the code
// before it reads it.
enum : WORD { CBN_SELCHANGE = 1, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8 };

// The layer's clipboard text (cut, copy and paste of edits).
PLATFORM_EXPORT std::string clipboardText();
PLATFORM_EXPORT void setClipboardText(std::string text);

}  // namespace platform
