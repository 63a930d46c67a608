// Horizontal curve insertion and the plan vertices derived from the curves.

#include <fpstream/Quota.h>
#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr2calc/Geom2d.h>
#include <qvr2calc/Geom2dArco.h>
#include <qvr4dgsr/CProgessCalcRaccO.h>
#include <qvr4dgsr/DlgStrada.h>
#include <qvr4ucpf/CCalcPrfl.h>
#include <qvr5ucsr/CCalcRaccO.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr const char* kTitolo = "INSERIMENTO RACCORDO ORIZZONTALE";
// Marks a height still to be found and also starts the minimum and maximum searches, being larger
// than any real coordinate.
constexpr double kIndefinito = 1.7e200;
// Coarse and fine steps of the spiral scan (m).
constexpr double kPassoClot = 0.1;
constexpr double kPassoFine = 0.001;
// Added vertices this close to a plan vertex (progressive, X and Y) are kept out.
constexpr double kDoppio = 0.0001;

// The finite test comes first, so NaN and infinity count as undefined too.
bool definito(double v) { return std::isfinite(v) && QuotaDefinita(v); }

bool significativo(const TVrtPrfl* v) { return (v->Tipo & VRT_PRFL_SIGNIFICATIVO) != 0; }

// Starts inverted, with its minimum above its maximum, so the first point added sets all four
// limits.
struct TBox {
  double x0 = kIndefinito, y0 = kIndefinito, x1 = -kIndefinito, y1 = -kIndefinito;
  void add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

}  // namespace

CCalcRaccO::CCalcRaccO(CDtm& dtm, CPrfl& prfl, int indice, CDisPrfl& dis)
    : dtm_(dtm),
      tri_(dtm.GetTri()),
      prfl_(prfl),
      indice_(indice),
      dis_(dis),
      strada_(prfl.GetSngPrflAt(indice)) {}

// Copies the lists, the running distance and the spiral's triangle. progress_ is left out, because
// it points to a window that exists only while calcolaVrtDerivati runs.
CCalcRaccO::CCalcRaccO(const CCalcRaccO& o)
    : dtm_(o.dtm_),
      tri_(o.tri_),
      prfl_(o.prfl_),
      indice_(o.indice_),
      dis_(o.dis_),
      strada_(o.strada_),
      aggiunti_{o.aggiunti_[0], o.aggiunti_[1]},
      progr_(o.progr_),
      racc_(o.racc_) {
  std::copy(std::begin(o.triClot_), std::end(o.triClot_), triClot_);
}

CCalcRaccO::~CCalcRaccO() = default;

// Puts a curve on the plan vertex nearest to the given point. Every question to the user comes
// before the first change to the alignment, so a refusal up to the curve dialog leaves the
// vertices untouched.
void CCalcRaccO::CalcRaccCircVrtNearTo(double x, double y) {
  if (!strada_) return;
  // 1. A road with projects changes its alignment only when the user agrees.
  if (strada_->GetNuProget() > 0 &&
      platform::MessageBox(nullptr,
                           "Il profilo selezionato contiene gi\xe0 almeno un progetto !\n\n"
                           "L'inserimento di un raccordo modificher\xe0 il tracciato.\n\n"
                           "Continuo ugualmente ?",
                           kTitolo,
                           platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return;
  // 2. Not on a road whose sections are kept.
  if (VerificaSezioniEsistenti(prfl_, indice_, dis_, kTitolo)) return;

  // 3. The nearest significant vertex with a neighbour on both sides.
  const int n = strada_->GetNuVrt();
  // The ends are left out because a curve needs a leg on both sides. On equal distances the first
  // vertex found is kept.
  int scelto = -1;
  double migliore = 0.0;
  for (int i = 1; i < n - 1; ++i) {
    const TVrtPrfl* v = strada_->GetVrtAt(i);
    if (!significativo(v)) continue;
    const double d2 = DistQuad2pt(x, y, v->X, v->Y);
    if (scelto < 0 || d2 < migliore) scelto = i, migliore = d2;
  }
  if (scelto < 0) return;

  // 4. The neighbours: the tangent points of their curves, or their own points.
  int a = scelto - 1, b = scelto + 1;
  while (a > 0 && !significativo(strada_->GetVrtAt(a))) --a;
  while (b < n - 1 && !significativo(strada_->GetVrtAt(b))) ++b;
  const TVrtPrfl* va = strada_->GetVrtAt(a);
  const TVrtPrfl* vb = strada_->GetVrtAt(b);
  const TVrtPrfl* vs = strada_->GetVrtAt(scelto);
  const CRaccOriz* ra = va->GetRaccOriz();
  const CRaccOriz* rb = vb->GetRaccOriz();
  // The legs available to the new curve end where the neighbouring curves begin: the previous one
  // is taken at its exit end D, the next one at its entry start A.
  const double xa = ra ? ra->GetXD() : va->X, ya = ra ? ra->GetYD() : va->Y;
  const double xb = rb ? rb->GetXA() : vb->X, yb = rb ? rb->GetYA() : vb->Y;

  // 5. The definition and the dialog.
  TDefRaccO def = vs->GetRaccOriz() ? vs->GetRaccOriz()->Def : TDefRaccO{};
  if (!FDlgStraRaccOriz(def, xa, ya, vs->X, vs->Y, xb, yb)) return;

  // 6. The curve, the derived vertices, the drawing.
  dis_.DelDisSngPrfl(strada_);
  // The index still counts the added vertices, so the curve has to be set before
  // ricalcolaVrtDerivati deletes them and shifts the positions.
  strada_->SetRaccOrizInVrt(scelto, def);
  ricalcolaVrtDerivati();
  dis_.AddDisSngPrfl(strada_);
  prfl_.SetModifiedFlag(true);
}

// Rebuilds everything that follows from the curves. The order matters: old added vertices go first
// so they are not found again, the walk sets the progressives and fills the lists, the insertion
// places the points by those progressives, and the projects are brought in line with the final
// vertices.
void CCalcRaccO::ricalcolaVrtDerivati() {
  if (!strada_) return;
  cancellaVrtDerivati();
  calcolaVrtDerivati();
  inserisciVrtAggiunti();
  sistemaProgetti();
}

void CCalcRaccO::cancellaVrtDerivati() {
  // Runs backwards so that a deletion does not move the vertices still to be looked at.
  for (int i = strada_->GetNuVrt() - 1; i >= 0; --i)
    if (strada_->GetVrtAt(i)->Tipo == VRT_PRFL_AGGIUNTO) strada_->DelVrtAt(i);
  aggiunti_[0].clear();
  aggiunti_[1].clear();
}

// Walks the axis from the first vertex, with progr_ as the distance covered so far. Each scan
// reads progr_ as the start of its element and then adds the element's length. New points only go
// into aggiunti_, so the vertex count stays fixed during the loop.
void CCalcRaccO::calcolaVrtDerivati() {
  std::unique_ptr<CProgessCalcRaccO> progress = std::make_unique<CProgessCalcRaccO>();
  // The scans of arcs and spirals write to this window through progress_, so they can only run
  // between here and the reset at the end.
  progress_ = progress.get();
  progress_->Create();
  progr_ = 0.0;
  const int n = strada_->GetNuVrt();
  if (n > 0) {
    double px = strada_->GetVrtAt(0)->X, py = strada_->GetVrtAt(0)->Y;
    for (int i = 1; i < n; ++i) {
      TVrtPrfl* v = strada_->GetVrtAt(i);
      CRaccOriz* r = v->GetRaccOriz();
      if (v->Tipo == VRT_PRFL_SEMPLICE || v->Tipo == VRT_PRFL_SPIGOLO ||
          (v->Tipo == VRT_PRFL_RACCORDO && !r)) {
        scandisciRettifilo(px, py, v->X, v->Y);
        v->DistProgr = progr_;
        px = v->X, py = v->Y;
      } else if (v->Tipo == VRT_PRFL_RACCORDO) {
        progress_->ScriviRiga1(i);
        racc_ = r;
        if (r->TipoIngr() == RACC_TRANS_CLOTOIDE) {
          scandisciRettifilo(px, py, r->GetXA(), r->GetYA());
          scandisciClotoideIngr();
        } else {
          scandisciRettifilo(px, py, r->GetXB(), r->GetYB());
        }
        // A curve without an arc has its vertex where the transitions meet.
        v->DistProgr = r->ConArco() ? scandisciArco() : progr_;
        if (r->TipoUsc() == RACC_TRANS_CLOTOIDE) {
          scandisciClotoideUsc();
          px = r->GetXD(), py = r->GetYD();
        } else {
          px = r->GetXC(), py = r->GetYC();
        }
      }
    }
  }
  progress_->Destroy();
  progress_ = nullptr;
  racc_ = nullptr;
}

void CCalcRaccO::aggiungiVrt(double x, double y, double z, double progr, const char* nome,
                             int lista) {
  TVrtPrfl v;
  v.Nome = nome;
  v.Tipo = VRT_PRFL_AGGIUNTO;
  v.X = x;
  v.Y = y;
  v.DistProgr = progr;
  // Points without a height of their own, such as curve ends or crossings of sides with an
  // undefined end, take the terrain height at their position.
  v.Quota = definito(z) ? z : tri_.GetCoordZ(x, y);
  aggiunti_[lista].push_back(std::move(v));
}

// Adds a point wherever the straight meets a triangle side. A side shared by two triangles is met
// twice, and inserisciVrtAggiunti drops the second point.
void CCalcRaccO::scandisciRettifilo(double x1, double y1, double x2, double y2) {
  std::vector<int> vicini;
  tri_.GetTriInRett(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), vicini);
  for (int t : vicini) {
    const TVrtTri vt = tri_.GetVrtTriAt(t);
    // A negative progressive tells segmentoLato to work it out from progr_, which is why progr_ is
    // advanced only after the loop.
    for (int j = 0; j < 3; ++j) segmentoLato(x1, y1, x2, y2, vt, j, -1.0, true);
  }
  progr_ += Distanza2pt(x1, y1, x2, y2);
}

// Tells whether a segment meets side `lato` of a triangle and, with aggiungi set, records the
// point. A progr of zero or more is used as given; a negative one is replaced by progr_ plus the
// distance from the segment's start.
bool CCalcRaccO::segmentoLato(double x1, double y1, double x2, double y2, const TVrtTri& t,
                              int lato, double progr, bool aggiungi) {
  const TCoVrt& a = t.pt[lato];
  // For the last side this reads pt[3], which has to close the triangle on its first vertex.
  const TCoVrt& b = t.pt[lato + 1];
  auto coincide = [](double x, double y, const TCoVrt& v) { return x == v.x && y == v.y; };
  auto aggiungiPunto = [&](double x, double y, double z) {
    if (!aggiungi) return;
    const double p = progr < 0.0 ? progr_ + Distanza2pt(x1, y1, x, y) : progr;
    aggiungiVrt(x, y, z, p, "", kLista1);
  };
  // 1. An end of the segment on an end of the side.
  const bool c2 = coincide(x2, y2, a) || coincide(x2, y2, b);
  // The comparison is exact. This case comes first so that a point on a triangle vertex takes that
  // vertex's own height instead of an interpolated one.
  if (c2 || coincide(x1, y1, a) || coincide(x1, y1, b)) {
    const double x = c2 ? x2 : x1, y = c2 ? y2 : y1;
    aggiungiPunto(x, y, coincide(x, y, b) ? b.z : a.z);
    return true;
  }
  // 2. A crossing, touching included.
  if (!IntersezLineConEstremi(x1, y1, x2, y2, a.x, a.y, b.x, b.y)) return false;
  double x = 0.0, y = 0.0;
  // Segments that touch but give no single intersection, as when they lie on one line, still count
  // as met, though no point is added.
  if (aggiungi && CalcoloIntersezioneRette(x1, y1, x2, y2, a.x, a.y, b.x, b.y, x, y)) {
    double z = kIndefinito;
    if (definito(a.z) && definito(b.z))
      CalcoloQuotaSuSegmento(a.x, a.y, a.z, b.x, b.y, b.z, x, y, z);
    aggiungiPunto(x, y, z);
  }
  return true;
}

// Adds the arc's crossings with the triangle sides and its two ends, advances progr_ by the arc's
// length and returns the progressive of the arc's middle, which becomes that of the plan vertex.
double CCalcRaccO::scandisciArco() {
  const CRaccOriz& r = *racc_;
  const QV_PNT2D_record pb{r.GetXB(), r.GetYB()}, pm{r.GetXMedio(), r.GetYMedio()},
      pc{r.GetXC(), r.GetYC()};
  QV_ARC_2D_record arco{};
  // If the three points define no arc, the crossings are skipped, but the ends are still added and
  // the length still counts.
  if (QvFunz_arc_3pnts(&pb, &pm, &pc, &arco)) {
    // The arc's box: its ends and the extremes of its circle that it passes.
    TBox box;
    box.add(pb.x, pb.y);
    box.add(pc.x, pc.y);
    for (int k = 0; k < 4; ++k) {
      const double ang = k * std::numbers::pi / 2.0;
      // The angle from the arc's start, brought into 0 to 2 pi. For an arc starting at 80 degrees
      // and 40 wide, the extreme at 90 gives 10 and enters the box, while the one at 0 gives -80,
      // turned into 280, and stays out.
      double da = std::fmod(ang - arco.angIni, 2.0 * std::numbers::pi);
      if (da < 0.0) da += 2.0 * std::numbers::pi;
      if (da <= arco.ampiezza)
        box.add(arco.xc + arco.raggio * std::cos(ang), arco.yc + arco.raggio * std::sin(ang));
    }
    std::vector<int> vicini;
    tri_.GetTriInRett(box.x0, box.y0, box.x1, box.y1, vicini);
    for (int t : vicini) {
      progress_->ScriviRiga2(t);
      const TVrtTri vt = tri_.GetVrtTriAt(t);
      for (int j = 0; j < 3; ++j) {
        const TCoVrt& a = vt.pt[j];
        const TCoVrt& b = vt.pt[j + 1];
        QV_LINE_2D_record lato{};
        QvFunz_set_line_2d(a.x, a.y, b.x, b.y, &lato);
        QV_PNT2D_record punti[2];
        const int np = QvFunz_intarcline_ls(&arco, &lato, punti);
        for (int k = 0; k < np; ++k) {
          double z = kIndefinito, lungo = 0.0;
          if (definito(a.z) && definito(b.z))
            CalcoloQuotaSuSegmento(a.x, a.y, a.z, b.x, b.y, b.z, punti[k].x, punti[k].y, z);
          r.CalcDistSuRaccCirc(punti[k].x, punti[k].y, lungo);
          // The curve gives the distance from the arc's start, so progr_ must still be the
          // progressive of that start here.
          aggiungiVrt(punti[k].x, punti[k].y, z, progr_ + lungo, "", kLista1);
        }
      }
    }
  }
  const double lung = r.GetLungArco();
  aggiungiVrt(pb.x, pb.y, kIndefinito, progr_, "IRC", kLista0);
  const double medio = progr_ + lung / 2.0;
  progr_ += lung;
  aggiungiVrt(pc.x, pc.y, kIndefinito, progr_, "FRC", kLista0);
  return medio;
}

// The start point is added before the scan, while progr_ is still the progressive of the spiral's
// beginning.
void CCalcRaccO::scandisciClotoideIngr() {
  double x = 0.0, y = 0.0;
  racc_->CalcSngCoordAsseClotoide(0, 0.0, x, y);
  aggiungiVrt(x, y, kIndefinito, progr_, "ICL", kLista0);
  scandisciClotoide(0);
}

// Distance 0 of the exit spiral is its end on the straight. The point is added after the scan,
// when progr_ already includes the spiral's length.
void CCalcRaccO::scandisciClotoideUsc() {
  scandisciClotoide(1);
  double x = 0.0, y = 0.0;
  racc_->CalcSngCoordAsseClotoide(1, 0.0, x, y);
  aggiungiVrt(x, y, kIndefinito, progr_, "FCL", kLista0);
}

// Coarse chords of 0.1 m along the spiral (the last one ends at its end);
// a chord that crosses a side is walked again in 0.001 m steps from its
// start to its end, adding every fine crossing.
void CCalcRaccO::scandisciClotoide(int side) {
  const CRaccOriz& r = *racc_;
  const double lung = r.GetLungTrans(side);
  double* c = triClot_;
  // The triangle that encloses the spiral is shared with latoVicinoClotoide through triClot_, so
  // it must be filled before any side is tested.
  r.GetCoordTriIncludeClot(side, c[0], c[1], c[2], c[3], c[4], c[5]);
  TBox box;
  for (int k = 0; k < 3; ++k) box.add(c[2 * k], c[2 * k + 1]);
  std::vector<int> vicini;
  if (lung > 0.0) tri_.GetTriInRett(box.x0, box.y0, box.x1, box.y1, vicini);
  // The small subtraction keeps rounding noise from adding an empty last chord. A spiral of 25.03
  // m gives 251 chords, the last one from 25.00 to 25.03.
  const int nGrossi = static_cast<int>(std::ceil(lung / kPassoClot - 1e-9));
  // On the exit spiral l is measured back from the straight. With progr_ 200 and a length of 30, l
  // = 10 is at progressive 220.
  auto progrDi = [&](double l) { return side == 0 ? progr_ + l : progr_ + lung - l; };
  for (int t : vicini) {
    progress_->ScriviRiga2(t);
    const TVrtTri vt = tri_.GetVrtTriAt(t);
    for (int j = 0; j < 3; ++j) {
      const TCoVrt& va = vt.pt[j];
      const TCoVrt& vb = vt.pt[j + 1];
      if (!latoVicinoClotoide(va.x, va.y, vb.x, vb.y)) continue;
      double px = 0.0, py = 0.0;
      r.CalcSngCoordAsseClotoide(side, 0.0, px, py);
      for (int k = 1; k <= nGrossi; ++k) {
        const double a0 = (k - 1) * kPassoClot, a1 = std::min(k * kPassoClot, lung);
        double qx = 0.0, qy = 0.0;
        r.CalcSngCoordAsseClotoide(side, a1, qx, qy);
        // This call only tests the chord, so the progressive passed is not used.
        if (segmentoLato(px, py, qx, qy, vt, j, 0.0, false)) {
          double fx = px, fy = py;
          const int nFini = static_cast<int>(std::ceil((a1 - a0) / kPassoFine - 1e-9));
          for (int m = 1; m <= nFini; ++m) {
            const double l = m == nFini ? a1 : a0 + m * kPassoFine;
            double rx = 0.0, ry = 0.0;
            r.CalcSngCoordAsseClotoide(side, l, rx, ry);
            // The point gets the progressive of the fine step's end, so it is at most one fine
            // step away from the exact value.
            segmentoLato(fx, fy, rx, ry, vt, j, progrDi(l), true);
            fx = rx, fy = ry;
          }
        }
        px = qx, py = qy;
      }
    }
  }
  progr_ += lung;
}

// Discards sides that cannot meet the spiral before the costly walk along it. The tests for an
// inner point expect the triangle's corners in counterclockwise order.
bool CCalcRaccO::latoVicinoClotoide(double x1, double y1, double x2, double y2) const {
  const double* c = triClot_;
  auto dentro = [c](double x, double y) {
    return ItrePtSonoInSensoAntiOrar(c[0], c[1], c[2], c[3], x, y) >= 0 &&
           ItrePtSonoInSensoAntiOrar(c[2], c[3], c[4], c[5], x, y) >= 0 &&
           ItrePtSonoInSensoAntiOrar(c[4], c[5], c[0], c[1], x, y) >= 0;
  };
  // Two of the three triangle sides are enough: a segment with both ends outside that passes
  // through the triangle crosses at least two of them, so at least one of those tested.
  return dentro(x1, y1) || dentro(x2, y2) ||
         IntersezLineConEstremi(x1, y1, x2, y2, c[0], c[1], c[2], c[3]) ||
         IntersezLineConEstremi(x1, y1, x2, y2, c[4], c[5], c[0], c[1]);
}

// Inserts the collected points by progressive, then updates the limits and the sheet. The lists go
// in one after the other, so when two points coincide the one from the first list stays, with its
// name.
void CCalcRaccO::inserisciVrtAggiunti() {
  for (const std::vector<TVrtPrfl>& lista : aggiunti_) {
    for (const TVrtPrfl& a : lista) {
      // Read again for each point, since every insertion lengthens the alignment.
      const int n = strada_->GetNuVrt();
      bool doppio = false;
      int dove = -1;
      for (int i = 0; i < n && !doppio; ++i) {
        const TVrtPrfl* v = strada_->GetVrtAt(i);
        doppio = std::fabs(v->DistProgr - a.DistProgr) <= kDoppio &&
                 std::fabs(v->X - a.X) <= kDoppio && std::fabs(v->Y - a.Y) <= kDoppio;
        // The first vertex further on is the insertion place, so a point goes after existing
        // vertices with the same progressive. The loop runs on only to look for a double.
        if (dove < 0 && v->DistProgr > a.DistProgr) dove = i;
      }
      if (doppio) continue;
      // Never past the alignment's last vertex.
      if (dove < 0 || dove > n - 1) dove = std::max(n - 1, 0);
      strada_->InsVrtAt(dove, a);
    }
  }
  // Distances, heights and sheet.
  strada_->SetDistLimiti(0.0, progr_);
  strada_->SetDistLimitiDis(0.0, progr_);
  // The limits stay inverted when no vertex has a defined height, and the test after the loop then
  // keeps the old height limits.
  double qMin = kIndefinito, qMax = -kIndefinito;
  for (int i = 0; i < strada_->GetNuVrt(); ++i) {
    const double z = strada_->GetVrtAt(i)->Quota;
    if (definito(z)) qMin = std::min(qMin, z), qMax = std::max(qMax, z);
  }
  if (qMin <= qMax) strada_->SetQuoteLimiti(qMin, qMax);
  TOpzSngPrfl& opz = strada_->GetOpzSngPrfl();
  if (definito(strada_->GetQuotaMin()))
    opz.QuotaRif =
        static_cast<double>(LongTrunk(strada_->GetQuotaMin())) - opz.NuIntervRif * opz.IntervRif;
  strada_->CalcDimFoglioPerPrfl();
  strada_->GetFogliCorr() = strada_->GetFogliCalc();
}

// Must follow the insertion of the vertices: each project loses its superfluous codes first and is
// then checked against the profile's new points.
void CCalcRaccO::sistemaProgetti() {
  for (int p = 0; p < strada_->GetNuProget(); ++p) {
    strada_->EliminaCodiciSuperfluiDaPrgt(p);
    CheckEtInserPtPrfInPrgt(strada_, p);
  }
}
