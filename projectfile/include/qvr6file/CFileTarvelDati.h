#pragma once
// The project file (JX1) and the common-points file (JXC) of a project.

#include <qvr6file/qvr6file_export.h>

#include <string>

class CTarvelDati;
class CTri;
class ifpstream;
class ofpstream;

// Writes and reads a whole project as one JX1 file, each section by the data
// model that owns it in a fixed order; writes and reads the field book's
// orientation points as a JXC file. Owns nothing: it works on the data root
// given to its constructor. Nothing is thrown.
//
// Saving writes a temporary file beside the target and renames it over the
// target only when the whole file was written, so a failed save leaves the
// old file as it was. Reading answers false for a file that cannot be
// opened, a refused version or a stream that failed (a short or damaged
// file); what was read before the failure stays, and the displays are not
// rebuilt.
class QVR6FILE_EXPORT CFileTarvelDati {
 public:
  explicit CFileTarvelDati(CTarvelDati* dati) : dati_(dati) {}
  ~CFileTarvelDati() {}

  // Version 690; clears the project's modified flag on success.
  bool SalvaFileJX1(const char* name);
  // Version 613 for the older program family (the older drawing block, no
  // known-points book); the modified flag stays.
  bool SalvaFileJX1ZQN(const char* name);
  // Opens a project file into the data root and rebuilds the displays.
  bool LeggeFileJX1(const char* name);
  // Merges a second project file: its field book and known points when
  // `conDati`, its drawing when `conDisegno`; the options stay.
  bool ImportaFileJX1(std::string name, bool conDati, bool conDisegno);
  // The orientation points of the field book.
  bool SalvaFileJXC(const char* name);
  // Appends the orientation points of a JXC file to the field book; any
  // mark is taken, and any version up to 690.
  bool LeggeFileJXC(const char* name);
  // Reads only the triangulation of a project file into `tri`.
  bool ImportaDatiTri(const char* name, CTri* tri);
  // Imports a project of the older program family (.OR1 and its companions
  // .OR2 to .OR6, of the same case) into the open one, then rebuilds the
  // displays; a missing file of the set is skipped.
  void LeggeFileOR1(const char* name);

 private:
  void SalvaTuttiIDati(ofpstream& os, std::string mark, short version);
  bool LeggeTuttiIDati(ifpstream& is, bool importa, bool conDati, bool conDisegno);

  CTarvelDati* dati_;
};
