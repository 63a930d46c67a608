// Finding a drawn point in the field book, and showing picked coordinates.

#include <fpstream/Quota.h>
#include <qvr0util/Angoli.h>
#include <qvr0util/CPoint3dVector.h>
#include <qvr3dtlc/NotifyDataLibCmp.h>
#include <qvr4dgcd/DlgMostraCoord.h>
#include <qvr4dglc/DlgPunTopog.h>
#include <qvr6uglc/CObjBuildFindPunTopog.h>

#include <cmath>

namespace {

// Two picking operations that look at the drawing without editing it. The first takes a single
// book point, ends by itself and, as it is destroyed, notifies the point's station so that
// listeners can locate it. The second stays open: after each selection it opens a dialog per
// entity, with content chosen by the kind of entity, and then clears the selection for the next
// pick.
const char kAiutoTrova[] = "Selezione Pt. Topografico da trovare nel Libretto di Campagna";
const short kStrategiaMostra[12] = {0, 3, 1, 1, 1, 1, 1, 0, 2, 2, 0, 0};
constexpr double kIndefinito = 1.7e200;

// An angle of the drawing (radians, anticlockwise from east) as an azimuth
// in gon.
double GonDaRadianti(double a) { return LimiteAng0_400(100.0 - a * 63.66197722844561); }

}  // namespace

// --- Finding ---

CObjBuildFindPunTopog::CObjBuildFindPunTopog(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildLibCmp(eng, lib, dis, new CVlaxPickPriorStrat(387), 0, 0) {}

CObjBuildFindPunTopog::~CObjBuildFindPunTopog() {
  // The pointer is cleared because the base destructor deletes Strat too. The notification is sent
  // from here, so it goes out after Chiudi has already deselected everything and restored the
  // default builder; an operation that failed to start has no pick and sends nothing.
  delete Strat;
  Strat = nullptr;
  if (Selezionato) EvidenziaPtInLibCmp();
}

void CObjBuildFindPunTopog::operationInit(CVlaxOpState* op) {
  if (!Mia(op)) return CObjBuildLibCmp::operationInit(op);
  CVlaxOperation(op).allowMultiSelect(false);
  setHelpText(kAiutoTrova);
}

void CObjBuildFindPunTopog::operationProgress(CVlaxOpState* op, short step) {
  if (!Mia(op)) return CObjBuildLibCmp::operationProgress(op, step);
  // One accepted pick is enough. Ending this way leaves Conferma false, so operationEnd goes
  // straight to Chiudi.
  if (Selezionato) CVlaxOperation(op).finish();
  setHelpText(kAiutoTrova);
}

bool CObjBuildFindPunTopog::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildLibCmp::entitySelect(op, id);
  if (!PunDi(id)) return false;
  IdSel = id;
  Selezionato = true;
  return true;
}

void CObjBuildFindPunTopog::EvidenziaPtInLibCmp() {
  int j, k, m;
  if (!PunDi(IdSel, j, k, m)) return;
  // The point index travels with an offset of 100: the point at index 4 is sent as 104.
  Lib.GetStaAt(j, k)->Notify(7, 1, new CNotifyDataLibCmp(j, k, m + 100));
}

// --- Showing coordinates ---

CObjBuildShowCoord::CObjBuildShowCoord(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildLibCmp(eng, lib, dis, new CVlaxPickPriorStrat(kStrategiaMostra), 20186, 20187) {}

CObjBuildShowCoord::~CObjBuildShowCoord() = default;

bool CObjBuildShowCoord::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildLibCmp::entitySelect(op, id);
  Selezione = true;
  return true;
}

void CObjBuildShowCoord::operationProgress(CVlaxOpState* op, short step) {
  if (!Mia(op)) return CObjBuildLibCmp::operationProgress(op, step);
  CObjBuildLibCmp::operationProgress(op, step);
  if (!Selezione) return;
  // Selezione limits the dialogs to one round per selection; without the reset, every later
  // progress event would walk the entities again.
  MostraAllEntSel();
  Eng.DeselectAllEnt();
  Selezione = false;
}

// A dialog that returns false stops the walk over the remaining entities. Entities that cannot be
// shown return true instead, so they are passed over without ending it.
void CObjBuildShowCoord::MostraAllEntSel() {
  CVlaxEntIterator it(Eng, false);
  for (int id = *(it++); id != 0; id = *(it++))
    if (!MostraSngEntSel(id)) return;
}

bool CObjBuildShowCoord::MostraSngEntSel(int id) {
  switch (TipoDi(id)) {
    case TIPO_ENT_PUN: {
      CPun* p = PunDi(id);
      if (!p) return true;
      return FMostraPunTop(p->GetNome(), p->GetCode(), p->GetSta()->GetNome(), p->GetCoordX(),
                           p->GetCoordY(), p->GetCoordZ());
    }
    case TIPO_ENT_STA: {
      int j, k;
      CSta* s = StaDi(id, j, k);
      if (!s) return true;
      return FMostraStaTop(s->GetNome(), s->GetIden(), s->GetCoordX(), s->GetCoordY(),
                           s->GetCoordZ());
    }
    case TIPO_ENT_GRAFICA:
      return MostraEntGrafica(id);
    default:
      return true;
  }
}

bool CObjBuildShowCoord::MostraEntGrafica(int id) {
  const std::string layer = Eng.GetLayerNameOfEnt(id);
  double x, y, z, x2, y2, z2, r, a1, a2;
  std::string testo;
  if (Eng.IsPoint(id)) {
    Eng.GetValPoint(id, x, y, z);
    return FMostraCoordPuntiGrafici(x, y, z, "", layer);
  }
  if (Eng.IsLine(id)) {
    Eng.GetValLine(id, x, y, z, x2, y2, z2);
    const double dx = x2 - x, dy = y2 - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Both values stay undefined unless both ends have a height; the horizontal distance is given
    // regardless. With dx 3, dy 4 and dz 12, d is 5 and the slope distance 13.
    double dz = kIndefinito, inclinata = kIndefinito;
    if (QuotaDefinita(z) && QuotaDefinita(z2)) {
      dz = z2 - z;
      inclinata = std::sqrt(d * d + dz * dz);
    }
    return FMostraCoordLineeGrafiche(x, y, z, x2, y2, z2, layer, d, AngoloDaAsseRifer(dx, dy), dz,
                                     inclinata);
  }
  if (Eng.IsArc(id)) {
    Eng.GetValArc(id, x, y, z, r, a1, a2);
    // The angles become azimuths: 0 (east) gives 100 gon, and pi/2 (north) gives 100 - 100 = 0.
    return FMostraCoordArchiGrafici(x, y, z, r, GonDaRadianti(a1), GonDaRadianti(a2), layer);
  }
  if (Eng.IsCircle(id)) {
    Eng.GetValCircle(id, x, y, z, r);
    return FMostraCoordCerchiGrafici(x, y, z, r, layer);
  }
  if (Eng.IsText(id)) {
    Eng.GetValText(id, x, y, z, testo);
    double altezza = 0, rotazione = 0;
    Eng.GetParamText(id, altezza, rotazione);
    return FMostraCoordTestiGrafici(x, y, z, testo, altezza, GonDaRadianti(rotazione), layer);
  }
  if (Eng.IsPolyline(id)) {
    CPoint3dVector vertici;
    // A vertex that cannot be read is left out, so the list may be shorter than GetNoVertex.
    for (int i = 0; i < Eng.GetNoVertex(id); ++i)
      if (Eng.GetValVertex(id, i, x, y, z)) vertici.AddPoint(x, y, z, "", "");
    return FMostraCoordPolilineGrafiche(&vertici, layer);
  }
  if (Eng.IsInsert(id)) {
    int blocco;
    // The first attribute supplies the name shown. An insert without one is skipped; x2, y2 and z2
    // only receive the attribute's own place, and the coordinates shown are those of the insert.
    if (Eng.GetNoAttrib(id) < 1 || !Eng.GetValAttrib(Eng.GetAttribNo(id, 0), x2, y2, z2, testo))
      return true;
    Eng.GetValInsert(id, blocco, x, y, z);
    return FMostraCoordPuntiGrafici(x, y, z, testo, layer);
  }
  return true;
}
