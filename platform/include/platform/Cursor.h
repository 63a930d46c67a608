#pragma once
// Headless cursors: the current cursor is a value that tests read; nothing
// is shown.

#include <platform/Types.h>
#include <platform/platform_export.h>

#include <cstdint>

namespace platform {

// Standard cursor ids, as the Windows ones.
enum : uintptr_t { IDC_ARROW = 32512, IDC_WAIT = 32514 };

// The application icon, for window classes (the instance must be null).
enum : uintptr_t { IDI_APPLICATION = 32512 };
PLATFORM_EXPORT HICON LoadIconA(const void* instance, const char* id);

// The standard cursor of that id (the instance must be null).
PLATFORM_EXPORT HCURSOR LoadCursor(const void* instance, uintptr_t id);
// Makes the cursor current and returns the previous one.
PLATFORM_EXPORT HCURSOR SetCursor(HCURSOR cursor);
// The current cursor (the arrow at start).
PLATFORM_EXPORT HCURSOR currentCursor();
// How many times a wait cursor was made current since the last clear.
PLATFORM_EXPORT int waitCursorCount();
PLATFORM_EXPORT void clearWaitCursorCount();

}  // namespace platform
