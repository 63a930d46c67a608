#pragma once
// The dialog of the operations on a grid selection, headless: it answers
// what the host (or a test) has set.

#include <qvr4dglc/qvr4dglc_export.h>

#include <string>

struct QVR4DGLC_EXPORT TRispDlgOpeSpe {
  bool Accettato = false;
  int Operazione = 0;
  std::string Valore;
};

// Sets the answer of every later call (cancelled until one is set).
QVR4DGLC_EXPORT void SetRispDlgOpeSpe(const TRispDlgOpeSpe& risposta);
// Calls made so far.
QVR4DGLC_EXPORT int GetChiamateDlgOpeSpe();

// Asks the operation code and its value as typed; true when confirmed (the
// arguments are then written).
QVR4DGLC_EXPORT bool FDlgOpeSpe(int& operazione, std::string& valore);
