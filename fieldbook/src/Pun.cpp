// A detail point: its observation data and the values derived from them.

#include <fpstream/Quota.h>
#include <qvr3dtlc/CalcDsOr.h>
#include <qvr3dtlc/Pun.h>
#include <qvr3dtlc/Sta.h>

CPun::CPun(CSta* sta) : Sta(sta) { AnnullaLeVarPun(); }

// Num counts this point's entries in the station's sets, so a point held by none skips the search.
// The body runs before the base part is destroyed, while the sets can still compare this point by
// name.
CPun::~CPun() {
  if (PosInSet.Num > 0 && PosInSet.Sta != nullptr) PosInSet.Sta->TogliDaiPunSet(this);
}

void CPun::AnnullaLeVarPun() {
  TipoDtInt = DT_NESSUNO;
  Dato0 = Dato1 = Dato2 = VALORE_INDEFINITO;
  AltPri = VALORE_INDEFINITO;
  DiIn = AngV = AngO = VALORE_INDEFINITO;
  DiOr = DfQu = VALORE_INDEFINITO;
  CdElPt = 0;
  HasPtDup = false;
  FlagAgg = false;
  ShortAgg = 1;
  IntAgg1 = IntAgg2 = 0;
}

void CPun::AnnullaTutteLeVar() {
  CEgn::AnnullaTutteLeVar();
  AnnullaLeVarPun();
}

void CPun::SetDtIntAng(double d0, double d1, double d2) {
  TipoDtInt = DT_ANG;
  Dato0 = d0;
  Dato1 = d1;
  Dato2 = d2;
}

void CPun::SetDtIntDsl(double d0, double d1, double d2) {
  TipoDtInt = DT_DSL;
  Dato0 = d0;
  Dato1 = d1;
  Dato2 = d2;
}

void CPun::SetDtIntXyz(double d0, double d1, double d2) {
  TipoDtInt = DT_XYZ;
  Dato0 = d0;
  Dato1 = d1;
  Dato2 = d2;
}

// Points entered in another form keep their derived values as they are. CalcoloDrittoOCap changes
// AngV and AngO in place, so it must run before the two reductions: 300 and 50 become 100 and 250
// with CdElPt 1. Dato1 and Dato2 keep the observed angles.
void CPun::CalcolaDatiRelativi(double hStr, CCalcDsOr& calc) {
  if (TipoDtInt != DT_ANG) return;
  DiIn = Dato0;
  AngV = Dato1;
  AngO = Dato2;
  CdElPt = CalcoloDrittoOCap(AngV, AngO);
  DiOr = calc.CalcDistOr(DiIn, AngV);
  DfQu = calc.CalcDisliv(DiIn, AngV, hStr, AltPri);
}

bool CPun::IsNoORQUPOandValidoXY() const { return !EstCodeUgualeA(7) && EstValidoXY(); }

bool CPun::IsNoORQUPOandValidoXYZ() const { return !EstCodeUgualeA(7) && EstValidoXYZ(); }
