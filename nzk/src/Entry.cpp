// The library's module, its string table and its entry at load and unload.

#include <nzk/GModule.h>
#include <platform/Resource.h>

GModule nzkModule;

platform::BOOL nzkLibraryEntry(HINSTANCE instance, platform::DWORD, void*) {
  nzkModule.init(instance);
  return platform::TRUE;
}

namespace {

// In place of the system's loader: registers the library's module and calls
// the entry at load and unload.
struct LibraryLoad {
  HINSTANCE instance;
  LibraryLoad() : instance(platform::registerModule("nzk")) {
    platform::addStrings(instance, {{1, "Carattere inserito non valido."},
                                    {2, "Il valore non e' compreso tra %ld e %ld"},
                                    {3, "Il valore non e' compreso tra %f e %f"},
                                    {4, "Errore"},
                                    {5, "Valore non valido"}});
    nzkLibraryEntry(instance, DLL_PROCESS_ATTACH, nullptr);
  }
  ~LibraryLoad() { nzkLibraryEntry(instance, DLL_PROCESS_DETACH, nullptr); }
} libraryLoad;

}  // namespace
