#pragma once
// Helpers of the field book's block readers and writers: bounded counts and
// elements stored by their indices in a book.

#include <fpstream/FpStream.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CLibCmp;
class CSta;
class CPun;

namespace blocco {

// Reads an int32 count of elements of at least `minBytes` bytes each. A
// negative count, or one whose elements cannot fit in the bytes left in the
// stream, fails the stream; false then and whenever the stream has failed.
bool LeggiConteggio(ifpstream& is, int32_t& n, std::size_t minBytes);

// A station as int32 job and station indices, a point as job, station and
// point indices; -1 in every place for null or an element not in `book`.
void SalvaSta(ofpstream& os, const CLibCmp* book, const CSta* s);
void SalvaPun(ofpstream& os, const CLibCmp* book, const CPun* p);
// The element at the stored indices in `book`, job index offset by `base`;
// null for -1, an index out of range or a failed stream.
CSta* LeggiSta(ifpstream& is, const CLibCmp* book, int base);
CPun* LeggiPun(ifpstream& is, const CLibCmp* book, int base);

// The element at the same indices in `to` as `s` / `p` has in `from`.
CSta* MappaSta(const CLibCmp* from, const CLibCmp* to, const CSta* s);
CPun* MappaPun(const CLibCmp* from, const CLibCmp* to, const CPun* p);

// Bytes of a stored station and point.
inline constexpr std::size_t kByteSta = 8;
inline constexpr std::size_t kBytePun = 12;

// Vector records by index: append (giving the index), remove, address
// (null out of range).
template <class R>
int Aggiungi(std::vector<R>& ar, const R& r) {
  ar.push_back(r);
  return static_cast<int>(ar.size()) - 1;
}

template <class R>
void Togli(std::vector<R>& ar, int i) {
  if (i >= 0 && i < static_cast<int>(ar.size())) ar.erase(ar.begin() + i);
}

template <class R>
R* Elemento(std::vector<R>& ar, int i) {
  return i >= 0 && i < static_cast<int>(ar.size()) ? &ar[std::size_t(i)] : nullptr;
}

}  // namespace blocco
