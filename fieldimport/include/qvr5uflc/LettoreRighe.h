#pragma once
// Reading of field-data files: the file handle, the one line reader of the
// text formats and the one bounded extraction of columns and fields.

#include <qvr5uflc/qvr5uflc_export.h>

#include <cstdio>
#include <memory>
#include <string>

struct QVR5UFLC_EXPORT ChiudiFileConv {
  void operator()(std::FILE* f) const;
};
using FileConv = std::unique_ptr<std::FILE, ChiudiFileConv>;

// Opens a data-model path (backslashes allowed) for binary reading; null for
// an empty path or a file that cannot be opened.
QVR5UFLC_EXPORT FileConv ApriFileConv(const std::string& path);

// Reads a text field-data file as the Windows text mode did: the bytes are
// read in binary, CR LF becomes LF and a 0x1A byte ends the file. Each line
// comes whole, however long, without its terminating line end (a last line
// with none keeps all its characters); empty lines are skipped.
class QVR5UFLC_EXPORT CLettoreRighe {
 public:
  // Reads the whole file; false, keeping nothing, when it cannot be opened.
  bool Apri(const std::string& path);
  // The next non-empty line; false at the end of the file.
  bool LeggeRiga(std::string& riga);

 private:
  std::string Testo;
  std::size_t Pos = 0;
};

// At most `lunghezza` characters of `riga` from the 0-based column `inizio`,
// never beyond the line: what lies before column 0 or after the line's end
// reads as nothing, so a field that begins beyond the end is empty and one
// cut by the end ends there.
QVR5UFLC_EXPORT std::string EstraiCampo(const std::string& riga, long inizio, long lunghezza);
// The last `n` characters of `riga` (all of it when shorter).
QVR5UFLC_EXPORT std::string UltimiCaratteri(const std::string& riga, long n);
// The text of `riga` before the first `c`, or all of it without one.
QVR5UFLC_EXPORT std::string TestoPrimaDi(const std::string& riga, char c);
