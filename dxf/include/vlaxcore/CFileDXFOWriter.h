#pragma once
// One DXF pair as two text lines: the group code right-aligned in three
// columns, then the value; numbers in the C locale, lines ended by LF.

#include <vlaxcore/vlaxcore_export.h>

#include <string>

class IFile;
class CFileStdLib;

// Writes to an open file; every write throws what IFile::writeLn throws
// (IFile::IFileDiskFull).
class VLAXCORE_EXPORT CFileDXFOWriter {
 public:
  explicit CFileDXFOWriter(IFile& file);

  // 1 or 0.
  void write(long code, bool value);
  void write(long code, int value) { write(code, static_cast<long>(value)); }
  // "%d".
  void write(long code, long value);
  // "%.6f"; a value that is not finite is written as 0.
  void write(long code, double value);
  // The text whole; a CR or LF inside it is written as "^M" or "^J", so
  // that a value never spans lines.
  void write(long code, const char* value);
  // "%X" of the 32 bits: entity handles.
  void writeHex(long code, long value);

 protected:
  void writeGroup(long code);

 private:
  void writeLine(std::string line);

  IFile& file_;
  // The same file when it is a CFileStdLib: lines go straight to its buffer.
  CFileStdLib* direct_;
};
