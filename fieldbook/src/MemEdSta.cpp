// Stored per-station orientation and height results and their file block.

#include <qvr3dtlc/LibCmp.h>
#include <qvr3dtlc/MemEdSta.h>

#include "BloccoLibCmp.h"

namespace {

// Finds the entry for a station by a linear scan comparing only the Sta pointers, never the stored
// values. The first match wins and i receives its index; otherwise i becomes -1. A null Sta is
// compared like any other, so it matches an entry that TogliSta has emptied.
template <class R>
bool Confronto(const std::vector<R>& ar, const R& r, int& i) {
  for (std::size_t n = 0; n < ar.size(); ++n)
    if (ar[n].Sta == r.Sta) {
      i = static_cast<int>(n);
      return true;
    }
  i = -1;
  return false;
}

// Bytes of one record in the block: the station reference plus three values of 8 bytes. It has to
// follow what SalvaInFile writes for each record, because Legge hands it to LeggiConteggio.
constexpr std::size_t kByteOr = blocco::kByteSta + 3 * 8;
constexpr std::size_t kByteQu = blocco::kByteSta + 8;

}  // namespace

CMemEdSta::CMemEdSta(CLibCmp* book) : LibCmp(book) {}

// Station pointers belong to a book, so each one is mapped from the other book to this one, and
// LibCmp itself is not copied. The mapping runs on local copies, and the members are replaced once
// both lists are ready.
const CMemEdSta& CMemEdSta::operator=(const CMemEdSta& other) {
  if (this == &other) return *this;
  std::vector<TInfEdStaOr> orr = other.ArInfOr;
  std::vector<TInfEdStaQu> qu = other.ArInfQu;
  for (auto& r : orr) r.Sta = blocco::MappaSta(other.LibCmp, LibCmp, r.Sta);
  for (auto& r : qu) r.Sta = blocco::MappaSta(other.LibCmp, LibCmp, r.Sta);
  ArInfOr = std::move(orr);
  ArInfQu = std::move(qu);
  return *this;
}

int CMemEdSta::AddArInfOr(const TInfEdStaOr& r) { return blocco::Aggiungi(ArInfOr, r); }
int CMemEdSta::AddArInfQu(const TInfEdStaQu& r) { return blocco::Aggiungi(ArInfQu, r); }
void CMemEdSta::DelInfStaOr(int i) { blocco::Togli(ArInfOr, i); }
void CMemEdSta::DelInfStaQu(int i) { blocco::Togli(ArInfQu, i); }
TInfEdStaOr* CMemEdSta::GetInfStaOr(int i) { return blocco::Elemento(ArInfOr, i); }
TInfEdStaQu* CMemEdSta::GetInfStaQu(int i) { return blocco::Elemento(ArInfQu, i); }
bool CMemEdSta::ConfrontoOr(const TInfEdStaOr& r, int& i) const { return Confronto(ArInfOr, r, i); }
bool CMemEdSta::ConfrontoQu(const TInfEdStaQu& r, int& i) const { return Confronto(ArInfQu, r, i); }

// Keeps one entry per station: a known station has its three values overwritten in place and gives
// true, a new one is appended and gives false. Either way i ends up as the index of the entry.
bool CMemEdSta::ConfrontaEtAggOr(const TInfEdStaOr& r, int& i) {
  if (ConfrontoOr(r, i)) {
    for (int n = 0; n < 3; ++n) ArInfOr[std::size_t(i)].Val[n] = r.Val[n];
    return true;
  }
  i = AddArInfOr(r);
  return false;
}

bool CMemEdSta::ConfrontaEtAggQu(const TInfEdStaQu& r, int& i) {
  if (ConfrontoQu(r, i)) {
    ArInfQu[std::size_t(i)].Val = r.Val;
    return true;
  }
  i = AddArInfQu(r);
  return false;
}

void CMemEdSta::SalvaInFile(ofpstream& os, short version) const {
  if (version <= 660) return;
  os << static_cast<int32_t>(ArInfOr.size());
  for (const auto& r : ArInfOr) {
    blocco::SalvaSta(os, LibCmp, r.Sta);
    os << r.Val[0] << r.Val[1] << r.Val[2];
  }
  os << static_cast<int32_t>(ArInfQu.size());
  for (const auto& r : ArInfQu) {
    blocco::SalvaSta(os, LibCmp, r.Sta);
    os << r.Val;
  }
}

// Mirrors SalvaInFile, with the same version limit and field order. With apply false the records
// are still read, so the stream moves past the block, but nothing is kept. The lists are replaced
// together and only if no read failed.
void CMemEdSta::Legge(ifpstream& is, bool apply, short version, int base) {
  if (version <= 660) {
    if (apply && !is.fail()) {
      DelArInfOr();
      DelArInfQu();
    }
    return;
  }
  std::vector<TInfEdStaOr> orr;
  std::vector<TInfEdStaQu> qu;
  int32_t n = 0;
  if (blocco::LeggiConteggio(is, n, kByteOr))
    for (int32_t i = 0; i < n && is.good(); ++i) {
      TInfEdStaOr r;
      r.Sta = blocco::LeggiSta(is, LibCmp, base);
      is >> r.Val[0] >> r.Val[1] >> r.Val[2];
      if (apply) orr.push_back(r);
    }
  if (blocco::LeggiConteggio(is, n, kByteQu))
    for (int32_t i = 0; i < n && is.good(); ++i) {
      TInfEdStaQu r;
      r.Sta = blocco::LeggiSta(is, LibCmp, base);
      is >> r.Val;
      if (apply) qu.push_back(r);
    }
  if (!apply || is.fail()) return;
  ArInfOr = std::move(orr);
  ArInfQu = std::move(qu);
}

// Only the pointers become null. The entries stay with their values, so the indexes of the others
// do not shift.
void CMemEdSta::TogliSta(const CSta* s) {
  for (auto& r : ArInfOr)
    if (r.Sta == s) r.Sta = nullptr;
  for (auto& r : ArInfQu)
    if (r.Sta == s) r.Sta = nullptr;
}
