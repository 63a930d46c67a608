#include "ConvFileColonne.h"

#include <qvr5uflc/DecodColonne.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileColonne::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  while (lettore.LeggeRiga(Riga))
    if (const auto dato = DecodRigaColonne(Riga, *ConvCod)) AggiungeDato(*dato);
  return true;
}

bool CConvFileSpazi::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  CDecodSpazi decod(*ConvCod);
  while (!decod.Finito() && lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  return true;
}

bool CConvFileVirgole::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  AggiungeJobNomeFile();
  CDecodVirgole decod(*ConvCod);
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  return true;
}
