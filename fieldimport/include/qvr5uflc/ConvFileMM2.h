#pragma once
// The converters of MM2 files (a record letter and fields ended by the byte
// 29) and MMT files (a three-letter key and one value per line). Neither
// names a job after the file.

#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/DecodMM2.h>
#include <qvr5uflc/LettoreRighe.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

class QVR5UFLC_EXPORT CConvFileMM2 : public CConvGen {
 public:
  CConvFileMM2(CLibCmp& book, std::string* path) : CConvGen(book, path), RigaMM2(*ConvCod) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();

 private:
  template <class R, class T>
  friend R SmistaRecordMM2(T& t, int tipo);

  bool OpenFile() { return Lettore.Apri(PathFile()); }
  // The next line into Riga and the line being converted; false at the end
  // of the file.
  bool LeggeUnaRigaMM2();
  // The next field, which also becomes Riga.
  std::string SeparaCampo() { return Riga = RigaMM2.SeparaCampo(); }
  void ConversioneRigaL() { AggiungeDato(RigaMM2.ConversioneRigaL()); }
  void ConversioneRigaS() { AggiungeDato(RigaMM2.ConversioneRigaS()); }
  void ConversioneRigaP() { AggiungeDato(RigaMM2.ConversioneRigaP()); }

  CLettoreRighe Lettore;
  CRigaMM2 RigaMM2;
};

class QVR5UFLC_EXPORT CConvFileMMT : public CConvGen {
 public:
  CConvFileMMT(CLibCmp& book, std::string* path) : CConvGen(book, path), Decod(*ConvCod) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();

 private:
  template <class R, class T>
  friend R SmistaRecordMM2(T& t, int tipo);

  bool OpenFile() { return Lettore.Apri(PathFile()); }
  // The next line into Riga, its key and value taken; false at the end of
  // the file.
  bool LeggeUnaRigaMMT();
  // Adds the pending record, then makes `kind` pending with the line's value.
  void IniziaRiga(int kind) { AggiungeDati(Decod.IniziaRiga(kind)); }
  // Adds the pending record.
  void ConvertiRiga() { SmistaRecordMM2<void>(*this, Decod.GetTipo()); }
  void ConversioneRigaL() { AggiungeDato(Decod.ConversioneRigaL()); }
  void ConversioneRigaS() { AggiungeDato(Decod.ConversioneRigaS()); }
  void ConversioneRigaP() { AggiungeDato(Decod.ConversioneRigaP()); }

  CLettoreRighe Lettore;
  CDecodMMT Decod;
};
