// Lane edges of a road: mitred parallels of the axis at the plan vertices.

#include <qvr0util/Geometria.h>
#include <qvr2calc/Geom2dStrada.h>
#include <qvr5ucsr/CCalcCorsiaStra.h>

CCalcCorsiaStra::CCalcCorsiaStra(CPrfl& prfl, int indice, CDisPrfl& dis)
    : prfl_(&prfl), indice_(indice), dis_(&dis), strada_(prfl.GetSngPrflAt(indice)) {}

void CCalcCorsiaStra::SettaSpecificheCorsia() {
  if (!strada_) return;
  // 1. The template, given back to the road.
  sagoma_ = strada_->GetSagomaStra();
  strada_->SetSagomaStra(sagoma_);
  prfl_->SetModifiedFlag(true);

  // 2-3. The parallels of each leg, joined at their intersections.
  const int n = strada_->GetNuVrt();
  if (n == 0) return;
  TVrtPrfl* p = strada_->GetVrtAt(0);
  bool primo[2] = {true, true};
  QV_IMP_LINE_2D_record lineaPrec[2] = {};
  for (int i = 1; i < n; ++i) {
    TVrtPrfl* v = strada_->GetVrtAt(i);
    if (!(v->Tipo & 0x0C)) continue;
    QV_PNT2D_record p1, p2;
    QvFunz_set_pnt_2d(p->X, p->Y, &p1);
    QvFunz_set_pnt_2d(v->X, v->Y, &p2);
    const double l = Distanza2pt(p->X, p->Y, v->X, v->Y);
    v->ExtD.Largh[0] = -1.0;
    v->ExtD.Largh[1] = 1.0;
    for (int s = 0; s < 2; ++s) {
      QV_PNT2D_record inizio, fine;
      if (!CalcPtSquadro(&p1, &p2, 0.0, v->ExtD.Largh[s], &inizio) ||
          !CalcPtSquadro(&p1, &p2, l, v->ExtD.Largh[s], &fine)) {
        // A vertex on the previous one shares its edge points.
        v->ExtD.X[s] = p->ExtD.X[s];
        v->ExtD.Y[s] = p->ExtD.Y[s];
        continue;
      }
      QV_IMP_LINE_2D_record linea;
      QvFunz_lineeq_ile(&inizio, &fine, &linea);
      v->ExtD.X[s] = fine.x;
      v->ExtD.Y[s] = fine.y;
      if (primo[s]) {
        p->ExtD.Largh[0] = -1.0;
        p->ExtD.Largh[1] = 1.0;
        p->ExtD.X[s] = inizio.x;
        p->ExtD.Y[s] = inizio.y;
        primo[s] = false;
      } else {
        QV_PNT2D_record spigolo;
        if (!QvFunz_intersect_ile(&lineaPrec[s], &linea, &spigolo)) spigolo = inizio;
        p->ExtD.X[s] = spigolo.x;
        p->ExtD.Y[s] = spigolo.y;
      }
      lineaPrec[s] = linea;
    }
    p = v;
  }

  // 4. The curves on their new edge data.
  for (int i = 1; i < n; ++i) {
    TVrtPrfl* v = strada_->GetVrtAt(i);
    if (CRaccOriz* r = v->GetRaccOriz()) {
      TDefRaccO def = r->Def;
      r->CalcoloCompleto(def, v->ExtD);
    }
  }
}
