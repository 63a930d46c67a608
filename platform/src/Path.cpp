// Backslash paths of the data model turned into the platform's paths.

#include <platform/Path.h>

namespace platform {

std::string nativePath(std::string_view path) {
  std::string out(path);
#ifndef _WIN32
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
#endif
  return out;
}

}  // namespace platform
