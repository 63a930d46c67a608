// The converters of survey listings and instrument text reports.

#include "ConvFileListato.h"

#include <qvr5uflc/DecodListato.h>

bool CConvFileListato::Esegui() {
  CDecodListato decod(*ConvCod);
  return Converti(decod, true);
}

bool CConvFileRapporto::Esegui() {
  CDecodRapporto decod(*ConvCod);
  return Converti(decod, true);
}
