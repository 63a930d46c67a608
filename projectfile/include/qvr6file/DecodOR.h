#pragma once
// Values and fixed records of the older project files OR1 to OR6.

#include <qvr6file/qvr6file_export.h>

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace qvr6file {

// Real48: exponent byte biased by 129, then 39 mantissa bits least
// significant byte first with the sign in the top bit of byte 5. Six zero
// bytes give 0; a value above 5e29 gives the undefined value 1.7e200.
QVR6FILE_EXPORT double DoubleDaReal48(const unsigned char* p);
// As DoubleDaReal48, but 0 in place of the undefined value.
QVR6FILE_EXPORT double DoubleDaReal48O0(const unsigned char* p);
// The IEEE single widened; a value above 5e29 gives 1.7e200.
QVR6FILE_EXPORT double DoubleDaFloat(float f);
// For a float field: the widened value, +infinity for one outside float's
// range (the undefined value).
QVR6FILE_EXPORT float FloatDaDouble(double d);

// A text field of n bytes: bytes 32 to 127 kept, blanks trimmed at both ends.
QVR6FILE_EXPORT std::string TestoOR(const unsigned char* p, int n);
// A text field of n bytes up to the first zero byte, blanks trimmed.
QVR6FILE_EXPORT std::string TestoFinoAZero(const unsigned char* p, int n);

// Colour codes: of the main file (signed, -1 by layer) and of the
// companion files (unsigned).
QVR6FILE_EXPORT int16_t ColoreOR1(int8_t code);
QVR6FILE_EXPORT int16_t ColoreOR(uint8_t code);

// A linetype code of the main file: its name and its row in the table of
// predefined linetypes.
struct TTipoLineaOR {
  const char* nome;
  int riga;
};
QVR6FILE_EXPORT TTipoLineaOR TipoLineaOR(int16_t code);

// One fixed-size record. Values are decoded at their offsets; an access
// past the record's end reads zero bytes.
class QVR6FILE_EXPORT CRecordOR {
 public:
  explicit CRecordOR(int size = 0) : b_(static_cast<std::size_t>(size), 0) {}

  int Size() const { return static_cast<int>(b_.size()); }
  unsigned char* Data() { return b_.data(); }

  uint8_t U8(int off) const { return ok(off, 1) ? b_[std::size_t(off)] : 0; }
  int8_t I8(int off) const { return static_cast<int8_t>(U8(off)); }
  uint16_t U16(int off) const;
  int16_t I16(int off) const { return static_cast<int16_t>(U16(off)); }
  float Float(int off) const;
  double Real48(int off) const;
  double Real48O0(int off) const;
  double Float48(int off) const { return DoubleDaFloat(Float(off)); }
  // Text of n bytes at off, clamped to the record (nothing for n below 1).
  std::string Testo(int off, int n) const;
  std::string TestoZ(int off, int n) const;

 private:
  bool ok(int off, int n) const { return off >= 0 && n >= 0 && off + n <= Size(); }
  std::vector<unsigned char> raw(int off, int n) const;

  std::vector<unsigned char> b_;
};

// Fixed records of one size, numbered from 0 at the stream's position when
// the reader is made. Reads stop at the first record that is not whole, and
// after a limit of reads when one is set.
class QVR6FILE_EXPORT CLettoreRecord {
 public:
  CLettoreRecord(std::istream& in, int size);

  int Size() const { return size_; }
  // The whole records the stream holds.
  long NuRecord() const { return nuRecord_; }
  // Record number `n`; false, `r` unchanged in content, when it is not whole.
  bool Leggi(long n, CRecordOR& r);
  // The record after the last one read, or after VaiA the record `n`.
  bool Prossimo(CRecordOR& r);
  void VaiA(long n) { prossimo_ = n; }
  // At most n further reads succeed.
  void SetLimiteLetture(long n) { restano_ = n; }
  long Posizione() const { return prossimo_; }

 private:
  std::istream& in_;
  std::streamoff base_ = 0;
  int size_;
  long nuRecord_ = 0;
  long prossimo_ = 0;
  long restano_ = -1;  // reads left; -1 without a limit
};

}  // namespace qvr6file
