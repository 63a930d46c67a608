#pragma once
// Headless message boxes: every box is recorded and answered by a responder
// that the host or a test installs; with none, the default button answers.

#include <platform/Types.h>
#include <platform/platform_export.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Button sets and icons, as the Windows flags.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_ICONEXCLAMATION = 0x30,
};

// Answers.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxCall {
  std::string text;
  std::string caption;
  unsigned type = 0;
  HWND owner = nullptr;    // MessageBoxA's owner window
  std::thread::id thread;  // the calling thread
};

using MessageBoxResponder = std::function<int(const MessageBoxCall&)>;

// Shows (records) a box and returns the responder's answer; without a
// responder, IDOK for OK boxes and IDYES for yes/no boxes.
PLATFORM_EXPORT int MessageBox(void* owner, const char* text, const char* caption, unsigned type);

// The window form: while the box is shown the focus is on a transient window
// owned by the owner (a child's top-level ancestor), the owner is disabled
// and this thread's posted messages are dispatched; then the owner is
// enabled again and the focus goes back where it was.
// Any thread may call it.
PLATFORM_EXPORT int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type);

// Sounds (records) a beep of the given kind (an MB_ICON value).
PLATFORM_EXPORT void MessageBeep(unsigned type);
// Every beep since the last clear, oldest first.
PLATFORM_EXPORT std::vector<unsigned> beepLog();
PLATFORM_EXPORT void clearBeepLog();

// Installs the responder (an empty one restores the default answers).
PLATFORM_EXPORT void setMessageBoxResponder(MessageBoxResponder responder);

// Every box shown since the last clear, oldest first.
PLATFORM_EXPORT std::vector<MessageBoxCall> messageBoxLog();
PLATFORM_EXPORT void clearMessageBoxLog();

}  // namespace platform
