#include "DigitUi.h"

#include <nzk/GModule.h>
#include <nzk/GWnd.h>
#include <platform/MessageBox.h>
#include <platform/Window.h>

#include <chrono>

extern GModule digitModule;

namespace digit_ui {

std::string loadText(unsigned id) { return digitModule.loadString(id); }

int messageBox(GWnd* owner, const std::string& text, const std::string& caption, unsigned type) {
  if (owner) return owner->messageBox(text.c_str(), caption.c_str(), type);
  return platform::MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
}

void beep(unsigned type) { platform::MessageBeep(type); }

platform::DWORD waitServing(platform::HANDLE handle, platform::DWORD milliseconds) {
  auto signalled = [handle] {
    return platform::WaitForSingleObject(handle, 0) != platform::WAIT_TIMEOUT;
  };
  if (milliseconds != platform::INFINITE) {
    return platform::waitServingSends(signalled, std::chrono::milliseconds(milliseconds))
               ? platform::WAIT_OBJECT_0
               : platform::WAIT_TIMEOUT;
  }
  while (!platform::waitServingSends(signalled, std::chrono::hours(1))) {
  }
  return platform::WAIT_OBJECT_0;
}

}  // namespace digit_ui
