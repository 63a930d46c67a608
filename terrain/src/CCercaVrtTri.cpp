// The triangulation command: the drawing's points, merged, into a TIN.

#include <platform/MessageBox.h>
#include <qvr4dgcl/DlgSelOpzTri.h>
#include <qvr5uccl/CCalcTri.h>
#include <qvr5uccl/CCercaVrtTri.h>

#include <algorithm>
#include <cmath>

#include "QuoteUsabili.h"

namespace {

// Gathers the drawing's points in order of x and y, merges those closer than the tolerance, passes
// the resulting vertices to the triangulation engine and redraws the model. Esegui fixes the
// order: the questions to the user come before the old TIN is dropped, and CercaPunti fills punti_
// before UnisciPuntiVicini reads it. The merge looks only at neighbours in that order, so it
// depends on TMinorePtXY, which uses the same tolerance.
constexpr double kToll = 0.001;
const char* const kTitolo = "CREAZIONE TRIANGOLI";

// Why the engine made no triangle, for its failure codes; null otherwise.
const char* MotivoSenzaTriangoli(int risultato) {
  switch (risultato) {
    case CCalcTri::kRisPochiVertici:
      return "Punti insufficienti: ne servono almeno 4\n\nTriangolazione non eseguita";
    case CCalcTri::kRisDoppione:
      return "Due punti hanno la stessa posizione\n\nTriangolazione non eseguita";
    case CCalcTri::kRisAllineati:
      return "I punti sono tutti allineati o hanno coordinate non valide\n\n"
             "Triangolazione non eseguita";
    default:
      return nullptr;
  }
}

}  // namespace

void FCercaVrtTri(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int arg) {
  CCercaVrtTri cmd(dtm, dis, eng, arg);
  cmd.Esegui();
}

// Orders by x, and by y when the x values differ by less than kToll. With a = (1.0000, 5) and b =
// (1.0004, 7) the x values count as equal, and 5 < 6.999 puts a first.
bool TMinorePtXY::operator()(const std::unique_ptr<TPtTri>& a,
                             const std::unique_ptr<TPtTri>& b) const {
  if (a->x < b->x - kToll) return true;
  return std::fabs(a->x - b->x) < kToll && a->y < b->y - kToll;
}

CCercaVrtTri::CCercaVrtTri(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int arg)
    : dtm_(dtm),
      dis_(dis),
      tri_(dtm.GetTri()),
      opz_(dtm.GetTri().GetOpzTri()),
      eng_(eng),
      arg_(arg) {}

void CCercaVrtTri::Esegui() {
  eng_.StopExecuteCommand();
  eng_.DeselectAllEnt();
  bool cambiato = false;
  if (tri_.GetNuTri() > 0) {
    const int risposta =
        platform::MessageBox(nullptr, "Creazione Triangoli già eseguita\n\nContinuo ugualmente ?",
                             kTitolo, platform::MB_ICONQUESTION | platform::MB_YESNO);
    if (risposta != platform::IDYES) return;
    // The old triangles are about to go, so the drawing must be refreshed even if the new run
    // yields none.
    cambiato = true;
  }
  // A cancelled dialog leaves the model with its TIN.
  if (!RichiestaOpzioni()) return;
  tri_.AnnullaTutto();
  dis_.DelAllTri();
  CercaPunti();
  UnisciPuntiVicini();
  if (tri_.GetNuVrt() > 0) {
    int risultato;
    {
      CCalcTri calc(dtm_);
      risultato = calc.Esegui();
    }
    if (risultato < CCalcTri::kRisNessunVertice) cambiato = true;
    dtm_.GetOpzDtm().mostraTriangoli = true;
    if (const char* motivo = MotivoSenzaTriangoli(risultato))
      platform::MessageBox(nullptr, motivo, kTitolo, platform::MB_OK | platform::MB_ICONWARNING);
  }
  // Nothing has changed if there was no TIN before and either no vertex was found or the engine
  // returned kRisNessunVertice or more.
  if (!cambiato) return;
  dis_.DelAllVnc();
  dis_.DelAllCnt();
  dis_.AddAllTri();
  dis_.AddAllVnc();
  dis_.AddAllCnt();
  dtm_.SetModifiedFlag(true);
  eng_.RedrawAllView();
}

bool CCercaVrtTri::RichiestaOpzioni() {
  std::vector<std::string> layers{eng_.GetLayerName(eng_.GetLayer0())};
  for (int i = 0; i < eng_.GetNoLayers(); ++i) {
    const int id = eng_.GetLayer(i);
    if (!eng_.IsLayerPrivate(id)) layers.push_back(eng_.GetLayerName(id));
  }
  nLayerScelti_ = 0;
  return FDlgSelOpzTri(opz_, layers, layerScelti_, nLayerScelti_);
}

void CCercaVrtTri::CercaPunti() {
  finestra_ = std::make_unique<CIntfcProgessCalcTri>("Considero il punto");
  finestra_->Create();
  contatore_ = 0;
  CVlaxEntIterator it(eng_, true);
  for (int id = *it++; id != 0; id = *it++) {
    if (!DaPrendere(id)) continue;
    double x, y, z;
    int blocco;
    if (eng_.GetValPoint(id, x, y, z) || eng_.GetValInsert(id, blocco, x, y, z))
      AggiungePunto(x, y, z);
  }
  finestra_->Destroy();
  finestra_.reset();
}

// Entities of user type 0 must be points or inserts on a chosen layer; the other accepted types
// depend on their option alone, whatever their layer.
bool CCercaVrtTri::DaPrendere(int id) const {
  switch (eng_.GetUserTypeOfEnt(id)) {
    case 0:
      return (eng_.IsPoint(id) || eng_.IsInsert(id)) && SuLayerScelto(id);
    case 1:
      return opz_.conStazioni;
    case 2:
      return opz_.conPunti;
    case 3:
      return opz_.conOrientamenti;
    case 10:
      return opz_.conPuntiConNome;
    default:
      return false;
  }
}

bool CCercaVrtTri::SuLayerScelto(int id) const {
  const std::string layer = eng_.GetLayerNameOfEnt(id);
  // Clamps the count to 0..size, so the search cannot run past the end; with 0 no layer matches.
  const size_t n = std::min(layerScelti_.size(), static_cast<size_t>(std::max(nLayerScelti_, 0)));
  return std::find(layerScelti_.begin(), layerScelti_.begin() + static_cast<long>(n), layer) !=
         layerScelti_.begin() + static_cast<long>(n);
}

void CCercaVrtTri::AggiungePunto(double x, double y, double z) {
  punti_.insert(std::make_unique<TPtTri>(TPtTri{x, y, z}));
  if (contatore_ > 9) {
    if (finestra_) finestra_->ScriviRiga(static_cast<int>(punti_.size()));
    contatore_ = 1;
  } else {
    ++contatore_;
  }
}

void CCercaVrtTri::UnisciPuntiVicini() {
  for (auto it = punti_.begin(); it != punti_.end();) {
    const TPtTri& p = **it;
    TCoVrt somma{p.x, p.y, 0.0};
    int n = 1;
    // Heights: the mean of the defined ones, undefined when none is.
    int nz = 0;
    auto quota = [&](double z) {
      if (!QuotaUsabile(z)) return;
      somma.z += z;
      ++nz;
    };
    quota(p.z);
    auto succ = std::next(it);
    for (; succ != punti_.end(); ++succ) {
      const TPtTri& q = **succ;
      // Compared with the first point of the group, not the previous one, so a group cannot drift:
      // x = 0, 0.0006, 0.0012 with equal y gives a group of two, and the third point starts
      // another.
      if (!(std::fabs(q.x - p.x) < kToll && std::fabs(q.y - p.y) < kToll)) break;
      somma.x += q.x;
      somma.y += q.y;
      quota(q.z);
      ++n;
    }
    if (n > 1) {
      somma.x /= n;
      somma.y /= n;
    }
    // For three points with heights 10, undefined and 20, x and y are divided by 3 but z by 2,
    // giving 15. A lone point keeps its own z, even an undefined one.
    if (n > 1)
      somma.z = nz > 0 ? somma.z / nz : 1.7e200;
    else
      somma.z = p.z;
    tri_.AggiungeVrt(somma);
    it = succ;
  }
}
