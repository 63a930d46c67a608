#include <platform/Window.h>

namespace platform {
namespace {

char g_activeWindow = 0;

}  // namespace

HWND GetActiveWindow() { return &g_activeWindow; }

}  // namespace platform
