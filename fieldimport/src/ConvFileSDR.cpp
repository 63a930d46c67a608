#include "ConvFileSDR.h"

#include <qvr5uflc/DecodSDR.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileSDR::Esegui() { return Esegui(false); }

bool CConvFileSDR::Esegui(bool sedici) {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  CDecodSDR decod(*ConvCod, sedici);
  while (lettore.LeggeRiga(Riga))
    if (const auto dato = decod.ConvertiRiga(Riga)) AggiungeDato(*dato);
  return true;
}
