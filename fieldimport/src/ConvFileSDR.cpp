// The converter of Sokkia SDR record files.

#include "ConvFileSDR.h"

#include <qvr5uflc/DecodSDR.h>

bool CConvFileSDR::Esegui() { return Esegui(false); }

bool CConvFileSDR::Esegui(bool sedici) {
  CDecodSDR decod(*ConvCod, sedici);
  return Converti(decod, false);
}
