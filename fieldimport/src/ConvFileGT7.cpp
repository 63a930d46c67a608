// The converter of GT7 keyword files.

#include <qvr5uflc/ConvFileGT7.h>

// Sends each line's key to its handler once the first line passes as a heading; Fine then gives
// the pending record.
bool CConvFileGT7::LeggeUnaRigaGTS7() {
  if (!Lettore.LeggeRiga(Riga)) return false;
  Decod.LeggeRiga(Riga);
  return true;
}

bool CConvFileGT7::Esegui() {
  if (!OpenFile()) return false;
  if (LeggeUnaRigaGTS7() && IntestazioneGT7(Riga))
    while (LeggeUnaRigaGTS7()) SmistaCampoGT7(*this, Decod.Chiave());
  AggiungeDati(Decod.Fine());
  return true;
}
