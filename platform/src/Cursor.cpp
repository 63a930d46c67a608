// Headless cursors: the current cursor and a count of wait cursors.

#include <platform/Cursor.h>

#include <atomic>

namespace platform {
namespace {

// Uses the addresses of static bytes as cursor handles, so they can be compared but lead to no
// image. SetCursor swaps the current handle atomically and counts the wait cursors set, for later
// reading and reset.
char kArrowCursor = 0;
char kWaitCursor = 0;
const HCURSOR kArrow = reinterpret_cast<HCURSOR>(&kArrowCursor);
const HCURSOR kWait = reinterpret_cast<HCURSOR>(&kWaitCursor);

std::atomic<HCURSOR> g_current{kArrow};
std::atomic<int> g_waits{0};

}  // namespace

HCURSOR LoadCursor(const void* instance, uintptr_t id) {
  if (instance != nullptr) return nullptr;
  switch (id) {
    case IDC_ARROW:
      return kArrow;
    case IDC_WAIT:
      return kWait;
    default:
      return nullptr;
  }
}

HICON LoadIconA(const void* instance, const char* id) {
  static char application = 0;
  if (instance || reinterpret_cast<uintptr_t>(id) != IDI_APPLICATION) return nullptr;
  return reinterpret_cast<HICON>(&application);
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Setting the wait cursor again counts again, and restoring another cursor does not lower the
  // count.
  if (cursor == kWait) ++g_waits;
  return g_current.exchange(cursor);
}

HCURSOR currentCursor() { return g_current.load(); }

int waitCursorCount() { return g_waits.load(); }

void clearWaitCursorCount() { g_waits = 0; }

}  // namespace platform
