// Editing drawn field-book points in a dialog and recomputing them.

#include <fpstream/Quota.h>
#include <qvr0util/Angoli.h>
#include <qvr4dglc/DlgPunTopog.h>
#include <qvr6uglc/CObjBuildModPunTopog.h>

// Lets the user edit picked points one at a time and brings book and drawing up to date.
// entitySelect only queues an accepted point; the next progress event opens its dialog, stores the
// values, recomputes the coordinates from the station and redraws the point. The operation then
// stays open for further picks.
CObjBuildModPunTopog::CObjBuildModPunTopog(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildLibCmp(eng, lib, dis, new CVlaxPickPriorStrat(387), 20180, 20181) {}

CObjBuildModPunTopog::~CObjBuildModPunTopog() = default;

void CObjBuildModPunTopog::operationInit(CVlaxOpState* op) {
  if (Mia(op)) CVlaxOperation(op).allowMultiSelect(false);
  CObjBuildLibCmp::operationInit(op);
}

void CObjBuildModPunTopog::operationProgress(CVlaxOpState* op, short step) {
  if (Mia(op) && InAttesa) {
    ProcessAllPtSel();
    InAttesa = false;
  }
  CObjBuildLibCmp::operationProgress(op, step);
}

bool CObjBuildModPunTopog::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildLibCmp::entitySelect(op, id);
  CPun* p = PunDi(id);
  if (!p || !PuntoSelIsOK(p)) return false;
  PuntiSel.push_back(id);
  InAttesa = true;
  return true;
}

bool CObjBuildModPunTopog::PuntoSelIsOK(CPun* pun) {
  return PuntoAccettabile(*pun, {20188, 20189, 20190, 20191, 20192, 20193}, 20194);
}

void CObjBuildModPunTopog::ProcessAllPtSel() {
  for (int id : PuntiSel) {
    // A cancelled dialog or a point no longer found abandons the rest of the queue.
    if (!ModSngPtSel(id)) {
      Eng.DeselectAllEnt();
      break;
    }
  }
  PuntiSel.clear();
}

bool CObjBuildModPunTopog::ModSngPtSel(int id) {
  int j, k, m;
  CPun* p = PunDi(id, j, k, m);
  if (!p) return false;
  const CSta& sta = *Lib.GetStaAt(j, k);
  const bool is3D = Lib.OpzLibCmp.File2Do3D;
  std::string nome = p->GetNome(), code = p->GetCode();
  double prisma = p->GetAltPri(), dist = p->GetDato0(), zenit = p->GetDato1(), oriz = p->GetDato2();
  if (!FDlgModPunTopog(nome, code, prisma, dist, zenit, oriz, is3D)) return false;
  Eng.UnselectThisEnt(id);
  if (!is3D) {
    // Without heights the sight is made horizontal: at zenith 100 gon the slope distance equals
    // the horizontal one.
    prisma = 0.0;
    zenit = 100.0;
  }
  p->SetNome(nome);
  p->SetCode(code);
  p->SetAltPri(prisma);
  p->SetDtIntAng(dist, zenit, oriz);
  p->CalcolaCodeEgn();
  // The old coordinates go first, because CalcolaCoord may return without setting new ones. The
  // relative data must also be refreshed before it, as it reads them from the point.
  p->AnnullaCoor();
  p->CalcolaDatiRelativi(sta.GetAltStr(), Lib.CalcDsOr);
  CalcolaCoord(*p, sta);
  p->CalcolaValiditaXYZ();
  // The entity is drawn anew: `id` is stale from here on.
  Dis.UpdateSngPunTop(p);
  Dis.AnnullaLineCodIL(true);
  Dis.CreaLineCodIL(false, true);
  Lib.SetModifiedFlag(true);
  NotificaModifica();
  return true;
}

void CObjBuildModPunTopog::CalcolaCoord(CPun& p, const CSta& sta) const {
  const int elab = Lib.OpzLibCmp.CdElab;
  // A missing height difference is tolerated only when elab is 1; the angle and horizontal
  // distance are needed in every case.
  if (!(QuotaDefinita(p.GetDfQu()) || elab == 1) || !QuotaDefinita(p.GetAngO()) ||
      !QuotaDefinita(p.GetDiOr()))
    return;
  // An orientation of 350 gon plus an angle of 100 gives 450, brought back to 50.
  const double azimut = LimiteAng0_400(sta.GetAnCoAz() + p.GetAngO());
  // A station without orientation or position gives no coordinates.
  if (!QuotaDefinita(azimut) || !QuotaDefinita(sta.GetCoordX()) || !QuotaDefinita(sta.GetCoordY()))
    return;
  p.SetCoordX(sta.GetCoordX() + CalcCoordEst(p.GetDiOr(), azimut));
  p.SetCoordY(sta.GetCoordY() + CalcCoordNord(p.GetDiOr(), azimut));
  if (elab == 3) p.SetCoordZ(sta.GetCoordZ() + p.GetDfQu());
}
