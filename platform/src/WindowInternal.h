#pragma once
// Records of the window table, shared by the window, dialog and GDI sources.

#include <platform/ScriptedUser.h>
#include <platform/Window.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::detail {

struct ClassRec {
  WNDCLASSEXA wc;
  std::string name;  // as registered
  std::string key;   // lower case, for lookups
  ATOM atom = 0;
  bool system = false;
};

struct WindowRec {
  HWND hwnd = nullptr;
  std::shared_ptr<ClassRec> cls;
  HINSTANCE instance = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  HWND parent = nullptr;       // child windows
  HWND owner = nullptr;        // top-level windows
  std::vector<HWND> children;  // z-order, top first
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;  // the class's window extra bytes
  RECT rect;                         // in the parent's client coordinates (screen for top-level)
  std::thread::id thread;
  bool destroying = false;
  bool needsPaint = false;
  // Control state kept by the built-in classes: a word of flags, and any
  // record a richer control keeps (its items, its selection), made at its
  // first use through controlData.
  LONG_PTR state = 0;
  HFONT font = nullptr;
  std::shared_ptr<void> control;
};

// The table lock guards every record; procedures never run under it.
std::mutex& tableLock();
// The record of a live window, or null.
std::shared_ptr<WindowRec> findWindow(HWND hwnd);
// Under tableLock().
WindowRec* findLocked(HWND hwnd);

// The classes that every instance finds, made when the class table is first
// used; a new built-in control adds its line to the list in Controls.cpp.
struct SystemClass {
  const char* name;
  WNDPROC proc;
  int windowExtra;
  UINT style;
  ATOM atom;  // 0: the next free atom
};
std::vector<SystemClass> systemClasses();
// Adds a class that every instance finds (the common controls); answers its
// atom, the existing one when the name is taken already.
ATOM registerSystemClass(const SystemClass& sc);

// The record T of a control window, made at the first call; null for a bad
// handle. The record lives as long as the window; lock it yourself when
// other threads reach it (sends from them run on the window's thread).
template <class T>
std::shared_ptr<T> controlData(HWND hwnd) {
  std::lock_guard<std::mutex> guard(tableLock());
  WindowRec* r = findLocked(hwnd);
  if (!r) return nullptr;
  if (!r->control) r->control = std::make_shared<T>();
  return std::static_pointer_cast<T>(r->control);
}

// Per-thread queues of the layer.
struct SentCall;
struct ThreadQueue {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::shared_ptr<SentCall>> sent;
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  bool alive = true;
  bool poked = false;  // wakes a wait without a message
  std::thread::id id;
};
std::shared_ptr<ThreadQueue> currentQueue();

// Waits up to `slice` for a posted message or an incoming send of this thread.
void waitForInput(std::chrono::milliseconds slice);
// Wakes the thread's wait (waitForInput) without giving it a message.
void wakeThread(std::thread::id id);
// The siblings in the control's group (WS_GROUP starts one), in z-order.
std::vector<HWND> groupOf(HWND control);
// Clears the focus without messages when it lies in the window or below it.
void dropFocusWithin(HWND hwnd);

}  // namespace platform::detail

namespace platform::detail {
// Procedures of the built-in classes.
LRESULT buttonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT staticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT dialogClassProc(HWND, UINT, WPARAM, LPARAM);
LRESULT editProc(HWND, UINT, WPARAM, LPARAM);
LRESULT scrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT listBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT comboBoxProc(HWND, UINT, WPARAM, LPARAM);
// Sends WM_COMMAND (the control's id, code) to the control's parent.
void notifyParent(HWND control, WORD code);
}  // namespace platform::detail

namespace platform::detail {
// The script of a dialog that opens; `expected` false when no announcement fits.
struct Script {
  bool expected = false;
  std::string what;
  std::vector<UserAction> actions;
  size_t next = 0;
};
Script takeScript(HINSTANCE instance, int templateId);
// The template id under which a property sheet's own script is announced.
inline constexpr int kPropertySheetScript = -1;
// Runs one step of the script on that window; answers true when a step ran.
bool runScriptStep(Script& script, HWND window);

// A running modal window, for EndDialog and the default button.
void beginModal(HWND dlg, int templateId, int defId);
void endModal(HWND dlg);
// The modal loop: incoming sends, posted messages under the dialog keyboard
// rules, paints, then `idle` (true when it did something); under the
// watchdog. Ends at EndDialog and answers its result. `waitingAt` names the
// step a script waits at, for the watchdog's report.
INT_PTR modalLoop(HWND dlg, const std::string& name, const std::function<bool()>& idle,
                  const std::function<std::string()>& waitingAt);
}  // namespace platform::detail
