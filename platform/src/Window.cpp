// Headless windows: classes, the window table, messages across threads.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iostream>
#include <map>
#include <unordered_map>

#include "WindowInternal.h"

namespace platform {
namespace detail {
namespace {

// Makes the key for class names. Only A to Z are folded, independent of the locale, and a null
// pointer gives an empty string.
std::string lowerCase(const char* s) {
  std::string out(s ? s : "");
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// All window state shared between threads; tableLock() must be held for every access. Handles
// start at 0x10000 and rise by 4 without reuse, so a stale handle does not come to name a newer
// window.
struct Table {
  std::unordered_map<HWND, std::shared_ptr<WindowRec>> windows;
  std::vector<std::shared_ptr<ClassRec>> classes;
  std::map<std::string, ATOM> atoms;
  ATOM nextAtom = 0xC000;
  uintptr_t nextHandle = 0x10000;
  HWND focus = nullptr;
  HWND desktop = nullptr;

  // Gives one atom per lower-case name. Entries are not removed when a class is unregistered, so
  // registering the name again yields the same atom, and equal names from different instances
  // share one.
  ATOM atomOf(const std::string& name) {
    auto it = atoms.find(name);
    if (it != atoms.end()) return it->second;
    return atoms[name] = nextAtom++;
  }
};

void addSystemClass(Table& t, const SystemClass& sc) {
  auto rec = std::make_shared<ClassRec>();
  rec->name = sc.name;
  rec->key = lowerCase(sc.name);
  rec->atom = sc.atom ? sc.atom : t.atomOf(rec->key);
  // A fixed atom is also entered by name, so a program class that later takes the same name gets
  // this atom and not a new one.
  if (sc.atom) t.atoms[rec->key] = sc.atom;
  rec->system = true;
  rec->wc.style = sc.style;
  rec->wc.lpfnWndProc = sc.proc;
  rec->wc.cbWndExtra = sc.windowExtra;
  t.classes.push_back(rec);
}

// The system classes are added through the local `t`, because calling table() from inside its own
// static initialiser would re-enter it. The desktop takes the first handle, 0x10000, but gets no
// WindowRec, so findLocked() answers null for it; the first window gets 0x10004.
Table& table() {
  static Table& instance = *[] {  // never destroyed: windows may outlive static destruction
    auto* p = new Table;
    Table& t = *p;
    for (const SystemClass& sc : systemClasses()) addSystemClass(t, sc);
    t.desktop = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    return p;
  }();
  return instance;
}

// Finds a class by atom or by name, ignoring case. A class registered by `instance` wins at once,
// while a system class is only remembered as the fallback, so a program can shadow a system name
// for itself. Classes of other instances are passed over. The caller holds tableLock().
std::shared_ptr<ClassRec> findClassLocked(HINSTANCE instance, const char* name) {
  if (name == nullptr) return nullptr;
  std::shared_ptr<ClassRec> system;
  const bool byAtom = IS_INTRESOURCE(name);
  const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
  const std::string lower = byAtom ? std::string() : lowerCase(name);
  for (const auto& c : table().classes) {
    if (byAtom ? c->atom != atom : c->key != lower) continue;
    if (!c->system && c->wc.hInstance == instance) return c;
    if (c->system) system = c;
  }
  return system;
}

// Thread queues, found by thread id.
struct Queues {
  std::mutex lock;
  std::map<std::thread::id, std::weak_ptr<ThreadQueue>> byThread;
};
Queues& queues() {
  static Queues* q = new Queues;  // outlives every thread's exit
  return *q;
}

// Answers null for a thread that has not used the window functions yet or has already ended. The
// returned pointer keeps the queue usable even if its thread ends right afterwards.
std::shared_ptr<ThreadQueue> queueOf(std::thread::id id) {
  std::lock_guard<std::mutex> guard(queues().lock);
  auto it = queues().byThread.find(id);
  return it == queues().byThread.end() ? nullptr : it->second.lock();
}

}  // namespace

ATOM registerSystemClass(const SystemClass& sc) {
  std::lock_guard<std::mutex> guard(tableLock());
  const std::string key = lowerCase(sc.name);
  // Registering the same system name twice returns the first atom and leaves the first record as
  // it was.
  for (const auto& c : table().classes)
    if (c->system && c->key == key) return c->atom;
  addSystemClass(table(), sc);
  return table().classes.back()->atom;
}

// One send between threads, shared by the sender and the queue of the receiver. `result` and
// `done` are guarded by the lock of the sender's queue, since the sender waits on that queue for
// its answer.
struct SentCall {
  HWND hwnd;
  UINT message;
  WPARAM w;
  LPARAM l;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

namespace {

// Publishes the answer under the sender's lock, so the sender cannot test `done` and then miss the
// wake-up.
void complete(const std::shared_ptr<SentCall>& call, LRESULT result) {
  {
    std::lock_guard<std::mutex> guard(call->sender->lock);
    call->result = result;
    call->done = true;
  }
  call->sender->wake.notify_all();
}

struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  // Runs at thread exit. Leaving the map stops new lookups; clearing `alive` under the queue lock
  // turns away a sender that already holds the pointer. Calls still queued are then answered with
  // 0, otherwise their senders would wait forever.
  ~QueueHolder() {
    if (!queue) return;
    {
      std::lock_guard<std::mutex> guard(queues().lock);
      queues().byThread.erase(queue->id);
    }
    // The calls are swapped out so that complete(), which takes each sender's lock, runs without
    // this queue's lock held.
    std::deque<std::shared_ptr<SentCall>> pending;
    {
      std::lock_guard<std::mutex> guard(queue->lock);
      queue->alive = false;
      pending.swap(queue->sent);
    }
    for (auto& call : pending) complete(call, 0);
  }
};

thread_local QueueHolder t_queue;

}  // namespace

// Not recursive: functions ending in Locked expect it held, and functions that take it must not be
// called under it. Window procedures are called only after it is released, because they call back
// into these functions. Where a queue lock is needed too, the queue lock is taken first.
std::mutex& tableLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

// The pointer is good only while tableLock() is held, because removeLocked() may drop the record
// as soon as the lock is free.
WindowRec* findLocked(HWND hwnd) {
  auto& w = table().windows;
  auto it = w.find(hwnd);
  return it == w.end() ? nullptr : it->second.get();
}

// Returns shared ownership, so the record outlives the lock and even the window's removal from the
// table.
std::shared_ptr<WindowRec> findWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  auto& w = table().windows;
  auto it = w.find(hwnd);
  return it == w.end() ? nullptr : it->second;
}

// Creates the calling thread's queue on first use and publishes it under the thread id. Until then
// other threads can neither send nor post to this thread.
std::shared_ptr<ThreadQueue> currentQueue() {
  if (!t_queue.queue) {
    auto q = std::make_shared<ThreadQueue>();
    q->id = std::this_thread::get_id();
    t_queue.queue = q;
    std::lock_guard<std::mutex> guard(queues().lock);
    queues().byThread[q->id] = q;
  }
  return t_queue.queue;
}

// Sleeps for at most one slice, until a send, a posted message, a quit or a poke arrives. It does
// not say which, so the caller must look again after it returns.
void waitForInput(std::chrono::milliseconds slice) {
  auto q = currentQueue();
  std::unique_lock<std::mutex> lk(q->lock);
  q->wake.wait_for(lk, slice,
                   [&] { return !q->sent.empty() || !q->posted.empty() || q->quit || q->poked; });
  q->poked = false;
}

void wakeThread(std::thread::id id) {
  auto q = queueOf(id);
  if (!q) return;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    // The flag is kept until the thread next waits, so a wake-up that comes before waitForInput()
    // is not lost.
    q->poked = true;
  }
  q->wake.notify_all();
}

namespace {

// Walks from `hwnd` up through the parents, so the root itself counts as inside. Owners are not
// followed: a popup is not in the tree of its owner.
bool inTreeLocked(HWND root, HWND hwnd) {
  for (WindowRec* r = findLocked(hwnd); r; r = findLocked(r->parent))
    if (r->hwnd == root) return true;
  return false;
}

}  // namespace

// Clears the focus without sending WM_KILLFOCUS, unlike SetFocus(nullptr).
void dropFocusWithin(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  if (table().focus && inTreeLocked(hwnd, table().focus)) table().focus = nullptr;
}

}  // namespace detail

using namespace detail;

namespace {

// Reads the procedure under the lock and calls it without, so the procedure may create, destroy or
// query windows. A window already gone yields 0; a window without a procedure gets the default
// handling.
LRESULT callProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  WNDPROC proc;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    if (!r) return 0;
    proc = r->proc;
  }
  return proc ? proc(hwnd, message, w, l) : DefWindowProcA(hwnd, message, w, l);
}

HWND newHandleLocked() {
  HWND h = reinterpret_cast<HWND>(table().nextHandle);
  table().nextHandle += 4;
  return h;
}

// Unlinks the window from its parent, leaves any remaining children without a parent, and clears
// the focus if it was here. The erase comes last because the steps before it still read the
// record.
void removeLocked(HWND hwnd) {
  auto& t = table();
  auto it = t.windows.find(hwnd);
  if (it == t.windows.end()) return;
  if (WindowRec* p = findLocked(it->second->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
  }
  for (HWND child : it->second->children)
    if (WindowRec* c = findLocked(child)) c->parent = nullptr;
  if (t.focus == hwnd) t.focus = nullptr;
  t.windows.erase(it);
}

// Returns a copy, because procedures called during the walk may add or destroy children.
std::vector<HWND> childrenOf(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  return r ? r->children : std::vector<HWND>();
}

// WM_DESTROY goes to the parent before its children, WM_NCDESTROY to the children before the
// parent. For P with children A and B the order is P, A, B and then A, B, P. IsWindow is asked
// each time because an earlier handler may have destroyed a sibling.
void sendDestroy(HWND hwnd) {
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : childrenOf(hwnd))
    if (IsWindow(child)) sendDestroy(child);
}

void sendNcDestroy(HWND hwnd) {
  for (HWND child : childrenOf(hwnd))
    if (IsWindow(child)) sendNcDestroy(child);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  // The record goes only after WM_NCDESTROY has returned, so that handler can still use the
  // handle. The lock is taken after the send for the same reason as in callProc().
  std::lock_guard<std::mutex> guard(tableLock());
  removeLocked(hwnd);
}

std::atomic<long long>& watchdogMilliseconds() {
  static std::atomic<long long> v{10000};
  return v;
}

struct Failures {
  std::mutex lock;
  FailureHandler handler;
  std::vector<std::string> log;
};
Failures& failures() {
  static Failures* f = new Failures;
  return *f;
}

}  // namespace

// Classes.

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName) return 0;
  if (IS_INTRESOURCE(wc->lpszClassName)) return 0;
  std::lock_guard<std::mutex> guard(tableLock());
  const std::string name = lowerCase(wc->lpszClassName);
  // Only the pair of name and instance must be unique, so a name already used by a system class is
  // accepted.
  for (const auto& c : table().classes)
    if (!c->system && c->key == name && c->wc.hInstance == wc->hInstance) return 0;
  auto rec = std::make_shared<ClassRec>();
  rec->wc = *wc;
  rec->name = wc->lpszClassName;
  rec->key = name;
  rec->atom = table().atomOf(name);
  rec->wc.lpszClassName = nullptr;  // the record keeps its own name
  table().classes.push_back(rec);
  return rec->atom;
}

ATOM GetClassInfoExA(HINSTANCE instance, const char* name, WNDCLASSEXA* out) {
  std::lock_guard<std::mutex> guard(tableLock());
  auto c = findClassLocked(instance, name);
  if (!c) return 0;
  if (out) {
    *out = c->wc;
    out->cbSize = sizeof(WNDCLASSEXA);
    // Points into the class record's own string, so it is usable only as long as that record
    // exists.
    out->lpszClassName = c->name.c_str();
  }
  return c->atom;
}

BOOL UnregisterClassA(const char* name, HINSTANCE instance) {
  std::lock_guard<std::mutex> guard(tableLock());
  auto c = findClassLocked(instance, name);
  if (!c || c->system) return FALSE;
  // A class still used by a window cannot be removed, and neither can a system class.
  for (const auto& [h, w] : table().windows)
    if (w->cls == c) return FALSE;
  auto& all = table().classes;
  all.erase(std::remove(all.begin(), all.end(), c), all.end());
  return TRUE;
}

LONG_PTR GetClassLongA(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return 0;
  const WNDCLASSEXA& wc = r->cls->wc;
  switch (index) {
    case GCL_HBRBACKGROUND:
      return reinterpret_cast<LONG_PTR>(wc.hbrBackground);
    case GCL_HCURSOR:
      return reinterpret_cast<LONG_PTR>(wc.hCursor);
    case GCL_HICON:
      return reinterpret_cast<LONG_PTR>(wc.hIcon);
    case GCL_HICONSM:
      return reinterpret_cast<LONG_PTR>(wc.hIconSm);
    case GCL_HMODULE:
      return reinterpret_cast<LONG_PTR>(wc.hInstance);
    case GCL_CBWNDEXTRA:
      return wc.cbWndExtra;
    case GCL_CBCLSEXTRA:
      return wc.cbClsExtra;
    case GCL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(wc.lpfnWndProc);
    case GCL_STYLE:
      return wc.style;
    case GCW_ATOM:
      return r->cls->atom;
    default:
      return 0;
  }
}

LONG_PTR SetClassLongA(HWND hwnd, int index, LONG_PTR value) {
  // Read before the lock is taken, since GetClassLongA() takes the same mutex. An index this
  // switch does not handle is not written and gives 0, even where GetClassLongA() can read it.
  const LONG_PTR old = GetClassLongA(hwnd, index);
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return 0;
  WNDCLASSEXA& wc = r->cls->wc;
  switch (index) {
    case GCL_HBRBACKGROUND:
      wc.hbrBackground = reinterpret_cast<HBRUSH>(value);
      break;
    case GCL_HCURSOR:
      wc.hCursor = reinterpret_cast<HCURSOR>(value);
      break;
    case GCL_HICON:
      wc.hIcon = reinterpret_cast<HICON>(value);
      break;
    case GCL_HICONSM:
      wc.hIconSm = reinterpret_cast<HICON>(value);
      break;
    // Affects only windows created later, because CreateWindowExA copies the procedure into each
    // window. The background brush, by contrast, is read from the class each time WM_ERASEBKGND is
    // handled.
    case GCL_WNDPROC:
      wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
      break;
    case GCL_STYLE:
      wc.style = static_cast<UINT>(value);
      break;
    default:
      return 0;
  }
  return old;
}

WORD GetClassWord(HWND hwnd, int index) { return static_cast<WORD>(GetClassLongA(hwnd, index)); }

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  return index == GCW_ATOM ? 0 : static_cast<WORD>(SetClassLongA(hwnd, index, value));
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r || !buffer || size <= 0) return 0;
  const std::string& n = r->cls->name;
  // One byte is kept for the terminator: a size of 5 turns "Button" into "Butt" and returns 4.
  const int len = std::min<int>(static_cast<int>(n.size()), size - 1);
  std::memcpy(buffer, n.data(), len);
  buffer[len] = 0;
  return len;
}

// Windows.

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
  // Makes sure this thread has a queue before the window appears in the table, so other threads
  // can send to it from the start. It is called before tableLock() is taken, which keeps the lock
  // order.
  currentQueue();
  HWND hwnd;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    auto cls = findClassLocked(instance, className);
    if (!cls) return nullptr;
    WindowRec* p = parent ? findLocked(parent) : nullptr;
    // A parent that is given must exist, even for a window that is not a child, and a WS_CHILD
    // window cannot do without one.
    if (parent && !p) return nullptr;
    if ((style & WS_CHILD) && !p) return nullptr;
    auto rec = std::make_shared<WindowRec>();
    hwnd = rec->hwnd = newHandleLocked();
    rec->cls = cls;
    rec->instance = instance;
    rec->proc = cls->wc.lpfnWndProc;
    rec->style = style;
    rec->exStyle = exStyle;
    rec->thread = std::this_thread::get_id();
    const bool child = (style & WS_CHILD) != 0;
    // For a child the `menu` argument carries the control id and the parent lists the window. For
    // other windows `parent` is only an owner, and no list of owned windows is kept.
    if (child) {
      rec->parent = parent;
      rec->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menu));
      p->children.push_back(hwnd);
    } else {
      rec->owner = parent;
    }
    // A default position becomes 0. A default size becomes 640 by 480, or 0 by 0 for a child. The
    // CREATESTRUCTA below still passes the raw arguments, so a procedure may see CW_USEDEFAULT
    // there.
    const int defaultWidth = child ? 0 : 640, defaultHeight = child ? 0 : 480;
    rec->rect.left = x == CW_USEDEFAULT ? 0 : x;
    rec->rect.top = y == CW_USEDEFAULT ? 0 : y;
    rec->rect.right = rec->rect.left + (width == CW_USEDEFAULT ? defaultWidth : width);
    rec->rect.bottom = rec->rect.top + (height == CW_USEDEFAULT ? defaultHeight : height);
    rec->extra.assign(std::max(0, cls->wc.cbWndExtra), 0);
    // The window must be in the table before WM_NCCREATE, since callProc() looks up the procedure
    // by handle.
    table().windows.emplace(hwnd, std::move(rec));
  }
  CREATESTRUCTA cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // A refusal here skips WM_DESTROY: the procedure gets just WM_NCDESTROY, then the record goes. A
  // refusal of WM_CREATE below runs the full DestroyWindow() sequence.
  if (callProc(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    sendNcDestroy(hwnd);
    return nullptr;
  }
  if (callProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The procedure may have destroyed its own window during WM_CREATE without returning -1.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    // Only the owning thread may destroy a window. `destroying` makes a second call from within a
    // WM_DESTROY handler return FALSE and not start the sequence again.
    if (!r || r->destroying || r->thread != std::this_thread::get_id()) return FALSE;
    r->destroying = true;
    // The focus is dropped before any message goes out, so handlers see GetFocus() already
    // cleared. No WM_KILLFOCUS is sent.
    if (table().focus && inTreeLocked(hwnd, table().focus)) table().focus = nullptr;
  }
  sendDestroy(hwnd);
  sendNcDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  return findLocked(hwnd) ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  // A window is not its own child, although inTreeLocked() would count it; deeper descendants do
  // count.
  if (!findLocked(parent) || parent == hwnd) return FALSE;
  return inTreeLocked(parent, hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return nullptr;
  // The style decides: a child answers its parent, a popup its owner, and any other window null
  // even when it has an owner.
  if (r->style & WS_CHILD) return r->parent;
  return (r->style & WS_POPUP) ? r->owner : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return nullptr;
  if (relation == GW_CHILD) return r->children.empty() ? nullptr : r->children.front();
  if (relation == GW_OWNER) return r->owner;
  WindowRec* p = findLocked(r->parent);
  // A window without a parent has no sibling list, so it is its own first and last and has no next
  // or previous.
  if (!p) return relation == GW_HWNDFIRST || relation == GW_HWNDLAST ? hwnd : nullptr;
  const auto& s = p->children;
  const auto it = std::find(s.begin(), s.end(), hwnd);
  // Siblings stand in the order of the parent's list, to which creation appends. For A, B, C the
  // next of A is B, and both the previous of A and the next of C are null.
  switch (relation) {
    case GW_HWNDFIRST:
      return s.front();
    case GW_HWNDLAST:
      return s.back();
    case GW_HWNDNEXT:
      return it + 1 < s.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
      return it > s.begin() ? *(it - 1) : nullptr;
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd, GW_CHILD); }

HWND GetDesktopWindow() {
  std::lock_guard<std::mutex> guard(tableLock());
  return table().desktop;
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(dialog);
  if (!r) return nullptr;
  // Searches direct children only; with duplicate ids the first in the list wins.
  for (HWND c : r->children)
    if (WindowRec* cr = findLocked(c); cr && cr->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  return r && (r->style & WS_CHILD) ? static_cast<int>(r->id) : 0;
}

namespace {

// One window long; `set` writes `value` and the old value is answered.
LONG_PTR windowLong(HWND hwnd, int index, bool set, LONG_PTR value, size_t width) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return 0;
  LONG_PTR old = 0;
  // The fields differ in type, so the lambda widens the old value to LONG_PTR and converts the new
  // one back to the field's own type.
  auto field = [&](auto& f) {
    old = (LONG_PTR)f;
    if (set) f = (std::remove_reference_t<decltype(f)>)value;
  };
  switch (index) {
    // Replaces the procedure of this one window and answers the old one, which the new procedure
    // can pass to CallWindowProcA().
    case GWL_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(r->proc);
      if (set) r->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(r->instance);
      if (set) r->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWL_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>((r->style & WS_CHILD) ? r->parent : r->owner);
      // For a child the write is ignored, because changing the parent here would leave the
      // parents' child lists out of step.
      if (set && !(r->style & WS_CHILD)) r->owner = reinterpret_cast<HWND>(value);
      break;
    case GWL_ID:
      field(r->id);
      break;
    case GWL_STYLE:
      field(r->style);
      break;
    case GWL_EXSTYLE:
      field(r->exStyle);
      break;
    case GWL_USERDATA:
      field(r->userData);
      break;
    default:
      // The whole access must fit. With 8 extra bytes and an 8-byte LONG_PTR, index 0 is accepted
      // but index 4 is refused, as 4 + 8 is more than 8; a WORD at index 6 still fits.
      if (index < 0 || static_cast<size_t>(index) + width > r->extra.size()) return 0;
      if (width == sizeof(WORD)) {
        WORD w = 0;
        // Offsets need not be aligned for the type, so the bytes are copied and not read through a
        // cast pointer.
        std::memcpy(&w, &r->extra[index], sizeof w);
        old = w;
        w = static_cast<WORD>(value);
        if (set) std::memcpy(&r->extra[index], &w, sizeof w);
      } else {
        std::memcpy(&old, &r->extra[index], sizeof old);
        if (set) std::memcpy(&r->extra[index], &value, sizeof value);
      }
  }
  return old;
}

}  // namespace

LONG_PTR GetWindowLongA(HWND hwnd, int index) {
  return windowLong(hwnd, index, false, 0, sizeof(LONG_PTR));
}
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
  return windowLong(hwnd, index, true, value, sizeof(LONG_PTR));
}
WORD GetWindowWord(HWND hwnd, int index) {
  return static_cast<WORD>(windowLong(hwnd, index, false, 0, sizeof(WORD)));
}
WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  return static_cast<WORD>(windowLong(hwnd, index, true, value, sizeof(WORD)));
}

// Messages.

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // Runs on the calling thread whichever thread owns the window. A null procedure gives 0 and not
  // the default handling.
  return proc ? proc(hwnd, message, w, l) : 0;
}

namespace {

void setTextLocked(WindowRec* r, const char* text) { r->text = text ? text : ""; }

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    // Takes the title from the creation data, skipping ordinals, which are not pointers to text.
    // It must answer TRUE, since CreateWindowExA treats 0 as a refusal.
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
      std::lock_guard<std::mutex> guard(tableLock());
      if (WindowRec* r = findLocked(hwnd); r && cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        setTextLocked(r, cs->lpszName);
      return TRUE;
    }
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> guard(tableLock());
      WindowRec* r = findLocked(hwnd);
      if (!r) return FALSE;
      setTextLocked(r, reinterpret_cast<const char*>(l));
      r->needsPaint = true;
      return TRUE;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::mutex> guard(tableLock());
      WindowRec* r = findLocked(hwnd);
      char* buffer = reinterpret_cast<char*>(l);
      if (!r || !buffer || w == 0) return 0;
      // `w` is the buffer size with the terminator: for "Hello" and w = 4 it writes "Hel" and
      // returns 3.
      const size_t len = std::min(r->text.size(), static_cast<size_t>(w - 1));
      std::memcpy(buffer, r->text.data(), len);
      buffer[len] = 0;
      return static_cast<LRESULT>(len);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> guard(tableLock());
      WindowRec* r = findLocked(hwnd);
      return r ? static_cast<LRESULT>(r->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    // Clears the paint mark, so a window that leaves WM_PAINT to the default is not painted again
    // until it is next invalidated.
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    // Nothing is drawn; the answer only tells whether the class has a background brush.
    case WM_ERASEBKGND: {
      std::lock_guard<std::mutex> guard(tableLock());
      WindowRec* r = findLocked(hwnd);
      return r && r->cls->wc.hbrBackground ? 1 : 0;
    }
    case WM_NCHITTEST:
      return 1;  // HTCLIENT
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    // Passes the message to the parent. If each procedure on the way leaves it to the default, it
    // climbs until it reaches a window that is not a child.
    case WM_CONTEXTMENU: {
      HWND parent = GetParent(hwnd);
      return parent && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)
                 ? SendMessageA(parent, message, w, l)
                 : 0;
    }
    default:
      return 0;
  }
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  std::thread::id owner;
  WNDPROC proc;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    if (!r) return 0;
    owner = r->thread;
    proc = r->proc;
  }
  // On the owner's thread a send is a plain call, and it overtakes messages that are still posted.
  if (owner == std::this_thread::get_id())
    return proc ? proc(hwnd, message, w, l) : DefWindowProcA(hwnd, message, w, l);
  auto target = queueOf(owner);
  if (!target) return 0;
  // The answer comes back through the sender's own queue, so one is created here if this thread
  // has none.
  auto call = std::make_shared<SentCall>(SentCall{hwnd, message, w, l, 0, false, currentQueue()});
  {
    std::lock_guard<std::mutex> guard(target->lock);
    // Checked under the same lock that QueueHolder takes to clear `alive`. A call is therefore
    // either refused here or in the list that the exiting thread answers with 0.
    if (!target->alive) return 0;
    target->sent.push_back(call);
  }
  target->wake.notify_all();
  auto& me = call->sender;
  const auto start = std::chrono::steady_clock::now();
  bool reported = false;
  for (;;) {
    // While waiting, this thread serves sends addressed to it. Without that, two threads sending
    // to each other would both wait forever. It also means window procedures here can run in the
    // middle of a send.
    serveIncomingSends();
    {
      std::unique_lock<std::mutex> lk(me->lock);
      if (call->done) return call->result;
      // The 50 ms limit brings the loop round to the watchdog test even when nothing wakes it.
      me->wake.wait_for(lk, std::chrono::milliseconds(50),
                        [&] { return call->done || !me->sent.empty(); });
      if (call->done) return call->result;
    }
    // A thread that never waits never answers: say so once, and keep waiting.
    if (!reported && std::chrono::steady_clock::now() - start > watchdogTimeout()) {
      reported = true;
      reportFailure("SendMessageA: the window's thread has not served the send (message " +
                    std::to_string(message) + ")");
    }
  }
}

// Answers the waiting calls in order of arrival and returns how many it ran. Calls that arrive
// while it is working are served in the same pass.
int serveIncomingSends() {
  auto q = currentQueue();
  int served = 0;
  for (;;) {
    std::shared_ptr<SentCall> call;
    {
      std::lock_guard<std::mutex> guard(q->lock);
      if (q->sent.empty()) return served;
      call = q->sent.front();
      // Taken off the queue before the procedure runs, so a nested call of this function from
      // within the procedure does not serve it twice.
      q->sent.pop_front();
    }
    // Completed even when the window has gone meanwhile: callProc() then yields 0 and the sender
    // is released.
    complete(call, callProc(call->hwnd, call->message, call->w, call->l));
    ++served;
  }
}

namespace {

// Durations compared with clock differences must fit the clock's nanoseconds.
std::chrono::milliseconds clampToClock(std::chrono::milliseconds d) {
  // The limit is 876,000 hours, about 3.15e18 ns, which fits a signed 64-bit count. A caller's
  // milliseconds::max() would overflow when converted.
  return std::min<std::chrono::milliseconds>(d, std::chrono::hours(24 * 365 * 100));
}

}  // namespace

// Waits for `done` while answering sends, but leaves posted messages in the queue. `done` is
// called without the queue lock and at least once, even with a timeout of 0.
bool waitServingSends(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  timeout = clampToClock(timeout);
  auto q = currentQueue();
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    serveIncomingSends();
    if (done()) return true;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed >= timeout) return false;
    // A change in what `done` tests need not wake this queue, so it is polled about every
    // millisecond; near the end the slice shrinks to the time left.
    const auto slice = std::min<std::chrono::steady_clock::duration>(std::chrono::milliseconds(1),
                                                                     timeout - elapsed);
    std::unique_lock<std::mutex> lk(q->lock);
    q->wake.wait_for(lk, slice, [&] { return !q->sent.empty(); });
  }
}

// Queues the message and returns at once, so anything `w` or `l` points to must stay valid until
// it is handled. A null window posts to the calling thread itself.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  std::shared_ptr<ThreadQueue> target;
  if (hwnd) {
    std::thread::id owner;
    {
      std::lock_guard<std::mutex> guard(tableLock());
      WindowRec* r = findLocked(hwnd);
      if (!r) return FALSE;
      owner = r->thread;
    }
    target = queueOf(owner);
  } else {
    target = currentQueue();
  }
  if (!target) return FALSE;
  {
    std::lock_guard<std::mutex> guard(target->lock);
    if (!target->alive) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = w;
    m.lParam = l;
    target->posted.push_back(m);
  }
  target->wake.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  auto q = currentQueue();
  {
    std::lock_guard<std::mutex> guard(q->lock);
    // Quit is a flag and not a queued message, so messages already posted are still delivered
    // first. A second call before it is read replaces the exit code.
    q->quit = true;
    q->quitCode = exitCode;
  }
  q->wake.notify_all();
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  // Sends are served before the queue is locked, because serving takes the same lock and runs
  // window procedures.
  serveIncomingSends();
  auto q = currentQueue();
  std::lock_guard<std::mutex> guard(q->lock);
  for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
    // Both bounds 0 means no filter; otherwise the range includes both ends.
    if (first || last)
      if (it->message < first || it->message > last) continue;
    // The table lock is taken inside the queue lock here, so no code may take them the other way
    // round. Messages posted without a window never pass a window filter.
    if (hwnd && it->hwnd != hwnd) {
      // The filter also takes the window's descendants.
      std::lock_guard<std::mutex> tg(tableLock());
      if (!inTreeLocked(hwnd, it->hwnd)) continue;
    }
    if (msg) *msg = *it;
    // The erase invalidates `it`, which is harmless only because the function returns right after.
    if (remove & PM_REMOVE) q->posted.erase(it);
    return TRUE;
  }
  // Quit is reported only when no posted message matched and no window filter is set. Without
  // PM_REMOVE the flag stays and the next call reports it again.
  if (q->quit && !hwnd) {
    if (msg) {
      *msg = MSG();
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(q->quitCode);
    }
    if (remove & PM_REMOVE) q->quit = false;
    return TRUE;
  }
  return FALSE;
}

// Returns 1 for a message, 0 for WM_QUIT and -1 when the watchdog runs out, so a loop should test
// for more than 0. `msg` must not be null, as it is read after a successful peek.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT first, UINT last) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (PeekMessageA(msg, hwnd, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    // Painting happens only when no message is waiting, so several invalidations in between end in
    // one WM_PAINT.
    paintPendingWindows();
    if (std::chrono::steady_clock::now() - start > watchdogTimeout()) {
      reportFailure("GetMessageA: no input before the watchdog ran out");
      return -1;
    }
    // InvalidateRect() does not wake the queue, so the short slice is what gets a window
    // invalidated by another thread painted soon.
    waitForInput(std::chrono::milliseconds(5));
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  // Only the owning thread may run the procedure. For a destroyed window windowThread() gives an
  // empty id, which matches no running thread.
  if (windowThread(msg->hwnd) != std::this_thread::get_id()) return 0;
  return callProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated first, so the caller has a valid empty string even if the procedure does not answer
  // WM_GETTEXT.
  buffer[0] = 0;
  return static_cast<int>(
      SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Reads the stored text directly, with no message sent, so it works from another thread even while
// the owner is not serving sends.
std::string windowText(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  return r ? r->text : std::string();
}

// Focus and state.

HWND SetFocus(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    if (hwnd && !findLocked(hwnd)) return nullptr;
    old = table().focus;
    if (old == hwnd) return old;
  }
  if (old) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  {
    std::lock_guard<std::mutex> guard(tableLock());
    // Looked up again because the WM_KILLFOCUS handler may have destroyed the new window. Until
    // this line GetFocus() still answers the old one.
    table().focus = findLocked(hwnd) ? hwnd : nullptr;
  }
  if (hwnd && IsWindow(hwnd)) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> guard(tableLock());
  return table().focus;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled, focusInside;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    if (!r) return FALSE;
    wasDisabled = (r->style & WS_DISABLED) != 0;
    // Nothing to change: enabling an enabled window compares false with false and returns without
    // a message. The result tells whether the window was disabled before.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
      r->style &= ~WS_DISABLED;
    else
      r->style |= WS_DISABLED;
    r->needsPaint = true;
    focusInside = table().focus && inTreeLocked(hwnd, table().focus);
  }
  // The focus leaves before WM_ENABLE arrives. `focusInside` was worked out under the lock, but
  // SetFocus() takes that lock itself and has to wait until here.
  if (!enable && focusInside) SetFocus(nullptr);
  SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  bool wasVisible;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    if (!r) return FALSE;
    wasVisible = (r->style & WS_VISIBLE) != 0;
    // SW_HIDE hides and every other command just shows; the size and position are left alone.
    if (command == SW_HIDE)
      r->style &= ~WS_VISIBLE;
    else
      r->style |= WS_VISIBLE;
    r->needsPaint = command != SW_HIDE;
  }
  if (wasVisible != (command != SW_HIDE))
    SendMessageA(hwnd, WM_SHOWWINDOW, command != SW_HIDE ? TRUE : FALSE, 0);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  // Visible means that the window and each of its parents have WS_VISIBLE. For an unknown handle
  // the loop does not run, and the last line answers FALSE.
  for (WindowRec* r = findLocked(hwnd); r; r = findLocked(r->parent))
    if (!(r->style & WS_VISIBLE)) return FALSE;
  return findLocked(hwnd) ? TRUE : FALSE;
}

// The rectangle is ignored and the whole window is marked. Nothing is painted here; the mark is
// read later by UpdateWindow() or paintPendingWindows().
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return FALSE;
  r->needsPaint = true;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return FALSE;
  r->needsPaint = false;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  bool paint;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    if (!r) return FALSE;
    paint = r->needsPaint;
  }
  if (paint) SendMessageA(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

// Handles are collected under the lock and painted after it, as painting calls procedures. Each
// thread paints only its own windows.
void paintPendingWindows() {
  std::vector<HWND> pending;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    for (const auto& [h, r] : table().windows)
      if (r->needsPaint && r->thread == std::this_thread::get_id()) pending.push_back(h);
  }
  std::sort(pending.begin(), pending.end());  // creation order
  for (HWND h : pending) {
    UpdateWindow(h);
    ValidateRect(h, nullptr);  // a procedure that does not paint is not asked again
  }
}

// Windows have no border or caption area here, so the client area is the whole rectangle moved to
// 0, 0.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r || !rect) return FALSE;
  *rect = RECT{0, 0, r->rect.right - r->rect.left, r->rect.bottom - r->rect.top};
  return TRUE;
}

namespace {

// Adds up positions along the parents, as each rectangle is relative to its parent. A child at
// (10, 20) in a window at (100, 50) starts at (110, 70).
POINT screenOriginLocked(WindowRec* r) {
  POINT o;
  for (; r; r = findLocked(r->parent)) {
    o.x += r->rect.left;
    o.y += r->rect.top;
  }
  return o;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r || !rect) return FALSE;
  const POINT o = screenOriginLocked(r);
  *rect = RECT{o.x, o.y, o.x + r->rect.right - r->rect.left, o.y + r->rect.bottom - r->rect.top};
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) &&
         (!repaint || InvalidateRect(hwnd, nullptr, TRUE));
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
  bool sized = false, moved = false;
  RECT now;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    WindowRec* r = findLocked(hwnd);
    if (!r) return FALSE;
    RECT& rc = r->rect;
    if (!(flags & SWP_NOMOVE) && (rc.left != x || rc.top != y)) {
      // Moves the right and bottom edges along with the corner, keeping the size. Moving 10..110
      // to x = 30 gives 30..130; a resize below then works from the new corner.
      rc.right += x - rc.left;
      rc.bottom += y - rc.top;
      rc.left = x;
      rc.top = y;
      moved = true;
    }
    if (!(flags & SWP_NOSIZE) && (rc.right - rc.left != width || rc.bottom - rc.top != height)) {
      rc.right = rc.left + width;
      rc.bottom = rc.top + height;
      sized = true;
    }
    if (flags & SWP_SHOWWINDOW) r->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) r->style &= ~WS_VISIBLE;
    now = rc;
  }
  WINDOWPOS pos;
  pos.hwnd = hwnd;
  pos.x = now.left;
  pos.y = now.top;
  pos.cx = now.right - now.left;
  pos.cy = now.bottom - now.top;
  pos.flags = flags;
  // Sent even when nothing changed, with the resulting rectangle and not the arguments. `pos` may
  // live on the stack because SendMessageA() returns only after the message is handled.
  SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // The coordinates are cut to 16 bits, so a receiver has to read them as signed to get a negative
  // position back.
  if (moved) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(now.left), WORD(now.top)));
  if (sized)
    SendMessageA(hwnd, WM_SIZE, 0,
                 MAKELPARAM(WORD(now.right - now.left), WORD(now.bottom - now.top)));
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r || !point) return FALSE;
  const POINT o = screenOriginLocked(r);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r || !point) return FALSE;
  const POINT o = screenOriginLocked(r);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// `point` is relative to `hwnd`. The first matching child in creation order wins, hidden and
// disabled ones included. Right and bottom edges are outside, so two touching children do not both
// claim a point.
HWND ChildWindowFromPoint(HWND hwnd, POINT point) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return nullptr;
  for (HWND c : r->children) {
    WindowRec* cr = findLocked(c);
    if (cr && point.x >= cr->rect.left && point.x < cr->rect.right && point.y >= cr->rect.top &&
        point.y < cr->rect.bottom)
      return c;
  }
  // With no child hit, the window itself is the answer if the point lies inside it, otherwise
  // null.
  const LONG w = r->rect.right - r->rect.left, h = r->rect.bottom - r->rect.top;
  return point.x >= 0 && point.y >= 0 && point.x < w && point.y < h ? hwnd : nullptr;
}

// Fixed values, so layouts do not depend on the machine; an index not listed gives 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return 1024;
    case SM_CYSCREEN:
      return 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYCAPTION:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    default:
      return 0;
  }
}

std::thread::id windowThread(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  return r ? r->thread : std::thread::id();
}

int windowCount() {
  std::lock_guard<std::mutex> guard(tableLock());
  return static_cast<int>(table().windows.size());
}

// Watchdog and failures.

void setWatchdogTimeout(std::chrono::milliseconds timeout) {
  // Clamped because waiting loops compare it with clock differences. They read it anew on each
  // pass, so a change also reaches waits already under way.
  watchdogMilliseconds() = clampToClock(timeout).count();
}
std::chrono::milliseconds watchdogTimeout() {
  return std::chrono::milliseconds(watchdogMilliseconds().load());
}

void setFailureHandler(FailureHandler handler) {
  std::lock_guard<std::mutex> guard(failures().lock);
  failures().handler = std::move(handler);
}

void reportFailure(const std::string& what) {
  FailureHandler handler;
  {
    std::lock_guard<std::mutex> guard(failures().lock);
    failures().log.push_back(what);
    // Logged first, then the handler is called on a copy without the lock, so it may read or clear
    // the log or replace itself.
    handler = failures().handler;
  }
  if (handler)
    handler(what);
  else
    std::cerr << "platform: " << what << '\n';
}

std::vector<std::string> failureLog() {
  std::lock_guard<std::mutex> guard(failures().lock);
  return failures().log;
}

void clearFailureLog() {
  std::lock_guard<std::mutex> guard(failures().lock);
  failures().log.clear();
}

HWND GetActiveWindow() {
  // The address of this variable serves as a constant non-null handle. No window record is made
  // for it.
  static char activeWindow = 0;
  return reinterpret_cast<HWND>(&activeWindow);
}

}  // namespace platform
