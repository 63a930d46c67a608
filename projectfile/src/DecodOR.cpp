// Real48, float, text, colour and linetype values and records of OR files.

#include <qvr6file/DecodOR.h>

#include <bit>
#include <cstring>
#include <limits>

namespace qvr6file {

namespace {

// Decodes the little-endian numbers, texts and codes of fixed-size records and reads those records
// from a stream. CLettoreRecord finds a record and loads it into a CRecordOR, whose accessors pick
// bytes by offset and pass them to the free decoding functions. Real48 values above 5e29 become
// one marker value, which callers can have turned into 0.
constexpr double kIndefinito = 1.7e200;
constexpr double kLimite = 5e29;

std::string trim(std::string s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

double DoubleDaReal48(const unsigned char* p) {
  bool zero = true;
  for (int i = 0; i < 6; ++i) zero = zero && p[i] == 0;
  // Six zero bytes must be caught here: the exponent below would turn them into 2 to the power
  // -129.
  if (zero) return 0.0;
  uint64_t mantissa = 0;
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | p[i];
  mantissa |= uint64_t(p[5] & 0x7F) << 32;
  const uint64_t segno = uint64_t(p[5] >> 7) << 63;
  // Rebases the exponent from 129 to 1023. Bytes 82 00 00 00 00 A0 (hex) give 130 + 894 = 1024, a
  // fraction of 0.25 and a set sign bit, so -2.5.
  const uint64_t esponente = uint64_t(p[0]) + 894;
  const double d = std::bit_cast<double>(segno | (esponente << 52) | (mantissa << 13));
  return d > kLimite ? kIndefinito : d;
}

double DoubleDaReal48O0(const unsigned char* p) {
  const double d = DoubleDaReal48(p);
  // The exact comparison works because the marker is assigned, not computed.
  return d == kIndefinito ? 0.0 : d;
}

double DoubleDaFloat(float f) {
  const double d = f;
  return d > kLimite ? kIndefinito : d;
}

float FloatDaDouble(double d) {
  // Casting a double beyond float's range is undefined, so it is replaced first. The marker
  // becomes infinity, which DoubleDaFloat turns back into the marker.
  if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

std::string TestoOR(const unsigned char* p, int n) {
  std::string s;
  // A zero byte is skipped, not taken as the end: AB, zero, CD gives ABCD, where TestoFinoAZero
  // gives AB.
  for (int i = 0; i < n; ++i)
    if (p[i] >= 32 && p[i] <= 127) s.push_back(static_cast<char>(p[i]));
  return trim(std::move(s));
}

std::string TestoFinoAZero(const unsigned char* p, int n) {
  std::string s;
  for (int i = 0; i < n && p[i] != 0; ++i) s.push_back(static_cast<char>(p[i]));
  return trim(std::move(s));
}

int16_t ColoreOR(uint8_t code) {
  static constexpr int16_t kColori[15] = {7, 174, 94, 134, 14, 214, 54, 8, 9, 5, 3, 4, 1, 6, 2};
  return code < 15 ? kColori[code] : 7;
}

// -1 is caught before the cast; other negative codes become 128 or more and so get 7.
int16_t ColoreOR1(int8_t code) { return code == -1 ? 256 : ColoreOR(static_cast<uint8_t>(code)); }

TTipoLineaOR TipoLineaOR(int16_t code) {
  switch (code) {
    case 1:
      return {"Continuous", 0};
    case 2:
      return {"DOT2", 31};
    case 3:
      return {"DOT", 30};
    case 4:
      return {"DASHDOT2", 22};
    case 5:
      return {"DASHED2", 25};
    case 6:
      return {"DASHED", 24};
    default:
      return {"BYLAYER", 0};
  }
}

std::vector<unsigned char> CRecordOR::raw(int off, int n) const {
  std::vector<unsigned char> v(static_cast<std::size_t>(n > 0 ? n : 0), 0);
  // When the range is refused the n bytes stay zero, so Real48 gives 0.0.
  if (ok(off, n)) std::memcpy(v.data(), b_.data() + off, v.size());
  return v;
}

uint16_t CRecordOR::U16(int off) const { return uint16_t(U8(off) | (U8(off + 1) << 8)); }

float CRecordOR::Float(int off) const {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | U8(off + i);
  return std::bit_cast<float>(u);
}

double CRecordOR::Real48(int off) const { return DoubleDaReal48(raw(off, 6).data()); }
double CRecordOR::Real48O0(int off) const { return DoubleDaReal48O0(raw(off, 6).data()); }

std::string CRecordOR::Testo(int off, int n) const {
  if (off < 0 || off >= Size() || n < 1) return {};
  // Compared by subtraction so that a large n cannot overflow: in an 80-byte record Testo(75, 20)
  // reads 5 bytes.
  if (n > Size() - off) n = Size() - off;
  return TestoOR(b_.data() + off, n);
}

std::string CRecordOR::TestoZ(int off, int n) const {
  if (off < 0 || off >= Size() || n < 1) return {};
  if (n > Size() - off) n = Size() - off;
  return TestoFinoAZero(b_.data() + off, n);
}

CLettoreRecord::CLettoreRecord(std::istream& in, int size) : in_(in), size_(size) {
  if (!in_ || size_ <= 0) return;
  base_ = in_.tellg();
  in_.seekg(0, std::ios::end);
  const std::streamoff fine = in_.tellg();
  if (base_ < 0 || fine < base_) {
    in_.clear();
    return;
  }
  // A partial record at the end is not counted: 170 bytes in records of 80 make 2.
  nuRecord_ = static_cast<long>((fine - base_) / size_);
  in_.seekg(base_);
}

bool CLettoreRecord::Leggi(long n, CRecordOR& r) {
  if (n < 0 || n >= nuRecord_ || restano_ == 0) return false;
  // A negative restano_ means no limit; a positive one counts down to 0, where reading stops.
  if (restano_ > 0) --restano_;
  // Filled apart from r, so a short record leaves both r and prossimo_ as they were.
  CRecordOR letto(size_);
  // An earlier short read leaves the stream failed, and the seek would not work until that is
  // cleared.
  in_.clear();
  in_.seekg(base_ + std::streamoff(n) * size_);
  in_.read(reinterpret_cast<char*>(letto.Data()), size_);
  if (in_.gcount() != size_) return false;
  r = std::move(letto);
  // Direct reads also set where Prossimo goes on: after Leggi(0) it gives record 1.
  prossimo_ = n + 1;
  return true;
}

bool CLettoreRecord::Prossimo(CRecordOR& r) { return Leggi(prossimo_, r); }

}  // namespace qvr6file
