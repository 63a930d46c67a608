// Stored roto-translation results by iteration and their file block.

#include <qvr3dtlc/LibCmp.h>
#include <qvr3dtlc/MemRoTra.h>

#include <new>

#include "BloccoLibCmp.h"

namespace {

// An empty iteration is just its 4-byte record count.
constexpr std::size_t kByteIter = 4;
// Size of a record with both lists empty, in writing order: station count, point, Info, Flag and
// entry count.
constexpr std::size_t kByteSng = 4 + blocco::kBytePun + 4 + 4 + 4;
// One ArPtRt entry in writing order: Info, station, point, the 2-byte Cod and Flag.
constexpr std::size_t kBytePtRt = 4 + blocco::kByteSta + blocco::kBytePun + 2 + 4;

}  // namespace

CMemRoTra::CMemRoTra(CLibCmp* book) : LibCmp(book) {}

// Translates every station and point from the other book to this one on a local copy, then swaps
// the result in. A station without a counterpart is dropped from ArSta, so three stations with one
// unmapped become two. Entries of ArPtRt are never dropped; they keep their place even if the
// mapped pointer is null.
const CMemRoTra& CMemRoTra::operator=(const CMemRoTra& other) {
  if (this == &other) return *this;
  std::vector<std::vector<TInfSngRt>> ar = other.ArInf;
  for (auto& iter : ar)
    for (auto& r : iter) {
      std::vector<CSta*> trovate;
      for (CSta* s : r.ArSta)
        if (CSta* t = blocco::MappaSta(other.LibCmp, LibCmp, s)) trovate.push_back(t);
      r.ArSta = std::move(trovate);
      r.Pun = blocco::MappaPun(other.LibCmp, LibCmp, r.Pun);
      for (auto& e : r.ArPtRt) {
        e.Sta = blocco::MappaSta(other.LibCmp, LibCmp, e.Sta);
        e.Pun = blocco::MappaPun(other.LibCmp, LibCmp, e.Pun);
      }
    }
  ArInf = std::move(ar);
  return *this;
}

void CMemRoTra::AddArInf() { ArInf.emplace_back(); }

// The iteration stays in ArInf, now empty, so later iterations keep their numbers.
void CMemRoTra::DelInfPerIter(int i) {
  if (auto* iter = GetInfRtPerIter(i)) iter->clear();
}

void CMemRoTra::DelInfSng(int i, int j) {
  if (auto* iter = GetInfRtPerIter(i)) blocco::Togli(*iter, j);
}

// Clears only the two lists inside the record; Pun, Info and Flag keep their values and the record
// stays in its iteration.
void CMemRoTra::DelInfSng(TInfSngRt* r) {
  if (r == nullptr) return;
  r->ArPtRt.clear();
  r->ArSta.clear();
}

int CMemRoTra::GetNuInfPerIter(int i) const {
  return i >= 0 && i < GetNuArInf() ? static_cast<int>(ArInf[std::size_t(i)].size()) : 0;
}

std::vector<TInfSngRt>* CMemRoTra::GetInfRtPerIter(int i) { return blocco::Elemento(ArInf, i); }

TInfSngRt* CMemRoTra::GetInfSngRt(int i, int j) {
  auto* iter = GetInfRtPerIter(i);
  return iter == nullptr ? nullptr : blocco::Elemento(*iter, j);
}

// Tells whether the stored record j of iteration i was computed from the same stations and entries
// as r, in the same order. Info, Flag and Cod do not take part, since ConfrontaEtAgg carries those
// over after a match. Indexes outside the lists give false.
bool CMemRoTra::Confronto(int i, int j, const TInfSngRt& r) const {
  if (i < 0 || i >= GetNuArInf() || j < 0 || j >= GetNuInfPerIter(i)) return false;
  const TInfSngRt& s = ArInf[std::size_t(i)][std::size_t(j)];
  if (s.ArSta != r.ArSta || s.ArPtRt.size() != r.ArPtRt.size()) return false;
  for (std::size_t n = 0; n < s.ArPtRt.size(); ++n)
    if (s.ArPtRt[n].Sta != r.ArPtRt[n].Sta || s.ArPtRt[n].Pun != r.ArPtRt[n].Pun) return false;
  return true;
}

// On a match the stored record is left alone and r receives its Info and Flag, plus the Cod and
// Flag of each entry, so earlier settings survive a new computation. Without a match, r is stored
// instead. This is the opposite direction to the ConfrontaEtAgg of CMemOrSta, which updates the
// stored record.
void CMemRoTra::ConfrontaEtAgg(int i, int j, TInfSngRt& r) {
  if (Confronto(i, j, r)) {
    const TInfSngRt& s = ArInf[std::size_t(i)][std::size_t(j)];
    r.Info = s.Info;
    r.Flag = s.Flag;
    for (std::size_t n = 0; n < s.ArPtRt.size(); ++n) {
      r.ArPtRt[n].Cod = s.ArPtRt[n].Cod;
      r.ArPtRt[n].Flag = s.ArPtRt[n].Flag;
    }
    return;
  }
  // Must come before the casts below, where a negative index would turn into a huge unsigned one.
  if (i < 0 || j < 0) return;
  try {
    if (std::size_t(i) >= ArInf.size()) {
      // Missing iterations in between are created empty: with one iteration stored and i = 3 the
      // list grows to four, and r goes into the last.
      ArInf.resize(std::size_t(i) + 1);
    } else {
      auto& iter = ArInf[std::size_t(i)];
      // A record that differs makes those after it in the iteration obsolete too. With four
      // records and j = 1, records 1 to 3 go and r becomes the new record 1. If j lies beyond the
      // end nothing is erased and r is simply appended, so its index can be lower than j.
      if (std::size_t(j) < iter.size()) iter.erase(iter.begin() + j, iter.end());
    }
    ArInf[std::size_t(i)].push_back(r);
  } catch (const std::bad_alloc&) {
    // No room for the iterations asked: nothing is appended.
  }
}

// Three nested levels, each preceded by its count: iterations, records, and within a record first
// its stations and then its entries. Legge has to read the fields in exactly this order.
void CMemRoTra::SalvaInFile(ofpstream& os, short version) const {
  if (version <= 660) return;
  os << static_cast<int32_t>(ArInf.size());
  for (const auto& iter : ArInf) {
    os << static_cast<int32_t>(iter.size());
    for (const auto& r : iter) {
      os << static_cast<int32_t>(r.ArSta.size());
      for (const CSta* s : r.ArSta) blocco::SalvaSta(os, LibCmp, s);
      blocco::SalvaPun(os, LibCmp, r.Pun);
      os << r.Info << r.Flag << static_cast<int32_t>(r.ArPtRt.size());
      for (const auto& e : r.ArPtRt) {
        os << e.Info;
        blocco::SalvaSta(os, LibCmp, e.Sta);
        blocco::SalvaPun(os, LibCmp, e.Pun);
        os << e.Cod << e.Flag;
      }
    }
  }
}

// Each inner loop also stops when the stream goes bad, so a damaged count does not keep adding
// records. The new list replaces ArInf only with apply set and no failed read.
void CMemRoTra::Legge(ifpstream& is, bool apply, short version, int base) {
  if (version <= 660) {
    if (apply && !is.fail()) DelArInf();
    return;
  }
  std::vector<std::vector<TInfSngRt>> ar;
  int32_t ni = 0;
  if (blocco::LeggiConteggio(is, ni, kByteIter))
    for (int32_t i = 0; i < ni && is.good(); ++i) {
      std::vector<TInfSngRt> iter;
      int32_t nr = 0;
      if (blocco::LeggiConteggio(is, nr, kByteSng))
        for (int32_t j = 0; j < nr && is.good(); ++j) {
          TInfSngRt r;
          int32_t ns = 0;
          if (blocco::LeggiConteggio(is, ns, blocco::kByteSta))
            for (int32_t k = 0; k < ns && is.good(); ++k)
              r.ArSta.push_back(blocco::LeggiSta(is, LibCmp, base));
          r.Pun = blocco::LeggiPun(is, LibCmp, base);
          is >> r.Info >> r.Flag;
          int32_t ne = 0;
          if (blocco::LeggiConteggio(is, ne, kBytePtRt))
            for (int32_t k = 0; k < ne && is.good(); ++k) {
              TInfPtRt e;
              is >> e.Info;
              e.Sta = blocco::LeggiSta(is, LibCmp, base);
              e.Pun = blocco::LeggiPun(is, LibCmp, base);
              is >> e.Cod >> e.Flag;
              r.ArPtRt.push_back(e);
            }
          if (apply) iter.push_back(std::move(r));
        }
      if (apply) ar.push_back(std::move(iter));
    }
  if (!apply || is.fail()) return;
  ArInf = std::move(ar);
}

// Nulls the station wherever it occurs but keeps the slots, so ArSta and ArPtRt keep their
// lengths, unlike in the assignment operator.
void CMemRoTra::TogliSta(const CSta* s) {
  for (auto& iter : ArInf)
    for (auto& r : iter) {
      for (CSta*& t : r.ArSta)
        if (t == s) t = nullptr;
      for (auto& e : r.ArPtRt)
        if (e.Sta == s) e.Sta = nullptr;
    }
}

// A point can be referenced both by the record itself and by its entries, so both are checked.
void CMemRoTra::TogliPun(const CPun* p) {
  for (auto& iter : ArInf)
    for (auto& r : iter) {
      if (r.Pun == p) r.Pun = nullptr;
      for (auto& e : r.ArPtRt)
        if (e.Pun == p) e.Pun = nullptr;
    }
}
