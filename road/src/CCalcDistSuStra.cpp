// Distance along a road's plan axis to the foot of a point's perpendicular.

#include <qvr0util/Geometria.h>
#include <qvr2calc/Geom2dStrada.h>
#include <qvr5ucsr/CCalcDistSuStra.h>

#include <vector>

namespace {

// Both the size of the sample arrays and the limit passed to the curve, so the two must stay
// equal.
constexpr int kCampioni = 1000;

}  // namespace

CCalcDistSuStra::CCalcDistSuStra(CSngPrfl* strada) : strada_(strada) {}

// Walks the axis element by element while progr_ adds up the length covered, and keeps the
// progressive of the closest perpendicular foot. All working fields are reset here, so one object
// can serve many points. When no foot falls on the axis the result stays 1.7e200, which callers
// must test for.
double CCalcDistSuStra::CalcolaDistanza(double x, double y) {
  x_ = x;
  y_ = y;
  progr_ = 0.0;
  risultato_ = 1.7e200;
  migliore_ = 1.7e200;
  if (!strada_ || strada_->GetNuVrt() == 0) return risultato_;
  const TVrtPrfl* p = strada_->GetVrtAt(0);
  double px = p->X, py = p->Y;
  for (int i = 1; i < strada_->GetNuVrt(); ++i) {
    const TVrtPrfl* v = strada_->GetVrtAt(i);
    racc_ = v->GetRaccOriz();
    const bool curva = v->Tipo == VRT_PRFL_RACCORDO && racc_ && racc_->IsValido();
    // Vertices of other types match neither branch and leave px, py alone, so points added along a
    // straight do not cut it in pieces.
    if (v->Tipo == VRT_PRFL_SEMPLICE || v->Tipo == VRT_PRFL_SPIGOLO ||
        (v->Tipo == VRT_PRFL_RACCORDO && !curva)) {
      tratto(px, py, v->X, v->Y);
      px = v->X, py = v->Y;
    } else if (curva) {
      if (racc_->TipoIngr() == RACC_TRANS_CLOTOIDE) {
        tratto(px, py, racc_->GetXA(), racc_->GetYA());
        clotoideIngresso();
      } else {
        tratto(px, py, racc_->GetXB(), racc_->GetYB());
      }
      if (racc_->ConArco()) arco();
      if (racc_->TipoUsc() == RACC_TRANS_CLOTOIDE) {
        clotoideUscita();
        px = racc_->GetXD(), py = racc_->GetYD();
      } else {
        // Without an exit spiral the next straight starts at the arc's end C, so the stretch from
        // C to D is covered by it.
        px = racc_->GetXC(), py = racc_->GetYC();
      }
    }
  }
  return risultato_;
}

void CCalcDistSuStra::tratto(double x1, double y1, double x2, double y2) {
  QV_PNT2D_record p1, p2, p, piede;
  QvFunz_set_pnt_2d(x1, y1, &p1);
  QvFunz_set_pnt_2d(x2, y2, &p2);
  QvFunz_set_pnt_2d(x_, y_, &p);
  if (IntersPerpDaPtInSegm(&p1, &p2, &p, &piede)) {
    const double d = Distanza2pt(x_, y_, piede.x, piede.y);
    // With a strict comparison the first of two equally near feet wins, the one with the lower
    // progressive.
    if (d < migliore_) {
      migliore_ = d;
      risultato_ = progr_ + Distanza2pt(x1, y1, piede.x, piede.y);
    }
  }
  // The length is added even when no foot was found, or every later distance would come out short.
  progr_ += Distanza2pt(x1, y1, x2, y2);
}

void CCalcDistSuStra::arco() { campioni(-1); }
void CCalcDistSuStra::clotoideIngresso() { campioni(0); }
void CCalcDistSuStra::clotoideUscita() { campioni(1); }

// The arc's (-1) or a spiral's samples, walked as straights. The exit
// samples run from the straight back to the arc: walked from the last pair
// to the first, each from the later sample to the earlier.
void CCalcDistSuStra::campioni(int side) {
  std::vector<double> x(kCampioni), y(kCampioni);
  int n = 0;
  if (side < 0)
    racc_->CalcCoordAsseRaccCirc(0.01, kCampioni, n, x.data(), y.data());
  else
    racc_->CalcCoordAsseClotoide(side, 0.01, kCampioni, n, x.data(), y.data());
  if (side == 1) {
    for (int k = n - 1; k >= 1; --k) tratto(x[k], y[k], x[k - 1], y[k - 1]);
  } else {
    for (int k = 1; k < n; ++k) tratto(x[k - 1], y[k - 1], x[k], y[k]);
  }
}
