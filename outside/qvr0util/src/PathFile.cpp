// The folder of a file path.

#include <qvr0util/PathFile.h>

std::string EstraiIlPathFile(std::string_view pathFile) {
  const std::size_t sep = pathFile.find_last_of("\\/");
  if (sep == std::string_view::npos) return std::string();
  return std::string(pathFile.substr(0, sep + 1));
}
