// Vertical curve insertion on the nearest vertex of a profile's project.

#include <fpstream/Quota.h>
#include <qvr0util/Geometria.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dgsr/DlgStrada.h>
#include <qvr4ucpf/CCalcPrfl.h>
#include <qvr5ucsr/CCalcRaccV.h>

namespace {

bool utilizzabile(const TVrtProg* v) {
  return v->Tipo == VRT_PROG_SEMPLICE || v->Tipo == VRT_PROG_RACC_V;
}

const TRaccVert* raccordo(const TVrtProg* v) {
  return v->Tipo == VRT_PROG_RACC_V ? &v->RaccV : nullptr;
}

}  // namespace

bool CCalcRaccV::CalcRaccVertNearToVrt(double dist, double quota) {
  if (!prfl_) return false;
  // 1. The nearest usable vertex with a defined height, ends excluded.
  const int n = prfl_->GetNuVrtDiProg(prog_);
  int scelto = -1;
  double migliore = 0.0;
  for (int i = 1; i < n - 1; ++i) {
    const TVrtProg* v = prfl_->GetDaProgIlVrt(prog_, i);
    if (!utilizzabile(v) || !QuotaDefinita(v->Quota)) continue;
    const double d2 = DistQuad2pt(dist, quota, v->Dist, v->Quota);
    if (scelto < 0 || d2 < migliore) scelto = i, migliore = d2;
  }
  if (scelto < 0) return false;

  // 2. The neighbours: the ends of their curves, or their own points.
  int a = scelto - 1, b = scelto + 1;
  while (a > 0 && !utilizzabile(prfl_->GetDaProgIlVrt(prog_, a))) --a;
  while (b < n - 1 && !utilizzabile(prfl_->GetDaProgIlVrt(prog_, b))) ++b;
  const TVrtProg* va = prfl_->GetDaProgIlVrt(prog_, a);
  const TVrtProg* vb = prfl_->GetDaProgIlVrt(prog_, b);
  const TVrtProg* vs = prfl_->GetDaProgIlVrt(prog_, scelto);
  const TRaccVert* ra = raccordo(va);
  const TRaccVert* rb = raccordo(vb);

  // 3. The definition.
  TDefRaccV def = raccordo(vs) ? raccordo(vs)->Def : TDefRaccV{};

  // 4. The dialog.
  if (!FDlgStraRaccVert(def, ra ? ra->DistFin : va->Dist, ra ? ra->QuotaFin : va->Quota, vs->Dist,
                        vs->Quota, rb ? rb->DistIni : vb->Dist, rb ? rb->QuotaIni : vb->Quota)) {
    if (CVlaxEng* eng = prfl_->GetVlaxEng()) eng->DeselectAllEnt();
    return false;
  }

  // 5. The curve and the project's points.
  prfl_->SetRaccVertInProg(prog_, scelto, def);
  prfl_->EliminaCodiciSuperfluiDaPrgt(prog_);
  CheckEtInserPtPrfInPrgt(prfl_, prog_);
  RicalcolaQuotaPtPartDiPrgt(prfl_, prog_);
  prfl_->SetModifiedFlag(true);
  prfl_->Notify(7, 3, nullptr);
  return true;
}
