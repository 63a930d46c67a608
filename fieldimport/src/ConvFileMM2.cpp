#include <qvr5uflc/ConvFileMM2.h>
#include <qvr5uflc/DecodMM2.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileMM2::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  while (lettore.LeggeRiga(Riga))
    if (const auto dato = DecodRigaMM2(Riga, *ConvCod)) AggiungeDato(*dato);
  return true;
}

bool CConvFileMMT::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  CDecodMMT decod(*ConvCod);
  while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  AggiungeDati(decod.Fine());
  return true;
}
