/*
 * Writes and reads numbers, flags and text as little-endian bytes behind a five-byte signature, on
 * top of the standard file streams. Each put operator turns its value into bytes and hands them to
 * the stream, and the matching get operator takes the same number of bytes back. Numbers change
 * the caller's variable only once their bytes have arrived. Failures are kept in the stream state,
 * so a caller can chain many reads and test once at the end. Values carry no type mark, so they
 * must be read in the order in which they were written.
 */
#include <fpstream/FpStream.h>
#include <platform/Path.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <filesystem>

namespace {

// FP_NOCREATE and FP_NOREPLACE are not translated here; the output open tests them itself.
std::ios_base::openmode toStd(int mode) {
  std::ios_base::openmode m{};
  if (mode & FP_IN) m |= std::ios_base::in;
  if (mode & FP_OUT) m |= std::ios_base::out;
  if (mode & FP_ATE) m |= std::ios_base::ate;
  if (mode & FP_APP) m |= std::ios_base::app;
  if (mode & FP_TRUNC) m |= std::ios_base::trunc;
  if (mode & FP_BINARY) m |= std::ios_base::binary;
  return m;
}

// The error_code form reports a failed query as false instead of throwing.
bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Shifting makes the result independent of the machine's byte order: the 16-bit value 0x0102 gives
// 02 01.
template <class U>
void storeLE(U v, unsigned char* out) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

template <class U>
U loadLE(const unsigned char* in) {
  U v = 0;
  // The byte is widened to U before the shift, since a shift of up to 56 bits would not fit in an
  // int.
  for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(U(in[i]) << (8 * i));
  return v;
}

// Text lengths are gathered in pieces of this size, so that a damaged
// length costs at most one piece beyond the bytes really there.
constexpr std::size_t kTextPiece = 64 * 1024;

}  // namespace

// ---- ofpstream -------------------------------------------------------------

ofpstream::ofpstream(const char* name, int mode, int protection) { open(name, mode, protection); }

// Whether the file exists has to be found out before the open, which may create it.
void ofpstream::open(const char* name, int mode, int /*protection*/) {
  const std::string path = platform::nativePath(name ? name : "");
  const bool there = exists(path);
  if (name == nullptr || ((mode & FP_NOCREATE) && !there) || ((mode & FP_NOREPLACE) && there)) {
    setstate(std::ios_base::failbit | std::ios_base::badbit);
    return;
  }
  std::ofstream::open(path, toStd(mode) | std::ios_base::out);
  if (!is_open()) {
    setstate(std::ios_base::failbit | std::ios_base::badbit);
    return;
  }
  const std::streampos start = tellp();
  seekp(0, std::ios_base::end);
  // A new or emptied file has length 0 and gets the signature. With 5 bytes or more the content is
  // kept and the position goes back to where the open left it.
  if (tellp() < std::streampos(5)) {
    seekp(0, std::ios_base::beg);
    putBytes(FP_FIRMA, sizeof FP_FIRMA);
  } else {
    seekp(start);
  }
}

void ofpstream::putBytes(const unsigned char* bytes, std::size_t n) {
  write(reinterpret_cast<const char*>(bytes), std::streamsize(n));
}

ofpstream& ofpstream::operator<<(double v) {
  unsigned char b[8];
  storeLE(std::bit_cast<uint64_t>(v), b);
  putBytes(b, 8);
  return *this;
}

ofpstream& ofpstream::operator<<(int32_t v) {
  unsigned char b[4];
  storeLE(static_cast<uint32_t>(v), b);
  putBytes(b, 4);
  return *this;
}

ofpstream& ofpstream::operator<<(float v) {
  unsigned char b[4];
  storeLE(std::bit_cast<uint32_t>(v), b);
  putBytes(b, 4);
  return *this;
}

ofpstream& ofpstream::operator<<(int16_t v) {
  unsigned char b[2];
  storeLE(static_cast<uint16_t>(v), b);
  putBytes(b, 2);
  return *this;
}

ofpstream& ofpstream::operator<<(char v) { return *this << static_cast<unsigned char>(v); }

ofpstream& ofpstream::operator<<(unsigned char v) {
  putBytes(&v, 1);
  return *this;
}

// A flag takes four bytes, not one.
ofpstream& ofpstream::operator<<(bool v) { return *this << int32_t(v ? 1 : 0); }

// The length goes first as an int32_t, without a closing zero: "abc" takes 4 + 3 = 7 bytes. A text
// too long for that count fails before anything is written.
ofpstream& ofpstream::operator<<(const std::string& v) {
  if (v.size() > std::size_t(INT32_MAX)) {
    setstate(std::ios_base::failbit);
    return *this;
  }
  *this << static_cast<int32_t>(v.size());
  write(v.data(), std::streamsize(v.size()));
  return *this;
}

ofpstream& ofpstream::operator<<(const char* v) { return *this << std::string(v ? v : ""); }

// ---- ifpstream -------------------------------------------------------------

ifpstream::ifpstream(const char* name, int mode, int protection) { open(name, mode, protection); }

// The out, trunc and app flags are masked off, so that opening for reading can't empty the file.
void ifpstream::open(const char* name, int mode, int /*protection*/) {
  if (name == nullptr) {
    setstate(std::ios_base::failbit | std::ios_base::badbit);
    return;
  }
  std::ifstream::open(
      platform::nativePath(name),
      (toStd(mode) & ~(std::ios_base::out | std::ios_base::trunc | std::ios_base::app)) |
          std::ios_base::in);
  if (!is_open()) {
    setstate(std::ios_base::failbit | std::ios_base::badbit);
    return;
  }
  // The signature is skipped without being compared.
  if (tellg() < std::streampos(5)) seekg(5, std::ios_base::beg);
}

// False means that fewer than n bytes came; the buffer may then be partly filled, so callers
// decode it only on true.
bool ifpstream::getBytes(unsigned char* bytes, std::size_t n) {
  if (!good()) {
    setstate(std::ios_base::failbit);
    return false;
  }
  read(reinterpret_cast<char*>(bytes), std::streamsize(n));
  return std::size_t(gcount()) == n && !fail();
}

ifpstream& ifpstream::operator>>(double& v) {
  unsigned char b[8];
  if (getBytes(b, 8)) v = std::bit_cast<double>(loadLE<uint64_t>(b));
  return *this;
}

ifpstream& ifpstream::operator>>(int32_t& v) {
  unsigned char b[4];
  if (getBytes(b, 4)) v = static_cast<int32_t>(loadLE<uint32_t>(b));
  return *this;
}

ifpstream& ifpstream::operator>>(float& v) {
  unsigned char b[4];
  if (getBytes(b, 4)) v = std::bit_cast<float>(loadLE<uint32_t>(b));
  return *this;
}

ifpstream& ifpstream::operator>>(int16_t& v) {
  unsigned char b[2];
  if (getBytes(b, 2)) v = static_cast<int16_t>(loadLE<uint16_t>(b));
  return *this;
}

ifpstream& ifpstream::operator>>(char& v) {
  unsigned char b;
  if (getBytes(&b, 1)) v = static_cast<char>(b);
  return *this;
}

ifpstream& ifpstream::operator>>(unsigned char& v) {
  unsigned char b;
  if (getBytes(&b, 1)) v = b;
  return *this;
}

// Only a stored 1 reads as true; 2 gives false.
ifpstream& ifpstream::operator>>(bool& v) {
  int32_t i = 0;
  if (!good()) return *this;
  *this >> i;
  if (!fail()) v = (i == 1);
  return *this;
}

// The caller's text is replaced only when the whole length has been read, except that a count of
// zero or less clears it. A negative count also fails the stream.
ifpstream& ifpstream::operator>>(std::string& v) {
  int32_t n = 0;
  if (!good()) return *this;
  *this >> n;
  if (fail()) return *this;
  if (n <= 0) {
    v.clear();
    if (n < 0) setstate(std::ios_base::failbit);
    return *this;
  }
  std::string text;
  std::size_t left = std::size_t(n);
  while (left > 0) {
    // A length of 150000 is read as 65536, 65536 and 18928 bytes.
    const std::size_t piece = std::min(left, kTextPiece);
    const std::size_t had = text.size();
    text.resize(had + piece);
    if (!getBytes(reinterpret_cast<unsigned char*>(text.data() + had), piece)) return *this;
    left -= piece;
  }
  // The text ends at its first zero byte, but the full stored length has been consumed, so the
  // next value is read from the right place.
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  v = std::move(text);
  return *this;
}
