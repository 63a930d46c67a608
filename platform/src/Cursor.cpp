#include <platform/Cursor.h>

#include <atomic>

namespace platform {
namespace {

const char kArrow = 0;
const char kWait = 0;

std::atomic<HCURSOR> g_current{&kArrow};
std::atomic<int> g_waits{0};

}  // namespace

HCURSOR LoadCursor(const void* instance, uintptr_t id) {
  if (instance != nullptr) return nullptr;
  switch (id) {
    case IDC_ARROW:
      return &kArrow;
    case IDC_WAIT:
      return &kWait;
    default:
      return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (cursor == &kWait) ++g_waits;
  return g_current.exchange(cursor);
}

HCURSOR currentCursor() { return g_current.load(); }

int waitCursorCount() { return g_waits.load(); }

void clearWaitCursorCount() { g_waits = 0; }

}  // namespace platform
