#pragma once
// The dialog manager and the built-in controls "button" and "static".
//
// A dialog template is a record of the layer (DialogTemplate), added to a
// module's resources under its id. DialogBoxParamA creates the dialog window
// (class "#32770", whose procedure calls the DLGPROC first), its items in
// template order (dialog units at fixed base units: 6 x 13 pixels per 4 x 8
// units), sends WM_INITDIALOG and runs the modal loop: incoming sends,
// posted messages under the dialog keyboard rules, paints, then the next
// action of the scripted user (ScriptedUser.h); with nothing to do it waits
// under the watchdog (Window.h), which fails the test. EndDialog may be
// called from any thread; it only marks the end, and the loop destroys the
// windows when it sees it.

#include <platform/Types.h>
#include <platform/Window.h>
#include <platform/platform_export.h>

#include <string>
#include <vector>

namespace platform {

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

enum : UINT { DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1 };
enum : WORD { DC_HASDEFID = 0x534B };

// Window-extra offsets of a dialog window.
enum : int {
  DWLP_MSGRESULT = 0,
  DWLP_DLGPROC = static_cast<int>(sizeof(LRESULT)),
  DWLP_USER = static_cast<int>(sizeof(LRESULT) + sizeof(DLGPROC)),
};

// Dialog styles.
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_CENTER = 0x800;

// WM_GETDLGCODE answers.
enum : UINT {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_WANTMESSAGE = 0x0004,
  DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040,
  DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100,
  DLGC_BUTTON = 0x2000,
};

// Button styles, messages, states and notifications.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_3STATE = 0x5;
inline constexpr DWORD BS_AUTO3STATE = 0x6;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_OWNERDRAW = 0xB;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD BS_NOTIFY = 0x4000;
enum : UINT {
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  BM_GETSTATE = 0x00F2,
  BM_SETSTATE = 0x00F3,
  BM_SETSTYLE = 0x00F4,
  BM_CLICK = 0x00F5,
};
enum : UINT {
  BST_UNCHECKED = 0,
  BST_CHECKED = 1,
  BST_INDETERMINATE = 2,
  BST_PUSHED = 4,
  BST_FOCUS = 8
};
enum : WORD { BN_CLICKED = 0, BN_SETFOCUS = 6, BN_KILLFOCUS = 7 };

// Static styles and notification.
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_NOTIFY = 0x100;
enum : WORD { STN_CLICKED = 0 };

// Owner-draw actions and states.
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : UINT { ODS_SELECTED = 1, ODS_DISABLED = 4, ODS_CHECKED = 8, ODS_FOCUS = 16 };

// One item of a template, in dialog units.
struct DialogItem {
  std::string className;  // "button", "static", or any registered class
  std::string text;
  int id = 0;
  DWORD style = WS_CHILD | WS_VISIBLE;  // WS_CHILD is always added
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 200, cy = 100;
  std::string caption;
  std::vector<DialogItem> items;
};

// Adds the template to the module's resources (RT_DIALOG, integer name id).
PLATFORM_EXPORT void addDialogTemplate(HINSTANCE instance, int id, DialogTemplate dialog);

// Runs a modal dialog; answers what EndDialog was given, -1 (without any
// message) when the template is missing or an item cannot be made.
PLATFORM_EXPORT INT_PTR DialogBoxParamA(HINSTANCE instance, const char* name, HWND parent,
                                        DLGPROC proc, LPARAM param);
// Marks the dialog's end with its result; any thread. FALSE for a window
// that is not a running dialog.
PLATFORM_EXPORT BOOL EndDialog(HWND dialog, INT_PTR result);
// The dialog class's own processing (after the DLGPROC).
PLATFORM_EXPORT LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM w, LPARAM l);
// Applies the dialog keyboard rules to a message for the dialog or its items;
// answers TRUE when it dealt with the message.
PLATFORM_EXPORT BOOL IsDialogMessageA(HWND dialog, MSG* msg);
PLATFORM_EXPORT HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
PLATFORM_EXPORT HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
PLATFORM_EXPORT BOOL MapDialogRect(HWND dialog, RECT* rect);
PLATFORM_EXPORT LONG GetDialogBaseUnits();
// The template id of the running dialog window (0 for other windows).
PLATFORM_EXPORT int dialogTemplateId(HWND dialog);

PLATFORM_EXPORT BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLATFORM_EXPORT BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
PLATFORM_EXPORT UINT IsDlgButtonChecked(HWND dialog, int id);
PLATFORM_EXPORT UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
PLATFORM_EXPORT BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
PLATFORM_EXPORT UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
PLATFORM_EXPORT BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
PLATFORM_EXPORT LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM w, LPARAM l);

}  // namespace platform
