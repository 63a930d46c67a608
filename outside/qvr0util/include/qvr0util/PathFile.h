#pragma once
// File-name parts.

#include <qvr0util/qvr0util_export.h>

#include <string>
#include <string_view>

// The folder of a file path: the text up to and including the last separator
// ("\" or "/"); empty when the path holds no separator.
QVR0UTIL_EXPORT std::string EstraiIlPathFile(std::string_view pathFile);
