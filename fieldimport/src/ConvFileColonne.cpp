// The converters of fixed-column, blank-separated and comma files.

#include "ConvFileColonne.h"

#include <qvr5uflc/DecodColonne.h>

bool CConvFileColonne::Esegui() {
  TDecodFunzione<DecodRigaColonne> decod{*ConvCod};
  return Converti(decod, true);
}

bool CConvFileSpazi::Esegui() {
  CDecodSpazi decod(*ConvCod);
  return Converti(decod, true);
}

bool CConvFileVirgole::Esegui() {
  CDecodVirgole decod(*ConvCod);
  return Converti(decod, true);
}
