// The headless MFC: classes, commands, windows, documents, dialogs, modules.

#include <mfc/Afx.h>

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <set>
#include <unordered_map>

using namespace platform;

// Strings.

CString CString::Mid(int first) const {
  // A negative start counts from the beginning, as in the other Mid and in Find.
  if (first < 0) first = 0;
  // A start at or past the end gives an empty string. The test comes first because substr throws
  // for a start beyond the size.
  return static_cast<size_t>(first) >= s_.size() ? CString() : CString(s_.substr(first));
}

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0 || static_cast<size_t>(first) >= s_.size()) return CString();
  // substr cuts a count that reaches past the end: on "abcdef", Mid(4, 10) gives "ef".
  return CString(s_.substr(first, count));
}

int CString::Find(char c, int start) const {
  if (start < 0) start = 0;
  size_t p = s_.find(c, static_cast<size_t>(start));
  // A start beyond the end also finds nothing and gives -1.
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

namespace {

// The text of one id from a module's RT_STRING block, when it is there.
bool stringFromModule(HINSTANCE instance, UINT id, std::string& out) {
  // String resources come in blocks of sixteen, numbered from 1. Id 37 is in block 37 / 16 + 1 =
  // 3, at slot 37 % 16 = 5.
  HRSRC res = FindResourceA(instance, MAKEINTRESOURCEA(id / 16 + 1), RT_STRING);
  if (!res) return false;
  HGLOBAL data = LoadResource(instance, res);
  const BYTE* p = static_cast<const BYTE*>(LockResource(data));
  DWORD size = SizeofResource(instance, res);
  size_t pos = 0;
  bool found = false;
  // The slots have no index, so the walk must step over each earlier string to reach the wanted
  // one. A slot is a two-byte little-endian length, in UTF-16 units, followed by that many units
  // without a terminator.
  for (UINT i = 0; i < 16 && pos + 2 <= size; ++i) {
    size_t len = p[pos] | (p[pos + 1] << 8);
    pos += 2;
    // A length that runs past the block ends the walk, so no unit is read outside the resource.
    if (pos + 2 * len > size) break;
    // Length zero marks an id with no string. It counts as not found, and LoadString goes on to
    // the next module.
    if (i == id % 16 && len > 0) {
      std::u16string wide;
      for (size_t k = 0; k < len; ++k)
        wide.push_back(static_cast<char16_t>(p[pos + 2 * k] | (p[pos + 2 * k + 1] << 8)));
      std::string bytes(len * 2 + 1, '\0');
      int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(len), bytes.data(),
                                  static_cast<int>(bytes.size()), nullptr, nullptr);
      out.assign(bytes.data(), n > 0 ? static_cast<size_t>(n) : 0);
      found = true;
    }
    pos += 2 * len;
  }
  FreeResource(data);
  return found;
}

}  // namespace

BOOL CString::LoadString(UINT id) {
  // The current resource module is asked first, then the extension libraries in the order they
  // were constructed. When no module has the id, the string keeps its old value, because
  // stringFromModule writes only on a match.
  std::vector<HINSTANCE> modules{AfxGetResourceHandle()};
  for (HINSTANCE h : AfxResourceChain()) modules.push_back(h);
  for (HINSTANCE h : modules) {
    if (h && stringFromModule(h, id, s_)) return TRUE;
  }
  return FALSE;
}

// Understands %d, %u, %s, %c and %% without widths, precisions or length modifiers. The arguments
// must match these letters in type and order, as va_arg cannot check them.
void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The result is built apart from s_, so an argument may point into this very string, as in
  // s.Format("%s!", s.c_str()).
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    char d = p[1];
    if (d == 'd') {
      out += std::to_string(va_arg(args, int));
    } else if (d == 'u') {
      out += std::to_string(va_arg(args, unsigned));
    } else if (d == 's') {
      const char* s = va_arg(args, const char*);
      out += s ? s : "";
    } else if (d == 'c') {
      out += static_cast<char>(va_arg(args, int));
    } else if (d == '%') {
      out += '%';
    } else {
      // An unknown letter leaves the percent sign as text and takes no argument. "%5d" comes out
      // as "%5d", and a later %d then reads the value meant for it. A lone percent sign at the end
      // is kept in the same way.
      out += '%';
      continue;
    }
    // Steps over the conversion letter; the loop itself steps over the percent sign.
    ++p;
  }
  va_end(args);
  s_ = out;
}

// Run-time classes.

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};
CObject::~CObject() = default;
const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // The walk starts at the class itself, so a class counts as derived from itself. Classes are
  // compared by address, not by name.
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}

CObject* CRuntimeClass::CreateObject() const {
  // A class without a factory function, such as CObject's own entry, yields null, which callers
  // have to expect.
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const char* CMemoryException::what() const noexcept { return "Memoria insufficiente."; }

void CMemoryException::ReportError() const {
  platform::MessageBox(nullptr, what(), "Tarvelina", MB_OK | MB_ICONERROR);
}

// Commands.

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdUI::DoUpdate(CCmdTarget* target) {
  // Enabled is the starting value, so an update handler that leaves the flag alone enables the
  // command.
  m_bEnabled = TRUE;
  if (!target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) {
    // With no update handler, the command is enabled exactly when some target on the route handles
    // it. Passing info makes OnCmdMsg report that target instead of running the handler.
    AFX_CMDHANDLERINFO info;
    m_bEnabled = target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info);
  }
  return m_bEnabled;
}

void CCmdTarget::AddCommandEntry(UINT id, std::function<void()> handler) {
  // A second entry for the same id replaces the first, so a derived class can override a handler
  // by adding its own later.
  commands_[id] = std::move(handler);
}

void CCmdTarget::AddUpdateEntry(UINT id, std::function<void(CCmdUI*)> handler) {
  updates_[id] = std::move(handler);
}

// The last stop of command routing: looks in this object's own tables only. Overrides call it and
// pass the command on when it returns FALSE, so TRUE means the command was taken and the search
// ends.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (code == CN_UPDATE_COMMAND_UI) {
    auto it = updates_.find(id);
    if (it == updates_.end() || !extra) return FALSE;
    it->second(static_cast<CCmdUI*>(extra));
    return TRUE;
  }
  if (code != CN_COMMAND) return FALSE;
  auto it = commands_.find(id);
  if (it == commands_.end()) return FALSE;
  // A caller that passes info is only asking who would handle the command, so the handler must not
  // run here.
  if (info) {
    info->pTarget = this;
    return TRUE;
  }
  it->second();
  return TRUE;
}

// Windows.

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

std::unordered_map<HWND, CWnd*>& handleMap() {
  // A local static is built on first use, so windows made during static initialisation find the
  // map ready.
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}
// The object whose window is being created on this thread. CreateEx sets it, and the first message
// for a handle not yet in the map takes it.
thread_local CWnd* creating = nullptr;

HINSTANCE layerInstance() {
  static HINSTANCE instance = registerModule("platform_mfc");
  return instance;
}

}  // namespace

// Ties window handles to CWnd objects and hands each message to the object's WindowProc. Messages
// for a handle with no object get the default treatment.
LRESULT AfxWndProcBase(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  // Creation sends messages before CreateWindowExA returns, so the handle is bound here. Otherwise
  // WM_CREATE would find no object.
  if (!wnd && creating) {
    wnd = creating;
    // Cleared before the message is handled, so that a child window created by the handler binds
    // to its own object and not to this one.
    creating = nullptr;
    wnd->m_hWnd = hwnd;
    handleMap()[hwnd] = wnd;
  }
  if (!wnd) return DefWindowProcA(hwnd, message, w, l);
  // Handlers can send further messages to the same window. Saving the outer message lets Default()
  // still forward the right one after a nested call returns.
  CWnd::Current saved = wnd->current_;
  wnd->current_ = {message, w, l};
  LRESULT r = wnd->WindowProc(message, w, l);
  // This is the last message a window gets. The binding is undone before PostNcDestroy, and after
  // that call wnd must not be touched, which is why current_ is not restored on this path.
  if (message == WM_NCDESTROY) {
    handleMap().erase(hwnd);
    wnd->m_hWnd = nullptr;
    wnd->PostNcDestroy();  // may delete the object
    return r;
  }
  wnd->current_ = saved;
  return r;
}

namespace {
LRESULT CALLBACK_AfxWndProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  return AfxWndProcBase(hwnd, message, w, l);
}

const char* registeredClass(const char* name) {
  static std::set<std::string> done;
  // insert reports true only for a new name, so each class is registered once however many windows
  // use it.
  if (done.insert(name).second) {
    WNDCLASSEXA wc;
    wc.lpfnWndProc = &CALLBACK_AfxWndProc;
    wc.hInstance = layerInstance();
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
  }
  return name;
}
}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd) {
    HWND h = m_hWnd;
    // Unmapped before the window goes: the derived parts of the object are already destroyed, so
    // the closing messages must go to DefWindowProcA and not to its virtual handlers.
    handleMap().erase(h);
    m_hWnd = nullptr;
    platform::DestroyWindow(h);
  }
}

// Gives null for a window that this layer did not create or that has already been destroyed.
CWnd* CWnd::FromHandle(HWND hwnd) {
  auto it = handleMap().find(hwnd);
  return it == handleMap().end() ? nullptr : it->second;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* name, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  const char* cls = registeredClass(className ? className : "AfxWnd");
  creating = this;
  // The rectangle holds corners while the call wants a size, hence the subtractions. The control
  // id travels in the menu argument, which is where a child window's id belongs.
  HWND h = CreateWindowExA(
      exStyle, cls, name ? name : "", style, rect.left, rect.top, rect.right - rect.left,
      rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
      reinterpret_cast<platform::HMENU>(static_cast<uintptr_t>(id)), layerInstance(), param);
  // Needed when creation fails before any message arrives; a pointer left behind would bind the
  // next unknown window to this object.
  creating = nullptr;
  // A refused window may have deleted this object: no member is touched.
  return h != nullptr;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? platform::DestroyWindow(m_hWnd) : FALSE; }

// OnWndMsg decides whether a message was handled. When it returns FALSE the default procedure
// answers and the local result is dropped.
LRESULT CWnd::WindowProc(UINT message, WPARAM w, LPARAM l) {
  LRESULT result = 0;
  if (OnWndMsg(message, w, l, &result)) return result;
  return DefWindowProcA(m_hWnd, message, w, l);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Forwards the message now being handled with its original parameters, so it makes sense only
// inside a handler. The base versions of OnSize, OnSetFocus and the rest end here.
LRESULT CWnd::Default() { return DefWindowProcA(m_hWnd, current_.message, current_.w, current_.l); }

BOOL CWnd::OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      *result = OnCreate(reinterpret_cast<CREATESTRUCTA*>(l));
      return TRUE;
    case WM_DESTROY:
      // Handlers without a return value leave the result at the zero set by WindowProc.
      OnDestroy();
      return TRUE;
    case WM_SIZE:
      // Both sizes are packed in one value: 0x01E00280 gives width 0x0280 = 640 and height 0x01E0
      // = 480.
      OnSize(static_cast<UINT>(w), LOWORD(static_cast<uintptr_t>(l)),
             HIWORD(static_cast<uintptr_t>(l)));
      return TRUE;
    case WM_SETFOCUS:
      OnSetFocus(FromHandle(reinterpret_cast<HWND>(w)));
      return TRUE;
    case WM_ACTIVATE:
      OnActivate(LOWORD(w), FromHandle(reinterpret_cast<HWND>(l)), HIWORD(w));
      return TRUE;
    case WM_SETFONT:
      OnSetFont(reinterpret_cast<platform::HFONT>(w), static_cast<BOOL>(l));
      return TRUE;
    case WM_COMMAND:
      return OnCommand(w, l);
    case WM_NOTIFY:
      return OnNotify(w, l, result);
    default:
      return FALSE;
  }
}

BOOL CWnd::OnCommand(WPARAM w, LPARAM l) {
  UINT id = LOWORD(w);
  int code = HIWORD(w);
  // Zero means the command comes from a menu or an accelerator. A control passes its own window
  // handle here, and its notification code is kept as it came.
  if (l == 0) {
    // A menu or accelerator command runs only while enabled.
    CCmdUI ui;
    ui.m_nID = id;
    // A disabled command is reported as handled, so nothing else runs it. If no update handler
    // exists, the command goes ahead.
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) && !ui.m_bEnabled) return TRUE;
    // The high word only tells a menu (0) from an accelerator (1). Replacing it lets both reach
    // the same handler.
    code = CN_COMMAND;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

void CWnd::AddNotifyEntry(int code, UINT id, std::function<void(NMHDR*, LRESULT*)> handler) {
  notifies_[{code, id}] = std::move(handler);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM l, LRESULT* result) {
  NMHDR* h = reinterpret_cast<NMHDR*>(l);
  if (!h) return FALSE;
  // Handlers are keyed by code and control id together, so one control can have a handler for each
  // notification.
  auto it = notifies_.find({static_cast<int>(h->code), static_cast<UINT>(h->idFrom)});
  if (it == notifies_.end()) return FALSE;
  *result = 0;
  it->second(h, result);
  return TRUE;
}

int CWnd::OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFont(platform::HFONT, BOOL) { Default(); }

CWnd* CWnd::GetParent() const { return m_hWnd ? FromHandle(platform::GetParent(m_hWnd)) : nullptr; }

CFrameWnd* CWnd::GetParentFrame() const {
  // The search begins at the parent, so a frame is never its own parent frame. It ends at the
  // first ancestor that has no CWnd object.
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
  return nullptr;
}

// Gives the outermost frame, which may be this window itself, or null when no frame encloses it.
CFrameWnd* CWnd::GetTopLevelFrame() const {
  CFrameWnd* top = IsKindOf(RUNTIME_CLASS(CFrameWnd))
                       ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                       : GetParentFrame();
  while (top && top->GetParentFrame()) top = top->GetParentFrame();
  return top;
}

UINT CWnd::GetDlgCtrlID() const { return static_cast<UINT>(platform::GetDlgCtrlID(m_hWnd)); }
void CWnd::GetClientRect(RECT* rect) const { platform::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(RECT* rect) const { platform::GetWindowRect(m_hWnd, rect); }

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  return platform::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) {
  platform::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  if (!m_hWnd) return FALSE;
  DWORD style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE));
  // Bits are removed before others are added, so a bit named in both masks ends up set.
  SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>((style & ~remove) | add));
  return TRUE;
}

DWORD CWnd::GetExStyle() const {
  return m_hWnd ? static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)) : 0;
}

// Returns the window that had the focus before, or null if that window has no CWnd object.
CWnd* CWnd::SetFocus() { return FromHandle(platform::SetFocus(m_hWnd)); }

LRESULT CWnd::SendMessage(UINT message, WPARAM w, LPARAM l) const {
  return SendMessageA(m_hWnd, message, w, l);
}

BOOL CWnd::PostMessage(UINT message, WPARAM w, LPARAM l) const {
  return PostMessageA(m_hWnd, message, w, l);
}

void CWnd::Invalidate(BOOL erase) {
  // Counts requests even when there is no window yet.
  ++invalidations_;
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, erase);
}

// Resources of menus, accelerators and dialogs.

namespace {
template <class T>
void addObject(HINSTANCE instance, const char* type, UINT id, T value) {
  // The resource holds a live C++ object rather than serialised bytes; shared ownership hands its
  // lifetime to the resource store.
  auto object = std::make_shared<T>(std::move(value));
  addResourceObject(instance, type, MAKEINTRESOURCEA(id), object, sizeof(T));
}

template <class T>
const T* findObject(UINT id, const char* type) {
  // Searches the current module and then the extension libraries. The cast is unchecked, so T must
  // be the type the resource was added with. Callers copy the result and do not keep the pointer.
  HINSTANCE h = AfxFindResourceHandle(MAKEINTRESOURCEA(id), type);
  if (!h) return nullptr;
  HRSRC res = FindResourceA(h, MAKEINTRESOURCEA(id), type);
  return static_cast<const T*>(LockResource(LoadResource(h, res)));
}

std::set<UINT>& keysDown() {
  static std::set<UINT> keys;
  return keys;
}
}  // namespace

void AfxAddMenuResource(HINSTANCE instance, UINT id, std::vector<AfxMenuItem> items) {
  addObject(instance, RT_MENU, id, std::move(items));
}

void AfxAddAccelResource(HINSTANCE instance, UINT id, std::vector<AfxAccel> table) {
  addObject(instance, RT_ACCELERATOR, id, std::move(table));
}

void AfxAddDialogResource(HINSTANCE instance, UINT id, std::string caption) {
  // A dialog resource is nothing but its caption, stored without a terminator; readers must take
  // the length from the resource size.
  addResource(instance, RT_DIALOG, MAKEINTRESOURCEA(id),
              std::vector<BYTE>(caption.begin(), caption.end()));
}

void AfxSetKeyDown(UINT vk, bool down) {
  if (down)
    keysDown().insert(vk);
  else
    keysDown().erase(vk);
}

bool AfxIsKeyDown(UINT vk) { return keysDown().count(vk) != 0; }

// Menus.

namespace {
// The id the next popup menu will pick, with 0 for none. TrackPopupMenu uses it up.
UINT menuChoice = 0;
// What the last popup showed, kept after it closes so that lastStates can return it.
std::vector<CMenu::ItemState> menuStates;

void collectStates(const std::vector<AfxMenuItem>& items, CWnd* wnd) {
  for (const AfxMenuItem& item : items) {
    // Entries with id 0 are not recorded, but their submenus are still searched.
    if (item.id != 0) {
      CCmdUI ui;
      ui.m_nID = item.id;
      // A grayed item is disabled outright, and its update handler is not called.
      bool enabled = !item.grayed && ui.DoUpdate(wnd);
      menuStates.push_back({item.id, enabled});
    }
    collectStates(item.popup, wnd);
  }
}

const AfxMenuItem* findItem(const std::vector<AfxMenuItem>& items, UINT id) {
  for (const AfxMenuItem& item : items) {
    // Id 0 is shared by entries that carry no command, so it never matches. The search is depth
    // first, and the first of several equal ids wins.
    if (item.id == id && id != 0) return &item;
    if (const AfxMenuItem* found = findItem(item.popup, id)) return found;
  }
  return nullptr;
}
}  // namespace

BOOL CMenu::LoadMenu(UINT id) {
  const auto* items = findObject<std::vector<AfxMenuItem>>(id, RT_MENU);
  if (!items) return FALSE;
  // A copy, so that graying items later changes this menu and not the shared resource.
  items_ = *items;
  return TRUE;
}

int CMenu::EnableMenuItem(UINT id, UINT flags) {
  // The item lives in this object's own items_, so removing const is allowed here.
  auto* item = const_cast<AfxMenuItem*>(findItem(items_, id));
  if (!item) return -1;
  const int before = item->grayed ? MF_GRAYED : MF_ENABLED;
  item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
  // Returns the state before the change, which lets a caller restore it; -1 means there is no such
  // item.
  return before;
}

bool CMenu::IsItemGrayed(UINT id) const {
  const AfxMenuItem* item = findItem(items_, id);
  return item && item->grayed;
}

CMenu CMenu::GetSubMenu(int pos) const {
  CMenu sub;
  // The submenu is a copy, and changes made to it do not reach this menu. A position out of range
  // gives an empty menu.
  if (pos >= 0 && static_cast<size_t>(pos) < items_.size()) sub.items_ = items_[pos].popup;
  return sub;
}

std::string CMenu::GetMenuString(UINT id) const {
  const AfxMenuItem* item = findItem(items_, id);
  return item ? item->text : std::string();
}

BOOL CMenu::TrackPopupMenu(UINT, int, int, CWnd* wnd) {
  menuStates.clear();
  if (!wnd) return FALSE;
  // States are gathered even when nothing is chosen, so a test can open a menu just to look at it.
  collectStates(items_, wnd);
  UINT choice = menuChoice;
  // Reset before the command is sent, so that a menu opened by the handler does not pick the same
  // id again.
  menuChoice = 0;
  if (choice == 0) return 0;
  for (const ItemState& s : menuStates) {
    if (s.id == choice && s.enabled) {
      // The handler may open another menu and rebuild menuStates. That invalidates s, so the code
      // uses choice from here on and leaves the loop at once.
      wnd->SendMessage(WM_COMMAND, choice, 0);
      return static_cast<BOOL>(choice);
    }
  }
  return 0;
}

std::vector<CMenu::ItemState> CMenu::lastStates() { return menuStates; }
void CMenu::setChoice(UINT id) { menuChoice = id; }

// Frames.

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // Closed here rather than in ~CWnd, while the frame's own members still exist for the messages
  // this sends. WM_NCDESTROY clears m_hWnd, so ~CWnd finds nothing left to close.
  if (m_hWnd) platform::DestroyWindow(m_hWnd);
  // The main frame routes commands to its active child, so it must drop its pointer before this
  // frame is gone.
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd && app->m_pMainWnd != this &&
      app->m_pMainWnd->GetActiveFrame() == this)
    app->m_pMainWnd->SetActiveChild(nullptr);
}

void CFrameWnd::AdoptView(CView* view) {
  // The frame owns the view through view_. The separate activeView_ only steers commands and can
  // be cleared while the view object still exists.
  view_.reset(view);
  activeView_ = view;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext*) {
  RECT r{0, 0, 640, 480};
  // A child frame fills its parent's client area; without a parent it takes the default 640 by
  // 480.
  if (parent) parent->GetClientRect(&r);
  if (!CreateEx(0, "AfxFrameOrView", "", style | (parent ? WS_CHILD : 0), r, parent, 0))
    return FALSE;
  // The accelerator table is optional; a frame without one still loads.
  if (const auto* table = findObject<std::vector<AfxAccel>>(resourceId, RT_ACCELERATOR))
    accel_ = *table;
  return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const {
  return activeView_ ? activeView_->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  // Commands go to the active view and through it to its document, then to the frame, and last to
  // the application. The first to take one ends the search.
  if (activeView_ && activeView_->OnCmdMsg(id, code, extra, info)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra, info);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  // The active child and its view come before the main frame. As a child frame's own route ends at
  // the application, an application handler also runs ahead of the main frame's.
  if (activeChild_ && activeChild_->OnCmdMsg(id, code, extra, info)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, info);
}

BOOL CFrameWnd::OnCommand(WPARAM w, LPARAM l) {
  // In help mode a command shows its help instead of running.
  if (m_bHelpMode && l == 0) return TRUE;
  return CWnd::OnCommand(w, l);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The view covers the whole client area and follows each change of size.
  if (activeView_ && activeView_->m_hWnd)
    activeView_->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  bool ctrl = AfxIsKeyDown(VK_CONTROL), shift = AfxIsKeyDown(VK_SHIFT);
  for (const AfxAccel& a : accel_) {
    // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
    if (a.key != msg->wParam || ((a.flags & AfxAccel::FCONTROL) != 0) != ctrl ||
        ((a.flags & AfxAccel::FSHIFT) != 0) != shift)
      continue;
    // A disabled command does not run, but its key is still taken and does not reach the focused
    // window as typing.
    if (IsCommandEnabled(a.cmd)) SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}

bool CFrameWnd::IsCommandEnabled(UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  return ui.DoUpdate(this);
}

void CFrameWnd::RunCommand(UINT id) {
  if (IsCommandEnabled(id)) SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Documents, views and templates.

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocument::~CDocument() {
  // Views can outlive their document; clearing the link keeps them from routing commands to it or
  // removing themselves from it later.
  for (CView* v : views_) v->document_ = nullptr;
}

void CDocument::AddView(CView* view) {
  views_.push_back(view);
  view->document_ = this;
}

void CDocument::RemoveView(CView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
  // The view may already belong to another document, and that link must stay.
  if (view->document_ == this) view->document_ = nullptr;
}

CView::~CView() {
  if (document_) document_->RemoveView(this);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  return document_ && document_->OnCmdMsg(id, code, extra, info);
}

int CView::OnCreate(CREATESTRUCTA* cs) {
  // Minus one refuses the window, so the view is not added to a document.
  if (CWnd::OnCreate(cs) == -1) return -1;
  // This is the last argument of CreateEx. Whoever creates a view must pass a CCreateContext there
  // or null, as the cast is not checked.
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  // The frame must stop routing commands to a view whose window is going away.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
    frame->SetActiveView(nullptr);
  CWnd::OnDestroy();
}

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* doc, const CRuntimeClass* frame,
                           const CRuntimeClass* view)
    : m_nIDResource(resourceId), m_pDocClass(doc), m_pFrameClass(frame), m_pViewClass(view) {}

// Builds a frame with its view inside and links the view to the document. Any failure returns
// null, and on success the caller receives the frame, which owns its view.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CMDIFrameWnd* main, void* extra) {
  if (!m_pFrameClass || !m_pViewClass) return nullptr;
  CObject* made = m_pFrameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(made);
  if (!frame) {
    // The class made an object of the wrong kind, or none; deleting null does nothing.
    delete made;
    return nullptr;
  }
  std::unique_ptr<CFrameWnd> owner(frame);
  if (!frame->LoadFrame(m_nIDResource, WS_VISIBLE, main, nullptr)) return nullptr;
  CObject* viewMade = m_pViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(viewMade);
  if (!view) {
    delete viewMade;
    return nullptr;
  }
  // Lives on the stack, so the view may use it during creation but must not keep its address.
  CCreateContext context{m_pViewClass, doc, this, extra};
  RECT r;
  frame->GetClientRect(&r);
  std::unique_ptr<CView> viewOwner(view);
  if (!view->CreateEx(0, "AfxFrameOrView", "", WS_CHILD | WS_VISIBLE, r, frame, 0xE900, &context))
    return nullptr;
  frame->AdoptView(viewOwner.release());
  // The frame is made active before the view's first update, so code run by that update already
  // sees it as the current one.
  if (main) main->SetActiveChild(frame);
  view->OnInitialUpdate();
  return owner.release();
}

// The application.

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* theApp = nullptr;
HINSTANCE currentResource = nullptr;
std::vector<CDynLinkLibrary*>& chain() {
  static std::vector<CDynLinkLibrary*> libraries;
  return libraries;
}
bool failNextInit = false;
}  // namespace

// The newest application becomes the one AfxGetApp returns, and its module becomes the first place
// searched for resources.
CWinApp::CWinApp(const char* moduleName) : m_hInstance(registerModule(moduleName)) {
  theApp = this;
  currentResource = m_hInstance;
}

CWinApp::~CWinApp() {
  // The application owns the templates given to AddDocTemplate, so they must be allocated with
  // new.
  for (CDocTemplate* t : templates_) delete t;
  // A later application may have taken over, and its pointer must not be cleared.
  if (theApp == this) theApp = nullptr;
}

CWinApp* AfxGetApp() { return theApp; }

void CWinApp::AddDocTemplate(CDocTemplate* tmpl) { templates_.push_back(tmpl); }

void CWinApp::PressKey(UINT vk, bool ctrl) {
  AfxSetKeyDown(VK_CONTROL, ctrl);
  MSG msg;
  msg.hwnd = platform::GetFocus();
  // With no focused window the key goes to the main window.
  if (!msg.hwnd && m_pMainWnd) msg.hwnd = m_pMainWnd->m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = vk;
  bool taken = false;
  // Each window from the focused one outwards may claim the key, so a child frame's accelerators
  // win over the main frame's. Only an unclaimed key is dispatched as a message.
  for (HWND h = msg.hwnd; h && !taken; h = platform::GetParent(h)) {
    CWnd* w = CWnd::FromHandle(h);
    taken = w && w->PreTranslateMessage(&msg);
  }
  if (!taken && msg.hwnd) DispatchMessageA(&msg);
  // Control is left up after each key, whatever its state was before.
  AfxSetKeyDown(VK_CONTROL, false);
}

void CWinApp::PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Dialogs and property sheets.

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
// Answers modal dialogs in place of a user. DoModal calls it while the window is open and returns
// its answer.
std::function<int(CDialog&)> dialogResponder;
std::function<int(CPropertySheet&)> sheetResponder;
}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), parent_(parent) {}

void CDialog::setModalResponder(std::function<int(CDialog&)> responder) {
  dialogResponder = std::move(responder);
}

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd* parent, DWORD style, HINSTANCE module) {
  // Only this one module is searched for the template, not the chain of extension libraries.
  HINSTANCE h = module ? module : AfxGetResourceHandle();
  HRSRC res = h ? FindResourceA(h, MAKEINTRESOURCEA(templateId), RT_DIALOG) : nullptr;
  if (!res) return FALSE;
  HGLOBAL data = LoadResource(h, res);
  // The stored caption has no terminator, so its length comes from the resource size.
  std::string caption(static_cast<const char*>(LockResource(data)), SizeofResource(h, res));
  FreeResource(data);
  m_nIDTemplate = templateId;
  RECT r{0, 0, 200, 150};
  if (parent) parent->GetClientRect(&r);
  if (!CreateEx(0, "AfxDialog", caption.c_str(), style, r, parent, 0)) return FALSE;
  // Sent after creation has finished, so OnInitDialog can already use the window handle.
  SendMessage(WM_INITDIALOG, 0, 0);
  return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  parent_ = parent;
  return CreateFromTemplate(templateId, parent, WS_CHILD | WS_VISIBLE);
}

int CDialog::DoModal() {
  if (!CreateFromTemplate(m_nIDTemplate, parent_, WS_POPUP)) return -1;
  // With no responder set, a dialog counts as cancelled, so DoModal does not wait.
  int answer = dialogResponder ? dialogResponder(*this) : IDCANCEL;
  // Only the window goes; the object and its members stay readable for the caller. The -1 above
  // means the window was never created.
  DestroyWindow();
  return answer;
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    *result = HandleInitDialog(w, l);
    return TRUE;
  }
  return CWnd::OnWndMsg(message, w, l, result);
}

BOOL CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  // Commands and their updates pass on to the owner, while control notifications stay within the
  // dialog.
  if (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) return FALSE;
  CWnd* owner = GetOwner();
  return owner && owner->OnCmdMsg(id, code, extra, info);
}

// Keeps the resource module current at construction, because another may be current when the sheet
// creates the page's window.
CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_nIDCaption(captionId), m_hTemplateModule(AfxGetResourceHandle()) {}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }

LRESULT CTabCtrl::WindowProc(UINT message, WPARAM w, LPARAM l) {
  if (message == TCM_ADJUSTRECT && l) {
    RECT* r = reinterpret_cast<RECT*>(l);
    // With sign 1 the rectangle shrinks by the insets to the page area; with -1 the same sums grow
    // it back to the window's size.
    LONG sign = w ? -1 : 1;  // TRUE: from a display area to the window's
    r->left += sign * kInsetLeft;
    r->top += sign * kInsetTop;
    r->right -= sign * kInsetRight;
    r->bottom -= sign * kInsetBottom;
    return 0;
  }
  return CWnd::WindowProc(message, w, l);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : parent_(parent), active_(static_cast<int>(selectPage)) {
  caption_.LoadString(captionId);
}

CPropertySheet::~CPropertySheet() {
  // Closing the sheet first also closes the tab window, so deleting tab_ afterwards only frees the
  // object. Pages are not deleted: they belong to whoever added them.
  DestroyWindow();
  delete tab_;
}

void CPropertySheet::setModalResponder(std::function<int(CPropertySheet&)> responder) {
  sheetResponder = std::move(responder);
}

void CPropertySheet::AddPage(CPropertyPage* page) { pages_.push_back(page); }

CPropertyPage* CPropertySheet::GetPage(int i) const {
  return i >= 0 && i < GetPageCount() ? pages_[static_cast<size_t>(i)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(active_); }

BOOL CPropertySheet::ActivateWindowOf(int i) {
  CPropertyPage* page = GetPage(i);
  if (!page) return FALSE;
  // A page gets its window on first activation and keeps it when hidden, so its state survives
  // switching. A page with no template module cannot be created.
  if (!page->m_hWnd && (!page->m_hTemplateModule ||
                        !page->CreateFromTemplate(page->m_nIDTemplate, this, WS_CHILD | WS_VISIBLE,
                                                  page->m_hTemplateModule)))
    return FALSE;
  platform::ShowWindow(page->m_hWnd, SW_SHOW);
  if (tab_ && tab_->m_hWnd) {
    RECT r;
    tab_->GetWindowRect(&r);
    // Moves the tab's screen rectangle to the origin. A 400 by 300 tab gives 0, 0, 400, 300, which
    // the tab then shrinks to the area left for the page.
    RECT c{0, 0, r.right - r.left, r.bottom - r.top};
    tab_->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&c));
    page->SetWindowPos(nullptr, c.left, c.top, c.right - c.left, c.bottom - c.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return page->OnSetActive();
}

BOOL CPropertySheet::SetActivePage(int i) {
  if (!GetPage(i)) return FALSE;
  // Before the window exists the index is only remembered, and Create opens on that page.
  if (!m_hWnd) {
    active_ = i;
    return TRUE;
  }
  if (CPropertyPage* old = GetActivePage(); old && old->m_hWnd) {
    // The old page can refuse to be left; it then stays visible and active.
    if (!old->OnKillActive()) return FALSE;
    platform::ShowWindow(old->m_hWnd, SW_HIDE);
  }
  active_ = i;
  return ActivateWindowOf(i);
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  parent_ = parent;
  RECT r{0, 0, 400, 300};
  if (parent) parent->GetClientRect(&r);
  if (!CreateEx(exStyle, "AfxPropertySheet", caption_.c_str(), style, r, parent, 0)) return FALSE;
  // The tab object is reused when the sheet is opened again; only its window is made anew.
  if (!tab_) tab_ = new CTabCtrl;
  RECT c;
  GetClientRect(&c);
  tab_->CreateEx(0, "AfxTab", "", WS_CHILD | WS_VISIBLE, c, this, 0x3020);
  // The requested first page may not exist, in which case the sheet opens on page 0.
  if (!GetActivePage()) active_ = 0;
  // A sheet without pages is allowed, but a first page that fails or refuses activation closes the
  // whole sheet.
  if (!pages_.empty() && !ActivateWindowOf(active_)) {
    DestroyWindow();
    return FALSE;
  }
  OnInitDialog();
  return TRUE;
}

int CPropertySheet::DoModal() {
  if (!Create(parent_, WS_POPUP, 0)) return -1;
  int answer = sheetResponder ? sheetResponder(*this) : IDCANCEL;
  DestroyWindow();
  return answer;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM w, LPARAM l) {
  if (message == PSM_GETTABCONTROL)
    return tab_ && tab_->m_hWnd ? reinterpret_cast<LRESULT>(tab_->m_hWnd) : 0;
  return CWnd::WindowProc(message, w, l);
}

// Extension modules.

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

void AfxFailNextExtensionInit(bool fail) { failNextInit = fail; }

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE instance) {
  // The forced failure applies to one call only, and the next one proceeds normally.
  if (failNextInit) {
    failNextInit = false;
    return FALSE;
  }
  if (!instance) return FALSE;
  state.hModule = state.hResource = instance;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) {
  // Collected first because each deletion removes an entry from the chain, which would upset a
  // loop running over it.
  std::vector<CDynLinkLibrary*> mine;
  for (CDynLinkLibrary* l : chain())
    if (l->m_hModule == state.hModule) mine.push_back(l);
  // The libraries are deleted here, so they must be allocated with new and not deleted by their
  // creator after this call.
  for (CDynLinkLibrary* l : mine) delete l;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
  // Construction order is search order: a library built earlier is asked for resources before a
  // later one.
  chain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  chain().erase(std::remove(chain().begin(), chain().end(), this), chain().end());
}

HINSTANCE AfxGetResourceHandle() { return currentResource; }
void AfxSetResourceHandle(HINSTANCE instance) { currentResource = instance; }

std::vector<HINSTANCE> AfxResourceChain() {
  std::vector<HINSTANCE> out;
  for (CDynLinkLibrary* l : chain()) out.push_back(l->m_hResource);
  return out;
}

HINSTANCE AfxFindResourceHandle(const char* name, const char* type) {
  // The current module comes first, so its resource hides one with the same name and type in an
  // extension library.
  std::vector<HINSTANCE> modules{AfxGetResourceHandle()};
  for (HINSTANCE h : AfxResourceChain()) modules.push_back(h);
  for (HINSTANCE h : modules)
    if (h && FindResourceA(h, name, type)) return h;
  return nullptr;
}
