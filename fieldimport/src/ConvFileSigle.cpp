// The converters of upper-case and mixed-case two-letter tag files.

#include "ConvFileSigle.h"

#include <qvr5uflc/DecodSigle.h>

bool CConvFileSigle::Esegui() {
  CDecodSigle decod(*ConvCod, false, "");
  return Converti(decod, false);
}

bool CConvFileSigleMiste::Esegui() {
  CDecodSigle decod(*ConvCod, true, NomeDelFile());
  return Converti(decod, false);
}
