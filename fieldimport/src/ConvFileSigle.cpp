#include "ConvFileSigle.h"

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/DecodSigle.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileSigle::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  CDecodSigle decod(*ConvCod, false, "");
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  AggiungeDati(decod.Fine());
  return true;
}

bool CConvFileSigleMiste::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  std::string nomeFile = PathFile();
  EstraiIlNomeFile(nomeFile);
  CDecodSigle decod(*ConvCod, true, nomeFile);
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  AggiungeDati(decod.Fine());
  return true;
}
