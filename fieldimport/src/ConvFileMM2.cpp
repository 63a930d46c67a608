// The converters of MM2 and MMT files.

#include <qvr5uflc/ConvFileMM2.h>

// MM2 lines are each converted at once by their letter, while MMT lines fill slots until a record
// key starts the next record.
bool CConvFileMM2::LeggeUnaRigaMM2() {
  if (!Lettore.LeggeRiga(Riga)) return false;
  RigaMM2.LeggeRiga(Riga);
  return true;
}

bool CConvFileMM2::Esegui() {
  if (!OpenFile()) return false;
  while (LeggeUnaRigaMM2()) SmistaRecordMM2<void>(*this, TipoRigaMM2(RigaMM2.GetLettera()));
  return true;
}

bool CConvFileMMT::LeggeUnaRigaMMT() {
  if (!Lettore.LeggeRiga(Riga)) return false;
  Decod.LeggeRiga(Riga);
  return true;
}

bool CConvFileMMT::Esegui() {
  if (!OpenFile()) return false;
  while (LeggeUnaRigaMMT())
    if (const int tipo = Decod.RegistraValore()) IniziaRiga(tipo);
  // No further key pushes out the last record.
  ConvertiRiga();
  return true;
}
