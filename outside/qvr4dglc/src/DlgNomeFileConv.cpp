// The headless file-name dialogs of the field-data import.

#include <qvr4dglc/DlgNomeFileConv.h>

namespace {

TRispDlgNomeFile& risposta() {
  static TRispDlgNomeFile r;
  return r;
}

int& ultimaOpzione() {
  static int opzione = 0;
  return opzione;
}

// A cancelled dialog leaves the caller's text as it was.
bool rispondi(std::string& path) {
  if (!risposta().Accettato) return false;
  path = risposta().Path;
  return true;
}

}  // namespace

void SetRispDlgNomeFileConv(const TRispDlgNomeFile& r) { risposta() = r; }

int GetUltimaOpzDlgNomeFileConv() { return ultimaOpzione(); }

bool FInpNomeFileConvInTarvel(std::string& name, int option) {
  ultimaOpzione() = option;
  return rispondi(name);
}

bool FInpNomeFileConvNoTopcon(std::string& name, int& kind) {
  if (!rispondi(name)) return false;
  kind = risposta().Tipo;
  return true;
}

bool FInpNomeFileConvDaPregeo(std::string& path) { return rispondi(path); }
