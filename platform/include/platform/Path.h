#pragma once
// The one place where the backslash paths of the data model become paths of
// the running platform.

#include <platform/platform_export.h>

#include <string>
#include <string_view>

namespace platform {

// "rpt\Text.jxt" -> "rpt/Text.jxt" on POSIX; unchanged on Windows.
PLATFORM_EXPORT std::string nativePath(std::string_view path);

}  // namespace platform
