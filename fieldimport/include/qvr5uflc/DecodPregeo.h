#pragma once
// The cadastral survey booklet (Pregeo): lines of a record digit and fields
// each ended by "|", and the rows they give to the cadastral record.

#include <qvr3dtct/CCts.h>
#include <qvr5uflc/LettoreRighe.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

// One booklet line with its read position. The line is kept with one line
// end after it (also the last line of a file that has none), so that the
// rules counted from the line's end see every line alike.
class QVR5UFLC_EXPORT CRigaPregeo {
 public:
  CRigaPregeo() = default;
  CRigaPregeo(std::string contenuto, char cifra);

  // The record digit, '0' to '9'.
  char GetCifra() const { return Cifra; }
  // The text from the read position up to the next "|", the read position
  // moving past it; empty, the position kept, with no further "|".
  std::string SeparaCampo();
  // Reads the colour and line-type letters that may end the line ("|XY|"),
  // cutting them off; "N" and "C" when the line gives none.
  void SeparaColoreTpLinea(char& colore, char& tpLinea);
  // Cuts off the last three fields of a record 7 of `n` vertices (last
  // first) when the line holds more than min(n + 1, 11) "|".
  bool SeparaCampiFinaliRiga7(int n, std::string finali[3]);

 private:
  std::string Testo;
  std::size_t Pos = 0;
  char Cifra = '0';
};

// The booklet's lines: a line shorter than two characters, or a line before
// the first one that begins with a digit, is skipped; a line that does not
// begin with a digit keeps the digit of the line before it.
class QVR5UFLC_EXPORT CLettorePregeo {
 public:
  bool Apri(const std::string& path) {
    Cifra = 0;
    return Righe.Apri(path);
  }
  // The next record line; false at the end of the file.
  bool LeggeUnaRigaPregeo(CRigaPregeo& riga);

 private:
  CLettoreRighe Righe;
  char Cifra = 0;
};

// Fills the cadastral record from the booklet's records; the field-book side
// of records 0, 1, 2 and 8 is the converter's.
class QVR5UFLC_EXPORT CDecodPregeo {
 public:
  CDecodPregeo(CCts& cts, CLettorePregeo& lettore) : Cts(cts), Lettore(lettore) {}

  // Record 0: date, protocol, municipality, sheet, parcel, technician, title
  // and province of the heading.
  void ConversioneRiga0(CRigaPregeo& riga);
  // The row "S" that links the job numbered `numeroJob` (index + 1).
  void AggiungeRigaS(short numeroJob);
  // Records 3 and 7: a line or area with its vertices, whose list may go on
  // over the following lines.
  void ConversioneRiga3o7(char tipo, CRigaPregeo& riga);
  void ConversioneRiga4(CRigaPregeo& riga);
  void ConversioneRiga5(CRigaPregeo& riga);
  void ConversioneRiga6(CRigaPregeo& riga);
  // The row "8", once per file, at the first known point.
  void AggiungeRiga8();
  // Record 9, the closing record with the booklet's version.
  void ConversioneRiga9(CRigaPregeo& riga);

 private:
  CRig& AggiungeRiga(char tipo);

  CCts& Cts;
  CLettorePregeo& Lettore;
  char Colore = 'N';
  char TpLinea = 'C';
  bool NessunPuntoNoto = true;
};
