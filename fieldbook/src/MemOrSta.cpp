// Stored orientation combinations per station and their file block.

#include <qvr3dtlc/LibCmp.h>
#include <qvr3dtlc/MemOrSta.h>

#include "BloccoLibCmp.h"

namespace {

// A record without combinations takes the station reference plus its 4-byte combination count.
// Each combination then adds three point references and a 4-byte Info.
constexpr std::size_t kByteRecord = blocco::kByteSta + 4;
constexpr std::size_t kByteComb = 3 * blocco::kBytePun + 4;

// Order matters: the same points in another order, within a combination or between combinations,
// count as different. Info is left out, as it is the value ConfrontaEtAgg updates.
bool StessiPunti(const std::vector<TInfCombPt>& a, const std::vector<TInfCombPt>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n)
    for (int p = 0; p < 3; ++p)
      if (a[n].Pun[p] != b[n].Pun[p]) return false;
  return true;
}

}  // namespace

CMemOrSta::CMemOrSta(CLibCmp* book) : LibCmp(book) {}

// Stations and points are pointers into the other book, so all of them are translated to this one
// on a local copy before ArInf is replaced. The object keeps its own LibCmp.
const CMemOrSta& CMemOrSta::operator=(const CMemOrSta& other) {
  if (this == &other) return *this;
  std::vector<TInfOrSta> ar = other.ArInf;
  for (auto& r : ar) {
    r.Sta = blocco::MappaSta(other.LibCmp, LibCmp, r.Sta);
    for (auto& c : r.ArComb)
      for (CPun*& p : c.Pun) p = blocco::MappaPun(other.LibCmp, LibCmp, p);
  }
  ArInf = std::move(ar);
  return *this;
}

int CMemOrSta::AddArInf(const TInfOrSta& r) { return blocco::Aggiungi(ArInf, r); }

// Empties the combinations but keeps the record and its station, so the other records keep their
// indexes.
void CMemOrSta::DelCombPerSta(int i) {
  if (TInfOrSta* r = GetInfSta(i)) r->ArComb.clear();
}

void CMemOrSta::DelCombPerSta(std::vector<TInfCombPt>* comb) {
  if (comb != nullptr) comb->clear();
}

// Gives -1 when there is no record at i.
int CMemOrSta::AddCombPerSta(int i, const TInfCombPt& c) {
  TInfOrSta* r = GetInfSta(i);
  return r == nullptr ? -1 : blocco::Aggiungi(r->ArComb, c);
}

void CMemOrSta::DelInfSta(int i) { blocco::Togli(ArInf, i); }

// An index outside the list counts as 0 combinations, so a loop over them simply does not run.
int CMemOrSta::GetNuCombPerSta(int i) const {
  return i >= 0 && i < GetNuArInf() ? static_cast<int>(ArInf[std::size_t(i)].ArComb.size()) : 0;
}

TInfOrSta* CMemOrSta::GetInfSta(int i) { return blocco::Elemento(ArInf, i); }

TInfCombPt* CMemOrSta::GetCombPerSta(int i, int j) {
  TInfOrSta* r = GetInfSta(i);
  return r == nullptr ? nullptr : blocco::Elemento(r->ArComb, j);
}

// A station may have several records as long as their points differ, so both station and points
// must match. When nothing matches, i is left as the caller passed it.
bool CMemOrSta::Confronto(const TInfOrSta& r, int& i) const {
  for (std::size_t n = 0; n < ArInf.size(); ++n)
    if (ArInf[n].Sta == r.Sta && StessiPunti(ArInf[n].ArComb, r.ArComb)) {
      i = static_cast<int>(n);
      return true;
    }
  return false;
}

bool CMemOrSta::ConfrontaEtAgg(const TInfOrSta& r, int& i) {
  if (Confronto(r, i)) {
    auto& comb = ArInf[std::size_t(i)].ArComb;
    // Confronto has already established that both lists have the same length and points, so the
    // same n addresses the same combination in each.
    for (std::size_t n = 0; n < comb.size(); ++n) comb[n].Info = r.ArComb[n].Info;
    return true;
  }
  i = AddArInf(r);
  return false;
}

// The block is nested: a record count, then for each record its station, its combination count,
// and three points and Info per combination. Up to version 660 nothing is written, and Legge skips
// the block under the same condition.
void CMemOrSta::SalvaInFile(ofpstream& os, short version) const {
  if (version <= 660) return;
  os << static_cast<int32_t>(ArInf.size());
  for (const auto& r : ArInf) {
    blocco::SalvaSta(os, LibCmp, r.Sta);
    os << static_cast<int32_t>(r.ArComb.size());
    for (const auto& c : r.ArComb) {
      for (const CPun* p : c.Pun) blocco::SalvaPun(os, LibCmp, p);
      os << c.Info;
    }
  }
}

// Everything goes into a local list first, so a failed read or apply false leaves ArInf as it was.
// For version 660 or earlier there is nothing to read, and applying removes the current records.
void CMemOrSta::Legge(ifpstream& is, bool apply, short version, int base) {
  if (version <= 660) {
    if (apply && !is.fail()) DelArInf();
    return;
  }
  std::vector<TInfOrSta> ar;
  int32_t n = 0;
  if (blocco::LeggiConteggio(is, n, kByteRecord))
    for (int32_t i = 0; i < n && is.good(); ++i) {
      TInfOrSta r;
      r.Sta = blocco::LeggiSta(is, LibCmp, base);
      int32_t nc = 0;
      if (blocco::LeggiConteggio(is, nc, kByteComb))
        for (int32_t k = 0; k < nc && is.good(); ++k) {
          TInfCombPt c;
          for (CPun*& p : c.Pun) p = blocco::LeggiPun(is, LibCmp, base);
          is >> c.Info;
          if (apply) r.ArComb.push_back(c);
        }
      if (apply) ar.push_back(std::move(r));
    }
  if (!apply || is.fail()) return;
  ArInf = std::move(ar);
}

void CMemOrSta::TogliSta(const CSta* s) {
  for (auto& r : ArInf)
    if (r.Sta == s) r.Sta = nullptr;
}

// A combination that loses a point keeps its other two and its place, with null in the freed slot.
// StessiPunti then compares that null like any other pointer.
void CMemOrSta::TogliPun(const CPun* p) {
  for (auto& r : ArInf)
    for (auto& c : r.ArComb)
      for (CPun*& q : c.Pun)
        if (q == p) q = nullptr;
}
