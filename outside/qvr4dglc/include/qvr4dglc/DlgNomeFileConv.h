#pragma once
// The file-name dialogs of the field-data import, headless: each returns the
// answer that the host (or a test) has set for it.

#include <qvr4dglc/qvr4dglc_export.h>

#include <string>

// What a file-name dialog answers: accepted or cancelled, the chosen path and,
// for the dialog that asks it, the kind of file.
struct QVR4DGLC_EXPORT TRispDlgNomeFile {
  bool Accettato = false;
  std::string Path;
  int Tipo = 0;
};

// Sets the answer of every later call of the three dialogs (cancelled until
// the host sets one).
QVR4DGLC_EXPORT void SetRispDlgNomeFileConv(const TRispDlgNomeFile& risposta);
// The option passed to the last call of FInpNomeFileConvInTarvel (0 before).
QVR4DGLC_EXPORT int GetUltimaOpzDlgNomeFileConv();

// The file of an instrument to import; `option` is the caller's, kept as it
// came. True when the user chose a file: `name` is then its path.
QVR4DGLC_EXPORT bool FInpNomeFileConvInTarvel(std::string& name, int option);
// The file and its kind; true when the user confirmed.
QVR4DGLC_EXPORT bool FInpNomeFileConvNoTopcon(std::string& name, int& kind);
// The cadastral survey booklet; true when the user chose a file.
QVR4DGLC_EXPORT bool FInpNomeFileConvDaPregeo(std::string& path);
