#pragma once
// Headless windows: the active window is one dummy handle, never null, that
// message boxes accept as their owner.

#include <platform/platform_export.h>

namespace platform {

using HWND = void*;

// The handle of the (headless) active window.
PLATFORM_EXPORT HWND GetActiveWindow();

}  // namespace platform
