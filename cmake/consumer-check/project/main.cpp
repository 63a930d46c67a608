// A host program of the installed vlaxcore: builds, copies and compares
// texts, then opens every installed library by its path.
#include <dlfcn.h>
#include <vlaxcore/String.h>

#include <cstdio>
#include <filesystem>

int main() {
  String name("Continuous");
  String copy(name);
  copy += "|LAYER";
  if (name != String("Continuous") || !(copy == "Continuous|LAYER")) return 1;
  if (!name.equal("CONTINUOUS") || name == "CONTINUOUS") return 2;
  String number;
  number = 2.5;
  if (!(number == "2.500000") || (name + 7).size() != 11) return 3;
  int opened = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARVELINA_LIBDIR)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".so") continue;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      std::fprintf(stderr, "%s\n", dlerror());
      return 4;
    }
    dlclose(library);
    ++opened;
  }
  return opened > 1 ? 0 : 5;
}
