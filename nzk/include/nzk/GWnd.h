#pragma once
// Windows and the handle map. Every window object of the library is a GWnd:
// it keeps the window handle, its place in a tree of objects (a parent owns
// and deletes its children), the attributes it is created from and a set of
// state flags. All windows run through one window procedure, which finds the
// object in a process-wide map from handles and dispatches through its
// message maps; commands, notifications, owner-draw and scroll messages that
// a parent receives are first offered back (reflected) to the child.

#include <nzk/GCmdTarget.h>
#include <nzk/GModule.h>
#include <nzk/nzk_export.h>
#include <platform/Cursor.h>
#include <platform/Window.h>

#include <map>
#include <string>
#include <vector>

using platform::WNDPROC;

// The attributes a window is created from.
struct GWndCreateAttrs {
  DWORD style = 0;
  DWORD exStyle = 0;
  const char* className = nullptr;  // a name or a class atom
  const char* windowName = nullptr;
  HWND parentHandle = nullptr;  // null: the parent object's window
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  platform::UINT_PTR idOrMenu = 0;  // the control id, or an HMENU
  void* param = nullptr;
};

// Registers (once) the library's window class for the module with that
// style, cursor, background and icon; answers its atom as a class name, or
// null when registration fails. Class names: "Nzk:<instance>:<style>" or,
// with a cursor, brush or icon, "Nzk:<instance>:<style>:<cursor>:<brush>:<icon>",
// pointer values in lower-case hexadecimal.
NZK_EXPORT const char* NzkRegisterWndClass(GModule* module, UINT classStyle, HCURSOR cursor,
                                           HBRUSH background, HICON icon);

// The window procedure of every window of the library.
NZK_EXPORT LRESULT NzkWndProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
// Dispatches one message to an object, keeping the thread's current message
// and the temporary wrappers of an outer dispatch.
NZK_EXPORT LRESULT NzkCallWndProc(GWnd* wnd, HWND hwnd, UINT message, WPARAM w, LPARAM l);

class NZK_EXPORT GWnd : public GCmdTarget {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  // Flag bits.
  enum : long {
    wfForeign = 0x01,     // wraps a window it did not create
    wfAutoCreate = 0x02,  // the parent's setupWindow creates it
    wfDialogItem = 0x04,  // create() takes the parent's dialog item
    wfExists = 0x10,      // the window exists
    wfSubclassed = 0x20,  // subclassed after creation
  };
  // The private message between an edit and its parent.
  static constexpr UINT childInvalidMessage = 0x7FFF;

  // A window with the default attributes; without parent it needs a module.
  GWnd(GWnd* parent, GModule* module = nullptr, GThread* thread = nullptr);
  // Wraps an existing window; the parent object of its parent window is kept
  // as `parent`, but the wrapper does not join its child list.
  GWnd(HWND hwnd, GModule* module, GThread* thread);
  // Destroys and deletes the children, then the window (a foreign window
  // only gets its procedure back), leaves the parent's list.
  ~GWnd() override;
  GWnd(const GWnd&) = delete;
  GWnd& operator=(const GWnd&) = delete;

  // Creation: answers 1 when a window was made or taken, 0 otherwise.
  virtual int create();
  virtual int create(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu, void* param);
  virtual void destroy();
  virtual LRESULT WindowProc(UINT message, WPARAM w, LPARAM l);
  // Dispatches through the maps; answers nonzero when handled and then
  // writes the result through a non-null pointer.
  virtual int OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result);
  virtual LRESULT DefWindowProcA(UINT message, WPARAM w, LPARAM l);
  virtual int OnCommand(WPARAM w, LPARAM l);
  virtual int OnNotify(WPARAM w, LPARAM l, LRESULT* result);
  virtual int OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result);
  // Creates every auto-create child that has no window yet.
  virtual void setupWindow();
  virtual void cleanupWindow();

  void enableAutoCreate() { setFlag(wfAutoCreate); }
  void disableAutoCreate() { clearFlag(wfAutoCreate); }
  void setFlag(long f) { flags |= f; }
  void clearFlag(long f) { flags &= ~f; }
  bool isFlagSet(long f) const { return (flags & f) != 0; }

  // The handle map.
  static GWnd* FromHandlePermanent(HWND hwnd);
  // The permanent object, or a temporary wrapper deleted when the current
  // dispatch ends (or with its thread state, outside any dispatch).
  static GWnd* FromHandle(HWND hwnd, GModule* module, GThread* thread);
  GWnd* FromHandle(HWND hwnd) const { return FromHandle(hwnd, module, thread); }
  static GWnd* getDescendantWindow(HWND hwnd, int id);
  GWnd* getDescendantWindow(int id) const { return getDescendantWindow(handle, id); }
  void subclassWindowFunction();

  GThread* getThread() const { return thread; }
  GModule* getModule() const { return module; }
  HWND getHandle() const { return handle; }
  operator HWND() const { return handle; }
  GWnd* getParentO() const { return parent; }
  const GWndCreateAttrs* getAttrs() const { return attrs; }
  const std::vector<GWnd*>* getChildren() const { return children; }
  long getFlags() const { return flags; }

  bool isWindow() const;
  HWND getParentH() const;
  platform::LONG_PTR getClassLong(int index) const;
  platform::LONG_PTR setClassLong(int index, platform::LONG_PTR value);
  platform::WORD getClassWord(int index) const;
  platform::WORD setClassWord(int index, platform::WORD value);
  platform::LONG_PTR getWindowLong(int index) const;
  platform::LONG_PTR setWindowLong(int index, platform::LONG_PTR value);
  platform::WORD getWindowWord(int index) const;
  platform::WORD setWindowWord(int index, platform::WORD value);
  WNDPROC getWindowProc() const;
  WNDPROC setWindowProc(WNDPROC proc);
  DWORD getStyle() const;
  DWORD getExStyle() const;
  void getClientRect(RECT& rect) const;
  void clientToScreen(POINT& point) const;
  void screenToClient(POINT& point) const;
  void checkDlgButton(int id, UINT check);
  void checkRadioButton(int first, int last, int check);
  UINT isDlgButtonChecked(int id) const;
  GWnd* getDlgItem(int id) const;
  void getDlgItem(int id, HWND* out) const;
  UINT getDlgItemInt(int id, BOOL* translated, BOOL isSigned) const;
  void setDlgItemInt(int id, UINT value, BOOL isSigned);
  int getDlgItemText(int id, char* buffer, int size) const;
  void setDlgItemText(int id, const char* text);
  LRESULT sendDlgItemMessage(int id, UINT message, WPARAM w, LPARAM l);
  void setWindowText(const char* text);
  int getWindowText(char* buffer, int size) const;
  int getWindowTextLength() const;
  int getDlgCtrlID() const;
  int setDlgCtrlID(int id);
  void moveWindow(int x, int y, int width, int height, BOOL repaint = platform::TRUE);
  BOOL setWindowPos(HWND after, int x, int y, int width, int height, UINT flags);
  BOOL showWindow(int command);
  void updateWindow();
  void invalidate(int erase = platform::TRUE);
  BOOL isWindowEnabled() const;
  BOOL enableWindow(BOOL enable = platform::TRUE);
  GWnd* setFocus();
  BOOL postMessage(UINT message, WPARAM w = 0, LPARAM l = 0);
  LRESULT sendMessage(UINT message, WPARAM w = 0, LPARAM l = 0);
  int messageBox(const char* text, const char* caption = nullptr, UINT type = 0);
  int messageBox(long textId, const char* caption = nullptr, UINT type = 0);
  int messageBox(long textId, long captionId, UINT type = 0);
  // new style = (old & ~remove) | add; answers 0 when nothing changes, else
  // stores it (and calls SetWindowPos with swpFlags when they are nonzero).
  int modifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  int modifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
  static int modifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags);
  static int modifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags);

  // Process-wide statics: the permanent objects by handle, the object under creation.
  static std::map<HWND, GWnd*> m_HandleMap;
  static GWnd* m_pWndInit;

 protected:
  // For controls: attributes with idOrMenu = id, all else zero.
  GWnd(GWnd* parent, int id, GModule* module, GThread* thread);
  void Init(GWnd* parent, GModule* module, GThread* thread);
  void add(GWnd* child);
  void remove(GWnd* child);
  void attach(HWND hwnd);
  void detach();
  LRESULT Default();
  static int ReflectMsg(HWND hwnd, UINT message, WPARAM w, LPARAM l, LRESULT* result);
  int doReflectMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result);
  // setupWindow, deleting the temporary wrappers it made.
  void setupWindowScoped();
  // The thread state that dispatches for this object on the calling thread.
  GThread* dispatchThread() const;

  int OnCreate(CREATESTRUCTA* cs);
  void OnDestroy();
  // wParam is the child window whose input is invalid.
  void OnChildInvalid(WPARAM child);
  void _ToRefDrawItem(WPARAM w, LPARAM l);
  void _ToRefMeasureItem(WPARAM w, LPARAM l);
  LRESULT _ToRefCompareItem(WPARAM w, LPARAM l);
  void _ToRefDeleteItem(WPARAM w, LPARAM l);

  // Default handlers for subclasses' maps; each answers Default().
  void OnActivate(UINT state, GWnd* other, int minimized);
  void OnActivateApp(WPARAM w, LPARAM l);
  void OnCancelMode();
  void OnCaptureChanged(GWnd* wnd);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnChildActivate();
  void OnClose();
  void OnContextMenu(GWnd* wnd, POINTS point);
  void OnCopyData(GWnd* wnd, LPARAM data);
  void OnDeadChar(UINT ch, UINT repeat, UINT flags);
  LRESULT OnDeviceChange(WPARAM w, LPARAM l);
  void OnEnable(WPARAM enable);
  void OnEndSession(WPARAM ending);
  int OnEraseBkgnd(GDC& dc);
  void OnFontChange();
  UINT OnGetDlgCode();
  void OnGetMinMaxInfo(LPARAM info);
  void OnHScroll(int code, int pos, GWnd* bar);
  void OnIconEraseBkgnd(GDC& dc);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(GWnd* next);
  void OnLButtonDblClk(UINT keys, POINTS point);
  void OnLButtonDown(UINT keys, POINTS point);
  void OnLButtonUp(UINT keys, POINTS point);
  void OnMButtonDblClk(UINT keys, POINTS point);
  void OnMButtonDown(UINT keys, POINTS point);
  void OnMButtonUp(UINT keys, POINTS point);
  void OnMenuSelect(WPARAM w, LPARAM l);
  int OnMouseActivate(GWnd* top, int hitTest, UINT message);
  void OnMouseMove(UINT keys, POINTS point);
  int OnMouseWheel(UINT keys, UINT delta, POINTS point);
  void OnMove(int x, int y);
  void OnMoving(WPARAM w, LPARAM l);
  LRESULT OnNcActivate(WPARAM active);
  void OnNcCalcSize(WPARAM w, LPARAM l);
  int OnNcCreate(CREATESTRUCTA* cs);
  LRESULT OnNcHitTest(LPARAM point);
  void OnNcLButtonDblClk(WPARAM w, LPARAM l);
  void OnNcLButtonDown(WPARAM w, LPARAM l);
  void OnNcLButtonUp(WPARAM w, LPARAM l);
  void OnNcMButtonDblClk(WPARAM w, LPARAM l);
  void OnNcMButtonDown(WPARAM w, LPARAM l);
  void OnNcMButtonUp(WPARAM w, LPARAM l);
  void OnNcMouseMove(WPARAM w, LPARAM l);
  void OnNcPaint();
  void OnNcRButtonDblClk(WPARAM w, LPARAM l);
  void OnNcRButtonDown(WPARAM w, LPARAM l);
  void OnNcRButtonUp(WPARAM w, LPARAM l);
  void OnPaint();
  void OnPaletteChanged(GWnd* focus);
  void OnPaletteIsChanging(GWnd* realizer);
  UINT OnQueryDragIcon();
  UINT OnQueryEndSession();
  UINT OnQueryNewPalette();
  UINT OnQueryOpen();
  void OnRButtonDblClk(UINT keys, POINTS point);
  void OnRButtonDown(UINT keys, POINTS point);
  void OnRButtonUp(UINT keys, POINTS point);
  LRESULT OnRegisteredMouseWheel(WPARAM w, LPARAM l);
  int OnSetCursor(GWnd* wnd, int hitTest, UINT message);
  void OnSetFocus(GWnd* old);
  void OnShowWindow(WPARAM w, LPARAM l);
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(WPARAM w, LPARAM l);
  void OnSpoolerStatus(WPARAM w, LPARAM l);
  void OnStyleChanged(WPARAM w, LPARAM l);
  void OnStyleChanging(WPARAM w, LPARAM l);
  void OnSysChar(UINT ch, UINT repeat, UINT flags);
  void OnSysCommand(WPARAM w, LPARAM l);
  void OnSysDeadChar(UINT ch, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  void OnTCard(WPARAM w, LPARAM l);
  void OnTimeChange();
  void OnTimer(WPARAM id);
  void OnVScroll(int code, int pos, GWnd* bar);
  void OnWindowPosChanged(LPARAM pos);
  void OnWindowPosChanging(LPARAM pos);

  HWND handle = nullptr;
  GThread* thread = nullptr;
  GModule* module = nullptr;
  GWnd* parent = nullptr;
  std::vector<GWnd*>* children = nullptr;  // owned
  GWndCreateAttrs* attrs = nullptr;        // owned; null for a wrapper
  WNDPROC prevWndProc = nullptr;
  long flags = 0;

 private:
  friend LRESULT NzkCallWndProc(GWnd*, HWND, UINT, WPARAM, LPARAM);
  friend const char* NzkRegisterWndClass(GModule*, UINT, HCURSOR, HBRUSH, HICON);
  static LRESULT NZKInitWndProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  bool callWindowHandler(const NZK_MSGMAP_ENTRY& e, WPARAM w, LPARAM l, LRESULT& result);
};
