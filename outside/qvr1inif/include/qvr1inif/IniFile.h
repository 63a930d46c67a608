#pragma once
// Access to the suite's ini file, a Windows profile file: "[section]" lines,
// "key=value" lines, ";" comments; section and key names compare without
// regard to case, values are kept as bytes (surrounding blanks and one pair
// of double quotes are dropped when read). Numbers are read and written in
// the C locale, decimal notation only.

#include <qvr1inif/qvr1inif_export.h>

#include <string>

// One access to the ini file. Every operation reads the file afresh, and every
// write rewrites it whole (through a temporary file), so that several
// CIniFile objects never undo each other's writes. Which file is used is a
// process-wide setting of the host (SetFileName); with none set, every read
// gives its default and every write fails.
class QVR1INIF_EXPORT CIniFile {
 public:
  CIniFile() = default;

  // Chooses the ini file of the whole process (a data-model path: "\" allowed);
  // an empty name means none.
  static void SetFileName(const std::string& name);
  static std::string GetFileName();

  // The stored value, or `def` when the file, the section or the key is
  // absent. A flag is true when its text reads as a non-zero integer; a short
  // saturates to the 16-bit range.
  bool GetBool(const char* section, const char* key, bool def) const;
  short GetShort(const char* section, const char* key, short def) const;
  double GetDouble(const char* section, const char* key, double def) const;

  // Copies the stored text (or `def`) into `buf` of `size` bytes, cut to
  // size - 1 bytes and NUL-terminated; returns the number of bytes copied
  // (0, writing nothing, when size is 0 or less).
  int GetString(const char* section, const char* key, const char* def, char* buf, int size) const;

  // The path of the last project file loaded or stored: the first non-empty
  // value among the four keys of `section`, in the order given, or an empty
  // text; copied into `buf` as GetString does.
  int GetLastFile(const char* section, const char* key1, const char* key2, const char* key3,
                  const char* key4, char* buf, int size) const;

  // Store a value (a flag as "1" or "0", numbers in their shortest exact
  // decimal form) and return true when the file was written. A section, key
  // or value that would break the file's lines (a line break, a "]" in a
  // section, a "=" in a key, an empty key) is refused with false.
  bool WriteBool(const char* section, const char* key, bool value);
  bool WriteShort(const char* section, const char* key, short value);
  bool WriteDouble(const char* section, const char* key, double value);
  bool WriteString(const char* section, const char* key, const char* value);
};
