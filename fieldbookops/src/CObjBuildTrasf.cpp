// Transfer of drawing points into the book: orientations, points, stations.

#include <fpstream/Quota.h>
#include <qvr0util/Angoli.h>
#include <qvr4dglc/DlgPunTopog.h>
#include <qvr6uglc/CObjBuildTrasf.h>

#include <cmath>

namespace {

// Turns points that are only drawn into book elements. A transfer gathers the selected entities
// into parallel lists, asks for confirmation, creates the book elements, removes the source
// entities that may go and draws the new elements in their place. Where a station is involved, the
// observation that would lead to the point is derived from the coordinates. Orientations and
// detail points are transferred on the confirming click, while stations need a first click to
// close the point selection and choose a mode, and in mode 1 a station pick as well.
const char kDaGrafica[] = "GR - da grafica";
const char kPoDaGrafica[] = "PO - da grafica";

// ASCII case only: the names are the suite's own, never the locale's.
bool UgualiSenzaCaso(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    auto basso = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (basso(static_cast<unsigned char>(a[i])) != basso(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Both strings must end together, so a longer name such as "PT_TOPOG1" does not match.
  return i == a.size() && b[i] == '\0';
}

bool BloccoTopografico(const std::string& nome) {
  static const char* const kNomi[] = {"PuntoConNome", "ST_TOPOG",  "PT_TOPOG",
                                      "OR_TOPOG",     "POR_TOPOG", "PPO_TOPOG"};
  for (const char* n : kNomi)
    if (UgualiSenzaCaso(nome, n)) return true;
  return false;
}

}  // namespace

CObjBuildTrasf::CObjBuildTrasf(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, int strategy,
                               int testo1, int testo2)
    : CObjBuildLibCmp(eng, lib, dis, new CVlaxPickPriorStrat(strategy), testo1, testo2) {}

CObjBuildTrasf::~CObjBuildTrasf() = default;

bool CObjBuildTrasf::IsPointOrNamedPoint(int id) const {
  const int tipo = TipoDi(id);
  if (tipo == TIPO_ENT_PUNTO_NOME) return true;
  if (tipo != TIPO_ENT_GRAFICA) return false;
  if (Eng.IsPoint(id)) return true;
  int blocco;
  double x, y, z;
  // blocco is read only once GetValInsert has succeeded, thanks to the order of the two
  // conditions.
  return Eng.GetValInsert(id, blocco, x, y, z) && BloccoTopografico(Eng.GetBlockName(blocco));
}

void CObjBuildTrasf::RitrovaPunGrSel() {
  // Punti, IdPunti and Cancellabile run in parallel: index i means the same entity in all three,
  // so they are cleared and filled together.
  Punti.DeleteAllPoints();
  IdPunti.clear();
  Cancellabile.clear();
  CVlaxEntIterator it(Eng, false);
  for (int id = *(it++); id != 0; id = *(it++)) {
    const int tipo = TipoDi(id);
    // Elements of the book (a picked station) are no drawn points.
    if (tipo != TIPO_ENT_GRAFICA && tipo != TIPO_ENT_PUNTO_NOME) continue;
    double x, y, z;
    int blocco;
    std::string nome, code;
    bool cancellabile;
    if (Eng.GetValPoint(id, x, y, z)) {
      cancellabile = true;
    } else if (Eng.GetValInsert(id, blocco, x, y, z) &&
               (tipo == TIPO_ENT_PUNTO_NOME || BloccoTopografico(Eng.GetBlockName(blocco)))) {
      cancellabile = tipo != TIPO_ENT_PUNTO_NOME;
      double ax, ay, az;
      // Attribute 0 is taken as the name and attribute 1 as the code. Plain points have neither
      // and get empty strings, for which CodiceDi later supplies a default code.
      Eng.GetValAttrib(Eng.GetAttribNo(id, 0), ax, ay, az, nome);
      Eng.GetValAttrib(Eng.GetAttribNo(id, 1), ax, ay, az, code);
    } else {
      continue;
    }
    Punti.AddPoint(x, y, z, nome.c_str(), code.c_str());
    IdPunti.push_back(id);
    Cancellabile.push_back(cancellabile);
  }
}

void CObjBuildTrasf::CancellaEnt(int i) {
  // The id stays in the list after deletion, so this is to be called once per index.
  if (!Cancellabile[static_cast<std::size_t>(i)]) return;
  const int id = IdPunti[static_cast<std::size_t>(i)];
  Eng.DrawBlankEnt(id);
  Eng.RemoveAndDelFromList(id);
}

CObjBuildTrasf::TOsservazione CObjBuildTrasf::Osserva(double xDa, double yDa, double zDa,
                                                      double hStr, double xA, double yA, double zA,
                                                      double anCoAz, bool& avviso) const {
  const double dx = xA - xDa, dy = yA - yDa;
  const double d = std::sqrt(dx * dx + dy * dy);
  // The result starts as a horizontal sight: zenith 100 gon and the plane distance. The angle is
  // the azimuth less the station's orientation, so azimuth 30 with orientation 50 gives -20,
  // brought to 380.
  TOsservazione o{LimiteAng0_400(AngoloDaAsseRifer(dx, dy) - anCoAz), 100.0, d};
  const bool elab3 = Lib.OpzLibCmp.CdElab == 3;
  if (Lib.OpzLibCmp.File2Do3D && elab3 && QuotaDefinita(zA) && QuotaDefinita(zDa) &&
      QuotaDefinita(hStr)) {
    const double dz = zA - zDa;
    // With dz in the place of dx and d in that of dy, the function yields the elevation angle. For
    // dz = d = 50 that is 50 gon, so the zenith is 50 and the slope distance about 70.71.
    o.Zenit = 100.0 - LimiteAng200_200(AngoloDaAsseRifer(dz, d));
    o.Dist = std::sqrt(d * d + dz * dz);
  } else if (elab3) {
    // The horizontal sight is kept and the caller told. The flag is only ever set here, never
    // cleared, so one variable can gather the outcome of a whole loop.
    avviso = true;
  }
  return o;
}

std::string CObjBuildTrasf::CodiceDi(int i, const char* predefinito) const {
  const std::string c = Punti.GetCodeAt(i);
  return c.empty() ? predefinito : c;
}

CPun* CObjBuildTrasf::AggiungiPun(int j, int k, int i, const std::string& code, bool& avviso) {
  const CSta& s = *Lib.GetStaAt(j, k);
  const double x = Punti.GetXcoordAt(i), y = Punti.GetYcoordAt(i), z = Punti.GetZcoordAt(i);
  const TOsservazione o = Osserva(s.GetCoordX(), s.GetCoordY(), s.GetCoordZ(), s.GetAltStr(), x, y,
                                  z, s.GetAnCoAz(), avviso);
  // The prism height is set equal to the instrument height, so the two cancel out and the plain
  // difference of coordinates used by Osserva holds.
  return NuovoPun(j, k, Punti.GetNameAt(i), code, s.GetAltStr(), o, x, y, z);
}

CPun* CObjBuildTrasf::NuovoPun(int j, int k, const std::string& nome, const std::string& code,
                               double prisma, const TOsservazione& o, double x, double y,
                               double z) {
  CPun* p = Lib.AddPun(j, k);
  p->SetNome(nome);
  p->SetCode(code);
  p->SetAltPri(prisma);
  p->SetDtIntAng(o.Dist, o.Zenit, o.Oriz);
  // The coordinates are copied from the drawing rather than recomputed from the observation, and
  // must be in place before their validity is calculated.
  p->SetCoordX(x);
  p->SetCoordY(y);
  p->SetCoordZ(z);
  p->CalcolaValiditaXYZ();
  p->CalcolaCodeEgn();
  return p;
}

COri* CObjBuildTrasf::AggiungiOri(int i) {
  COri* o = Lib.AddOri();
  o->SetNome(Punti.GetNameAt(i));
  o->SetComm(CodiceDi(i, kDaGrafica));
  o->SetCoordX(Punti.GetXcoordAt(i));
  o->SetCoordY(Punti.GetYcoordAt(i));
  o->SetCoordZ(Punti.GetZcoordAt(i));
  o->SetAttendib(1);
  o->CalcolaValiditaXYZ();
  o->CalcolaCodeEgn();
  return o;
}

void CObjBuildTrasf::Concludi(bool avviso, int testo, int caption) {
  Lib.SetModifiedFlag(true);
  // Listeners are notified before the message box opens, so the book's views need not wait for the
  // user to close it.
  NotificaModifica();
  if (avviso) DglcMessageBoxOkExclam(nullptr, testo, caption);
}

// --- Orientation points ---

CObjBuildTrasfInOri::CObjBuildTrasfInOri(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildTrasf(eng, lib, dis, 385, 20170, 20171) {}

CObjBuildTrasfInOri::~CObjBuildTrasfInOri() = default;

bool CObjBuildTrasfInOri::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildTrasf::entitySelect(op, id);
  return IsPointOrNamedPoint(id);
}

void CObjBuildTrasfInOri::Trasferisci() {
  // The points are collected before DeselectAllEnt, since the iterator depends on the selection.
  RitrovaPunGrSel();
  const int n = Punti.GetNoPoits();
  if (n == 0) return;
  const bool si = DglcMessageTrasfEnt(nullptr, 20202, 20203, n);
  Eng.DeselectAllEnt();
  if (!si) return;
  for (int i = 0; i < n; ++i) {
    COri* o = AggiungiOri(i);
    CancellaEnt(i);
    Eng.DrawEnt(Dis.AddDisSngOriTop(o));
  }
  Concludi(false, 0, 0);
  // With no job yet in the book, the options take the mode that suits it: 3 with heights, 1
  // without.
  if (Lib.GetJobArSize() == 0) Lib.OpzLibCmp.CdElab = Lib.OpzLibCmp.File2Do3D ? 3 : 1;
}

// --- Detail points ---

CObjBuildTrasfInPun::CObjBuildTrasfInPun(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildTrasf(eng, lib, dis, 389, 20172, 20174) {}

CObjBuildTrasfInPun::~CObjBuildTrasfInPun() = default;

void CObjBuildTrasfInPun::operationInit(CVlaxOpState* op) {
  if (Mia(op)) CVlaxOperation(op).allowMultiSelect(false);
  CObjBuildTrasf::operationInit(op);
}

void CObjBuildTrasfInPun::operationProgress(CVlaxOpState* op, short step) {
  if (!Mia(op)) return CObjBuildTrasf::operationProgress(op, step);
  if (!StaSel) return Aiuto(20172);
  // The station is picked alone; only after it may several points be selected at once.
  CVlaxOperation(op).allowMultiSelect(true);
  Aiuto(PuntoSel ? 20174 : 20173);
}

bool CObjBuildTrasfInPun::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildTrasf::entitySelect(op, id);
  // The assignment is intended: a refused pick sets PuntoSel back to false, and the help text
  // returns to the request for points.
  if (StaSel) return PuntoSel = IsPointOrNamedPoint(id);
  int j, k;
  if (!StaDi(id, j, k)) return false;
  IdStazione = id;
  StaSel = true;
  return true;
}

void CObjBuildTrasfInPun::Trasferisci() {
  int j, k;
  // The station may be missing because the user confirmed before picking it; the transfer then
  // ends without a message.
  if (!StaSel || !StaDi(IdStazione, j, k)) return;
  RitrovaPunGrSel();
  const int n = Punti.GetNoPoits();
  if (n == 0) return;
  const bool si = DglcMessageTrasfEnt(nullptr, 20202, 20204, n);
  Eng.DeselectAllEnt();
  if (!si) return;
  bool avviso = false;
  for (int i = 0; i < n; ++i) {
    CPun* p = AggiungiPun(j, k, i, CodiceDi(i, kDaGrafica), avviso);
    CancellaEnt(i);
    Eng.DrawEnt(Dis.AddDisSngPunTop(p));
  }
  Concludi(avviso, 20206, 20204);
}

// --- Stations ---

CObjBuildTrasfInSta::CObjBuildTrasfInSta(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildTrasf(eng, lib, dis, 389, 20175, 20176) {}

CObjBuildTrasfInSta::~CObjBuildTrasfInSta() = default;

void CObjBuildTrasfInSta::operationInit(CVlaxOpState* op) { CObjBuildTrasf::operationInit(op); }

void CObjBuildTrasfInSta::operationProgress(CVlaxOpState* op, short step) {
  if (!Mia(op)) return CObjBuildTrasf::operationProgress(op, step);
  if (Modo == 1) {
    // In mode 1 the station pick completes the input, so no further click is needed.
    if (StaSel) CVlaxOperation(op).finish();
    return Aiuto(20177);
  }
  CObjBuildTrasf::operationProgress(op, step);
}

bool CObjBuildTrasfInSta::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildTrasf::entitySelect(op, id);
  // PuntiRaccolti divides the two phases: points are accepted before the first right click, and
  // afterwards only one station, in mode 1.
  if (!PuntiRaccolti) return IsPointOrNamedPoint(id);
  int j, k;
  if (Modo != 1 || StaSel || !StaDi(id, j, k)) return false;
  IdStazione = id;
  StaSel = true;
  return true;
}

void CObjBuildTrasfInSta::OnMouseRButtonDown(CVlaxOpState* op) {
  if (!Mia(op)) return CObjBuildTrasf::OnMouseRButtonDown(op);
  // The first click freezes the list of points and asks for the mode. Mode 1 returns with the
  // operation still open to wait for the station; every other outcome falls through to finish, as
  // does a second click.
  if (!PuntiRaccolti) {
    RitrovaPunGrSel();
    PuntiRaccolti = true;
    if (Punti.GetNoPoits() > 0) {
      Modo = 0;
      // A cancelled dialog leaves -1, which Trasferisci rejects.
      if (!FDlgTipoTrasfSta(Modo)) Modo = -1;
      if (Modo == 1) {
        CVlaxOperation(op).allowMultiSelect(false);
        Aiuto(20177);
        return;
      }
    }
  }
  CVlaxOperation(op).finish();
}

void CObjBuildTrasfInSta::operationEnd(CVlaxOpState* op) {
  if (!Mia(op)) return CObjBuildTrasf::operationEnd(op);
  // Conferma is not consulted here: Trasferisci itself returns unless there are points, a valid
  // mode and, in mode 1, a station.
  Trasferisci();
  Chiudi();
}

void CObjBuildTrasfInSta::Trasferisci() {
  const int n = Punti.GetNoPoits();
  int js = -1, ks = -1;
  if (n == 0 || Modo < 0 || Modo > 2) return;
  if (Modo == 1 && (!StaSel || !StaDi(IdStazione, js, ks))) return;
  const bool si = DglcMessageTrasfEnt(nullptr, 20202, 20205, n);
  Eng.DeselectAllEnt();
  if (!si) return;
  bool avviso = false;
  // 1. The points observed from the picked station.
  if (Modo == 1)
    for (int i = 0; i < n; ++i) AggiungiPun(js, ks, i, kPoDaGrafica, avviso);
  // 2. A first job when there is none.
  COpzLibCmp& opz = Lib.OpzLibCmp;
  if (Lib.GetJobArSize() == 0) {
    const int16_t elab = opz.File2Do3D ? 3 : 1;
    // Job and options receive the same value, since Osserva and the height check below read it
    // from the options.
    Lib.AddJob()->CdElab = elab;
    opz.CdElab = elab;
  }
  // 3. The stations.
  for (int i = 0; i < n; ++i) {
    CSta* s = Lib.AddSta(0);
    const double x = Punti.GetXcoordAt(i), y = Punti.GetYcoordAt(i), z = Punti.GetZcoordAt(i);
    s->SetNome(Punti.GetNameAt(i));
    s->SetIden(CodiceDi(i, kDaGrafica));
    s->SetCoordX(x);
    s->SetCoordY(y);
    s->SetCoordZ(z);
    s->SetAltStr(0.0);
    // With orientation 0 the horizontal angles of the new station are the azimuths themselves,
    // which is why Osserva gets 0.0 below.
    s->SetAnCoAz(0.0);
    s->CalcolaValiditaXYZ();
    s->CalcolaCodeEgn();
    // A station of a book with heights is given 0 in place of an undefined height, and the user is
    // warned once at the end.
    if (opz.File2Do3D && opz.CdElab == 3 && !QuotaDefinita(z)) {
      s->SetCoordZ(0.0);
      avviso = true;
    }
    CancellaEnt(i);
    Eng.DrawEnt(Dis.AddDisSngStaTop(s));
    if (Modo == 1) {
      // The new station is the last of job 0. The picked station keeps its indices js and ks, as
      // new ones are added after it.
      const int k = Lib.GetStaArSize(0) - 1;
      const CSta& st = *Lib.GetStaAt(js, ks);
      // This warning is dropped because the opposite observation in step 1 depended on the same
      // heights and has already set avviso.
      bool nessuno = false;
      // The sight back to the picked station: from (0, 0) to (100, 0) it has an angle of 100 gon
      // and a plane distance of 100.
      const TOsservazione o = Osserva(x, y, z, st.GetAltStr(), st.GetCoordX(), st.GetCoordY(),
                                      st.GetCoordZ(), 0.0, nessuno);
      NuovoPun(0, k, st.GetNome(), kPoDaGrafica, 0.0, o, st.GetCoordX(), st.GetCoordY(),
               st.GetCoordZ());
    } else if (Modo == 2) {
      Eng.DrawEnt(Dis.AddDisSngOriTop(AggiungiOri(i)));
    }
  }
  // 4. Tell the book, and warn when asked.
  Concludi(avviso, 20207, 20205);
}
