#include "ConvFileLibretto.h"

#include <qvr5uflc/DecodLibretto.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileLibretto::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  const CDecodLibretto decod(*ConvCod, LayoutLibrettoPregeo(PathFile()));
  while (lettore.LeggeRiga(Riga))
    if (const auto dato = decod.ConvertiRiga(Riga)) AggiungeDato(*dato);
  return true;
}
