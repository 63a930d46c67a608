#pragma once
// The companion files .OR2 to .OR6 of a project of the older program family.
// Each reader is made for one file and does nothing when the file cannot be
// opened; records are numbered from the stream's position after its opening
// (which passes over the first 5 bytes of the file). Counts and record
// numbers from the file are checked before use, and every loop stops at the
// first record that is not whole.

#include <qvr6file/qvr6file_export.h>

#include <string>

class CCnt;
class CCvLv;
struct COpzDtm;
class CPrfl;
class CTarvelDati;
class CTri;
class CVnc;

// .OR2, records of 81 bytes: the cadastral record's heading and rows, the
// rows of lines and areas with their vertices.
class QVR6FILE_EXPORT CFileOR2 {
 public:
  static constexpr int kByteRecord = 81;
  // At most this many vertices are added over all rows.
  static constexpr long kMaxVertici = 1000000;
  void Legge(const std::string& name, CTarvelDati* dati);
};

// .OR3, records of 18 bytes: breaklines and the two contour sets.
class QVR6FILE_EXPORT CFileOR3 {
 public:
  static constexpr int kByteRecord = 18;
  void Legge(const std::string& name, CVnc& vnc, CCnt& primo, CCnt& secondo);
};

// .OR4, records of 18 bytes: the TIN. Its vertices are appended behind
// those already held, and the triangles address them there.
class QVR6FILE_EXPORT CFileOR4 {
 public:
  static constexpr int kByteRecord = 18;
  void Legge(const std::string& name, CTri& tri);
};

// .OR5, records of 40 bytes: the contour lines and their settings.
class QVR6FILE_EXPORT CFileOR5 {
 public:
  static constexpr int kByteRecord = 40;
  void Legge(const std::string& name, CCvLv& cvLv, COpzDtm& opz);
};

// .OR6, records of 42 bytes: the longitudinal profiles with their settings,
// vertices, projects, final texts, height jumps, titles and comments.
class QVR6FILE_EXPORT CFileOR6 {
 public:
  static constexpr int kByteRecord = 42;
  void Legge(const std::string& name, CPrfl& prfl);
};
