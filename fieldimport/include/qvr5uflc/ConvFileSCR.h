#pragma once
// The converter of SCR binary field files: a header block, then 128-byte
// blocks of character groups that give jobs, stations and points.

#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/DecodSCR.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>

class QVR5UFLC_EXPORT CConvFileSCR : public CConvGen {
 public:
  CConvFileSCR(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened or is too short
  // for its header.
  bool Esegui();

 private:
  // Opens the file and reads its header.
  bool OpenFile() { return Lettore.Apri(PathFile()); }
  void LeggeUnaRigaSCR() { Lettore.LeggeUnaRigaSCR(); }
  // The next group: its lead character into Lead, its text into Riga; false
  // at the end of the stream.
  bool SelezionaUnGruppoCaratteri() { return Lettore.SelezionaUnGruppoCaratteri(Lead, Riga); }
  // Prepares the decoding of the groups over the fixed lead-character tables
  // and the header's unit word and variant.
  void InitPerTrasfDati();
  // Handles the current group, of kind `kind` (1 to 4) and slot `slot`.
  void RicevutaRiga(int kind, short slot) { AggiungeDati(Decod->RicevutaRiga(kind, slot, Riga)); }
  // The values of the current group read as a measurement group.
  TMisuraSCR ConvertiDatiPun() const { return ::ConvertiDatiPun(Riga); }
  static double ConversAng(std::string testo) { return ::ConversAng(testo); }
  // Adds the pending record.
  void ConvertiRiga();
  void ConversioneRigaL() { AggiungeDato(Decod->ConversioneRigaL()); }
  void ConversioneRigaS() { AggiungeDato(Decod->ConversioneRigaS()); }
  void ConversioneRigaP() { AggiungeDato(Decod->ConversioneRigaP()); }

  CLettoreSCR Lettore;
  std::optional<CDecodSCR> Decod;
  unsigned char Lead = 0;
};
