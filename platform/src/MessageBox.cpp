// Headless message boxes and beeps, recorded and answered by a responder.

#include <platform/MessageBox.h>
#include <platform/Window.h>

#include <mutex>

namespace platform {
namespace {

// Answers message boxes without waiting for a user and keeps a log of them and of beeps. Both
// entry points fill a MessageBoxCall and pass it to answer(), which logs it and asks the installed
// responder, or picks a default. MessageBoxA also imitates the window side: focus, a disabled
// owner and pending messages. The mutex guards all the shared fields.
struct State {
  std::mutex lock;
  MessageBoxResponder responder;
  std::vector<MessageBoxCall> log;
  std::vector<unsigned> beeps;
};

State& state() {
  static State s;
  return s;
}

// Only the low four bits choose the button set; icon and other flags are masked off.
int defaultAnswer(unsigned type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

int answer(MessageBoxCall call) {
  call.thread = std::this_thread::get_id();
  MessageBoxResponder responder;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    state().log.push_back(call);
    // Copied so it can run after the lock is released; a responder that reads the log or opens
    // another box would otherwise deadlock on the mutex.
    responder = state().responder;
  }
  return responder ? responder(call) : defaultAnswer(call.type);
}

}  // namespace

int MessageBox(void* owner, const char* text, const char* caption, unsigned type) {
  MessageBoxCall call;
  call.text = text ? text : "";
  call.caption = caption ? caption : "";
  call.type = type;
  call.owner = static_cast<HWND>(owner);
  return answer(std::move(call));
}

int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type) {
  if (owner && !IsWindow(owner)) owner = nullptr;
  // A child window's top-level ancestor owns the box.
  HWND top = owner;
  while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
  const HWND focusBefore = GetFocus();
  // The box takes the focus from where it is, then its owner is disabled.
  HWND box = CreateWindowExA(0, "#32768", caption, WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, top,
                             nullptr, nullptr, nullptr);
  SetFocus(box);
  // Remembered so that an owner that was already disabled stays disabled afterwards.
  const bool disable = top && IsWindowEnabled(top);
  if (disable) EnableWindow(top, FALSE);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Posted again for the caller's own loop; without the break this loop would keep fetching
      // it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchMessageA(&msg);
  }
  MessageBoxCall call;
  call.text = text ? text : "";
  call.caption = caption ? caption : "";
  call.type = type;
  call.owner = owner;
  const int result = answer(std::move(call));
  DestroyWindow(box);
  if (disable) EnableWindow(top, TRUE);
  // Handlers run in between may have destroyed that window.
  if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
  return result;
}

void setMessageBoxResponder(MessageBoxResponder responder) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().responder = std::move(responder);
}

std::vector<MessageBoxCall> messageBoxLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().log;
}

void clearMessageBoxLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().log.clear();
}

void MessageBeep(unsigned type) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().beeps.push_back(type);
}

// Returns a copy taken under the lock.
std::vector<unsigned> beepLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().beeps;
}

void clearBeepLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().beeps.clear();
}

}  // namespace platform
