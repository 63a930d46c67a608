// The folder of the running program.

#include <qvr1inif/ProgDir.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Cuts the running program's full path, as the system reports it, at the last separator, and keeps
// the result for the life of the process. A failed call or a path that fills the buffer gives ".".
std::string findProgDir() {
  std::string path(4096, '\0');
#ifdef _WIN32
  const DWORD n = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
  if (n == 0 || n >= path.size()) return ".";
#else
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || std::size_t(n) >= path.size()) return ".";
#endif
  path.resize(std::size_t(n));
  const std::size_t sep = path.find_last_of("\\/");
  if (sep == std::string::npos) return ".";
  // A separator at index 0 is the root, so "/prog" gives "/".
  path.resize(sep == 0 ? 1 : sep);
  return path;
}

}  // namespace

const char* CProgDir::GetProgDir() {
  static const std::string dir = findProgDir();
  return dir.c_str();
}
