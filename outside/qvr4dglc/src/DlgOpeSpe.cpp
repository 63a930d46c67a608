// The headless dialog of the operations on a grid selection.

#include <qvr4dglc/DlgOpeSpe.h>

namespace {
TRispDlgOpeSpe risposta;
int chiamate = 0;
}  // namespace

void SetRispDlgOpeSpe(const TRispDlgOpeSpe& r) { risposta = r; }
int GetChiamateDlgOpeSpe() { return chiamate; }

bool FDlgOpeSpe(int& operazione, std::string& valore) {
  ++chiamate;
  if (!risposta.Accettato) return false;
  operazione = risposta.Operazione;
  valore = risposta.Valore;
  return true;
}
