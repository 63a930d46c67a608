// Window objects: class registration, the handle map, dispatch, reflection.

#include <nzk/GDC.h>
#include <nzk/GWnd.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <mutex>

using namespace platform;

// Binds window handles to GWnd objects and carries each message from the system to a handler
// method. create() leaves the object in m_pWndInit, the first message picks it up there and enters
// it in this map, and later messages find it by handle. Dispatch then goes through WindowProc and
// OnWndMsg, which walks the message maps from derived to base class, and what nobody handles goes
// to the default or the subclassed procedure. Notifications from controls are offered to the
// control's own object before the parent acts on them. Access to the map goes through one lock.
std::map<HWND, GWnd*> GWnd::m_HandleMap;
GWnd* GWnd::m_pWndInit = nullptr;

namespace {

// Other threads (a tablet's reader) look objects up while the user-interface
// thread changes the map.
std::mutex& mapLock() {
  // Built on first use, so it is ready even for static objects in other files. It is not
  // recursive: code that holds it must not call attach(), detach() or FromHandlePermanent().
  static std::mutex m;
  return m;
}

// The thread state of objects made without one, per operating-system thread.
GThread* fallbackThread() {
  // Created at the first call on a thread and deleted when that thread ends, so the pointer must
  // not be handed to another thread that may outlive it.
  thread_local std::unique_ptr<GThread> state(new GThread);
  return state.get();
}

// The cast to short restores the sign: a low word of 0xFFF6 becomes -10, not 65526. Coordinates
// left of or above the origin depend on this.
short slo(uintptr_t v) { return static_cast<short>(LOWORD(v)); }
short shi(uintptr_t v) { return static_cast<short>(HIWORD(v)); }
POINTS points(LPARAM l) { return POINTS{slo(l), shi(l)}; }

}  // namespace

// The number given to nzkMessage selects the case in callWindowHandler that unpacks the
// parameters, so it has to match the handler's parameter list and return type.
NZK_BEGIN_MESSAGE_MAP(GWnd, GCmdTarget)
nzkMessage<9>(WM_CREATE, &GWnd::OnCreate), nzkMessage<12>(WM_DESTROY, &GWnd::OnDestroy),
    nzkMessage<18>(WM_DRAWITEM, &GWnd::_ToRefDrawItem),
    nzkMessage<18>(WM_MEASUREITEM, &GWnd::_ToRefMeasureItem),
    nzkMessage<10>(WM_COMPAREITEM, &GWnd::_ToRefCompareItem),
    nzkMessage<18>(WM_DELETEITEM, &GWnd::_ToRefDeleteItem),
    nzkMessage<13>(GWnd::childInvalidMessage, &GWnd::OnChildInvalid), NZK_END_MESSAGE_MAP();

// Class registration.

const char* NzkRegisterWndClass(GModule* module, UINT classStyle, HCURSOR cursor, HBRUSH background,
                                HICON icon) {
  // The class name is built from the module, style and handles, so equal requests find the same
  // registered class. With style 0xB and a null cursor, brush and icon, a module at 0x400000 gives
  // "Nzk:400000:b".
  HINSTANCE instance = module ? static_cast<HINSTANCE>(*module) : nullptr;
  // Large enough for the longest name: four 64-bit values, one 32-bit value and the separators
  // need about 80 characters.
  char name[128];
  const auto hex = [](const void* p) {
    return static_cast<uintptr_t>(reinterpret_cast<uintptr_t>(p));
  };
  if (cursor || background || icon)
    std::snprintf(name, sizeof name, "Nzk:%" PRIxPTR ":%x:%" PRIxPTR ":%" PRIxPTR ":%" PRIxPTR,
                  hex(instance), classStyle, hex(cursor), hex(background), hex(icon));
  else
    std::snprintf(name, sizeof name, "Nzk:%" PRIxPTR ":%x", hex(instance), classStyle);
  WNDCLASSEXA wc;
  // An existing class is returned as its atom. The name lives in a local buffer, so a pointer to
  // it could not be returned; callers get an atom in pointer form and must not read it as text.
  if (ATOM atom = GetClassInfoExA(instance, name, &wc)) return MAKEINTRESOURCEA(atom);
  wc = WNDCLASSEXA();
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.style = classStyle;
  // New windows start with this procedure, which binds the waiting object at the first message and
  // then replaces itself with NzkWndProc.
  wc.lpfnWndProc = &GWnd::NZKInitWndProc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  wc.hIconSm = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_APPLICATION));
  const ATOM atom = RegisterClassExA(&wc);
  return atom ? MAKEINTRESOURCEA(atom) : nullptr;
}

// Construction and ownership.

GWnd::GWnd(GWnd* parentWnd, GModule* ownerModule, GThread* threadState) {
  Init(parentWnd, ownerModule, threadState);
  attrs = new GWndCreateAttrs;
  attrs->style = WS_CHILD | WS_VISIBLE;
  attrs->className = this->module
                         ? NzkRegisterWndClass(this->module, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                               LoadCursor(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr)
                         : nullptr;
  attrs->x = attrs->y = attrs->width = attrs->height = CW_USEDEFAULT;
  // Has to follow Init(), which clears the flags. It lets the parent's setupWindow() create this
  // window.
  flags = wfAutoCreate;
}

GWnd::GWnd(GWnd* parentWnd, int id, GModule* ownerModule, GThread* threadState) {
  Init(parentWnd, ownerModule, threadState);
  attrs = new GWndCreateAttrs;
  attrs->idOrMenu = static_cast<UINT_PTR>(id);
  flags = wfAutoCreate;
}

// Wraps a window that already exists. The object is not entered in the handle map, and wfForeign
// makes the destructor leave the window alive.
GWnd::GWnd(HWND hwnd, GModule* ownerModule, GThread* threadState) {
  GWnd* owner = FromHandlePermanent(GetParent(hwnd));
  this->module = ownerModule ? ownerModule : owner ? owner->module : nullptr;
  this->thread = threadState ? threadState : owner ? owner->thread : nullptr;
  parent = owner;  // kept, but not in the parent's child list
  handle = hwnd;
  flags = wfForeign | wfExists;
}

// Explicit module and thread arguments win over those of the parent. Joining the parent's list
// gives the parent ownership: its destructor deletes the children still listed, so a child with a
// parent must come from new, or be destroyed before the parent.
void GWnd::Init(GWnd* parentWnd, GModule* ownerModule, GThread* threadState) {
  children = nullptr;
  prevWndProc = nullptr;
  flags = 0;
  this->parent = parentWnd;
  this->module = ownerModule ? ownerModule : parentWnd ? parentWnd->module : nullptr;
  this->thread = threadState ? threadState : parentWnd ? parentWnd->thread : nullptr;
  if (parentWnd) parentWnd->add(this);
}

GWnd::~GWnd() {
  if (children) {
    // Iterates over a copy, because handlers that run inside destroy() may change the live list
    // and invalidate its iterators.
    const std::vector<GWnd*> list = *children;
    for (GWnd* child : list) {
      // The window goes first, while the child object is still whole and can handle WM_DESTROY.
      child->destroy();
      // With the parent cleared, the child's destructor does not try to remove itself from the
      // list being torn down.
      child->parent = nullptr;
      delete child;
    }
    delete children;
    children = nullptr;
  }
  if (handle) {
    if (flags & wfForeign) {
      // A wrapper that subclassed its window puts the earlier procedure back, since the window
      // lives on without the object.
      if (prevWndProc) SetWindowLongA(handle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(prevWndProc));
      std::lock_guard<std::mutex> guard(mapLock());
      auto it = m_HandleMap.find(handle);
      if (it != m_HandleMap.end() && it->second == this) m_HandleMap.erase(it);
    } else {
      GWnd::destroy();
      detach();  // a window of another thread stays, without its object
    }
  }
  // A wrapper never joined its parent's list, and its parent may be gone.
  if (parent && !(flags & wfForeign)) parent->remove(this);
  delete attrs;
  // Otherwise the next window's first message could be bound to a deleted object.
  if (m_pWndInit == this) m_pWndInit = nullptr;
}

void GWnd::add(GWnd* child) {
  if (!children) children = new std::vector<GWnd*>;
  children->push_back(child);
}

void GWnd::remove(GWnd* child) {
  if (!children) return;
  for (auto it = children->begin(); it != children->end(); ++it)
    if (*it == child) {
      children->erase(it);
      return;
    }
}

// Creation.

int GWnd::create(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                 int y, int width, int height, HWND parentWindow, HMENU menu, void* param) {
  // A wrapper made from a handle has no attributes yet. The arguments are stored there so that the
  // parameterless create() does the work.
  if (!attrs) attrs = new GWndCreateAttrs;
  attrs->exStyle = exStyle;
  attrs->className = className;
  attrs->windowName = windowName;
  attrs->style = style;
  attrs->x = x;
  attrs->y = y;
  attrs->width = width;
  attrs->height = height;
  attrs->parentHandle = parentWindow;
  attrs->idOrMenu = reinterpret_cast<UINT_PTR>(menu);
  attrs->param = param;
  return create();
}

// Either adopts an existing dialog control by its id or creates a new window, then makes sure that
// the object is bound and its procedure installed. Returns 1 on success and 0 on failure.
int GWnd::create() {
  if (!attrs) return 0;
  HWND made = nullptr;
  if (flags & wfDialogItem) {
    made = parent ? GetDlgItem(parent->handle, static_cast<int>(attrs->idOrMenu)) : nullptr;
  } else {
    HWND parentWindow = attrs->parentHandle ? attrs->parentHandle
                        : parent            ? parent->handle
                                            : nullptr;
    // Set before the call because CreateWindowExA sends messages before it returns, and
    // NZKInitWndProc needs to know their object.
    m_pWndInit = this;
    made = CreateWindowExA(attrs->exStyle, attrs->className, attrs->windowName, attrs->style,
                           attrs->x, attrs->y, attrs->width, attrs->height, parentWindow,
                           reinterpret_cast<HMENU>(attrs->idOrMenu),
                           module ? static_cast<HINSTANCE>(*module) : nullptr, attrs->param);
  }
  if (!made) {
    // A window refused at WM_NCCREATE was bound at its first message.
    m_pWndInit = nullptr;
    detach();
    return 0;
  }
  // Windows of the library's own classes have switched to NzkWndProc by now. A system class such
  // as EDIT, or a dialog item, still has its own procedure, so it is attached and subclassed here.
  // Its WM_CREATE has already gone by, so OnCreate does not run for it.
  if (reinterpret_cast<WNDPROC>(GetWindowLongA(made, GWL_WNDPROC)) != &NzkWndProc) {
    m_pWndInit = nullptr;
    attach(made);
    subclassWindowFunction();
    setFlag(wfSubclassed);
  }
  setFlag(wfExists);
  return 1;
}

// DestroyWindow sends WM_DESTROY before it returns, so OnDestroy has usually detached the object
// already and this detach() finds no handle. If the call fails, the binding is kept.
void GWnd::destroy() {
  if (handle && DestroyWindow(handle)) detach();
}

// Creates the children that have no window yet and are marked wfAutoCreate. The result of each
// create() is ignored, so one failure does not stop the rest. The list is copied because creation
// runs handlers that may change it.
void GWnd::setupWindow() {
  if (!children) return;
  const std::vector<GWnd*> list = *children;
  for (GWnd* child : list)
    if (!child->handle && child->isFlagSet(wfAutoCreate)) child->create();
}

void GWnd::cleanupWindow() {}

// Puts the same memento pair around setupWindow() that NzkCallWndProc puts around a message, for
// calls made outside dispatch.
void GWnd::setupWindowScoped() {
  GThread* state = dispatchThread();
  const long memento = state->createMemento();
  setupWindow();
  state->setMemento(memento);
}

// Handle map.

void GWnd::attach(HWND hwnd) {
  handle = hwnd;
  std::lock_guard<std::mutex> guard(mapLock());
  m_HandleMap[hwnd] = this;
}

// Removes the map entry only if it still names this object, since attach() overwrites and another
// object may have taken the handle. Calling it twice does no harm.
void GWnd::detach() {
  if (!handle) return;
  {
    std::lock_guard<std::mutex> guard(mapLock());
    auto it = m_HandleMap.find(handle);
    if (it != m_HandleMap.end() && it->second == this) m_HandleMap.erase(it);
  }
  handle = nullptr;
}

// Keeps the old procedure for DefWindowProcA. The window must not be using NzkWndProc already: it
// would be stored as its own predecessor, and unhandled messages would recurse without end.
// create() tests for this first.
void GWnd::subclassWindowFunction() {
  prevWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongA(handle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&NzkWndProc)));
}

// A pure lookup that never makes a wrapper; an unknown handle gives null.
GWnd* GWnd::FromHandlePermanent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(mapLock());
  auto it = m_HandleMap.find(hwnd);
  return it == m_HandleMap.end() ? nullptr : it->second;
}

// Returns the mapped object, or else a new wrapper that is handed to the thread state. Wrappers
// stay out of the map, so two calls for the same unmapped window give two different objects, and
// pointers cannot be compared to identify a window.
GWnd* GWnd::FromHandle(HWND hwnd, GModule* module, GThread* thread) {
  if (!hwnd) return nullptr;
  if (GWnd* w = FromHandlePermanent(hwnd)) return w;
  GWnd* wrapper = new GWnd(hwnd, module, thread);
  // Wrappers made on another thread than the state's dispatching one are
  // that thread's own.
  GThread* state = wrapper->dispatchThread();
  state->add(wrapper);
  return wrapper;
}

// The object's own state is used only on the thread that owns the window, or while there is no
// window. Other threads get their private fallback state, so they do not share its lists.
GThread* GWnd::dispatchThread() const {
  if (thread && (!handle || windowThread(handle) == std::this_thread::get_id())) return thread;
  return fallbackThread();
}

// Searches depth first for a window with this id that has an object. When a matching child has
// children itself, a match below it wins over the child, and matches without an object are passed
// over.
GWnd* GWnd::getDescendantWindow(HWND hwnd, int id) {
  if (HWND child = GetDlgItem(hwnd, id)) {
    if (GetTopWindow(child))
      if (GWnd* w = getDescendantWindow(child, id)) return w;
    if (GWnd* w = FromHandlePermanent(child)) return w;
  }
  for (HWND c = GetTopWindow(hwnd); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GWnd* w = getDescendantWindow(c, id)) return w;
  return nullptr;
}

// Message processing.

LRESULT NzkWndProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // Messages can still arrive after detach(), or for a window that was never bound; they get the
  // system's default treatment.
  GWnd* wnd = GWnd::FromHandlePermanent(hwnd);
  if (!wnd) return platform::DefWindowProcA(hwnd, message, w, l);
  return NzkCallWndProc(wnd, hwnd, message, w, l);
}

// Attaches before dispatching, so handlers of the very first message already see a valid handle.
// The waiting slot is emptied first too, because those handlers may create further windows that
// need it.
LRESULT GWnd::NZKInitWndProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  GWnd* wnd = m_pWndInit;
  if (!wnd) return platform::DefWindowProcA(hwnd, message, w, l);
  wnd->attach(hwnd);
  m_pWndInit = nullptr;
  SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&NzkWndProc));
  return NzkCallWndProc(wnd, hwnd, message, w, l);
}

LRESULT NzkCallWndProc(GWnd* wnd, HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // Messages reach a window on its own thread.
  GThread* state = wnd->thread ? wnd->thread : fallbackThread();
  // Messages nest: a handler may send another message, which overwrites m_msg. The destructor puts
  // the outer message back, so a later Default() in the outer handler still passes on the right
  // one. It holds the state and not the window object, which a handler may have deleted by then.
  struct Restore {
    GThread* state;
    MSG saved;
    long memento;
    ~Restore() {
      state->setMemento(memento);
      state->m_msg = saved;
    }
  } restore{state, state->m_msg, state->createMemento()};
  state->m_msg.hwnd = hwnd;
  state->m_msg.message = message;
  state->m_msg.wParam = w;
  state->m_msg.lParam = l;
  return wnd->WindowProc(message, w, l);
}

LRESULT GWnd::WindowProc(UINT message, WPARAM w, LPARAM l) {
  LRESULT result = 0;
  if (OnWndMsg(message, w, l, &result)) return result;
  return DefWindowProcA(message, w, l);
}

// Unpacks the two message parameters as the entry's signature requires and calls the handler.
// Handlers without a result leave r at 0, except where a case sets 1. A return of false tells
// OnWndMsg to treat the message as unhandled.
bool GWnd::callWindowHandler(const NZK_MSGMAP_ENTRY& e, WPARAM w, LPARAM l, LRESULT& r) {
  const NZK_PMSG h = e.handler;
  const HDC dcOfW = reinterpret_cast<HDC>(w);
  const HWND hW = reinterpret_cast<HWND>(w);
  const HWND hL = reinterpret_cast<HWND>(l);
  r = 0;
  switch (e.sig) {
    case 1: {
      GDC dc(dcOfW);
      r = (this->*nzkHandlerAs<1>(h))(dc);
      break;
    }
    case 2:
      r = (this->*nzkHandlerAs<2>(h))(w);
      break;
    case 3:
      // The low word is read as signed so that negative hit-test codes survive: 0xFFFE arrives as
      // -2.
      r = (this->*nzkHandlerAs<3>(h))(FromHandle(hW), slo(l), HIWORD(l));
      break;
    case 6:
      r = (this->*nzkHandlerAs<6>(h))(LOWORD(w), FromHandle(hL), HIWORD(w));
      break;
    case 7:
      r = (this->*nzkHandlerAs<7>(h))(LOWORD(w), HIWORD(w));
      break;
    case 8:
      r = (this->*nzkHandlerAs<8>(h))(FromHandle(hW), slo(l), HIWORD(l));
      break;
    case 9:
      r = (this->*nzkHandlerAs<9>(h))(reinterpret_cast<CREATESTRUCTA*>(l));
      break;
    case 10:
      r = (this->*nzkHandlerAs<10>(h))(w, l);
      break;
    case 12:
      (this->*nzkHandlerAs<12>(h))();
      break;
    case 13:
      (this->*nzkHandlerAs<13>(h))(w);
      break;
    case 14:
      (this->*nzkHandlerAs<14>(h))(w, l);
      break;
    // Both halves are signed positions: 0xFFF60014 gives 20 and -10.
    case 15:
      (this->*nzkHandlerAs<15>(h))(slo(l), shi(l));
      break;
    case 16:
      (this->*nzkHandlerAs<16>(h))(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
      break;
    case 17:
      (this->*nzkHandlerAs<17>(h))(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
      break;
    case 18:
      (this->*nzkHandlerAs<18>(h))(w, l);
      break;
    case 20: {
      GDC dc(dcOfW);
      (this->*nzkHandlerAs<20>(h))(dc);
      break;
    }
    case 23:
      (this->*nzkHandlerAs<23>(h))(FromHandle(hW));
      break;
    case 24:
      (this->*nzkHandlerAs<24>(h))(FromHandle(hW), LOWORD(l), HIWORD(l));
      break;
    case 25:
      (this->*nzkHandlerAs<25>(h))(FromHandle(hW), points(l));
      break;
    case 26:
      (this->*nzkHandlerAs<26>(h))(FromHandle(hW), l);
      break;
    case 27:
      (this->*nzkHandlerAs<27>(h))(w, FromHandle(hL));
      break;
    case 28:
      (this->*nzkHandlerAs<28>(h))(LOWORD(w), FromHandle(hL), HIWORD(w));
      break;
    // For a window's own scroll bar the handle in l is zero, so the handler receives a null window
    // pointer.
    case 29:
      (this->*nzkHandlerAs<29>(h))(slo(w), shi(w), FromHandle(hL));
      break;
    case 30:
      (this->*nzkHandlerAs<30>(h))(slo(w), shi(w));
      break;
    case 31:
      (this->*nzkHandlerAs<31>(h))(reinterpret_cast<DRAWITEMSTRUCT*>(l));
      break;
    case 32:
      (this->*nzkHandlerAs<32>(h))(w, l);
      // The handler returns nothing, so the sender is told 1 here in place of the usual 0.
      r = 1;
      break;
    case 33:
      r = (this->*nzkHandlerAs<33>(h))(w, l);
      break;
    case 34:
      r = (this->*nzkHandlerAs<34>(h))(l);
      break;
    case 35:
      r = static_cast<LRESULT>((this->*nzkHandlerAs<35>(h))());
      break;
    case 36:
      (this->*nzkHandlerAs<36>(h))(l);
      break;
    case 37:
      (this->*nzkHandlerAs<37>(h))(w, l);
      break;
    case 42:
      r = (this->*nzkHandlerAs<42>(h))(l);
      break;
    case 43:
      (this->*nzkHandlerAs<43>(h))(w, l);
      r = 1;
      break;
    case 44:
      (this->*nzkHandlerAs<44>(h))(FromHandle(hL));
      break;
    case 45:
      (this->*nzkHandlerAs<45>(h))(static_cast<UINT>(w), points(l));
      break;
    case 46:
      r = (this->*nzkHandlerAs<46>(h))(LOWORD(w), HIWORD(w), points(l));
      // A handler result of 0 means not handled, and the message goes on to the default procedure.
      return r != 0;
    case 47:
      (this->*nzkHandlerAs<47>(h))(w, l);
      break;
    default:
      break;  // handled, result 0, nothing called
  }
  return true;
}

// Routes WM_COMMAND and WM_NOTIFY to their own methods and looks up other messages in the maps.
// Returns 1 if handled; otherwise *result is left untouched by this method and WindowProc falls
// back to the default procedure.
int GWnd::OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  LRESULT r = 0;
  bool handled = false;
  if (message == WM_COMMAND) {
    handled = OnCommand(w, l) != 0;
    r = 1;
  } else if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(l);
    // OnNotify reads the header without testing it, so a missing header or sender is turned away
    // here.
    if (!header || !header->hwndFrom) return 0;
    handled = OnNotify(w, l, &r) != 0;
  } else {
    // A nonzero l names the scroll bar control. It is told first, but its answer is ignored and
    // the window's own handler still runs.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && l)
      ReflectMsg(reinterpret_cast<HWND>(l), message, w, l, nullptr);
    // Goes from the most derived class to its bases and stops at the first match, so a derived
    // entry hides a base entry for the same message.
    for (const NZK_MSGMAP* map = GetMessageMap(); map && !handled;
         map = map->getBaseMap ? map->getBaseMap() : nullptr) {
      if (message >= NZK_REGISTERED_MESSAGE) {
        // The number of a registered message is known only at run time, so the entry holds a
        // pointer to it. Such handlers are always called with signature 33, and an entry with sig
        // 0 ends the table.
        for (const NZK_MSGMAP_ENTRY* e = map->entries; e->sig != 0; ++e)
          if (e->message == NZK_REGISTERED_MESSAGE && e->code == 0 && e->id == 0 && e->registered &&
              *e->registered == message) {
            r = (this->*nzkHandlerAs<33>(e->handler))(w, l);
            handled = true;
            break;
          }
      } else if (const NZK_MSGMAP_ENTRY* e = findMessageEntry(map->entries, message, 0, 0)) {
        if (!callWindowHandler(*e, w, l, r)) return 0;
        handled = true;
      }
    }
  }
  if (handled && result) *result = r;
  return handled ? 1 : 0;
}

// A subclassed window falls back to the procedure it had before, which keeps the native behaviour
// of a control.
LRESULT GWnd::DefWindowProcA(UINT message, WPARAM w, LPARAM l) {
  if (prevWndProc) return CallWindowProcA(prevWndProc, handle, message, w, l);
  return platform::DefWindowProcA(handle, message, w, l);
}

// Passes on the message as it was received, from the saved copy. Changing a handler's arguments
// therefore has no effect on it. It belongs inside a handler, on the window's thread.
LRESULT GWnd::Default() {
  const MSG& m = dispatchThread()->currentMessage();
  return DefWindowProcA(m.message, m.wParam, m.lParam);
}

// The control named by l sees the command first and may claim it. For menus and accelerators l is
// zero and the code is passed as 0, even though an accelerator has 1 in the high word. Id 0 is
// reported as unhandled.
int GWnd::OnCommand(WPARAM w, LPARAM l) {
  const UINT id = LOWORD(w), code = HIWORD(w);
  if (l && ReflectMsg(reinterpret_cast<HWND>(l), WM_COMMAND, w, l, nullptr)) return 1;
  if (id == 0) return 0;
  return OnCmdMsg(id, l ? static_cast<int>(code) : 0, nullptr);
}

int GWnd::OnNotify(WPARAM w, LPARAM l, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(l);
  const HWND sender = header->hwndFrom;
  // The id is asked of the sending window and not taken from w.
  const UINT id = static_cast<UINT>(GetDlgCtrlID(sender));
  if (ReflectMsg(sender, WM_NOTIFY, w, l, result)) return 1;
  NZK_NOTIFY notify{result, header};
  // The upper half keeps notification codes apart from WM_COMMAND codes, which fit in 16 bits.
  // NM_CLICK, which is -2, becomes 0x004EFFFE.
  return OnCmdMsg(id, static_cast<int>(0x004E0000u | (header->code & 0xFFFF)), &notify);
}

// Only windows with a mapped object can receive a reflected message; for others the result is 0
// and the parent carries on.
int GWnd::ReflectMsg(HWND hwnd, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  GWnd* child = FromHandlePermanent(hwnd);
  return child ? child->OnChildNotify(message, w, l, result) : 0;
}

int GWnd::OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  return doReflectMsg(message, w, l, result);
}

// Lets a control handle what it sent to its parent. Window messages are shifted by
// NZK_REFLECT_BASE, so the control's map can tell them from messages addressed to itself; commands
// and notifications use id 0 with their own code prefixes.
int GWnd::doReflectMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return OnWndMsg(message + NZK_REFLECT_BASE, w, l, result);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(l);
      NZK_NOTIFY notify{result, header};
      return OnCmdMsg(0, static_cast<int>(0xBC4E0000u | (header->code & 0xFFFF)), &notify);
    }
    case WM_COMMAND:
      // The control's handler runs in any case, but the command counts as claimed only when the
      // control id is 0. EN_CHANGE (0x300) from control 100 is offered as 0xBD110300, and then the
      // parent still handles it under id 100.
      if (OnCmdMsg(0, static_cast<int>(0xBD110000u | HIWORD(w)), nullptr) && LOWORD(w) == 0) {
        if (result) *result = 1;
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

int GWnd::OnCreate(CREATESTRUCTA*) {
  // The children are created before the default procedure sees WM_CREATE.
  setupWindow();
  setFlag(wfExists);
  return static_cast<int>(Default());
}

// cleanupWindow() runs while the handle is still bound. Default() also has to come before
// detach(), because it needs the handle.
void GWnd::OnDestroy() {
  clearFlag(wfExists);
  cleanupWindow();
  Default();
  detach();
}

void GWnd::OnChildInvalid(WPARAM child) {
  SendMessageA(reinterpret_cast<HWND>(child), childInvalidMessage, 0, 0);
}

void GWnd::_ToRefDrawItem(WPARAM w, LPARAM l) {
  const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
  // For a menu, hwndItem holds a menu handle and not a window, so there is nothing to reflect to.
  if (d->CtlType == ODT_MENU || !ReflectMsg(d->hwndItem, WM_DRAWITEM, w, l, nullptr)) Default();
}

// The measure structure carries an id but no window handle, so the control is searched for among
// all descendants. One that has no object yet cannot be found and gets the default size.
void GWnd::_ToRefMeasureItem(WPARAM w, LPARAM l) {
  const auto* m = reinterpret_cast<const MEASUREITEMSTRUCT*>(l);
  if (m->CtlType != ODT_MENU)
    if (GWnd* child = getDescendantWindow(static_cast<int>(m->CtlID)))
      if (child->doReflectMsg(WM_MEASUREITEM, w, l, nullptr)) return;
  Default();
}

LRESULT GWnd::_ToRefCompareItem(WPARAM w, LPARAM l) {
  const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(l);
  LRESULT r = 0;
  // The control's comparison result has to reach the sender, so it is collected in r and returned.
  if (ReflectMsg(c->hwndItem, WM_COMPAREITEM, w, l, &r)) return r;
  return Default();
}

void GWnd::_ToRefDeleteItem(WPARAM w, LPARAM l) {
  const auto* d = reinterpret_cast<const DELETEITEMSTRUCT*>(l);
  if (!ReflectMsg(d->hwndItem, WM_DELETEITEM, w, l, nullptr)) Default();
}

// Thin wrappers.

bool GWnd::isWindow() const { return IsWindow(handle) == 1; }
HWND GWnd::getParentH() const { return handle ? GetParent(handle) : nullptr; }
LONG_PTR GWnd::getClassLong(int i) const { return GetClassLongA(handle, i); }
LONG_PTR GWnd::setClassLong(int i, LONG_PTR v) { return SetClassLongA(handle, i, v); }
WORD GWnd::getClassWord(int i) const { return GetClassWord(handle, i); }
WORD GWnd::setClassWord(int i, WORD v) { return SetClassWord(handle, i, v); }
LONG_PTR GWnd::getWindowLong(int i) const { return GetWindowLongA(handle, i); }
LONG_PTR GWnd::setWindowLong(int i, LONG_PTR v) { return SetWindowLongA(handle, i, v); }
WORD GWnd::getWindowWord(int i) const { return GetWindowWord(handle, i); }
WORD GWnd::setWindowWord(int i, WORD v) { return SetWindowWord(handle, i, v); }
WNDPROC GWnd::getWindowProc() const {
  return reinterpret_cast<WNDPROC>(GetWindowLongA(handle, GWL_WNDPROC));
}
// Returns the replaced procedure but leaves prevWndProc alone, unlike subclassWindowFunction();
// the caller has to keep the old one.
WNDPROC GWnd::setWindowProc(WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongA(handle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}
DWORD GWnd::getStyle() const { return static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE)); }
DWORD GWnd::getExStyle() const { return static_cast<DWORD>(GetWindowLongA(handle, GWL_EXSTYLE)); }
void GWnd::getClientRect(RECT& rect) const { GetClientRect(handle, &rect); }
void GWnd::clientToScreen(POINT& p) const { ClientToScreen(handle, &p); }
void GWnd::screenToClient(POINT& p) const { ScreenToClient(handle, &p); }
void GWnd::checkDlgButton(int id, UINT check) { CheckDlgButton(handle, id, check); }
void GWnd::checkRadioButton(int first, int last, int check) {
  CheckRadioButton(handle, first, last, check);
}
UINT GWnd::isDlgButtonChecked(int id) const { return IsDlgButtonChecked(handle, id); }
// May return a wrapper from FromHandle() instead of a lasting object, and null if there is no such
// item.
GWnd* GWnd::getDlgItem(int id) const { return FromHandle(GetDlgItem(handle, id)); }
void GWnd::getDlgItem(int id, HWND* out) const {
  if (out) *out = GetDlgItem(handle, id);
}
UINT GWnd::getDlgItemInt(int id, BOOL* ok, BOOL isSigned) const {
  return GetDlgItemInt(handle, id, ok, isSigned);
}
void GWnd::setDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemInt(handle, id, value, isSigned);
}
int GWnd::getDlgItemText(int id, char* buffer, int size) const {
  return static_cast<int>(GetDlgItemTextA(handle, id, buffer, size));
}
void GWnd::setDlgItemText(int id, const char* text) { SetDlgItemTextA(handle, id, text); }
LRESULT GWnd::sendDlgItemMessage(int id, UINT message, WPARAM w, LPARAM l) {
  return SendDlgItemMessageA(handle, id, message, w, l);
}
void GWnd::setWindowText(const char* text) { SetWindowTextA(handle, text); }
int GWnd::getWindowText(char* buffer, int size) const {
  return GetWindowTextA(handle, buffer, size);
}
int GWnd::getWindowTextLength() const { return GetWindowTextLengthA(handle); }
int GWnd::getDlgCtrlID() const { return GetDlgCtrlID(handle); }
int GWnd::setDlgCtrlID(int id) { return static_cast<int>(SetWindowLongA(handle, GWL_ID, id)); }
void GWnd::moveWindow(int x, int y, int w, int h, BOOL repaint) {
  MoveWindow(handle, x, y, w, h, repaint);
}
BOOL GWnd::setWindowPos(HWND after, int x, int y, int w, int h, UINT f) {
  return SetWindowPos(handle, after, x, y, w, h, f);
}
BOOL GWnd::showWindow(int command) { return ShowWindow(handle, command); }
void GWnd::updateWindow() { UpdateWindow(handle); }
void GWnd::invalidate(int erase) { InvalidateRect(handle, nullptr, erase); }
BOOL GWnd::isWindowEnabled() const { return IsWindowEnabled(handle); }
BOOL GWnd::enableWindow(BOOL enable) { return EnableWindow(handle, enable); }
GWnd* GWnd::setFocus() { return FromHandle(SetFocus(handle)); }
BOOL GWnd::postMessage(UINT m, WPARAM w, LPARAM l) { return PostMessageA(handle, m, w, l); }
LRESULT GWnd::sendMessage(UINT m, WPARAM w, LPARAM l) { return SendMessageA(handle, m, w, l); }
int GWnd::messageBox(const char* text, const char* caption, UINT type) {
  return MessageBoxA(handle, text, caption, type);
}
int GWnd::messageBox(long textId, const char* caption, UINT type) {
  // Without a module there is no string table, and the box shows empty text.
  const std::string text = module ? module->loadString(static_cast<unsigned long>(textId)) : "";
  return MessageBoxA(handle, text.c_str(), caption, type);
}
int GWnd::messageBox(long textId, long captionId, UINT type) {
  const std::string caption =
      module ? module->loadString(static_cast<unsigned long>(captionId)) : "";
  return messageBox(textId, caption.c_str(), type);
}

namespace {

// Clears first and sets second, so a bit named in both masks ends up set: 5 with remove 4 and add
// 2 gives 3. Returns 0 without touching the window if nothing changes.
int modifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD old = static_cast<DWORD>(GetWindowLongA(hwnd, index));
  const DWORD now = (old & ~remove) | add;
  if (now == old) return 0;
  SetWindowLongA(hwnd, index, static_cast<LONG_PTR>(now));
  // Windows caches frame data, so a style change may need SWP_FRAMECHANGED to show. The added
  // flags keep size, position, order and activation as they are.
  if (swpFlags)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

}  // namespace

int GWnd::modifyStyle(DWORD remove, DWORD add, UINT swp) {
  return modifyLong(handle, GWL_STYLE, remove, add, swp);
}
int GWnd::modifyStyleEx(DWORD remove, DWORD add, UINT swp) {
  return modifyLong(handle, GWL_EXSTYLE, remove, add, swp);
}
int GWnd::modifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT swp) {
  return modifyLong(hwnd, GWL_STYLE, remove, add, swp);
}
int GWnd::modifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT swp) {
  return modifyLong(hwnd, GWL_EXSTYLE, remove, add, swp);
}
