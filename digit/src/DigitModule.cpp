// The library's module object, its string table and its entry.

#include <nzk/GModule.h>
#include <platform/Resource.h>

#include "DigitUi.h"

GModule digitModule;

namespace {

// The library's string table (Windows-1252 bytes).
const std::vector<std::pair<platform::UINT, std::string>>& stringTable() {
  static const std::vector<std::pair<platform::UINT, std::string>> table = {
      {14200, "Calibrazione Punti Sparsi"},
      {14201, "Calibrazione Griglia"},
      {14202, " NESSUNA             "},
      {14203, "il punto inferiore a sinistra"},
      {14204, "il punto superiore a destra"},
      {14205, "Scelta Tavoletta"},
      {14206, "Per effettuare la prova \noccorre prima definire i limiti"},
      {14207, "Attenzione !\nLa tavoletta non risponde"},
      {14208, "Per usare la tavoletta \ndevono essere definiti i limiti"},
      {14209,
       "Tavoletta gi\xE0 calibrata \nModificando alcuni parametri si annulla la calibrazione "
       "!\n\nContinuo ?"},
      {14210,
       "Tavoletta gi\xE0 calibrata \nContinuando si annulla la calibrazione precedente "
       "!\n\nContinuo ?"},
      {14211, "Porta Seriale"},
      {14212, "ERRORE\nPorta non aperta"},
      {14213, "ERRORE\nPorta non configurata"},
      {14214, "ERRORE\nPorta non abilitata"},
      {14215, " -"},
      {14216, "Conferma"},
      {14217, "Annulla - Fine funzione"},
      {14218, "Inizia Linea - Dis. Lib."},
      {14219, "Inizia Linea - Fine Ent."},
      {14220, "Inizia Polilinea - Dis. Lib."},
      {14221, "Inizia Polilinea - Fine Ent."},
  };
  return table;
}

// Stores the library's instance at process attach; TRUE for every reason.
platform::BOOL digitLibraryEntry(HINSTANCE instance, platform::DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) digitModule.init(instance);
  return platform::TRUE;
}

// In place of the system's loader: registers the library's module with its
// string table and calls the entry at load and unload.
struct LibraryLoad {
  HINSTANCE instance;
  LibraryLoad() : instance(platform::registerModule("digit")) {
    platform::addStrings(instance, stringTable());
    digit_ui::addDialogTemplates(instance);
    digitLibraryEntry(instance, DLL_PROCESS_ATTACH, nullptr);
  }
  ~LibraryLoad() { digitLibraryEntry(instance, DLL_PROCESS_DETACH, nullptr); }
} libraryLoad;

}  // namespace
