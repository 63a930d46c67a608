// Cross sections along a road: the walk, terrain traces, template and bed.

#include <fpstream/Quota.h>
#include <platform/Cursor.h>
#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr0util/Stringhe.h>
#include <qvr2calc/Geom2dStrada.h>
#include <qvr4dgsr/DlgStraOpzCalcSez.h>
#include <qvr4ucpf/CCalcPrfl.h>
#include <qvr5ucsr/CCalcCorsiaStra.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <cmath>

namespace {

constexpr const char* kTitolo = "CALCOLO SEZIONI";
// Left to right, in the same order as the offsets and the xs and ys arrays of the section methods.
// Index 2 is the axis.
constexpr const char* kNomiTraccia[5] = {"Sez.S", "Ciglio.S", "Centro", "Ciglio.D", "Sez.D"};
// Stations beyond the start and end distances by less than this still count.
constexpr double kTollDist = 0.006;

bool definito(double v) { return std::isfinite(v) && QuotaDefinita(v); }

// A spacing the walk can advance by.
bool passoValido(double passo) { return std::isfinite(passo) && passo >= 0.01; }

void avviso(const char* testo) {
  platform::MessageBox(nullptr, testo, kTitolo, platform::MB_OK | platform::MB_ICONWARNING);
}

constexpr const char* kPassoNonValido =
    "Il passo delle sezioni deve essere di almeno 0.01 m !\n\nImpossibile continuare !";

// The wait cursor for the life of the object.
class CursoreAttesa {
 public:
  // The earlier cursor is kept and put back by the destructor, so each early return of the
  // calculation restores it as well.
  CursoreAttesa()
      : prima_(platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT))) {}
  ~CursoreAttesa() { platform::SetCursor(prima_); }
  // A copy would put the old cursor back while the first object still needs the wait cursor.
  CursoreAttesa(const CursoreAttesa&) = delete;
  CursoreAttesa& operator=(const CursoreAttesa&) = delete;

 private:
  platform::HCURSOR prima_;
};

// The curve of a vertex that has one the walk can follow.
CRaccOriz* curvaValida(TVrtPrfl* v) {
  CRaccOriz* r = v->GetRaccOriz();
  // Callers treat a null result as a plain corner and go straight to the vertex.
  return r && r->IsValido() ? r : nullptr;
}

}  // namespace

// Returns true only when the road has sections and the user keeps them; false means there are none
// to respect, either because none existed or because they have just been deleted. The curve
// insertion stops on true, while the section calculation goes on and adds to them.
bool VerificaSezioniEsistenti(CPrfl& prfl, int indice, CDisPrfl& dis, const std::string& titolo) {
  CSngPrfl* strada = prfl.GetSngPrflAt(indice);
  if (!strada || !strada->IsStrada() || strada->GetNuSezioni() == 0) return false;
  const int risposta =
      platform::MessageBox(nullptr,
                           "Per il profilo selezionato sono gi\xe0 state create delle sezioni !\n\n"
                           "         Cancello queste sezioni ??",
                           titolo.c_str(), platform::MB_YESNO | platform::MB_ICONQUESTION);
  if (risposta != platform::IDYES) return true;
  // The drawings go first, because removing them needs the section objects that
  // CancellaSezDiStrada then takes away.
  for (int i = strada->GetNuSezioni() - 1; i >= 0; --i) dis.DelDisSngPrfl(strada->GetSezioneAt(i));
  prfl.CancellaSezDiStrada(indice);
  return false;
}

CCalcSezStra::CCalcSezStra(CDtm& dtm, CPrfl& prfl, int indice, CVlaxEng& eng, CDisPrfl& dis)
    : dtm_(dtm),
      tri_(dtm.GetTri()),
      prfl_(prfl),
      indice_(indice),
      eng_(eng),
      dis_(dis),
      strada_(prfl.GetSngPrflAt(indice)) {}

// Prepares the calculation and returns false when it cannot go on or the user declines. It has to
// run before CalcolaSezioni, which relies on the conservate_ and contatore_ set here and reads the
// options back from the road.
bool CCalcSezStra::VerificaInit() {
  if (!strada_) return false;
  // 1. Templates.
  CSagomeAr sagome;
  if (sagome.GetNuSag() == 0) {
    avviso(
        "Non \xe8 ancora stata definita alcuna specifica (sagoma) di strada.\n\n"
        "Impossibile continuare !");
    return false;
  }
  // 2. The grade line.
  if (strada_->GetNuProget() == 0 &&
      platform::MessageBox(nullptr,
                           "Per il profilo selezionato non \xe8 stato ancora disegnato un "
                           "progetto !\n\nContinuo ugualmente ?",
                           kTitolo,
                           platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return false;
  // 3. Existing sections.
  conservate_ = VerificaSezioniEsistenti(prfl_, indice_, dis_, kTitolo);
  // Numbering goes on after the kept sections: with 12 of them the next one is S13.
  contatore_ = conservate_ ? strada_->GetNuSezioni() : 0;
  // 4. The options.
  opz_ = *strada_->GetOpzCalcSez();
  if (!FDlgStraOpzCalcSez(&opz_, strada_->GetDistMax())) return false;
  if (!passoValido(opz_.Passo)) {
    avviso(kPassoNonValido);
    return false;
  }
  strada_->SetOpzCalcSez(opz_);
  return true;
}

// Walks the axis with prossima_ as the progressive of the next station and progrFine_ as the end
// of the elements walked so far. Each percorri method makes the sections of one element, and all
// of them end in costruisciSezione.
void CCalcSezStra::CalcolaSezioni() {
  if (!strada_) return;
  // 1. Template and options.
  opz_ = *strada_->GetOpzCalcSez();
  // The walk loops end only because prossima_ grows, so a zero, negative or undefined spacing must
  // be stopped here.
  if (!passoValido(opz_.Passo)) {
    avviso(kPassoNonValido);
    return;
  }
  CSagomeAr sagome;
  int indiceSag = -1;
  const CSagomaStra* sagoma = sagome.GetSag(opz_.NomeSagoma, indiceSag);
  if (!sagoma) {
    avviso(
        "La sagoma di strada indicata nelle opzioni non \xe8"
        " definita !\n\nImpossibile continuare !");
    return;
  }
  sagoma_ = *sagoma;
  CursoreAttesa attesa;

  // 2. The extents reach at least the carriageway.
  if (opz_.EstSx > sagoma_.LarghSx) opz_.EstSx = sagoma_.LarghSx;
  // Offsets to the left are negative, hence the opposite comparisons: with edges at -3.5 and 3.5,
  // extents of -2 and 2 become -3.5 and 3.5.
  if (opz_.EstDx < sagoma_.LarghDx) opz_.EstDx = sagoma_.LarghDx;

  // 3. Lane edges.
  strada_->ForceStrada();
  // Recomputes the curves with the lane edges, so it comes before the axis length is measured and
  // before the walk reads the edge points.
  CCalcCorsiaStra(prfl_, indice_, dis_).SettaSpecificheCorsia();
  if (!definito(opz_.DistIni)) opz_.DistIni = 0.0;
  if (!definito(opz_.DistFin)) opz_.DistFin = lunghezzaAsse();

  // 4. The walk's start.
  etichetta_.clear();
  progrFine_ = 0.0;
  progrUltSez_ = 0.0;
  const int n = strada_->GetNuVrt();
  if (n == 0) return;
  double px = strada_->GetVrtAt(0)->X, py = strada_->GetVrtAt(0)->Y;
  bool primaDovuta = std::fabs(opz_.DistIni) <= 1e-7;
  // The walks skip a station at distance 0 of an element, so a section at the road's start is made
  // separately. With a spacing of 20, a start at 0 gives 0, 20, 40 and a start at 35 gives 35, 55,
  // 75.
  prossima_ = primaDovuta ? opz_.Passo : opz_.DistIni;
  const double pendSag[2] = {sagoma_.PendSx, sagoma_.PendDx};
  const double largh[2] = {sagoma_.LarghSx, sagoma_.LarghDx};

  // 5. Element by element.
  for (int i = 1; i < n; ++i) {
    TVrtPrfl* v = strada_->GetVrtAt(i);
    // Makes the section at the beginning of a straight, either the road's first or the one after
    // an exit spiral. It waits for a significant vertex, which gives the direction.
    if (primaDovuta && (v->Tipo & VRT_PRFL_SIGNIFICATIVO)) {
      sezioneRettifilo(px, py, v->X, v->Y, 0.0, progrFine_, pendSag);
      primaDovuta = false;
    }
    CRaccOriz* r = v->Tipo == VRT_PRFL_RACCORDO ? curvaValida(v) : nullptr;
    if (v->Tipo == VRT_PRFL_SEMPLICE || v->Tipo == VRT_PRFL_SPIGOLO ||
        (v->Tipo == VRT_PRFL_RACCORDO && !r)) {
      percorriRettifilo(px, py, v->X, v->Y, i == n - 1, "");
      px = v->X, py = v->Y;
    } else if (r) {
      racc_ = r;
      // The curve needs the carriageway widths before any of its sections, as the later section
      // calls pass it only the outer extents.
      r->InserisciLarghezzeCorsie(largh, v->ExtD.X, v->ExtD.Y);
      const bool clotIngr = r->TipoIngr() == RACC_TRANS_CLOTOIDE;
      // The label tells what follows the straight: a spiral, another transition with a length, or
      // the arc itself.
      percorriRettifilo(px, py, r->GetXA(), r->GetYA(), opz_.ConPtPrinc,
                        clotIngr ? "K." : (r->GetLungTrans(0) != 0.0 ? "P." : "T."));
      if (clotIngr)
        percorriClotoide(0);
      else
        percorriTratto(0, r->GetXA(), r->GetYA(), r->GetXB(), r->GetYB(), "T.");
      if (r->ConArco()) percorriArco();
      if (r->TipoUsc() == RACC_TRANS_CLOTOIDE) {
        percorriClotoide(1);
        // The end of an exit spiral gets its section from the next straight, at distance 0, with
        // the label left waiting in etichetta_.
        primaDovuta = opz_.ConPtPrinc;
        etichetta_ = opz_.ConPtPrinc ? "K'." : "";
      } else {
        percorriTratto(1, r->GetXC(), r->GetYC(), r->GetXD(), r->GetYD(), "P'.");
      }
      px = r->GetXD(), py = r->GetYD();
    }
  }
  racc_ = nullptr;

  // 6. Order, notify, redraw.
  if (conservate_) strada_->OrdinaSezioni();
  // New sections are made in order of progressive, so the road's own list needs sorting only when
  // kept ones are mixed with them.
  prfl_.Riordina();
  prfl_.Notify(7, 3, nullptr);
  dis_.DelDisSngPrfl(strada_);
  dis_.AddDisSngPrfl(strada_);
}

// The plan length of the alignment, as the walk measures it.
double CCalcSezStra::lunghezzaAsse() const {
  double l = 0.0;
  const int n = strada_->GetNuVrt();
  if (n == 0) return 0.0;
  double px = strada_->GetVrtAt(0)->X, py = strada_->GetVrtAt(0)->Y;
  for (int i = 1; i < n; ++i) {
    TVrtPrfl* v = strada_->GetVrtAt(i);
    CRaccOriz* r = v->Tipo == VRT_PRFL_RACCORDO ? curvaValida(v) : nullptr;
    if (v->Tipo == VRT_PRFL_SEMPLICE || v->Tipo == VRT_PRFL_SPIGOLO ||
        (v->Tipo == VRT_PRFL_RACCORDO && !r)) {
      l += Distanza2pt(px, py, v->X, v->Y);
      px = v->X, py = v->Y;
    } else if (r) {
      const bool clotIngr = r->TipoIngr() == RACC_TRANS_CLOTOIDE;
      const bool clotUsc = r->TipoUsc() == RACC_TRANS_CLOTOIDE;
      // With no entry spiral, the straight and the transition stretch are measured in one piece up
      // to B.
      l += clotIngr ? Distanza2pt(px, py, r->GetXA(), r->GetYA()) + r->GetLungTrans(0)
                    : Distanza2pt(px, py, r->GetXB(), r->GetYB());
      l += r->GetLungArco();
      l += clotUsc ? r->GetLungTrans(1)
                   : Distanza2pt(r->GetXC(), r->GetYC(), r->GetXD(), r->GetYD());
      px = r->GetXD(), py = r->GetYD();
    }
  }
  return l;
}

// In mode 2 the spacing starts again at each element: with a spacing of 20 and an element ending
// at 47.3, the next station is 67.3. In the other modes prossima_ is left as it is.
void CCalcSezStra::fineElemento(double s1) {
  if (opz_.ModoPasso == 2) prossima_ = s1 + opz_.Passo;
}

void CCalcSezStra::percorriRettifilo(double x1, double y1, double x2, double y2, bool conFine,
                                     const char* etichetta) {
  percorriSegmento(-1, x1, y1, x2, y2, conFine, etichetta);
}

void CCalcSezStra::percorriTratto(int side, double x1, double y1, double x2, double y2,
                                  const char* etichetta) {
  // A transition of no length gives no sections and leaves progrFine_ and prossima_ untouched.
  if (racc_->GetLungTrans(side) == 0.0) return;
  percorriSegmento(side, x1, y1, x2, y2, opz_.ConPtPrinc, etichetta);
}

// A straight (side -1) with the template's cross slopes, or the entry (0) or
// exit (1) transition stretch of the current curve, whose slopes follow the
// distance from the straight's end.
void CCalcSezStra::percorriSegmento(int side, double x1, double y1, double x2, double y2,
                                    bool conFine, const char* etichetta) {
  const double pendSag[2] = {sagoma_.PendSx, sagoma_.PendDx};
  double pend[2] = {pendSag[0], pendSag[1]};
  const double l = Distanza2pt(x1, y1, x2, y2);
  const double s0 = progrFine_;
  progrFine_ += l;
  const double s1 = progrFine_;
  // Keeps the last station's distance along the segment, used after the loop to see whether the
  // end already has its section.
  double a = 0.0;
  while (prossima_ <= s1) {
    a = prossima_ - s0;
    if (a > 0.0) {
      if (side >= 0)
        racc_->GetPendLungoTrattoIngres(side, pendSag, side == 0 ? a : s1 - prossima_, pend);
      // No label is set here: an ordinary station uses the empty one that costruisciSezione leaves
      // behind.
      sezioneRettifilo(x1, y1, x2, y2, a, prossima_, pend);
    }
    avanzaStazione();
  }
  // From 100 to 150 with stations at 120 and 140, a ends at 40, below 50, and the end gets its own
  // section. A station exactly at 150 gives 50 and avoids a second one.
  if (conFine && a < l) {
    if (side >= 0) racc_->GetPendLungoTrattoIngres(side, pendSag, side == 0 ? l : 0.0, pend);
    etichetta_ = etichetta;
    sezioneRettifilo(x1, y1, x2, y2, l, s1, pend);
  }
  fineElemento(s1);
}

// Distances are measured from the end on the straight, so on the exit spiral they shrink as the
// progressive grows. Only the entry spiral adds its end here; that of the exit is left to
// CalcolaSezioni.
void CCalcSezStra::percorriClotoide(int side) {
  const double l = racc_->GetLungTrans(side);
  const double s0 = progrFine_;
  progrFine_ += l;
  const double s1 = progrFine_;
  double a = 0.0;
  while (prossima_ <= s1) {
    a = side == 0 ? prossima_ - s0 : s1 - prossima_;
    if (a > 0.0) sezioneClotoide(side, a, prossima_, "");
    avanzaStazione();
  }
  if (side == 0 && opz_.ConPtPrinc && a < l) sezioneClotoide(0, l, s1, "T.");
  fineElemento(s1);
}

// Besides the stations, makes the sections at the arc's middle and end when principal points are
// wanted. They are made in order of progressive, so that each section's distance from the previous
// one comes out right.
void CCalcSezStra::percorriArco() {
  const bool conPt = opz_.ConPtPrinc;
  const double l = racc_->GetLungArco();
  const double meta = l / 2.0;
  const double s0 = progrFine_;
  progrFine_ += l;
  const double s1 = progrFine_;
  bool vDovuta = true;
  // Makes the middle's section at most once, however many of the tests below call it.
  auto vertice = [&] {
    if (vDovuta && conPt) sezioneArco(meta, s0 + meta, "V.");
    vDovuta = false;
  };
  // No station falls on the arc, so the loop will not run and the middle has to be made here.
  if (prossima_ > s1) vertice();
  double a = 0.0;
  while (prossima_ <= s1) {
    a = prossima_ - s0;
    if (a > meta) vertice();
    if (std::fabs(a - meta) < 0.001 && conPt)
      vertice();  // the middle's section stands for the station
    else if (a > 0.0)
      sezioneArco(a, prossima_, "");
    avanzaStazione();
    // For an arc from 200 to 260 with stations every 20, after 220 the next is 240, past the
    // middle, so the section at 230 is made between them.
    if (prossima_ - s0 > meta) vertice();
  }
  if (conPt && a < l) sezioneArco(l, s1, "T'.");
  fineElemento(s1);
}

// The label is not set here but taken from etichetta_ as the caller left it, unlike in the arc and
// spiral versions.
void CCalcSezStra::sezioneRettifilo(double x1, double y1, double x2, double y2, double a,
                                    double progr, const double* pend) {
  const double offset[5] = {opz_.EstSx, sagoma_.LarghSx, 0.0, sagoma_.LarghDx, opz_.EstDx};
  QV_PNT2D_record p1, p2, q;
  QvFunz_set_pnt_2d(x1, y1, &p1);
  QvFunz_set_pnt_2d(x2, y2, &p2);
  double xs[5], ys[5];
  for (int k = 0; k < 5; ++k) {
    if (!CalcPtSquadro(&p1, &p2, a, offset[k], &q)) {
      etichetta_.clear();  // no direction: no section
      return;
    }
    xs[k] = q.x;
    ys[k] = q.y;
  }
  // On a straight the axis height comes from the road's profile; on curves it is passed as
  // undefined and looked up on the terrain.
  sezioneDaTraccia(xs, ys, GetQuotTerAtDistDiPrf(strada_, progr), progr, pend);
}

void CCalcSezStra::sezioneArco(double a, double progr, const char* etichetta) {
  const double est[2] = {opz_.EstSx, opz_.EstDx};
  const double pendSag[2] = {sagoma_.PendSx, sagoma_.PendDx};
  double xa, ya, xc[2], yc[2], xe[2], ye[2], pend[2];
  racc_->CalcCoordSezRaccCirc(a, est, xa, ya, xc, yc, xe, ye);
  racc_->GetPendLungoRaccCirc(pendSag, pend);
  etichetta_ = etichetta;
  const double xs[5] = {xe[0], xc[0], xa, xc[1], xe[1]};
  const double ys[5] = {ye[0], yc[0], ya, yc[1], ye[1]};
  sezioneDaTraccia(xs, ys, VALORE_INDEFINITO, progr, pend);
}

// Here a is the distance from the spiral's end on the straight for both sides, and the cross
// slopes follow the same distance.
void CCalcSezStra::sezioneClotoide(int side, double a, double progr, const char* etichetta) {
  const double est[2] = {opz_.EstSx, opz_.EstDx};
  const double pendSag[2] = {sagoma_.PendSx, sagoma_.PendDx};
  double xa, ya, xc[2], yc[2], xe[2], ye[2], pend[2];
  racc_->CalcCoordSezClotoide(side, a, est, xa, ya, xc, yc, xe, ye);
  racc_->GetPendLungoTrattoIngres(side, pendSag, a, pend);
  etichetta_ = etichetta;
  const double xs[5] = {xe[0], xc[0], xa, xc[1], xe[1]};
  const double ys[5] = {ye[0], yc[0], ya, yc[1], ye[1]};
  sezioneDaTraccia(xs, ys, VALORE_INDEFINITO, progr, pend);
}

// Fills the shared trace_ points from left to right; the empty heights are completed by
// costruisciSezione.
void CCalcSezStra::sezioneDaTraccia(const double* xs, const double* ys, double zAsse, double progr,
                                    const double* pend) {
  traccia_.DeleteAllPoints();
  for (int k = 0; k < 5; ++k)
    traccia_.AddPoint(xs[k], ys[k], k == 2 ? zAsse : VALORE_INDEFINITO, kNomiTraccia[k], "");
  costruisciSezione(progr, pend);
}

// Turns the current trace into a section profile at progressive d. Every way out clears both label
// and trace, so a skipped station cannot pass its label on to the next section.
void CCalcSezStra::costruisciSezione(double d, const double* pend) {
  // 1. Outside the start and end distances.
  if ((UgualeA(d, opz_.DistIni) && !opz_.ConSezIni) ||
      (UgualeA(d, opz_.DistFin) && !opz_.ConSezFin) || d < opz_.DistIni - kTollDist ||
      d > opz_.DistFin + kTollDist) {
    etichetta_.clear();
    traccia_.DeleteAllPoints();
    return;
  }
  // 2. Terrain heights of the trace.
  for (int k = 0; k < traccia_.GetNoPoits(); ++k) {
    const double z = tri_.GetCoordZ(traccia_.GetXcoordAt(k), traccia_.GetYcoordAt(k));
    // A defined terrain height replaces the one in the trace, the axis included; elsewhere the
    // trace keeps what it had.
    if (definito(z)) traccia_.SetZcoordAt(k, z);
  }
  // 3. The section profile; a station the set did not take is skipped.
  const int prima = prfl_.GetNuSngPrfl();
  if (!CCalcPrfl(prfl_, dtm_, traccia_, eng_).AggiungiProfilo(1, 0.0, 2) ||
      prfl_.GetNuSngPrfl() <= prima) {
    etichetta_.clear();
    traccia_.DeleteAllPoints();
    return;
  }
  // Counted only once the profile exists, so skipped stations leave no gaps in the numbering.
  ++contatore_;
  // Relies on the new profile being the last of the set, so it must be read before anything
  // reorders the profiles.
  indiceUltSez_ = prfl_.GetNuSngPrfl() - 1;
  sez_ = prfl_.GetSngPrflAt(indiceUltSez_);

  // 4. Name and link.
  sez_->SetNome("S" + StringDaDouble(contatore_, 0, 0) + "-" + strada_->GetNome());
  sez_->SetNome2(etichetta_);
  sez_->SetPrtStrada(strada_);
  sez_->SetNuIndiceSez(contatore_);
  // Measured from the last section actually made in this run, or from 0 for the first. Sections at
  // 20 and 47.3 give 27.3.
  sez_->SetDistDaSezPrec(d - progrUltSez_);
  progrUltSez_ = d;
  sez_->SetDistProgrTot(d);
  strada_->AddSezione(sez_);

  // 5. Template and road bed.
  sagoma(d, pend);
  cassonetto();

  // 6. Distances from the axis.
  const double spost = opz_.EstSx;
  // Until now distances start at the trace's left end. Adding the left extent, which is negative,
  // puts the axis at 0: with an extent of -10 a point at 10 moves to 0. Template and bed are built
  // before this, so their points move too.
  for (int i = 0; i < sez_->GetNuVrt(); ++i) {
    TVrtPrfl* v = sez_->GetVrtAt(i);
    if (definito(v->DistProgr)) v->DistProgr += spost;
  }
  for (int p = 0; p < sez_->GetNuProget(); ++p)
    for (int i = 0; i < sez_->GetNuVrtDiProg(p); ++i) {
      TVrtProg* v = sez_->GetDaProgIlVrt(p, i);
      if (definito(v->Dist)) v->Dist += spost;
    }
  sez_->SetDistLimiti(sez_->GetDistIni() + spost, sez_->GetDistFin() + spost);
  sez_->SetDistLimitiDis(sez_->GetDistIniDis() + spost, sez_->GetDistFinDis() + spost);
  // The sheet size is worked out after the limits have moved, so that it fits the final distances.
  sez_->CalcDimFoglioPerPrfl();
  sez_->GetFogliCorr() = sez_->GetFogliCalc();
  prfl_.SetModifiedFlag(true);
  dis_.AddDisSngPrfl(sez_);

  // 7. The label and the trace are cleared for the next section.
  etichetta_.clear();
  traccia_.DeleteAllPoints();
}
