// The drawers of a road's elements, each on its own layer.

#include <number/Number.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dspf/CDisElemStra.h>

#include <cmath>
#include <mutex>

namespace {

// NaN, infinities and the 1.7e200 mark for undefined values all fail here, while zero and ordinary
// negative coordinates pass.
bool definito(double v) { return std::isfinite(v) && v < 8.5e199; }

struct Registro {
  std::mutex lock;
  std::vector<diselemstra::TChiamata> chiamate;
};

// The log is built on first use and shared by the drawers of the whole process; callers take its
// lock before touching the list.
Registro& registro() {
  static Registro r;
  return r;
}

// The section's axis point: its "Centro" trace point, else its middle
// terrain vertex with a plan position.
bool puntoAsse(const CSngPrfl* s, double& x, double& y) {
  const TVrtPrfl* scelto = nullptr;
  // The scan goes on past the middle because a "Centro" vertex further along still wins over the
  // fallback.
  for (int i = 0; i < s->GetNuVrt(); ++i) {
    const TVrtPrfl* v = s->GetVrtAt(i);
    if (!definito(v->X) || !definito(v->Y)) continue;
    if (v->Nome == "Centro") {
      scelto = v;
      break;
    }
    // Up to the middle index each usable vertex replaces the one before; after it, one is taken
    // only if none was found yet. With 5 vertices the limit is 2, so vertex 2 is chosen; if only 3
    // and 4 have a position, 3 is.
    if (!scelto || i <= s->GetNuVrt() / 2) scelto = v;
  }
  // On failure x and y are left untouched, so callers must test the result.
  if (!scelto) return false;
  x = scelto->X;
  y = scelto->Y;
  return true;
}

}  // namespace

namespace diselemstra {

// The copy is made under the lock, so the caller can walk it while other threads go on recording.
std::vector<TChiamata> GetRegistro() {
  std::lock_guard<std::mutex> guard(registro().lock);
  return registro().chiamate;
}

void AzzeraRegistro() {
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().chiamate.clear();
}

}  // namespace diselemstra

void CDisElemBase::registra(const char* chiamata, int indice) {
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().chiamate.push_back({chiamata, indice});
}

CSngPrfl* CDisElemBase::strada(const char* chiamata, int indice) const {
  // Recording comes first, so calls without an engine or with an index that gives no road are
  // logged too.
  registra(chiamata, indice);
  // The helpers below use eng_ without testing it; they rely on the drawers stopping when this
  // returns null.
  if (!prfl_ || !eng_) return nullptr;
  return prfl_->GetSngPrflAt(indice);
}

int CDisElemBase::layer(const char* nome) const {
  return eng_->SetOrAddLayer(nome, eng_->GetLineTypeContinuous(), 7, true, false, false);
}

int CDisElemBase::testo(int layer, double x, double y, const std::string& t) const {
  const int id = eng_->CreateText(layer, eng_->GetLineTypeByLayer(), eng_->GetColorByLayer(), x, y,
                                  0.0, t, 0, 1.0, 0.0, 1.0, 0.0, 0);
  // Gives 1 only if the entity was both created and accepted into the list, so callers can add the
  // results up as a count.
  return id != 0 && eng_->AddAndDrawEntToList(id) ? 1 : 0;
}

int CDisElemBase::punto(int layer, double x, double y, double z) const {
  // A missing height does not stop the point from being drawn: it is placed at 0.
  const int id = eng_->CreatePoint(layer, eng_->GetLineTypeByLayer(), eng_->GetColorByLayer(), x, y,
                                   definito(z) ? z : 0.0);
  return id != 0 && eng_->AddAndDrawEntToList(id) ? 1 : 0;
}

int CDisElemBase::linee(const CSngPrfl* strada, const char* nomeLayer, int16_t codiceSx,
                        int16_t codiceDx) const {
  const int l = layer(nomeLayer);
  int disegnate = 0;
  // The two sides are traced one after the other, each with its own run, so a gap on one side does
  // not break the other.
  for (int16_t codice : {codiceSx, codiceDx}) {
    std::vector<std::pair<double, double>> corsa;
    // Ends the current run: fewer than two points draw nothing, and the run is emptied in either
    // case so the next one starts clean.
    auto chiudi = [&] {
      if (corsa.size() >= 2) {
        const int id =
            eng_->CreatePolyline(l, eng_->GetLineTypeByLayer(), eng_->GetColorByLayer(), 0, 0.0, 0);
        if (id != 0) {
          for (auto [x, y] : corsa) eng_->AddVertex(id, x, y, 0.0);
          if (eng_->AddAndDrawEntToList(id)) ++disegnate;
        }
      }
      corsa.clear();
    };
    for (int k = 0; k < strada->GetNuSezioni(); ++k) {
      const CSngPrfl* s = strada->GetSezioneAt(k);
      const TVrtProg* trovato = nullptr;
      // Only the section's first project is searched, and its first vertex with the code and a
      // plan position is taken. The project count is tested in the condition, so a section without
      // projects counts as a gap.
      for (int i = 0; s->GetNuProget() > 0 && i < s->GetNuVrtDiProg(0) && !trovato; ++i) {
        const TVrtProg* v = s->GetDaProgIlVrt(0, i);
        if (v->Codice == codice && definito(v->X) && definito(v->Y)) trovato = v;
      }
      // A section without the point splits the line: with the point in sections 0, 1, 3, 4 and 5
      // but not in 2, two polylines result, of 2 and 3 vertices.
      if (trovato)
        corsa.emplace_back(trovato->X, trovato->Y);
      else
        chiudi();
    }
    // The last run has no gap after it to close it; without this call a side present up to the
    // final section would lose its last polyline.
    chiudi();
  }
  return disegnate;
}

int CDisPtSez::Disegna(int indice) {
  CSngPrfl* s = strada("CDisPtSez::Disegna", indice);
  if (!s) return 0;
  const int l = layer(diselemstra::kLayerPtSez);
  int n = 0;
  for (int k = 0; k < s->GetNuSezioni(); ++k) {
    const CSngPrfl* sez = s->GetSezioneAt(k);
    for (int i = 0; i < sez->GetNuVrt(); ++i) {
      const TVrtPrfl* v = sez->GetVrtAt(i);
      if (v->Tipo == VRT_PRFL_SEMPLICE && definito(v->X) && definito(v->Y))
        n += punto(l, v->X, v->Y, v->Quota);
    }
  }
  return n;
}

int CDisRagRac::Disegna(int indice) {
  CSngPrfl* s = strada("CDisRagRac::Disegna", indice);
  if (!s) return 0;
  const int l = layer(diselemstra::kLayerRaggi);
  int n = 0;
  for (int i = 0; i < s->GetNuVrt(); ++i) {
    // The curve pointer may be null, and a curve may have no arc; both are passed over.
    const CRaccOriz* r = s->GetVrtAt(i)->GetRaccOriz();
    if (r && r->ConArco())
      n += testo(l, r->GetXMedio(), r->GetYMedio(), "R=" + num::formatFixed(r->GetRaggio(), 2));
  }
  return n;
}

int CDisTabSez::Disegna(int indice) {
  CSngPrfl* s = strada("CDisTabSez::Disegna", indice);
  if (!s) return 0;
  const int l = layer(diselemstra::kLayerTabelle);
  int n = 0;
  for (int k = 0; k < s->GetNuSezioni(); ++k) {
    const CSngPrfl* sez = s->GetSezioneAt(k);
    double x = 0.0, y = 0.0;
    // Without an axis point the section gets none of its three texts.
    if (!puntoAsse(sez, x, y)) continue;
    // The rows step down by 1.5 from the axis point, which leaves 0.5 between texts 1 high: at y =
    // 100 they stand at 100, 98.5 and 97.
    n += testo(l, x, y, sez->GetNome());
    n += testo(l, x, y - 1.5, "Progr. " + num::formatFixed(sez->GetDistProgrTot(), 2));
    n += testo(l, x, y - 3.0, "Dist. " + num::formatFixed(sez->GetDistDaSezPrec(), 2));
  }
  return n;
}

int CDisNomSez::Disegna(int indice) {
  CSngPrfl* s = strada("CDisNomSez::Disegna", indice);
  if (!s) return 0;
  const int l = layer(diselemstra::kLayerNomiSez);
  int n = 0;
  for (int k = 0; k < s->GetNuSezioni(); ++k) {
    const CSngPrfl* sez = s->GetSezioneAt(k);
    double x = 0.0, y = 0.0;
    if (puntoAsse(sez, x, y)) n += testo(l, x, y, sez->GetNome());
  }
  return n;
}

int CDisNomRac::Disegna(int indice) {
  CSngPrfl* s = strada("CDisNomRac::Disegna", indice);
  if (!s) return 0;
  const int l = layer(diselemstra::kLayerNomiRac);
  int n = 0;
  for (int i = 0; i < s->GetNuVrt(); ++i) {
    const TVrtPrfl* v = s->GetVrtAt(i);
    // Only curve vertices are labelled, and only where the plan position is defined.
    if (v->Tipo == VRT_PRFL_RACCORDO && definito(v->X) && definito(v->Y))
      n += testo(l, v->X, v->Y, v->Nome);
  }
  return n;
}

int CDisIngStra::DisCarreggiata(int indice) {
  CSngPrfl* s = strada("CDisIngStra::DisCarreggiata", indice);
  // The codes are passed as left then right; the result counts polylines over both sides, so it
  // exceeds 2 when gaps split them.
  return s ? linee(s, diselemstra::kLayerCarreggiata, 104, 106) : 0;
}

int CDisIngStra::DisBanchina(int indice) {
  CSngPrfl* s = strada("CDisIngStra::DisBanchina", indice);
  return s ? linee(s, diselemstra::kLayerBanchina, 103, 107) : 0;
}

int CDisIngStra::DisScarpata(int indice) {
  CSngPrfl* s = strada("CDisIngStra::DisScarpata", indice);
  return s ? linee(s, diselemstra::kLayerScarpata, 102, 108) : 0;
}

int CAddScriPrflSez::Aggiungi(int indice) {
  // This records directly instead of going through strada(), which would give null without an
  // engine; here only the profile data is changed, so no engine is needed.
  registra("CAddScriPrflSez::Aggiungi", indice);
  CSngPrfl* s = prfl_ ? prfl_->GetSngPrflAt(indice) : nullptr;
  if (!s) return 0;
  int n = 0;
  for (int k = 0; k < s->GetNuSezioni(); ++k) {
    const CSngPrfl* sez = s->GetSezioneAt(k);
    bool presente = false;
    // The texts are counted again for each section, so those added earlier in this call are seen
    // too: two sections with the same name and progressive get one text, and a second call adds
    // none.
    for (int i = 0; i < s->GetNuScriFin() && !presente; ++i) {
      const TScriFin* f = s->GetScriFinAt(i);
      // Exact comparison of the distances works because the stored value was assigned from the
      // same progressive; a section whose progressive has changed gets a new text.
      presente = f->Tipo == 9 && f->Dist == sez->GetDistProgrTot() && f->Testo == sez->GetNome();
    }
    if (presente) continue;
    TScriFin f;
    f.Tipo = 9;
    f.Dist = sez->GetDistProgrTot();
    f.Testo = sez->GetNome();
    s->AddScriFin(f);
    ++n;
  }
  return n;
}
