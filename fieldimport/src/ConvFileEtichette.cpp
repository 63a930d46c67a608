// The converter of Geodimeter label files.

#include "ConvFileEtichette.h"

#include <qvr5uflc/DecodEtichette.h>

bool CConvFileEtichette::Esegui() {
  CDecodEtichette decod(*ConvCod, NomeDelFile());
  return Converti(decod, false);
}
