// The converters of Leica GSI word and GSI block files.

#include "ConvFileGSI.h"

#include <qvr5uflc/DecodGSI.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileGSI::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  while (lettore.LeggeRiga(Riga)) AggiungeDato(DecodRigaGSI(Riga, *ConvCod));
  return true;
}

bool CConvFileGSIBlocchi::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  CDecodGSIBlocchi decod(*ConvCod);
  while (lettore.LeggeRiga(Riga))
    if (const auto dato = decod.ConvertiRiga(Riga)) AggiungeDato(*dato);
  return true;
}
