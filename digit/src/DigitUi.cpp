// The library's texts, boxes and number fields, and waits that serve messages.

#include "DigitUi.h"

#include <number/Number.h>
#include <nzk/GModule.h>
#include <nzk/GWnd.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Window.h>

#include <chrono>

// Gives the rest of the library its texts, message boxes, number parsing and waits, so that
// callers need not touch the module object directly. Texts come from the string table of
// digitModule, which must be initialised first. The number readers accept a text only as a whole,
// and the waits keep serving sent messages.
extern GModule digitModule;

namespace digit_ui {

std::string loadText(unsigned id) { return digitModule.loadString(id); }

int messageBox(GWnd* owner, const std::string& text, const std::string& caption, unsigned type) {
  if (owner) return owner->messageBox(text.c_str(), caption.c_str(), type);
  return platform::MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
}

GModule* module() { return &digitModule; }

// The fallback object is one static shared by every call without a parent.
GThread* threadOf(GWnd* parent) {
  if (parent) return parent->getThread();
  static GThread own;
  return &own;
}

namespace {
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The scanner returns how many characters it used, and anything short of the full trimmed length
// is refused: "12abc" uses 2 of 5. On failure the value is left untouched.
template <typename T>
bool readWhole(const std::string& text, T& value, std::size_t (*scan)(std::string_view, T&)) {
  std::string_view t = trimmed(text);
  T v{};
  if (t.empty() || scan(t, v) != t.size()) return false;
  value = v;
  return true;
}
}  // namespace

bool readInt(const std::string& text, int& value) {
  int32_t v = 0;
  if (!readWhole<int32_t>(text, v, num::scanInt)) return false;
  value = v;
  return true;
}

bool readDouble(const std::string& text, double& value) {
  return readWhole<double>(text, value, num::scanDouble);
}

void beep(unsigned type) { platform::MessageBeep(type); }

platform::DWORD waitServing(platform::HANDLE handle, platform::DWORD milliseconds) {
  // A zero timeout only polls the handle, so the blocking is left to waitServingSends.
  auto signalled = [handle] {
    return platform::WaitForSingleObject(handle, 0) != platform::WAIT_TIMEOUT;
  };
  if (milliseconds != platform::INFINITE) {
    return platform::waitServingSends(signalled, std::chrono::milliseconds(milliseconds))
               ? platform::WAIT_OBJECT_0
               : platform::WAIT_TIMEOUT;
  }
  // An unlimited wait is made of one-hour rounds, repeated until the handle answers.
  while (!platform::waitServingSends(signalled, std::chrono::hours(1))) {
  }
  return platform::WAIT_OBJECT_0;
}

}  // namespace digit_ui
