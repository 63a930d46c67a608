// Bounded counts and stations and points stored by their book indices.

#include "BloccoLibCmp.h"

#include <qvr3dtlc/LibCmp.h>

namespace blocco {

namespace {

// Bytes between the read position and the end; -1 when unknown.
std::streamoff ByteRimasti(ifpstream& is) {
  // The seeks go through the buffer, so the stream's own state flags are left as they are.
  std::streambuf* buf = is.rdbuf();
  const std::streamoff qui = buf->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  if (qui < 0) return -1;
  const std::streamoff fine = buf->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  // The read position is put back before returning, otherwise the next read would start at the end
  // of the file.
  buf->pubseekpos(qui, std::ios_base::in);
  return fine < qui ? -1 : fine - qui;
}

}  // namespace

bool LeggiConteggio(ifpstream& is, int32_t& n, std::size_t minBytes) {
  int32_t letto = 0;
  if (!is.good()) return false;
  is >> letto;
  if (is.fail()) return false;
  const std::streamoff resto = ByteRimasti(is);
  // Dividing the bytes left avoids the overflow that count times size could give. With minBytes 96
  // and 200 bytes left the limit is 2, so a count of 3 fails. A positive count needs minBytes
  // above 0. On failure n keeps its old value.
  if (letto < 0 || resto < 0 ||
      (letto > 0 && static_cast<std::size_t>(letto) > static_cast<std::size_t>(resto) / minBytes)) {
    is.setstate(std::ios_base::failbit);
    return false;
  }
  n = letto;
  return true;
}

void SalvaSta(ofpstream& os, const CLibCmp* book, const CSta* s) {
  int j = -1, k = -1;
  // The indices are set back to -1 together, so an element outside the book is stored with no
  // partial position.
  if (book == nullptr || !book->GetIndiciDiSta(s, j, k)) j = k = -1;
  os << int32_t(j) << int32_t(k);
}

void SalvaPun(ofpstream& os, const CLibCmp* book, const CPun* p) {
  int j = -1, k = -1, m = -1;
  if (book == nullptr || !book->GetIndiciDiPun(p, j, k, m)) j = k = m = -1;
  os << int32_t(j) << int32_t(k) << int32_t(m);
}

CSta* LeggiSta(ifpstream& is, const CLibCmp* book, int base) {
  int32_t j = -1, k = -1;
  is >> j >> k;
  // The stored numbers are consumed before this test, so the stream stays in step even when null
  // is returned. The limit on j keeps base + j from overflowing. With base 3, stored job 1 is
  // looked up as job 4, and GetStaAt answers null for a bad k.
  if (is.fail() || book == nullptr || j < 0 || j > INT32_MAX - base) return nullptr;
  return book->GetStaAt(base + j, k);
}

CPun* LeggiPun(ifpstream& is, const CLibCmp* book, int base) {
  int32_t j = -1, k = -1, m = -1;
  is >> j >> k >> m;
  if (is.fail() || book == nullptr || j < 0 || j > INT32_MAX - base) return nullptr;
  return book->GetPunAt(base + j, k, m);
}

CSta* MappaSta(const CLibCmp* from, const CLibCmp* to, const CSta* s) {
  int j = 0, k = 0;
  if (from == nullptr || to == nullptr || !from->GetIndiciDiSta(s, j, k)) return nullptr;
  return to->GetStaAt(j, k);
}

CPun* MappaPun(const CLibCmp* from, const CLibCmp* to, const CPun* p) {
  int j = 0, k = 0, m = 0;
  // Only positions are carried over, so the two books must have the same layout for the result to
  // be the matching point.
  if (from == nullptr || to == nullptr || !from->GetIndiciDiPun(p, j, k, m)) return nullptr;
  return to->GetPunAt(j, k, m);
}

}  // namespace blocco
