#include "ConvFileEtichette.h"

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/DecodEtichette.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileEtichette::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  std::string nomeFile = PathFile();
  EstraiIlNomeFile(nomeFile);
  CDecodEtichette decod(*ConvCod, nomeFile);
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  AggiungeDati(decod.Fine());
  return true;
}
