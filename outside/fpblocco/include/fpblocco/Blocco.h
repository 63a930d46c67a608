#pragma once
// The framing of the stand-ins' project-file blocks: an int32 byte length,
// then the content. A reader consumes exactly the block: a block it does not
// take is skipped, and a length beyond the bytes left or a content that does
// not end where the length says fails the stream.

#include <fpstream/FpStream.h>

#include <cstdint>
#include <ios>

namespace fpblocco {

// Writes a block whose content `scrivi(os)` writes; the length is filled in
// afterwards.
template <class F>
void Salva(ofpstream& os, F&& scrivi) {
  if (!os.good()) return;
  const std::streampos inizio = os.tellp();
  os << int32_t(0);
  scrivi(os);
  if (!os.good()) return;
  const std::streampos fine = os.tellp();
  const std::streamoff n = fine - inizio - std::streamoff(4);
  if (n < 0 || n > INT32_MAX) {
    os.setstate(std::ios_base::failbit);
    return;
  }
  os.seekp(inizio);
  os << static_cast<int32_t>(n);
  os.seekp(fine);
}

// Reads a block. With `prendi` false the content is skipped; otherwise
// `leggi(is, n)` parses its n bytes (n bounds every count inside) into a
// copy of the data. True only when the content was read whole and exactly:
// the caller then takes the copy; on false nothing may change.
template <class F>
bool Legge(ifpstream& is, bool prendi, F&& leggi) {
  int32_t n = -1;
  if (!is.good()) return false;
  is >> n;
  if (is.fail()) return false;
  const std::streampos inizio = is.tellg();
  is.seekg(0, std::ios_base::end);
  const std::streampos fineFile = is.tellg();
  is.seekg(inizio);
  if (n < 0 || inizio < 0 || fineFile - inizio < std::streamoff(n)) {
    is.setstate(std::ios_base::failbit);
    return false;
  }
  const std::streampos fine = inizio + std::streamoff(n);
  if (!prendi) {
    is.seekg(fine);
    return false;
  }
  leggi(is, n);
  if (is.fail() || is.tellg() != fine) {
    is.setstate(std::ios_base::failbit);
    return false;
  }
  return true;
}

// A count read inside a block of n bytes is believable when it is not
// negative and its records of at least `minByte` bytes each fit in n.
inline bool ContoValido(int32_t conto, int32_t n, int32_t minByte) {
  return conto >= 0 && int64_t(conto) * minByte <= int64_t(n);
}

// Writes (Scrittore) or reads (Lettore) each field passed with &, so that one
// list of a record's fields serves both directions:
//   template <class S, class T> void campi(S& s, T& r) { s & r.a & r.b; }
struct Scrittore {
  ofpstream& os;
  template <class T>
  Scrittore& operator&(const T& v) {
    os << v;
    return *this;
  }
};

struct Lettore {
  ifpstream& is;
  template <class T>
  Lettore& operator&(T& v) {
    is >> v;
    return *this;
  }
};

}  // namespace fpblocco
