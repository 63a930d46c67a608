#include "DigitUi.h"

#include <platform/MessageBox.h>

#include <map>

namespace digit_ui {
namespace {

// The library's string table (Windows-1252 bytes).
const std::map<unsigned, const char*>& stringTable() {
  static const std::map<unsigned, const char*> table = {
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

}  // namespace

std::string loadText(unsigned id) {
  auto it = stringTable().find(id);
  return it == stringTable().end() ? std::string() : std::string(it->second);
}

int messageBox(GWnd*, const std::string& text, const std::string& caption, unsigned type) {
  return platform::MessageBox(nullptr, text.c_str(), caption.c_str(), type);
}

void beep(unsigned type) { platform::MessageBeep(type); }

platform::DWORD waitServing(platform::HANDLE handle, platform::DWORD milliseconds) {
  return platform::WaitForSingleObject(handle, milliseconds);
}

}  // namespace digit_ui
