// The sheet frames of a project, their clip and their project-file block.

#include <fpblocco/Blocco.h>
#include <fpstream/FpStream.h>
#include <qvr3dtcr/CCrn.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Holds a project's frames in a vector and reaches them through bounds-checked lookups, so a
// setter given a bad index does nothing. The clip box is stored state: DeterminaClip fills it from
// the current frame, and GetClip only hands back the last result, so it must be recomputed after
// the coordinates or the current index change. Saving and loading pass each frame through the same
// field list.
constexpr std::size_t kMaxCrn = 32767;

// One frame's fields, in the block's order.
template <class S, class C>
void campi(S& s, C& c) {
  // The writer and the reader both run this list, so its order is the file layout. A field added
  // here must also be counted in kByteCrn.
  s& c.Attivo;
  s& c.Nome;
  s& c.Scala;
  s& c.SzOPagina;
  s& c.SzVPagina;
  s& c.DisCrnEst;
  s& c.DisCrnInt;
  s& c.DisCrnTxt;
  s& c.TipGrigli;
  s& c.DimTicGri;
  s& c.ColGrigli;
  s& c.ColCrnEst;
  s& c.ColCrnInt;
  s& c.MrgCrnInO;
  s& c.MrgCrnInV;
  s& c.MrgDisAlt;
  s& c.MrgDisBas;
  s& c.MrgDisOsn;
  s& c.MrgDisOds;
  s& c.ColScritt;
  s& c.NuCarDeci;
  s& c.DimensScr;
  for (auto& v : c.Coordinate) s& v;
}

}  // namespace

bool CCrn::AggiungiAtFine() {
  if (crn_.size() >= kMaxCrn) return false;
  crn_.emplace_back();
  return true;
}

// The pointer lasts only until the vector changes: adding a frame may move them all.
TCornice* CCrn::crn(int i) {
  return i >= 0 && i < GetNuCrn() ? &crn_[static_cast<std::size_t>(i)] : nullptr;
}

const TCornice* CCrn::GetCrnAt(int i) const {
  return i >= 0 && i < GetNuCrn() ? &crn_[static_cast<std::size_t>(i)] : nullptr;
}

void CCrn::SetCoordinate(int i, double c0, double c1, double c2, double c3, double c4, double c5) {
  if (TCornice* c = crn(i)) {
    const double v[6] = {c0, c1, c2, c3, c4, c5};
    std::copy(v, v + 6, c->Coordinate);
  }
}

void CCrn::DeterminaClip() {
  // Cleared first, so that having no current frame leaves an empty box, not the previous one.
  std::fill(clip_, clip_ + 4, 0.0);
  const TCornice* c = GetCrnAt(crnCurr_);
  if (!c) return;
  const double* k = c->Coordinate;
  // The pairs may come in any order: (10, 5), (0, 8), (4, 1) give the box 0, 1, 10, 8.
  clip_[0] = std::min({k[0], k[2], k[4]});
  clip_[1] = std::min({k[1], k[3], k[5]});
  clip_[2] = std::max({k[0], k[2], k[4]});
  clip_[3] = std::max({k[1], k[3], k[5]});
}

void CCrn::GetClip(double& xMin, double& yMin, double& xMax, double& yMax) const {
  xMin = clip_[0];
  yMin = clip_[1];
  xMax = clip_[2];
  yMax = clip_[3];
}

void CCrn::SalvaLeCornici(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << static_cast<int32_t>(crnCurr_) << static_cast<int32_t>(crn_.size());
    fpblocco::Scrittore w{s};
    for (const TCornice& c : crn_) campi(w, c);
  });
}

void CCrn::LeggeLeCornici(ifpstream& is, bool replace) {
  // Smallest frame: 16 shorts, 4 bools, an empty name, a double, 6 doubles.
  constexpr int32_t kByteCrn = 16 * 2 + 4 * 4 + 4 + 8 + 6 * 8;
  int32_t curr = -1;
  std::vector<TCornice> crn;
  const bool letto = fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
    int32_t conto = -1;
    s >> curr >> conto;
    // Checked before the resize, so a damaged count is not used to allocate; a frame takes at
    // least 108 bytes (32 + 16 + 4 + 8 + 48).
    if (!fpblocco::ContoValido(conto, n, kByteCrn)) return s.setstate(std::ios_base::failbit);
    crn.resize(static_cast<std::size_t>(conto));
    fpblocco::Lettore r{s};
    for (TCornice& c : crn) campi(r, c);
  });
  // The frames were read into a local vector, so a failed or skipped read leaves the old ones and
  // their index untouched.
  if (letto) {
    crn_ = std::move(crn);
    crnCurr_ = curr;
  }
}
