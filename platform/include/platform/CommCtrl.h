#pragma once
// The common controls of the headless layer: the list view "SysListView32",
// the tab control "SysTabControl32" and modal property sheets. Both classes
// exist only after InitCommonControls; before it, creating one fails like any
// unknown class.
//
// A list view keeps columns, items with their sub-item texts, colours, the
// extended style and the selection mark; it records every message it gets,
// with a copy of the record its argument points to, so tests check what a
// program sends. Rows are 13 pixels high and characters 6 pixels wide.

#include <platform/Types.h>
#include <platform/Window.h>
#include <platform/platform_export.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {

PLATFORM_EXPORT void InitCommonControls();

// List views.
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

enum : UINT {
  LVM_FIRST = 0x1000,
  LVM_GETBKCOLOR = LVM_FIRST + 0,
  LVM_SETBKCOLOR = LVM_FIRST + 1,
  LVM_GETITEMCOUNT = LVM_FIRST + 4,
  LVM_GETITEMA = LVM_FIRST + 5,
  LVM_SETITEMA = LVM_FIRST + 6,
  LVM_INSERTITEMA = LVM_FIRST + 7,
  LVM_DELETEITEM = LVM_FIRST + 8,
  LVM_DELETEALLITEMS = LVM_FIRST + 9,
  LVM_GETNEXTITEM = LVM_FIRST + 12,
  LVM_FINDITEMA = LVM_FIRST + 13,
  LVM_GETITEMRECT = LVM_FIRST + 14,
  LVM_GETITEMPOSITION = LVM_FIRST + 16,
  LVM_GETSTRINGWIDTHA = LVM_FIRST + 17,
  LVM_HITTEST = LVM_FIRST + 18,
  LVM_ENSUREVISIBLE = LVM_FIRST + 19,
  LVM_SCROLL = LVM_FIRST + 20,
  LVM_REDRAWITEMS = LVM_FIRST + 21,
  LVM_ARRANGE = LVM_FIRST + 22,
  LVM_GETCOLUMNA = LVM_FIRST + 25,
  LVM_SETCOLUMNA = LVM_FIRST + 26,
  LVM_INSERTCOLUMNA = LVM_FIRST + 27,
  LVM_DELETECOLUMN = LVM_FIRST + 28,
  LVM_GETCOLUMNWIDTH = LVM_FIRST + 29,
  LVM_SETCOLUMNWIDTH = LVM_FIRST + 30,
  LVM_GETVIEWRECT = LVM_FIRST + 34,
  LVM_GETTEXTCOLOR = LVM_FIRST + 35,
  LVM_SETTEXTCOLOR = LVM_FIRST + 36,
  LVM_GETTEXTBKCOLOR = LVM_FIRST + 37,
  LVM_SETTEXTBKCOLOR = LVM_FIRST + 38,
  LVM_GETTOPINDEX = LVM_FIRST + 39,
  LVM_GETCOUNTPERPAGE = LVM_FIRST + 40,
  LVM_GETORIGIN = LVM_FIRST + 41,
  LVM_UPDATE = LVM_FIRST + 42,
  LVM_SETITEMSTATE = LVM_FIRST + 43,
  LVM_GETITEMSTATE = LVM_FIRST + 44,
  LVM_GETITEMTEXTA = LVM_FIRST + 45,
  LVM_SETITEMTEXTA = LVM_FIRST + 46,
  LVM_SETITEMCOUNT = LVM_FIRST + 47,
  LVM_SORTITEMS = LVM_FIRST + 48,
  LVM_SETITEMPOSITION32 = LVM_FIRST + 49,
  LVM_GETSELECTEDCOUNT = LVM_FIRST + 50,
  LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54,
  LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55,
  LVM_GETSUBITEMRECT = LVM_FIRST + 56,
  LVM_SUBITEMHITTEST = LVM_FIRST + 57,
  LVM_GETSELECTIONMARK = LVM_FIRST + 66,
  LVM_SETSELECTIONMARK = LVM_FIRST + 67,
  LVM_SETBKIMAGEA = LVM_FIRST + 68,
  LVM_GETBKIMAGEA = LVM_FIRST + 69,
};

enum : UINT { LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8 };
enum : UINT {
  LVIS_FOCUSED = 0x1,
  LVIS_SELECTED = 0x2,
  LVIS_CUT = 0x4,
  LVIS_DROPHILITED = 0x8,
  LVIS_STATEIMAGEMASK = 0xF000,
};
enum : UINT { LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2 };
enum : UINT { LVFI_PARAM = 0x1, LVFI_STRING = 0x2, LVFI_PARTIAL = 0x8, LVFI_WRAP = 0x20 };
enum : UINT { LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8 };
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
enum : int { LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2 };
enum : int { LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2 };
enum : UINT { LVHT_NOWHERE = 0x1, LVHT_ONITEMLABEL = 0x4 };
enum : ULONG {
  LVBKIF_SOURCE_NONE = 0,
  LVBKIF_SOURCE_HBITMAP = 0x1,
  LVBKIF_SOURCE_URL = 0x2,
  LVBKIF_STYLE_TILE = 0x10,
};

struct LVITEMA {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
  int iIndent = 0;
};

struct LVCOLUMNA {
  UINT mask = 0;
  int fmt = 0;
  int cx = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iSubItem = 0;
};

struct LVFINDINFOA {
  UINT flags = 0;
  const char* psz = nullptr;
  LPARAM lParam = 0;
  POINT pt;
  UINT vkDirection = 0;
};

struct LVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  int iItem = 0;
  int iSubItem = 0;
};

struct LVBKIMAGEA {
  ULONG ulFlags = 0;
  HBITMAP hbm = nullptr;
  char* pszImage = nullptr;
  UINT cchImageMax = 0;
  int xOffsetPercent = 0;
  int yOffsetPercent = 0;
};

// Answers < 0, 0 or > 0 as the first item goes before, with or after the second.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM data);

// One message a list view got: its parameters, a copy of the record the
// message points to (empty when it carries none) and the text it passes in.
struct ListViewCall {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::vector<unsigned char> record;
  std::string text;
  // The record as T (zeroed when the record is shorter).
  template <class T>
  T as() const {
    T value{};
    if (record.size() >= sizeof(T)) std::memcpy(&value, record.data(), sizeof(T));
    return value;
  }
};
PLATFORM_EXPORT std::vector<ListViewCall> listViewCalls(HWND listView);
PLATFORM_EXPORT void clearListViewCalls(HWND listView);

// Tab controls (the tabs of a property sheet).
enum : UINT {
  TCM_FIRST = 0x1300,
  TCM_GETITEMCOUNT = TCM_FIRST + 4,
  TCM_INSERTITEMA = TCM_FIRST + 7,
  TCM_DELETEITEM = TCM_FIRST + 8,
  TCM_GETCURSEL = TCM_FIRST + 11,
  TCM_SETCURSEL = TCM_FIRST + 12,
};
enum : UINT { TCN_SELCHANGE = static_cast<UINT>(-551), TCN_SELCHANGING = static_cast<UINT>(-552) };
enum : UINT { TCIF_TEXT = 0x1 };
struct TCITEMA {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

// Property sheets.
struct PropSheetPage__;
using HPROPSHEETPAGE = PropSheetPage__*;

enum : DWORD { PSP_DEFAULT = 0x0, PSP_DLGINDIRECT = 0x1, PSP_USETITLE = 0x8 };
enum : DWORD { PSH_DEFAULT = 0x0, PSH_PROPTITLE = 0x1, PSH_PROPSHEETPAGE = 0x8, PSH_WIZARD = 0x20 };

struct PROPSHEETPAGEA {
  DWORD dwSize = sizeof(PROPSHEETPAGEA);
  DWORD dwFlags = 0;
  HINSTANCE hInstance = nullptr;
  const char* pszTemplate = nullptr;  // an integer resource name
  HICON hIcon = nullptr;
  const char* pszTitle = nullptr;
  INT_PTR (*pfnDlgProc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  LPARAM lParam = 0;
  UINT (*pfnCallback)(HWND, UINT, PROPSHEETPAGEA*) = nullptr;
  UINT* pcRefParent = nullptr;
  const char* pszHeaderTitle = nullptr;
  const char* pszHeaderSubTitle = nullptr;
};

struct PROPSHEETHEADERA {
  DWORD dwSize = sizeof(PROPSHEETHEADERA);
  DWORD dwFlags = 0;
  HWND hwndParent = nullptr;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  const char* pszCaption = nullptr;
  UINT nPages = 0;
  UINT nStartPage = 0;
  PROPSHEETPAGEA* ppsp = nullptr;  // with PSH_PROPSHEETPAGE
  int (*pfnCallback)(HWND, UINT, LPARAM) = nullptr;
  HBITMAP hbmWatermark = nullptr;
  HPALETTE hplWatermark = nullptr;
  HBITMAP hbmHeader = nullptr;
};

enum : UINT {
  PSM_SETCURSEL = WM_USER + 101,
  PSM_REMOVEPAGE = WM_USER + 102,
  PSM_ADDPAGE = WM_USER + 103,
  PSM_CHANGED = WM_USER + 104,
  PSM_QUERYSIBLINGS = WM_USER + 108,
  PSM_UNCHANGED = WM_USER + 109,
  PSM_SETTITLEA = WM_USER + 111,
  PSM_GETTABCONTROL = WM_USER + 116,
  PSM_GETCURRENTPAGEHWND = WM_USER + 118,
};

enum : UINT {
  PSN_SETACTIVE = static_cast<UINT>(-200),
  PSN_KILLACTIVE = static_cast<UINT>(-201),
  PSN_APPLY = static_cast<UINT>(-202),
  PSN_RESET = static_cast<UINT>(-203),
  PSN_WIZBACK = static_cast<UINT>(-206),
  PSN_WIZNEXT = static_cast<UINT>(-207),
  PSN_WIZFINISH = static_cast<UINT>(-208),
  PSN_QUERYCANCEL = static_cast<UINT>(-209),
};
enum : int { PSNRET_NOERROR = 0, PSNRET_INVALID = 1, PSNRET_INVALID_NOCHANGEPAGE = 2 };

// The sheet's own items.
enum : int {
  IDC_SHEET_TAB = 12320,
  ID_APPLY_NOW = 12321,
  ID_WIZBACK = 12323,
  ID_WIZNEXT = 12324,
  ID_WIZFINISH = 12325,
};

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam = 0;
};

// A heap copy of the record; null for a record of another size.
PLATFORM_EXPORT HPROPSHEETPAGE CreatePropertySheetPageA(const PROPSHEETPAGEA* page);
PLATFORM_EXPORT BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);

// Runs a modal sheet of the header's PROPSHEETPAGEA records (PSH_PROPSHEETPAGE):
// a "#32770" window owned by hwndParent with the tab control and the buttons
// IDOK, IDCANCEL, Apply, Back, Next and Finish; each page is made from its
// template when first shown, as a child of the sheet. Notifications go to the
// page as WM_NOTIFY from the sheet, and their SendMessageA result is the
// page's answer. Answers 1 after OK or Finish, 0 after Cancel, -1 when the
// header is wrong or the first page cannot be made.
//
// The sheet runs the script announced with expectPropertySheet; each page,
// when made, takes the next announcement (expectDialog) when it names the
// page's template. At each idle turn the current page's script goes first.
PLATFORM_EXPORT INT_PTR PropertySheetA(const PROPSHEETHEADERA* header);

}  // namespace platform
