// The drawing of the profile set: terrain lines and projects as polylines.

#include <qvr2cden/CVlaxEng.h>
#include <qvr4dspf/CDisPrfl.h>

#include <cmath>
#include <utility>

namespace {

// Decides where a polyline breaks: the undefined mark 1.7e200 lies above the limit and fails, as
// do NaN and infinities.
bool definito(double v) { return std::isfinite(v) && v < 8.5e199; }

}  // namespace

void CDisPrfl::AddAllPrfl(bool redraw) {
  // The flag changes only the recorded name; either way disegna replaces whatever each profile had
  // drawn.
  registra(redraw ? "AddAllPrfl(true)" : "AddAllPrfl(false)", nullptr);
  for (int i = 0; i < prfl_.GetNuSngPrfl(); ++i) disegna(prfl_.GetSngPrflAt(i));
}

void CDisPrfl::DelAllPrfl() {
  registra("DelAllPrfl", nullptr);
  while (!disegnati_.empty()) cancella(disegnati_.begin()->first);
}

void CDisPrfl::AddDisSngPrfl(CSngPrfl* prfl) {
  registra("AddDisSngPrfl", prfl);
  disegna(prfl);
}

void CDisPrfl::DelDisSngPrfl(CSngPrfl* prfl) {
  registra("DelDisSngPrfl", prfl);
  cancella(prfl);
}

std::vector<int> CDisPrfl::GetIdDi(const CSngPrfl* prfl) const {
  // The search avoids operator[], which would add an empty entry for a profile that was not drawn.
  auto it = disegnati_.find(prfl);
  return it == disegnati_.end() ? std::vector<int>() : it->second;
}

void CDisPrfl::cancella(const CSngPrfl* prfl) {
  auto it = disegnati_.find(prfl);
  if (it == disegnati_.end()) return;
  if (eng_)
    for (int id : it->second) eng_->RemoveAndDelFromList(id);
  // The entry goes even without an engine; DelAllPrfl loops until the map is empty and relies on
  // this to end.
  disegnati_.erase(it);
}

// One polyline for each run of at least two vertices with a defined
// distance and height.
void CDisPrfl::disegna(CSngPrfl* prfl) {
  if (!prfl || !eng_) return;
  // The old drawing must go before the entry is taken below, since cancella erases the entry that
  // ids refers to.
  cancella(prfl);
  std::vector<int>& ids = disegnati_[prfl];
  auto linee = [&](const char* nomeLayer, int tipo,
                   const std::vector<std::pair<double, double>>& punti) {
    const int layer =
        eng_->SetOrAddLayer(nomeLayer, eng_->GetLineTypeContinuous(), 7, true, false, false);
    std::size_t i = 0;
    while (i < punti.size()) {
      // Extends j over the defined vertices from i. Heights 10, 11, undefined, 12, 13, undefined,
      // 14 give runs 0-1 and 3-4; the lone 14 is dropped.
      std::size_t j = i;
      while (j < punti.size() && definito(punti[j].first) && definito(punti[j].second)) ++j;
      if (j - i >= 2) {
        const int id = eng_->CreatePolyline(layer, eng_->GetLineTypeByLayer(),
                                            eng_->GetColorByLayer(), 0, 0.0, 0);
        if (id != 0) {
          for (std::size_t k = i; k < j; ++k)
            eng_->AddVertex(id, punti[k].first, punti[k].second, 0.0);
          eng_->SetUserTypeOfEnt(id, tipo);
          eng_->SetUserDataOfEnt(id, prfl);
          // Only ids the engine's list accepted are kept, so cancella later removes just those.
          if (eng_->AddAndDrawEntToList(id)) ids.push_back(id);
        }
      }
      // j stands on the undefined vertex or at the end; stepping past it also moves the loop on
      // when the run was empty.
      i = j + 1;
    }
  };
  std::vector<std::pair<double, double>> punti;
  for (int i = 0; i < prfl->GetNuVrt(); ++i)
    punti.emplace_back(prfl->GetVrtAt(i)->DistProgr, prfl->GetVrtAt(i)->Quota);
  // The terrain is drawn before the projects, so its ids come first in the profile's list.
  linee(kLayerTerreno, kTerreno, punti);
  for (int p = 0; p < prfl->GetNuProget(); ++p) {
    // The buffer is shared with the terrain line and the earlier projects, so it is emptied for
    // each project.
    punti.clear();
    for (int i = 0; i < prfl->GetNuVrtDiProg(p); ++i)
      punti.emplace_back(prfl->GetDaProgIlVrt(p, i)->Dist, prfl->GetDaProgIlVrt(p, i)->Quota);
    linee(kLayerProgetti, kProgetto, punti);
  }
}
