// The little-endian binary file streams.

#include <fpstream/FpStream.h>
#include <platform/Path.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <filesystem>

namespace {

// Writes and reads elements low byte first by shifting, so the host's byte order plays no part,
// and opens files around their 5-byte signature. The number operators pass through scriviLE and
// leggiLE with the unsigned type of the element's size, while bool and text build on the int32_t
// operators. Both open functions translate the flags with toStd and report a failure as failbit
// plus badbit. Nothing in the file names an element's type, so a reader must ask for the elements
// in the order they were written.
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

bool exists(const std::string& path) {
  // The error_code form does not throw on a file system error; a path that cannot be examined
  // counts as missing.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Reads exactly n bytes, or fails the stream; nothing from a failed stream.
bool leggiByte(std::istream& is, unsigned char* bytes, std::size_t n) {
  if (!is.good()) {
    is.setstate(std::ios_base::failbit);
    return false;
  }
  is.read(reinterpret_cast<char*>(bytes), std::streamsize(n));
  // A read cut short by the end of the file delivers fewer bytes, which counts as failure even
  // though some arrived.
  return std::size_t(is.gcount()) == n && !is.fail();
}

// Writes the bit pattern of v, as the unsigned U of its size, low byte first.
template <class U, class T>
void scriviLE(std::ostream& os, T v) {
  const U bits = std::bit_cast<U>(v);
  unsigned char b[sizeof(U)];
  // The int32_t 258 is 0x00000102 and goes out as the bytes 02 01 00 00.
  for (std::size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
  os.write(reinterpret_cast<const char*>(b), sizeof b);
}

// Reads what scriviLE writes; v stays when the bytes are not all there.
template <class U, class T>
void leggiLE(std::istream& is, T& v) {
  unsigned char b[sizeof(U)];
  // The bytes go to a local array first, so a short read never leaves v half changed.
  if (!leggiByte(is, b, sizeof b)) return;
  U bits = 0;
  // Each byte is widened to U before the shift, because the top byte of a 64-bit value moves by 56
  // bits, too far for an int. The outer cast brings the narrow types back from int. The bytes 02
  // 01 00 00 give 2 + 256 = 258.
  for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(U(b[i]) << (8 * i));
  v = std::bit_cast<T>(bits);
}

// Text lengths are gathered in pieces of this size, so that a damaged
// length costs at most one piece beyond the bytes really there.
constexpr std::size_t kTextPiece = 64 * 1024;

}  // namespace

// ---- ofpstream -------------------------------------------------------------

ofpstream::ofpstream(const char* name, int mode, int protection) { open(name, mode, protection); }

void ofpstream::open(const char* name, int mode, int /*protection*/) {
  const std::string path = platform::nativePath(name ? name : "");
  const bool there = exists(path);
  // These conditions are tested before opening, because opening for output can create or empty the
  // file.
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
  // The size is measured from the end of the file. An emptied or new file has size 0 and gets the
  // signature.
  if (tellp() < std::streampos(5)) {
    seekp(0, std::ios_base::beg);
    write(reinterpret_cast<const char*>(FP_FIRMA), sizeof FP_FIRMA);
  } else {
    // Measuring moved the put position to the end, so the one that opening gave is restored.
    seekp(start);
  }
}

ofpstream& ofpstream::operator<<(double v) {
  scriviLE<uint64_t>(*this, v);
  return *this;
}

ofpstream& ofpstream::operator<<(int32_t v) {
  scriviLE<uint32_t>(*this, v);
  return *this;
}

ofpstream& ofpstream::operator<<(float v) {
  scriviLE<uint32_t>(*this, v);
  return *this;
}

ofpstream& ofpstream::operator<<(int16_t v) {
  scriviLE<uint16_t>(*this, v);
  return *this;
}

ofpstream& ofpstream::operator<<(char v) {
  scriviLE<uint8_t>(*this, v);
  return *this;
}

ofpstream& ofpstream::operator<<(unsigned char v) {
  scriviLE<uint8_t>(*this, v);
  return *this;
}

ofpstream& ofpstream::operator<<(bool v) { return *this << int32_t(v ? 1 : 0); }

ofpstream& ofpstream::operator<<(const std::string& v) {
  // The length field is an int32_t, so a longer text fails the stream before any byte of it is
  // written.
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

void ifpstream::open(const char* name, int mode, int /*protection*/) {
  if (name == nullptr) {
    setstate(std::ios_base::failbit | std::ios_base::badbit);
    return;
  }
  // The output, truncating and appending flags are masked off, so opening for input cannot change
  // the file whatever mode is passed.
  std::ifstream::open(
      platform::nativePath(name),
      (toStd(mode) & ~(std::ios_base::out | std::ios_base::trunc | std::ios_base::app)) |
          std::ios_base::in);
  if (!is_open()) {
    setstate(std::ios_base::failbit | std::ios_base::badbit);
    return;
  }
  // With FP_ATE the position is already at the end, and in a file of 5 bytes or more it stays
  // there.
  if (tellg() < std::streampos(5)) seekg(5, std::ios_base::beg);
}

ifpstream& ifpstream::operator>>(double& v) {
  leggiLE<uint64_t>(*this, v);
  return *this;
}

ifpstream& ifpstream::operator>>(int32_t& v) {
  leggiLE<uint32_t>(*this, v);
  return *this;
}

ifpstream& ifpstream::operator>>(float& v) {
  leggiLE<uint32_t>(*this, v);
  return *this;
}

ifpstream& ifpstream::operator>>(int16_t& v) {
  leggiLE<uint16_t>(*this, v);
  return *this;
}

ifpstream& ifpstream::operator>>(char& v) {
  leggiLE<uint8_t>(*this, v);
  return *this;
}

ifpstream& ifpstream::operator>>(unsigned char& v) {
  leggiLE<uint8_t>(*this, v);
  return *this;
}

ifpstream& ifpstream::operator>>(bool& v) {
  int32_t i = 0;
  if (!good()) return *this;
  *this >> i;
  // The number is read into a local first, so v changes only after a complete read. A stored 2
  // gives false.
  if (!fail()) v = (i == 1);
  return *this;
}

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
  // A length of 100000 is read as 65536 and then 34464 bytes. A huge damaged length stops at the
  // first piece the file cannot fill, and v is still untouched because the bytes gather in text.
  while (left > 0) {
    const std::size_t piece = std::min(left, kTextPiece);
    const std::size_t had = text.size();
    text.resize(had + piece);
    if (!leggiByte(*this, reinterpret_cast<unsigned char*>(text.data() + had), piece)) return *this;
    left -= piece;
  }
  // The bytes after the NUL have been consumed all the same, so the next element is read from its
  // right place.
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  v = std::move(text);
  return *this;
}
