// Deleting drawn book points; the point-creating operations that do nothing.

#include <qvr4dglc/DlgPunTopog.h>
#include <qvr6uglc/CObjBuildCancPunTopog.h>

// Removes picked detail points from both the drawing and the field book. Each pick is checked on
// entry; the confirming right click then brings Lavora, which gathers the ids of the points still
// selected, asks once with their number and deletes them. The creating operations at the end
// change nothing: they accept point entities and, when ended, restore the default builder and free
// themselves.
CObjBuildCancPunTopog::CObjBuildCancPunTopog(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildLibCmp(eng, lib, dis, new CVlaxPickPriorStrat(387), 20182, 20183) {}

CObjBuildCancPunTopog::~CObjBuildCancPunTopog() = default;

bool CObjBuildCancPunTopog::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildLibCmp::entitySelect(op, id);
  // A point whose element is gone is refused silently.
  CPun* p = PunDi(id);
  if (!p) return false;
  Punto = p;
  return PuntoSelIsOK();
}

bool CObjBuildCancPunTopog::PuntoSelIsOK() {
  return PuntoAccettabile(*Punto, {20195, 20196, 20197, 20198, 20199, 20200}, 20201);
}

void CObjBuildCancPunTopog::RitrovaPuntiSel() {
  PuntiSel.clear();
  CVlaxEntIterator it(Eng, false);
  for (int id = *(it++); id != 0; id = *(it++))
    if (TipoDi(id) == TIPO_ENT_PUN) PuntiSel.push_back(id);
}

void CObjBuildCancPunTopog::Lavora() {
  RitrovaPuntiSel();
  if (PuntiSel.empty()) return;
  if (!DglcMessageTrasfEnt(nullptr, 20208, 20209, static_cast<int>(PuntiSel.size()))) return;
  CancellaPunti();
}

void CObjBuildCancPunTopog::CancellaPunti() {
  for (int id : PuntiSel) {
    int j, k, m;
    // The indices are looked up afresh for every id, since deleting one point may shift those
    // after it in the same station.
    if (!PunDi(id, j, k, m)) continue;
    Eng.DrawBlankEnt(id);
    Eng.RemoveAndDelFromList(id);
    Lib.DelPunAt(j, k, m);
  }
  PuntiSel.clear();
  // Rebuilt once after the loop, when the book holds only the points that remain.
  Dis.AnnullaLineCodIL(true);
  Dis.CreaLineCodIL(false, true);
  Lib.SetModifiedFlag(true);
  NotificaModifica();
}

// --- The creating operations ---

CObjBuildCreaPunOR::CObjBuildCreaPunOR(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjectBuilder(eng), Eng(eng), Lib(lib), Dis(dis) {}

CObjBuildCreaPunOR::~CObjBuildCreaPunOR() = default;

void CObjBuildCreaPunOR::operationEnd(CVlaxOpState*) {
  Eng.RestoreDefaultOB();
  delete this;
}

bool CObjBuildCreaPunOR::entitySelect(CVlaxOpState*, int id) {
  return (Eng.GetUserTypeOfEnt(id) & 0x0F) == TIPO_ENT_PUN;
}

CObjBuildCreaPunPO::~CObjBuildCreaPunPO() = default;
