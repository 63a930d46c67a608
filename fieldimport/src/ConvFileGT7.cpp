#include <qvr5uflc/ConvFileGT7.h>
#include <qvr5uflc/DecodGT7.h>
#include <qvr5uflc/LettoreRighe.h>

bool CConvFileGT7::Esegui() {
  CLettoreRighe lettore;
  if (!lettore.Apri(PathFile())) return false;
  CDecodGT7 decod(*ConvCod);
  if (lettore.LeggeRiga(Riga) && IntestazioneGT7(Riga))
    while (lettore.LeggeRiga(Riga)) AggiungeDati(decod.ConvertiRiga(Riga));
  AggiungeDati(decod.Fine());
  return true;
}
