#pragma once
// Headless windows: window classes per instance, a locked table of windows,
// messages sent and posted across threads, focus and enabling. Nothing is
// shown; a window is a record that procedures and tests read.
//
// Threads: a window belongs to the thread that created it. SendMessageA from
// another thread queues the call for that thread and blocks until it has run
// there; the owning thread runs queued calls whenever it waits inside the
// layer (a modal loop, a message box, GetMessageA, waitServingSends).
// PostMessageA may be called from any thread.

#include <platform/Types.h>
#include <platform/platform_export.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace platform {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Window messages.
enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETREDRAW = 0x000B,
  WM_SETTEXT = 0x000C,
  WM_GETTEXT = 0x000D,
  WM_GETTEXTLENGTH = 0x000E,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_SYSCOLORCHANGE = 0x0015,
  WM_SHOWWINDOW = 0x0018,
  WM_SETCURSOR = 0x0020,
  WM_MOUSEACTIVATE = 0x0021,
  WM_DRAWITEM = 0x002B,
  WM_MEASUREITEM = 0x002C,
  WM_DELETEITEM = 0x002D,
  WM_VKEYTOITEM = 0x002E,
  WM_CHARTOITEM = 0x002F,
  WM_SETFONT = 0x0030,
  WM_GETFONT = 0x0031,
  WM_COMPAREITEM = 0x0039,
  WM_WINDOWPOSCHANGING = 0x0046,
  WM_WINDOWPOSCHANGED = 0x0047,
  WM_NOTIFY = 0x004E,
  WM_CONTEXTMENU = 0x007B,
  WM_STYLECHANGING = 0x007C,
  WM_STYLECHANGED = 0x007D,
  WM_NCCREATE = 0x0081,
  WM_NCDESTROY = 0x0082,
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_CTLCOLORSTATIC = 0x0138,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MOUSEWHEEL = 0x020A,
  WM_PARENTNOTIFY = 0x0210,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
};

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// Class styles.
enum : UINT { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008 };

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Window and class longs.
enum : int {
  GWL_WNDPROC = -4,
  GWL_HINSTANCE = -6,
  GWL_HWNDPARENT = -8,
  GWL_ID = -12,
  GWL_STYLE = -16,
  GWL_EXSTYLE = -20,
  GWL_USERDATA = -21,
  GCL_MENUNAME = -8,
  GCL_HBRBACKGROUND = -10,
  GCL_HCURSOR = -12,
  GCL_HICON = -14,
  GCL_HMODULE = -16,
  GCL_CBWNDEXTRA = -18,
  GCL_CBCLSEXTRA = -20,
  GCL_WNDPROC = -24,
  GCL_STYLE = -26,
  GCW_ATOM = -32,
  GCL_HICONSM = -34,
};

// GetWindow relations.
enum : UINT {
  GW_HWNDFIRST = 0,
  GW_HWNDLAST = 1,
  GW_HWNDNEXT = 2,
  GW_HWNDPREV = 3,
  GW_OWNER = 4,
  GW_CHILD = 5,
};

enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

enum : UINT {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOACTIVATE = 0x0010,
  SWP_FRAMECHANGED = 0x0020,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
};

enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };

// Virtual keys.
enum : UINT {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_DELETE = 0x2E,
};

// Owner-draw control types.
enum : UINT { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5 };

struct CREATESTRUCTA {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

struct WNDCLASSEXA {
  UINT cbSize = sizeof(WNDCLASSEXA);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  ULONG_PTR itemData = 0;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  ULONG_PTR itemData = 0;
};

struct COMPAREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  HWND hwndItem = nullptr;
  UINT itemID1 = 0;
  ULONG_PTR itemData1 = 0;
  UINT itemID2 = 0;
  ULONG_PTR itemData2 = 0;
  DWORD dwLocaleId = 0;
};

struct DELETEITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  HWND hwndItem = nullptr;
  ULONG_PTR itemData = 0;
};

// Classes. Names are case-insensitive and local to their instance; the system
// classes ("button", "static", "#32770") are found from every instance. A
// class name may also be an atom (IS_INTRESOURCE).
PLATFORM_EXPORT ATOM RegisterClassExA(const WNDCLASSEXA* wc);
// The class's atom (0 when it is not registered for the instance), and its record.
PLATFORM_EXPORT ATOM GetClassInfoExA(HINSTANCE instance, const char* name, WNDCLASSEXA* out);
PLATFORM_EXPORT BOOL UnregisterClassA(const char* name, HINSTANCE instance);
PLATFORM_EXPORT LONG_PTR GetClassLongA(HWND hwnd, int index);
PLATFORM_EXPORT LONG_PTR SetClassLongA(HWND hwnd, int index, LONG_PTR value);
PLATFORM_EXPORT WORD GetClassWord(HWND hwnd, int index);
PLATFORM_EXPORT WORD SetClassWord(HWND hwnd, int index, WORD value);
PLATFORM_EXPORT int GetClassNameA(HWND hwnd, char* buffer, int size);

// Creation sends WM_NCCREATE (0 refuses the window) and WM_CREATE (-1 refuses
// it); an unknown class gives null without any message.
PLATFORM_EXPORT HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName,
                                     DWORD style, int x, int y, int width, int height, HWND parent,
                                     HMENU menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY to the window, then to its children (parents first), then
// WM_NCDESTROY children first. Only the creating thread may destroy a window.
PLATFORM_EXPORT BOOL DestroyWindow(HWND hwnd);
PLATFORM_EXPORT BOOL IsWindow(HWND hwnd);
PLATFORM_EXPORT BOOL IsChild(HWND parent, HWND hwnd);
// The parent of a child window, the owner of a popup, else null.
PLATFORM_EXPORT HWND GetParent(HWND hwnd);
PLATFORM_EXPORT HWND GetWindow(HWND hwnd, UINT relation);
PLATFORM_EXPORT HWND GetTopWindow(HWND hwnd);
PLATFORM_EXPORT HWND GetDesktopWindow();
PLATFORM_EXPORT HWND GetDlgItem(HWND dialog, int id);
PLATFORM_EXPORT int GetDlgCtrlID(HWND hwnd);
// Window longs are pointer-sized; positive indices address the class's extra bytes.
PLATFORM_EXPORT LONG_PTR GetWindowLongA(HWND hwnd, int index);
PLATFORM_EXPORT LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value);
PLATFORM_EXPORT WORD GetWindowWord(HWND hwnd, int index);
PLATFORM_EXPORT WORD SetWindowWord(HWND hwnd, int index, WORD value);

PLATFORM_EXPORT LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM w, LPARAM l);
PLATFORM_EXPORT LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM w, LPARAM l);
// Runs the window's procedure on its creating thread; 0 for a bad handle.
PLATFORM_EXPORT LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM w, LPARAM l);
// Queues a message for the window's thread (null: the calling thread). Any thread.
PLATFORM_EXPORT BOOL PostMessageA(HWND hwnd, UINT message, WPARAM w, LPARAM l);
PLATFORM_EXPORT void PostQuitMessage(int exitCode);
// Serves incoming sends, then takes a posted message for the window (or any
// window of the thread when null) in the message range (0, 0: all).
PLATFORM_EXPORT BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Waits (serving sends) for a posted message; 0 for WM_QUIT, -1 when the
// watchdog runs out.
PLATFORM_EXPORT BOOL GetMessageA(MSG* msg, HWND hwnd, UINT first, UINT last);
PLATFORM_EXPORT BOOL TranslateMessage(const MSG* msg);
PLATFORM_EXPORT LRESULT DispatchMessageA(const MSG* msg);

PLATFORM_EXPORT BOOL SetWindowTextA(HWND hwnd, const char* text);
PLATFORM_EXPORT int GetWindowTextA(HWND hwnd, char* buffer, int size);
PLATFORM_EXPORT int GetWindowTextLengthA(HWND hwnd);
// The window's text as the layer holds it, without a message.
PLATFORM_EXPORT std::string windowText(HWND hwnd);

// Sends WM_KILLFOCUS (wParam the new focus) to the old window, then
// WM_SETFOCUS (wParam the old focus) to the new one; answers the old focus.
PLATFORM_EXPORT HWND SetFocus(HWND hwnd);
PLATFORM_EXPORT HWND GetFocus();
// Answers nonzero when the window was disabled before.
PLATFORM_EXPORT BOOL EnableWindow(HWND hwnd, BOOL enable);
PLATFORM_EXPORT BOOL IsWindowEnabled(HWND hwnd);
PLATFORM_EXPORT BOOL ShowWindow(HWND hwnd, int command);
PLATFORM_EXPORT BOOL IsWindowVisible(HWND hwnd);
// Marks the window for painting; the modal loop and UpdateWindow send WM_PAINT.
PLATFORM_EXPORT BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
PLATFORM_EXPORT BOOL ValidateRect(HWND hwnd, const RECT* rect);
PLATFORM_EXPORT BOOL UpdateWindow(HWND hwnd);
PLATFORM_EXPORT BOOL GetClientRect(HWND hwnd, RECT* rect);
PLATFORM_EXPORT BOOL GetWindowRect(HWND hwnd, RECT* rect);
PLATFORM_EXPORT BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Sends WM_WINDOWPOSCHANGED, then WM_MOVE and WM_SIZE for what changed.
PLATFORM_EXPORT BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height,
                                  UINT flags);
PLATFORM_EXPORT BOOL ClientToScreen(HWND hwnd, POINT* point);
PLATFORM_EXPORT BOOL ScreenToClient(HWND hwnd, POINT* point);
// The topmost enabled, visible child at a client point of the window (or the window).
PLATFORM_EXPORT HWND ChildWindowFromPoint(HWND hwnd, POINT point);

// Fixed metrics of the headless screen (SM_ indices); 0 for others.
enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXSMICON = 49,
  SM_CYSMICON = 50,
  SM_CXMENUCHECK = 71,
  SM_CYMENUCHECK = 72,
};
PLATFORM_EXPORT int GetSystemMetrics(int index);

// Layer services for hosts and tests.

// The thread that created the window (a default id for a bad handle).
PLATFORM_EXPORT std::thread::id windowThread(HWND hwnd);
// The number of windows that exist now.
PLATFORM_EXPORT int windowCount();
// Sends WM_PAINT to every window of this thread that was invalidated.
PLATFORM_EXPORT void paintPendingWindows();

// Runs the sends that other threads queued for this thread's windows;
// answers how many ran.
PLATFORM_EXPORT int serveIncomingSends();
// Waits until `done` answers true, serving incoming sends meanwhile; answers
// false when the timeout runs out first. The predicate is polled every
// millisecond and at every incoming send.
PLATFORM_EXPORT bool waitServingSends(const std::function<bool()>& done,
                                      std::chrono::milliseconds timeout);
template <class T>
bool waitServingSends(const std::future<T>& future, std::chrono::milliseconds timeout) {
  return waitServingSends(
      [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      timeout);
}

// How long a modal loop or GetMessageA waits without any input before it
// reports a failure (default 10 s).
PLATFORM_EXPORT void setWatchdogTimeout(std::chrono::milliseconds timeout);
PLATFORM_EXPORT std::chrono::milliseconds watchdogTimeout();
// Failures of scripted runs (watchdog, unexpected dialog, a script action that
// cannot run) go to this handler; tests install one that fails the test. The
// default writes to standard error. Every failure is also kept in a log.
using FailureHandler = std::function<void(const std::string&)>;
PLATFORM_EXPORT void setFailureHandler(FailureHandler handler);
PLATFORM_EXPORT void reportFailure(const std::string& what);
PLATFORM_EXPORT std::vector<std::string> failureLog();
PLATFORM_EXPORT void clearFailureLog();

// The active window of the headless desktop: one dummy handle, never null and
// never a window of the table, that message boxes accept as their owner.
PLATFORM_EXPORT HWND GetActiveWindow();

}  // namespace platform
