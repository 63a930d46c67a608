#pragma once
// The main file (.OR1) of a project of the older program family.

#include <qvr6file/DecodOR.h>
#include <qvr6file/qvr6file_export.h>

#include <string>

class CTarvelDati;
class CVlaxEng;
class CLibCmp;

// Imports an .OR1 file into the project: the field book, its display and
// distance settings, the terrain and profile options, the drawing's layers,
// entities and settings, and the sheet frames. Version 495 is read
// directly; versions 300 and 400 to 492 are first rewritten by the outside
// program Zqn-Conv into "<file>.ZZZ", which is read and deleted. Nothing is
// reported; a file that cannot be read adds nothing.
//
// The file is a sequence of 120-byte records: the header (version and the
// counts J, S, P, O, D, F), five settings records, then J jobs, S
// stations, P points, O orientation points, D drawing records and two
// records per sheet frame. Counts are bounded by the records the file
// holds, and every loop stops at the first record that is not whole.
class QVR6FILE_EXPORT CFileOR1 {
 public:
  static constexpr int kByteRecord = 120;

  explicit CFileOR1(CTarvelDati* dati);

  // Reads the file by the way its version asks.
  void Legge(const char* name);

  // 0 for a file that cannot be opened; the u16 at 9 when byte 0 is 0 and
  // the u16 at 1, 3, 5, 7 are 400; else 300.
  static int VersioneDi(const std::string& name);
  // Reads a file in the layout of version 495.
  void LeggeFilePrincipale(const std::string& name);

  // The folder where Zqn-Conv is looked up: by default the running
  // program's; empty: the converter is never started.
  void SetCartellaConv(const std::string& folder) { cartellaConv_ = folder; }
  const std::string& GetCartellaConv() const { return cartellaConv_; }

 private:
  struct TStato;

  void Converte();
  void ImpostaFinestra(const TStato& st);
  void LeggeOpzioni(const TStato& st);
  void LeggeLibretto(TStato& st);
  void LeggeDisegno(TStato& st);
  void ImpostaDisegno(const TStato& st);
  void LeggeCornici(TStato& st);

  CTarvelDati& dati_;
  CVlaxEng& eng_;
  CLibCmp& lib_;
  std::string nome_;
  std::string cartellaConv_;
};
