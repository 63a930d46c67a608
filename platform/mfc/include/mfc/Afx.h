#pragma once
// A headless MFC on the Win32 layer: run-time classes, command targets with
// their message tables, windows bound to their handles, frames, views,
// documents and templates, dialogs and property sheets, menus and
// accelerators from module resources, and the extension-module chain.
//
// Message maps are tables filled by the class's constructor with the ON_
// macros below; a derived class's entries are looked up before its base's
// (an entry added later for the same id replaces the earlier one).

#include <platform/Gdi.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/Types.h>
#include <platform/Window.h>
#include <platform_mfc/platform_mfc_export.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

using platform::BOOL;
using platform::BYTE;
using platform::COLORREF;
using platform::DWORD;
using platform::FALSE;
using platform::HINSTANCE;
using platform::HWND;
using platform::LONG;
using platform::LPARAM;
using platform::LRESULT;
using platform::MSG;
using platform::NMHDR;
using platform::POINT;
using platform::RECT;
using platform::TRUE;
using platform::UINT;
using platform::WORD;
using platform::WPARAM;

// Text of 8-bit Windows-1252 bytes.
class PLATFORM_MFC_EXPORT CString {
 public:
  CString() = default;
  CString(const char* s) : s_(s ? s : "") {}
  CString(std::string s) : s_(std::move(s)) {}
  operator const std::string&() const { return s_; }
  const std::string& str() const { return s_; }
  const char* c_str() const { return s_.c_str(); }
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  char GetAt(int i) const { return s_[static_cast<size_t>(i)]; }
  CString Left(int n) const { return s_.substr(0, n < 0 ? 0 : static_cast<size_t>(n)); }
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  int Find(char c, int start = 0) const;
  int Compare(const CString& other) const { return s_.compare(other.s_); }
  CString& operator+=(const CString& other) {
    s_ += other.s_;
    return *this;
  }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator!=(const CString& a, const CString& b) { return a.s_ != b.s_; }
  // Loads a string of the resource chain; false (text unchanged) when absent.
  BOOL LoadString(UINT id);
  // printf-like and locale-free: %d, %u, %s, %c and %%; other directives
  // are copied as they stand.
  void Format(const char* format, ...);

 private:
  std::string s_;
};
using CStringArray = std::vector<CString>;

// Run-time class information.
class CObject;
struct PLATFORM_MFC_EXPORT CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  CObject* (*m_pfnCreateObject)();
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // A new object of the class; null for a class without a default factory.
  CObject* CreateObject() const;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)
#define DECLARE_DYNAMIC(cls)             \
 public:                                 \
  static const CRuntimeClass class##cls; \
  const CRuntimeClass* GetRuntimeClass() const override;
#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();
#define IMPLEMENT_DYNAMIC(cls, base)                                          \
  const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), nullptr}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }
#define IMPLEMENT_DYNCREATE(cls, base)                                                   \
  CObject* cls::CreateObject() { return new cls; }                                       \
  const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), &cls::CreateObject}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

class PLATFORM_MFC_EXPORT CObject {
 public:
  static const CRuntimeClass classCObject;
  virtual ~CObject();
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const;
};

// Out of memory, reported through the message-box responder.
class PLATFORM_MFC_EXPORT CMemoryException : public std::bad_alloc {
 public:
  const char* what() const noexcept override;
  // Shows "Memoria insufficiente." with the stop icon.
  void ReportError() const;
  void Delete() {}
};

// Command codes of OnCmdMsg.
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

class CCmdTarget;
// Asked with OnCmdMsg(id, CN_COMMAND, nullptr, &info): a handler exists (the
// target is written), nothing runs.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

// The enabling of one command, as a menu item or an accelerator asks it.
class PLATFORM_MFC_EXPORT CCmdUI {
 public:
  UINT m_nID = 0;
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bEnableChanged = FALSE;
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE) {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
  }
  virtual void SetCheck(int check = 1) { m_nCheck = check; }
  // Routes the update to the target; a command that no one updates is
  // enabled when some target handles it.
  BOOL DoUpdate(CCmdTarget* target);
};

class PLATFORM_MFC_EXPORT CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  // Handles the command or its update from this target's table.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);

 protected:
  void AddCommandEntry(UINT id, std::function<void()> handler);
  void AddUpdateEntry(UINT id, std::function<void(CCmdUI*)> handler);

 private:
  std::map<UINT, std::function<void()>> commands_;
  std::map<UINT, std::function<void(CCmdUI*)>> updates_;
};

#define ON_COMMAND(id, fn) AddCommandEntry(id, [this] { fn(); })
#define ON_UPDATE_COMMAND_UI(id, fn) AddUpdateEntry(id, [this](CCmdUI* ui) { fn(ui); })
#define ON_NOTIFY(code, id, fn) AddNotifyEntry(code, id, [this](NMHDR* h, LRESULT* r) { fn(h, r); })

class CFrameWnd;
class CMenu;

// A window bound to its handle; handlers of the messages the libraries use.
class PLATFORM_MFC_EXPORT CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;
  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a handle (null for a window of no object).
  static CWnd* FromHandle(HWND hwnd);

  // Creates the window with the layer's class "AfxWnd" (or `className`, which
  // this layer registers on first use); the control id goes in `id`.
  virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* name, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL DestroyWindow();
  virtual LRESULT WindowProc(UINT message, WPARAM w, LPARAM l);
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual void PostNcDestroy() {}

  CWnd* GetParent() const;
  CWnd* GetOwner() const { return GetParent(); }
  // The nearest frame among the parents, and the outermost one.
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  UINT GetDlgCtrlID() const;
  void GetClientRect(RECT* rect) const;
  void GetWindowRect(RECT* rect) const;
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  DWORD GetExStyle() const;
  CWnd* SetFocus();
  LRESULT SendMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const;
  BOOL PostMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const;
  // Marks the window for painting; counted for tests.
  void Invalidate(BOOL erase = TRUE);
  int invalidations() const { return invalidations_; }

 protected:
  virtual BOOL OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result);
  virtual BOOL OnCommand(WPARAM w, LPARAM l);
  virtual BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result);
  virtual int OnCreate(platform::CREATESTRUCTA* cs);
  virtual void OnDestroy();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnSetFocus(CWnd* old);
  virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
  virtual void OnSetFont(platform::HFONT font, BOOL redraw);
  // The default handling of the message being handled.
  LRESULT Default();
  void AddNotifyEntry(int code, UINT id, std::function<void(NMHDR*, LRESULT*)> handler);

 private:
  friend LRESULT AfxWndProcBase(HWND, UINT, WPARAM, LPARAM);
  struct Current {
    UINT message;
    WPARAM w;
    LPARAM l;
  };
  Current current_{};
  int invalidations_ = 0;
  std::map<std::pair<int, UINT>, std::function<void(NMHDR*, LRESULT*)>> notifies_;
};

// A module's resources: menus and accelerator tables kept as layer objects.
struct PLATFORM_MFC_EXPORT AfxMenuItem {
  UINT id = 0;       // 0 for a separator or a popup
  std::string text;  // the label, then a tab and the shortcut
  bool grayed = false;
  std::vector<AfxMenuItem> popup;
};
struct PLATFORM_MFC_EXPORT AfxAccel {
  enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
  BYTE flags = FVIRTKEY;
  WORD key = 0;
  WORD cmd = 0;
};
inline const char* const RT_ACCELERATOR = reinterpret_cast<const char*>(9);
PLATFORM_MFC_EXPORT void AfxAddMenuResource(HINSTANCE instance, UINT id,
                                            std::vector<AfxMenuItem> items);
PLATFORM_MFC_EXPORT void AfxAddAccelResource(HINSTANCE instance, UINT id,
                                             std::vector<AfxAccel> table);
// A dialog template that a page or dialog can be made from.
PLATFORM_MFC_EXPORT void AfxAddDialogResource(HINSTANCE instance, UINT id, std::string caption);

// Key state of the headless keyboard (Ctrl, Shift), for accelerators.
PLATFORM_MFC_EXPORT void AfxSetKeyDown(UINT vk, bool down);
PLATFORM_MFC_EXPORT bool AfxIsKeyDown(UINT vk);
enum : UINT { VK_CONTROL = 0x11, VK_F3 = 0x72, VK_F5 = 0x74, VK_F6 = 0x75, VK_F8 = 0x77 };

enum : UINT { TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002 };

class PLATFORM_MFC_EXPORT CMenu {
 public:
  // Loads the menu from the resource chain; false when it is not there.
  BOOL LoadMenu(UINT id);
  const std::vector<AfxMenuItem>& items() const { return items_; }
  CMenu GetSubMenu(int pos) const;
  // The text of the item of that command, searched in the popups too.
  std::string GetMenuString(UINT id) const;
  enum : UINT { MF_ENABLED = 0, MF_GRAYED = 1, MF_DISABLED = 2, MF_BYCOMMAND = 0 };
  // Greys or enables the item of that command, in the popups too; the
  // previous state (MF_GRAYED or MF_ENABLED), or -1 without such an item.
  int EnableMenuItem(UINT id, UINT flags);
  bool IsItemGrayed(UINT id) const;
  // Asks the enabling of each item from `wnd` (recorded in lastStates), then
  // sends the scripted choice (0: none) to `wnd` as a command; answers it.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd);
  struct ItemState {
    UINT id;
    bool enabled;
  };
  static std::vector<ItemState> lastStates();
  // The choice the next TrackPopupMenu makes (0 cancels).
  static void setChoice(UINT id);

 private:
  std::vector<AfxMenuItem> items_;
};

class CView;
class CDocument;
class CDocTemplate;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  void* m_pExtra = nullptr;  // what the host hands to the new view
};

class PLATFORM_MFC_EXPORT CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  // Destroys the window while the frame and its view are whole.
  ~CFrameWnd() override;
  BOOL m_bHelpMode = FALSE;
  // The frame owns the view it is given.
  void AdoptView(CView* view);
  // Creates the frame under `parent` with its view from the context; the
  // accelerators of `resourceId` come from the resource chain.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context);
  CView* GetActiveView() const { return activeView_; }
  void SetActiveView(CView* view) { activeView_ = view; }
  virtual CFrameWnd* GetActiveFrame() { return this; }
  CDocument* GetActiveDocument() const;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Drivers: whether the command is enabled, and carrying it out as a menu
  // choice (nothing happens to a disabled command).
  bool IsCommandEnabled(UINT id);
  void RunCommand(UINT id);
  const std::vector<AfxAccel>& accelerators() const { return accel_; }

 protected:
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  CView* activeView_ = nullptr;
  std::unique_ptr<CView> view_;
  std::vector<AfxAccel> accel_;
};

class PLATFORM_MFC_EXPORT CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
};

// The main frame: routes commands to its active child frame first.
class PLATFORM_MFC_EXPORT CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CFrameWnd* GetActiveFrame() override { return activeChild_ ? activeChild_ : this; }
  void SetActiveChild(CFrameWnd* child) { activeChild_ = child; }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

 private:
  CFrameWnd* activeChild_ = nullptr;
};

class PLATFORM_MFC_EXPORT CDocument : public CCmdTarget {
  DECLARE_DYNCREATE(CDocument)
 public:
  ~CDocument() override;
  virtual void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified; }
  virtual BOOL IsModified() const { return modified_; }
  const CString& GetPathName() const { return path_; }
  virtual void SetPathName(const CString& path) { path_ = path; }
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& views() const { return views_; }

 private:
  BOOL modified_ = FALSE;
  CString path_;
  std::vector<CView*> views_;
};

class PLATFORM_MFC_EXPORT CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  ~CView() override;
  CDocument* GetDocument() const { return document_; }
  virtual void OnDraw(platform::HDC) {}
  virtual void OnInitialUpdate() {}
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

 protected:
  // Joins the document of the creation context.
  int OnCreate(platform::CREATESTRUCTA* cs) override;
  void OnDestroy() override;

 private:
  friend class CDocument;
  CDocument* document_ = nullptr;
};

class PLATFORM_MFC_EXPORT CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  CDocTemplate(UINT resourceId, const CRuntimeClass* doc, const CRuntimeClass* frame,
               const CRuntimeClass* view);
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  // Opens a frame with a new view on the document, under the main frame;
  // `extra` reaches the view through the creation context. Null on failure.
  virtual CFrameWnd* CreateNewFrame(CDocument* doc, CMDIFrameWnd* main, void* extra = nullptr);
};

class PLATFORM_MFC_EXPORT CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  using CDocTemplate::CDocTemplate;
};

class PLATFORM_MFC_EXPORT CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(const char* moduleName = "host");
  ~CWinApp() override;
  HINSTANCE m_hInstance;
  CMDIFrameWnd* m_pMainWnd = nullptr;
  // The application owns the templates it is given.
  void AddDocTemplate(CDocTemplate* tmpl);
  const std::vector<CDocTemplate*>& templates() const { return templates_; }
  // Drivers: offers a key press to the PreTranslateMessage chain from the
  // focus window up (dispatching it when no one takes it), and runs the
  // posted messages of this thread.
  void PressKey(UINT vk, bool ctrl = false);
  void PumpMessages();

 private:
  std::vector<CDocTemplate*> templates_;
};
PLATFORM_MFC_EXPORT CWinApp* AfxGetApp();

// Dialogs from templates of the current resource handle.
class PLATFORM_MFC_EXPORT CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
  UINT m_nIDTemplate;
  // Modeless: the window, then WM_INITDIALOG. False when the template is not
  // in the current resource module.
  virtual BOOL Create(UINT templateId, CWnd* parent);
  // Runs the scripted answer (IDCANCEL when none is set).
  virtual int DoModal();
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void DoDataExchange(void*) {}
  // Falls back to the owner for commands the dialog does not handle.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  static void setModalResponder(std::function<int(CDialog&)> responder);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  virtual BOOL HandleInitDialog(WPARAM w, LPARAM l);
  // From the template in `module` (null: the current resource module).
  BOOL CreateFromTemplate(UINT templateId, CWnd* parent, DWORD style, HINSTANCE module = nullptr);

 private:
  CWnd* parent_;
};

class CPropertySheet;
class PLATFORM_MFC_EXPORT CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  // The template is taken from the resource module current at construction.
  explicit CPropertyPage(UINT templateId = 0, UINT captionId = 0);
  UINT m_nIDCaption;
  HINSTANCE m_hTemplateModule;
  virtual BOOL OnSetActive() { return TRUE; }
  virtual BOOL OnKillActive() { return TRUE; }
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  friend class CPropertySheet;
};

// The sheet's tab control: its display area lies inside fixed insets.
class PLATFORM_MFC_EXPORT CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  enum : LONG { kInsetLeft = 4, kInsetTop = 24, kInsetRight = 4, kInsetBottom = 4 };
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
};

enum : UINT { PSM_GETTABCONTROL = platform::WM_USER + 116, TCM_ADJUSTRECT = 0x1328 };

class PLATFORM_MFC_EXPORT CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int i) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return active_; }
  // Activates a page, making its window on first activation.
  BOOL SetActivePage(int i);
  // Modeless: the sheet's window and tab control, then the active page
  // (its WM_CREATE, WM_INITDIALOG, OnSetActive), then OnInitDialog.
  virtual BOOL Create(CWnd* parent, DWORD style, DWORD exStyle);
  // Modal: the sheet lives for the scripted answer (IDCANCEL when none).
  virtual int DoModal();
  virtual BOOL OnInitDialog() { return TRUE; }
  CTabCtrl* GetTabControl() const { return tab_; }
  const CString& caption() const { return caption_; }
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
  static void setModalResponder(std::function<int(CPropertySheet&)> responder);

 private:
  BOOL ActivateWindowOf(int i);
  CWnd* parent_;
  CString caption_;
  std::vector<CPropertyPage*> pages_;
  int active_;
  CTabCtrl* tab_ = nullptr;
};

// Extension modules and the chain of resource modules.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HINSTANCE hModule = nullptr;
  HINSTANCE hResource = nullptr;
};
PLATFORM_MFC_EXPORT BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE instance);
PLATFORM_MFC_EXPORT void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);
// Makes the next AfxInitExtensionModule fail (tests of a refused load).
PLATFORM_MFC_EXPORT void AfxFailNextExtensionInit(bool fail);

class PLATFORM_MFC_EXPORT CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary() override;
  HINSTANCE m_hModule;
  HINSTANCE m_hResource;
};

PLATFORM_MFC_EXPORT HINSTANCE AfxGetResourceHandle();
PLATFORM_MFC_EXPORT void AfxSetResourceHandle(HINSTANCE instance);
// The module of the chain that holds the resource: the current resource
// handle first, then the libraries in the order they joined; null if none.
PLATFORM_MFC_EXPORT HINSTANCE AfxFindResourceHandle(const char* name, const char* type);
// The libraries of the chain, in order.
PLATFORM_MFC_EXPORT std::vector<HINSTANCE> AfxResourceChain();
