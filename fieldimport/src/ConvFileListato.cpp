#include "ConvFileListato.h"

#include <qvr5uflc/DecodListato.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileListato::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  CDecodListato decod(*ConvCod);
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  return true;
}

bool CConvFileRapporto::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  CDecodRapporto decod(*ConvCod);
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  return true;
}
