// Cut and fill volumes of a TIN against a level, a plane or a second model.

#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr0util/Stringhe.h>
#include <qvr2calc/Geom2d.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr4dgcl/DgclStringhe.h>
#include <qvr4stam/CFileOutTmp.h>
#include <qvr5uccl/CCalcVolumi.h>

#include <cmath>

#include "QuoteUsabili.h"

namespace {

const char* const titoloVolume = "CALCOLO VOLUME";

// Coordinates within 0.0005 are equal.
bool uguale(double a, double b) { return std::fabs(a - b) <= 0.0005; }

// Only the plan position counts. Two points one above the other are the same point here, because
// clipping works entirely in x and y.
bool stessoPunto(const TCoVrt& p, const TCoVrt& q) { return uguale(p.x, q.x) && uguale(p.y, q.y); }

// A difference small relative to its start value becomes 0.
double differenza(double v1, double v2) {
  const double d = v2 - v1;
  // The change is measured against v1, or taken as it is when v1 is 0, which avoids a division by
  // zero. From 1000 to 1000.00000001 the ratio is about 1e-11, so the result is exactly 0 and the
  // caller's tests against 0.0 hold.
  const double rel = v1 != 0.0 ? std::fabs(d / v1) : std::fabs(d);
  return rel < 1e-10 ? 0.0 : d;
}

// The plane z = p·x + q·y + r through the triangle's three vertices; false
// when the vertices are aligned in plan.
bool pianoPer3Punti(const TCoVrt* v, double& p, double& q, double& r) {
  const double dx1 = v[1].x - v[0].x, dy1 = v[1].y - v[0].y, dz1 = v[1].z - v[0].z;
  const double dx2 = v[2].x - v[0].x, dy2 = v[2].y - v[0].y, dz2 = v[2].z - v[0].z;
  // Cramer's rule on the two edges leaving vertex 0. d1 and d2 are the same determinant with
  // opposite signs, twice the plan area. For (0,0,0), (1,0,2), (0,1,3) they are -1 and 1, giving p
  // = 2, q = 3, r = 0.
  const double d1 = dy1 * dx2 - dy2 * dx1;
  const double d2 = dx1 * dy2 - dx2 * dy1;
  // The outputs are written only after this test, so a caller's coefficients keep their previous
  // values on failure.
  if (d1 == 0.0 || d2 == 0.0) return false;
  p = (dy1 * dz2 - dy2 * dz1) / d1;
  q = (dx1 * dz2 - dx2 * dz1) / d2;
  r = v[0].z - p * v[0].x - q * v[0].y;
  return true;
}

// Tests the point against each edge in stored order, so the winding of the triangle matters. Edge
// 2 runs from pt[2] to pt[3], which must therefore repeat pt[0].
bool internoAlTriangolo(const TVrtTri& t, double x, double y) {
  for (int i = 0; i < 3; ++i)
    if (ItrePtSonoInSensoAntiOrar(t.pt[i].x, t.pt[i].y, t.pt[i + 1].x, t.pt[i + 1].y, x, y) < 0)
      return false;
  return true;
}

void rigaReport(CFileOutTmp& f, int label, double value) {
  f.ScriviStringa(DgclGetString(label), 0);
  f.ScriviNumeroLn(value, 18, 2);
}

// Plan area, surface area, cut and fill from the label id on, each followed by
// an empty line, then the residual cut (id + 4) or fill (id + 5).
void totaliReport(CFileOutTmp& f, int id, double areaPiana, double areaReale, double sterro,
                  double riporto) {
  // The order must match consecutive label ids: with id 18121 the four values take 18121 to 18124,
  // and the residual takes 18125 or 18126. Equal cut and fill print a residual fill of zero.
  const double valori[4] = {areaPiana, areaReale, sterro, riporto};
  for (int i = 0; i < 4; ++i) {
    rigaReport(f, id + i, valori[i]);
    f.SaltaRiga(1);
  }
  if (sterro > riporto)
    rigaReport(f, id + 4, sterro - riporto);
  else
    rigaReport(f, id + 5, riporto - sterro);
}

// The line that tells how many triangles were left out, or nothing.
std::string TestoEsclusi(int n) {
  return n > 0 ? "Triangoli non considerati (quote non definite) = " + StringDaDouble(n, 0, 0)
               : std::string();
}

// The same line at the end of a report.
void EsclusiReport(CFileOutTmp& f, int n) {
  if (n <= 0) return;
  f.SaltaRiga(1);
  f.ScriviStringaLn(TestoEsclusi(n), 0);
}

}  // namespace

// The boundary tick is half as long as the drawing's dimension text, so it scales with the
// drawing's annotation. The length is read once, here.
CCalcVolumi::CCalcVolumi(CVlaxEng& eng, CTri& model, void* owner, const char* name)
    : eng_(eng), tri_(model), owner_(owner), lungTacca_(eng.GetDimensText() / 2.0) {
  nome_ = name ? name : "";
  if (nome_.empty())
    nome_ = "Senza nome";
  else
    EstraiIlNomeFile(nome_);
}

CCalcVolumi::~CCalcVolumi() = default;

// --- Against a level or a plane ---

void CCalcVolumi::CalcoloVolumiAssoluti(TOpzCalcVol opz) {
  opz_ = opz;
  // A level is also stored as the flat plane z = c_, because CalcIntersRettaPiano reads a_, b_ and
  // c_ directly. For a plane, Assegna3pt must have set them beforehand; to work on part of the
  // model, AssegnaPoligono must have set the clip polygon.
  if (opz_.SuQuota) {
    a_ = 0.0;
    b_ = 0.0;
    c_ = opz_.Quota;
  }
  ContinuaCalcoloVolAssoluti();
}

void CCalcVolumi::ContinuaCalcoloVolAssoluti() {
  // The heading has to be written before the pass, since CalcoloTriangElem appends its rows while
  // the pass runs. The report stays open in report_ for the summary.
  if (opz_.StampaParziali) StampoIntestRisParz();
  InizioVisualizzazione();
  IniziaCalcoloVolumi(tri_);
  FineVisualizzazione();
  // Without a printed summary the totals go to a message box. Partial rows, if there are any, are
  // still printed by ChiudeReport at the end.
  if (!opz_.StampaRisultati) {
    std::string testo = "Volume di sterro  = " + StringDaDouble(sterro_, 0, 2) + "\n\n" +
                        "Volume di riporto = " + StringDaDouble(riporto_, 1, 2) + "\n\n";
    if (sterro_ > riporto_)
      testo += "Volume residuo di sterro = " + StringDaDouble(sterro_ - riporto_, 0, 2);
    else
      testo += "Volume residuo di riporto = " + StringDaDouble(riporto_ - sterro_, 0, 2);
    if (esclusi_ > 0) testo += "\n\n" + TestoEsclusi(esclusi_);
    platform::MessageBox(owner_, testo.c_str(), titoloVolume,
                         platform::MB_OK | platform::MB_ICONWARNING);
  } else if (report_ || ApreReport()) {
    // An open report is reused, so the summary follows the partial rows in the same file; a new
    // one is opened only when there were none.
    StampaRiepilogoAssoluti();
  }
  ChiudeReport();
}

void CCalcVolumi::InizioVisualizzazione() {
  // InserisciLinea depends on these layers, line type and colour, so DisegnaLinee must be settled
  // before this call.
  if (opz_.DisegnaLinee) {
    const int lt = eng_.GetLineTypeContinuous();
    layer1_ = eng_.SetOrAddLayer("STER-RIP-1", lt, 7, true, false, false);
    layer2_ = eng_.SetOrAddLayer("STER-RIP-2", lt, 7, true, false, false);
    lineType_ = eng_.GetLineTypeContinuous();
    colore_ = eng_.GetColorByLayer();
  }
  ApreFinestra("Calcolo il Triangolo");
  contatore_ = 0;
}

void CCalcVolumi::FineVisualizzazione() { ChiudeFinestra(); }

void CCalcVolumi::ApreFinestra(std::string title) {
  progress_ = std::make_unique<CIntfcProgessCalcTri>(title.c_str());
  progress_->Create();
}

void CCalcVolumi::ChiudeFinestra() {
  if (!progress_) return;
  progress_->Destroy();
  progress_.reset();
}

void CCalcVolumi::ScriveValore(int i) {
  // Limits window updates to one triangle in ten. Starting from 0, indexes 0 to 9 raise the
  // counter to 10, index 10 is shown and sets it to 1, and the next one shown is 20.
  if (contatore_ > 9) {
    if (progress_) progress_->ScriviRiga(i);
    contatore_ = 1;
  } else {
    ++contatore_;
  }
}

void CCalcVolumi::IniziaCalcoloVolumi(CTri& model) {
  // Each pass starts from zero, so a caller that runs several passes must copy or add up the
  // totals before starting the next.
  areaPiana_ = 0.0;
  areaReale_ = 0.0;
  sterro_ = 0.0;
  riporto_ = 0.0;
  esclusi_ = 0;
  const int n = model.GetNuTri();
  for (int i = 0; i < n; ++i) {
    TVrtTri t = model.GetVrtTriAt(i);
    ControllaEtCalcolaTriangolo(i, t);
  }
}

void CCalcVolumi::ControllaEtCalcolaTriangolo(int index, TVrtTri& t) {
  triCorrente_ = index;
  // Clipping can break one triangle into many pieces. This flag lets the first piece print the
  // triangle's number and the others omit it.
  numeroDaStampare_ = true;
  ScriveValore(index);
  // An undefined height would make every total meaningless.
  if (!TriangoloUsabile(t)) {
    ++esclusi_;
    return;
  }
  // The whole model skips clipping. Otherwise the triangle is cut to the polygon first, and the
  // surviving pieces reach the same reference split.
  if (opz_.TuttoIlModello)
    CalcTriangConContrQuota(t);
  else
    ControlTriangInPolig(t, true);
}

double CCalcVolumi::CalcoloQuotaSuRiferimento(double x, double y) const {
  // The level is returned directly; the plane coefficients must describe the same surface, since
  // crossings are computed from them.
  if (opz_.SuQuota) return opz_.Quota;
  return a_ * x + b_ * y + c_;
}

void CCalcVolumi::CalcTriangConContrQuota(TVrtTri& t) {
  // 1. Vertices below or on, above or on the reference.
  double r[3];
  // A vertex exactly on the reference counts in both totals. Differences of -1, 0 and 0 give nLE =
  // 3 and need no split, while -1, 0 and 2 give 2 and 2 and do.
  int nLE = 0, nGE = 0;
  for (int i = 0; i < 3; ++i) {
    r[i] = CalcoloQuotaSuRiferimento(t.pt[i].x, t.pt[i].y);
    if (t.pt[i].z <= r[i]) ++nLE;
    if (t.pt[i].z >= r[i]) ++nGE;
  }
  // 2. On one side.
  if (nLE == 3 || nGE == 3) {
    // CalcoloTriangElem nets heights through their mean, so it may only receive a triangle that
    // does not cross the reference.
    CalcoloTriangElem(t);
    return;
  }
  // 3. The lone vertex and its neighbours.
  int k = 0;
  // With nLE = 1 the lone vertex is the one below; otherwise it is the one above. Differences -1,
  // 2, 3 pick the first vertex and -1, -2, 3 the last. With -1, 0, 2 the vertex above is chosen,
  // and one crossing falls on the vertex lying on the reference.
  for (int i = 0; i < 3; ++i)
    if (nLE == 1 ? t.pt[i].z < r[i] : t.pt[i].z > r[i]) k = i;
  const TCoVrt& v = t.pt[k];
  const TCoVrt& a = t.pt[k == 0 ? 2 : k - 1];
  const TCoVrt& b = t.pt[(k + 1) % 3];
  // 4. Crossings of its two edges.
  TCoVrt i1, i2;
  // i1 lies on the edge to the previous vertex and i2 on the edge to the next one. The pieces
  // below rely on this pairing.
  CalcIntersRettaPiano(v.x, v.y, v.z, a.x, a.y, a.z, i1.x, i1.y, i1.z);
  CalcIntersRettaPiano(v.x, v.y, v.z, b.x, b.y, b.z, i2.x, i2.y, i2.z);
  // 5. Three pieces.
  CalcTriElemDaPt(v.x, v.y, v.z, i1.x, i1.y, i1.z, i2.x, i2.y, i2.z);
  // The four-sided remainder a, i1, i2, b is split along the diagonal from i1 to b. Both halves
  // lie on the side opposite v, so cut and fill do not cancel within a piece.
  CalcTriElemDaPt(i1.x, i1.y, i1.z, b.x, b.y, b.z, i2.x, i2.y, i2.z);
  CalcTriElemDaPt(i1.x, i1.y, i1.z, b.x, b.y, b.z, a.x, a.y, a.z);
  // 6. Boundary and tick.
  if (opz_.DisegnaLinee) DisegnaConfine(t, i1, i2);
}

void CCalcVolumi::CalcIntersRettaPiano(double x1, double y1, double z1, double x2, double y2,
                                       double z2, double& x, double& y, double& z) {
  // Noise-sized differences are reduced to exact zeros here, because the choice of branch below
  // compares with 0.0 and the slopes divide by dx and dy.
  const double dx = differenza(x1, x2);
  const double dy = differenza(y1, y2);
  const double dz = differenza(z1, z2);
  // Both ends share one plan position, so there is no direction to follow and the point itself is
  // the result.
  if (dx == 0.0 && dy == 0.0) {
    x = x1;
    y = y1;
  } else {
    // The segment is described by two projections, z = mzx·x + qzx and z = mzy·y + qzy. A slope
    // that would need a zero divisor stays at 0, and its branch does not use it.
    double mzx = 0.0, qzx = 0.0, mzy = 0.0, qzy = 0.0;
    if (dx != 0.0) {
      mzx = dz / dx;
      qzx = z1 - mzx * x1;
    }
    if (dy != 0.0) {
      mzy = dz / dy;
      qzy = z1 - mzy * y1;
    }
    const double r1 = CalcoloQuotaSuRiferimento(x1, y1);
    const double r2 = CalcoloQuotaSuRiferimento(x2, y2);
    bool medio = false;
    // The segment rises as much as the reference does, so it runs parallel to it and has no single
    // crossing. The midpoint is used, which also keeps the divisors in the next two branches away
    // from zero.
    if (std::fabs(dz - (r2 - r1)) < 1e-6) {
      medio = true;
    } else if (dx == 0.0) {
      x = x1;
      // From mzy·y + qzy = a_·x + b_·y + c_. Going from height 8 at y = 0 to 12 at y = 4 against
      // level 10, mzy = 1 and qzy = 8, so y = (10 - 8) / 1 = 2.
      y = (a_ * x + c_ - qzy) / (mzy - b_);
    } else if (dy == 0.0) {
      y = y1;
      x = (b_ * y + c_ - qzx) / (mzx - a_);
    } else if (dz == 0.0) {
      // A horizontal segment has mzy = 0, which the general case divides by. Its plan line y = m·x
      // + q is put into the plane equation instead.
      const double m = dy / dx;
      const double q = y1 - m * x1;
      x = (z1 - c_ - q * b_) / (m * b_ + a_);
      y = m * x + q;
    } else {
      // Eliminates y and z from both projections and the plane. From (0,0,8) to (4,2,12) against
      // level 10: mzx = 1, mzy = 2, k = 0, k1 = -1, d = -1, so x = (8 - 10) / -1 = 2 and y = (2 +
      // 8 - 8) / 2 = 1.
      const double k = b_ / mzy;
      const double k1 = k - 1.0;
      const double d = k1 * mzx + a_;
      if (d == 0.0) {
        medio = true;
      } else {
        x = (k * qzy - k1 * qzx - c_) / d;
        y = (mzx * x + qzx - qzy) / mzy;
      }
    }
    if (medio) {
      x = (x1 + x2) / 2.0;
      y = (y1 + y2) / 2.0;
    }
  }
  // The height is taken from the reference, not from the segment, so a crossing adds exactly no
  // height difference to the pieces on either side.
  z = CalcoloQuotaSuRiferimento(x, y);
}

void CCalcVolumi::CalcTriElemDaPt(double x1, double y1, double z1, double x2, double y2, double z2,
                                  double x3, double y3, double z3) {
  TVrtTri t;
  t.pt[0] = {x1, y1, z1};
  t.pt[1] = {x2, y2, z2};
  t.pt[2] = {x3, y3, z3};
  // The repeated first vertex closes the outline for loops that read pt[i + 1].
  t.pt[3] = t.pt[0];
  CalcoloTriangElem(t);
}

void CCalcVolumi::CalcoloTriangElem(TVrtTri& t) {
  // 1. Edge lengths, heights and reference heights.
  double l[3], s[3], r[3];
  double sommaL = 0.0, sommaS = 0.0, sommaZ = 0.0, sommaR = 0.0;
  for (int i = 0; i < 3; ++i) {
    // Plan lengths and true lengths are gathered side by side: the first give the plan area used
    // for the volume, the second the sloping surface area.
    const double dx = t.pt[i + 1].x - t.pt[i].x;
    const double dy = t.pt[i + 1].y - t.pt[i].y;
    const double dz = t.pt[i + 1].z - t.pt[i].z;
    const double q2 = dx * dx + dy * dy;
    const double q3 = dx * dx + dy * dy + dz * dz;
    l[i] = q2 > 0.0 ? std::sqrt(q2) : 0.0;
    s[i] = q3 > 0.0 ? std::sqrt(q3) : 0.0;
    sommaL += l[i];
    sommaS += s[i];
    r[i] = CalcoloQuotaSuRiferimento(t.pt[i].x, t.pt[i].y);
    sommaZ += t.pt[i].z;
    sommaR += r[i];
  }
  // 2. Heron's formula.
  auto erone = [](const double* e, double somma) {
    // Sides 3, 4 and 5 give sp = 6 and p = 6·3·2·1 = 36, area 6. For a very thin triangle rounding
    // can push p just below zero; it then counts as area 0 and the square root cannot yield NaN.
    const double sp = somma / 2.0;
    const double p = sp * (sp - e[0]) * (sp - e[1]) * (sp - e[2]);
    return p > 0.0 ? std::sqrt(p) : 0.0;
  };
  const double area = erone(l, sommaL);
  const double area3 = erone(s, sommaS);
  // 3. Cut or fill.
  const double zMedia = sommaZ / 3.0;
  const double rMedia = sommaR / 3.0;
  // Surface and reference are both flat over the piece, so the mean height difference times the
  // plan area is the exact prism volume. Heights 12, 11 and 13 over level 10 on an area of 50 give
  // 2·50 = 100, which is cut; a negative result is added to fill with its sign reversed.
  const double vol = (zMedia - rMedia) * area;
  if (vol > 0.0)
    sterro_ += vol;
  else
    riporto_ += -vol;
  // 4. Areas.
  areaPiana_ += area;
  areaReale_ += area3;
  // 5. Partial rows.
  if (!opz_.StampaParziali || !report_) return;
  CFileOutTmp& f = *report_;
  // Only the first piece of a triangle prints its number, counted from 1.
  if (numeroDaStampare_) {
    f.ScriviNumeroLn(triCorrente_ + 1, 4, 0);
    numeroDaStampare_ = false;
  }
  for (int i = 0; i < 3; ++i) {
    f.ScriviNumero(t.pt[i].y, 19, 3);
    f.ScriviNumero(t.pt[i].x, 15, 3);
    f.ScriviNumero(t.pt[i].z, 12, 3);
    f.ScriviNumeroLn(r[i], 12, 3);
  }
  // 34 spaces span the y and x columns (19 + 15), which puts the two means under the heights and
  // the reference heights.
  f.ScriviSpazi(34);
  f.ScriviNumero(zMedia, 12, 3);
  f.ScriviNumero(rMedia, 12, 3);
  f.ScriviNumero(area, 15, 2);
  f.ScriviNumero(area3, 15, 2);
  f.ScriviNumeroLn(vol, 15, 2);
}

void CCalcVolumi::InserisciLinea(double x1, double y1, double z1, double x2, double y2, double z2,
                                 int layer) {
  const int id =
      eng_.CreateLine(layer == 1 ? layer1_ : layer2_, lineType_, colore_, x1, y1, z1, x2, y2, z2);
  eng_.AddAndDrawEntToList(id);
}

void CCalcVolumi::DisegnaConfine(TVrtTri& t, const TCoVrt& i1, const TCoVrt& i2) {
  InserisciLinea(i1.x, i1.y, i1.z, i2.x, i2.y, i2.z, 1);
  const double mx = (i1.x + i2.x) / 2.0, my = (i1.y + i2.y) / 2.0, mz = (i1.z + i2.z) / 2.0;
  QV_PNT2D_record p1, p2, m;
  QvFunz_set_pnt_2d(i1.x, i1.y, &p1);
  QvFunz_set_pnt_2d(i2.x, i2.y, &p2);
  QvFunz_set_pnt_2d(mx, my, &m);
  QV_IMP_LINE_2D_record linea, perp;
  QvFunz_lineeq_ile(&p1, &p2, &linea);
  QvFunz_linepntperpend(&linea, &m, &perp);
  // The tick starts at the middle of the boundary and runs at right angles to it. Both directions
  // are tried, and the one kept ends where the surface is below the reference, so it points to the
  // fill side. If neither end falls inside the triangle with that property, there is no tick.
  for (const double dist : {lungTacca_, -lungTacca_}) {
    QV_PNT2D_record q;
    if (!CalcPtAtDistSuLineaImp(&perp, &m, dist, &q)) return;
    double zq = 0.0;
    if (VrtPolInTri(t, q.x, q.y, zq) && zq < CalcoloQuotaSuRiferimento(q.x, q.y)) {
      InserisciLinea(mx, my, mz, q.x, q.y, zq, 2);
      return;
    }
  }
}

// --- Report ---

bool CCalcVolumi::ApreReport() {
  report_ = std::make_unique<CFileOutTmp>();
  if (report_->IsFileAperto("rpt\\Text.jxt", false, 2)) return true;
  // Dropping the object on failure keeps the rule used elsewhere: a non-null report_ means an open
  // file.
  report_.reset();
  return false;
}

void CCalcVolumi::ChiudeReport() {
  if (!report_) return;
  // The file is closed before it is printed, and the pointer is then cleared so the next
  // calculation opens its own report. With no report the call does nothing.
  report_->ChiudeFile();
  report_->StampaReport(owner_, "vol", nome_);
  report_.reset();
}

void CCalcVolumi::StampoIntestRisParz() {
  if (!ApreReport()) {
    // If the file cannot be opened, the calculation carries on without partial rows.
    opz_.StampaParziali = false;
    return;
  }
  CFileOutTmp& f = *report_;
  f.CambiaSezione(1);
  f.SaltaRiga(1);
  for (int id = 18104; id <= 18110; ++id) f.ScriviStringa(DgclGetString(id), 0);
  f.ScriviStringaLn(DgclGetString(18111), 0);
  f.SaltaRiga(1);
}

void CCalcVolumi::StampaRiepilogoAssoluti() {
  // The caller must have opened the report already.
  CFileOutTmp& f = *report_;
  f.CambiaSezione(10);
  f.SaltaRiga(1);
  f.ScriviStringa(DgclGetString(18112), 0);
  f.ScriviStringaLn(nome_, 0);
  f.SaltaRiga(1);
  f.ScriviStringaLn(DgclGetString(opz_.TuttoIlModello ? 18113 : 18114), 0);
  f.SaltaRiga(1);
  if (opz_.SuQuota) {
    f.ScriviStringa(DgclGetString(18115), 0);
    f.ScriviNumeroLn(opz_.Quota, 8, 2);
  } else {
    f.ScriviStringaLn(DgclGetString(18116), 0);
    for (int i = 0; i < 3; ++i) {
      f.ScriviStringa(DgclGetString(18117), 0);
      f.ScriviNumero(i + 1, 2, 0);
      f.ScriviStringa(DgclGetString(18118), 0);
      f.ScriviNumero(y3pt_[i], 12, 3);
      f.ScriviStringa(DgclGetString(18119), 0);
      f.ScriviNumero(x3pt_[i], 12, 3);
      f.ScriviStringa(DgclGetString(18120), 0);
      f.ScriviNumeroLn(z3pt_[i], 10, 3);
    }
  }
  f.SaltaRiga(2);
  totaliReport(f, 18121, areaPiana_, areaReale_, sterro_, riporto_);
  EsclusiReport(f, esclusi_);
}

// --- Clip polygon and three-point plane ---

void CCalcVolumi::AssegnaPoligono(CPoint3dVector& corners) {
  poligono_.DeleteAllPoints();
  const int n = corners.GetNoPoits();
  if (n == 0) return;
  int basso = 0;
  double yMin = 1.7e200, xMin = 1.7e200;
  for (int i = 0; i < n; ++i) {
    const double x = corners.GetXcoordAt(i), y = corners.GetYcoordAt(i);
    // Finds the lowest corner, the leftmost one on a tie. No neighbour of it lies lower, so a ray
    // at its height cannot cross the outline there; this makes it a sound start for
    // PtInternoAtPolig.
    if (y < yMin || (y == yMin && x < xMin)) {
      basso = i;
      yMin = y;
      xMin = x;
    }
  }
  auto aggiungi = [&](int i) {
    // The double remainder also wraps negative indexes: with n = 4, -1 becomes 3.
    const int k = ((i % n) + n) % n;
    poligono_.AddPoint(corners.GetXcoordAt(k), corners.GetYcoordAt(k), corners.GetZcoordAt(k), "",
                       "");
  };
  // The polygon is stored with n + 2 points: the last corner, the n corners from the lowest on,
  // then the lowest again. Four corners starting from 2 become 1, 2, 3, 0, 1, 2. Loops over k = 1
  // to c - 2 thus visit each corner once and can read k - 1 and k + 1 without wrapping.
  aggiungi(basso - 1);
  for (int j = 0; j < n; ++j) aggiungi(basso + j);
  aggiungi(basso);
}

void CCalcVolumi::Assegna3pt(CPoint3dVector& pts) {
  // With fewer than three points the current plane stays in place.
  if (pts.GetNoPoits() < 3) return;
  TCoVrt v[3];
  for (int i = 0; i < 3; ++i) {
    v[i] = {pts.GetXcoordAt(i), pts.GetYcoordAt(i), pts.GetZcoordAt(i)};
    x3pt_[i] = v[i].x;
    y3pt_[i] = v[i].y;
    z3pt_[i] = v[i].z;
  }
  if (!pianoPer3Punti(v, a_, b_, c_)) {
    platform::MessageBeep(platform::MB_ICONWARNING);
    platform::MessageBox(owner_, "I punti selezionati\n\nnon sono validi", titoloVolume,
                         platform::MB_OK | platform::MB_ICONWARNING);
  }
}

void CCalcVolumi::ControlTriangInPolig(TVrtTri& t, bool full) {
  // 1. Degenerate pieces.
  if (stessoPunto(t.pt[0], t.pt[1]) || stessoPunto(t.pt[1], t.pt[2]) ||
      stessoPunto(t.pt[2], t.pt[0]) ||
      PuntiAllineati(t.pt[0].x, t.pt[0].y, t.pt[1].x, t.pt[1].y, t.pt[2].x, t.pt[2].y))
    return;
  const int c = poligono_.GetNoPoits();
  // 2. The polygon is this very triangle.
  if (full && c >= 5) {
    // Compares the triangle with each rotation of a three-cornered polygon, which is stored as
    // five points, so i + v reaches 4 at most. A match needs no clipping.
    for (int i = 0; i < 3; ++i) {
      bool uguali = true;
      for (int v = 0; v < 3 && uguali; ++v)
        uguali = uguale(t.pt[v].x, poligono_.GetXcoordAt(i + v)) &&
                 uguale(t.pt[v].y, poligono_.GetYcoordAt(i + v));
      if (uguali) {
        CalcTriangConContrQuota(t);
        return;
      }
    }
  }
  // 3. A polygon corner inside: three sub-triangles.
  if (full) {
    // Corners are dealt with before crossings. Each piece is searched again with full = true,
    // because it may hold another corner.
    const int k = PrimoVrtPolInTri(t);
    if (k >= 0) {
      double x = poligono_.GetXcoordAt(k), y = poligono_.GetYcoordAt(k), z = 0.0;
      if (VrtPolInTri(t, x, y, z))
        for (int v = 0; v < 3; ++v) ModificaTriangolo(t, v, true, x, y, z);
      return;
    }
  }
  // 4. A crossing: two sub-triangles.
  int lato = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  // No corner is left inside by now, so the pieces are searched for crossings only. Replacing each
  // end of the crossed side in turn splits the triangle from the crossing to the opposite vertex.
  if (IntersezioneTriConPol(t, lato, x, y, z)) {
    ModificaTriangolo(t, lato, false, x, y, z);
    ModificaTriangolo(t, lato + 1, false, x, y, z);
    return;
  }
  // 5. Wholly inside or outside.
  for (int v = 1; v <= 3; ++v)
    if (PtInternoAtPolig(t.pt[v].x, t.pt[v].y) < 0) return;
  // Vertices touching the outline pass the loop above, yet the piece may still fill a notch of the
  // polygon, so an inner point decides. Vertex 0 is weighted twice: (0,0), (4,0), (0,4) give
  // (1,1), which is still strictly inside.
  const double xm = (t.pt[0].x + t.pt[1].x + t.pt[2].x + t.pt[0].x) / 4.0;
  const double ym = (t.pt[0].y + t.pt[1].y + t.pt[2].y + t.pt[0].y) / 4.0;
  if (PtInternoAtPolig(xm, ym) == 1) CalcTriangConContrQuota(t);
}

void CCalcVolumi::ModificaTriangolo(TVrtTri& t, int vertex, bool full, double& x, double& y,
                                    double& z) {
  // Works on a copy, so the caller can derive its next piece from the same t. Vertices 0 and 3 are
  // one point and must change together; side 2 ends at vertex 3.
  TVrtTri s = t;
  s.pt[vertex] = {x, y, z};
  if (vertex == 0) s.pt[3] = s.pt[0];
  if (vertex == 3) s.pt[0] = s.pt[3];
  ControlTriangInPolig(s, full);
}

bool CCalcVolumi::IntersezioneTriConPol(TVrtTri& t, int& side, double& x, double& y, double& z) {
  const int c = poligono_.GetNoPoits();
  for (int j = 0; j <= c - 2; ++j) {
    const double x3 = poligono_.GetXcoordAt(j), y3 = poligono_.GetYcoordAt(j);
    const double x4 = poligono_.GetXcoordAt(j + 1), y4 = poligono_.GetYcoordAt(j + 1);
    for (int i = 0; i < 3; ++i) {
      TCoVrt& p1 = t.pt[i];
      TCoVrt& p2 = t.pt[i + 1];
      if (!IntersezLine(p1.x, p1.y, p2.x, p2.y, x3, y3, x4, y4)) continue;
      const double d = (x4 - x3) * (p2.y - p1.y) - (y4 - y3) * (p2.x - p1.x);
      // Nearly parallel lines have no usable crossing, and the two divisions below would blow up.
      if (std::fabs(d) <= 1e-7) continue;
      // tt is the position along the triangle side and u along the polygon edge, both 0 to 1 with
      // a small tolerance. Side (0,0)-(4,0) and edge (1,-1)-(1,1) give d = -8, tt = 0.25 and u =
      // 0.5, so the crossing is at x = 1.
      const double tt = ((x4 - x3) * (y3 - p1.y) - (y4 - y3) * (x3 - p1.x)) / d;
      const double u = ((p2.x - p1.x) * (y3 - p1.y) - (p2.y - p1.y) * (x3 - p1.x)) / d;
      if (tt < -1e-7 || tt > 1.0000002 || u < -1e-7 || u > 1.0000002) continue;
      double xi = p1.x + tt * (p2.x - p1.x);
      double yi = p1.y + tt * (p2.y - p1.y);
      if (std::fabs(xi) <= 1e-7) xi = 0.0;
      if (std::fabs(yi) <= 1e-7) yi = 0.0;
      // One coordinate well inside the side is enough, since a vertical side has no width in x and
      // a horizontal one none in y. Crossings at the ends are ignored: splitting there would give
      // back the same triangle and the recursion would not advance.
      if (!IntersInternoLato(xi, p1.x, p2.x) && !IntersInternoLato(yi, p1.y, p2.y)) continue;
      x = xi;
      y = yi;
      CalcoloQuotaSuSegmento(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, x, y, z);
      side = i;
      return true;
    }
  }
  return false;
}

bool CCalcVolumi::IntersInternoLato(double& value, double& end1, double& end2) const {
  const double lo = std::fmin(end1, end2), hi = std::fmax(end1, end2);
  // The margin of 0.001 at both ends means a side no longer than 0.002 in x and in y cannot be
  // split again.
  return lo + 0.001 < value && value < hi - 0.001;
}

int CCalcVolumi::PrimoVrtPolInTri(TVrtTri& t) const {
  const int c = poligono_.GetNoPoits();
  for (int k = 1; k <= c - 2; ++k) {
    const TCoVrt p{poligono_.GetXcoordAt(k), poligono_.GetYcoordAt(k), 0.0};
    // A corner that already is a vertex is skipped; splitting on it would reproduce the triangle
    // without end.
    if (stessoPunto(p, t.pt[0]) || stessoPunto(p, t.pt[1]) || stessoPunto(p, t.pt[2])) continue;
    if (internoAlTriangolo(t, p.x, p.y)) return k;
  }
  return -1;
}

bool CCalcVolumi::VrtPolInTri(TVrtTri& t, double& x, double& y, double& z) const {
  // z is the height of the triangle's own plane at the point, and is left alone when the result is
  // false.
  if (!internoAlTriangolo(t, x, y)) return false;
  double p = 0.0, q = 0.0, r = 0.0;
  if (!pianoPer3Punti(t.pt, p, q, r)) return false;
  z = p * x + q * y + r;
  return true;
}

int CCalcVolumi::PtInternoAtPolig(double x, double y) const {
  const int c = poligono_.GetNoPoits();
  // Returns 1 inside, 0 on the outline and -1 outside, by counting crossings of a ray running
  // right from the point. The far end is huge, yet its product with an ordinary coordinate still
  // fits in a double.
  const double xf = 1.7e200;
  int conta = 0;
  int ultimo = 0;
  for (int k = 1; k <= c - 2; ++k) {
    const double xa = poligono_.GetXcoordAt(k), ya = poligono_.GetYcoordAt(k);
    const double xb = poligono_.GetXcoordAt(k + 1), yb = poligono_.GetYcoordAt(k + 1);
    if (uguale(x, xa) && uguale(y, ya)) return 0;
    if (IlPuntoEstNelSegmento(x, y, xa, ya, xb, yb)) return 0;
    // An edge ending on the ray is skipped; its end corner is judged when the next edge starts
    // there. This keeps a crossing through a corner from counting twice.
    if (yb != y) {
      if (ya != y) {
        if (IntersezLine(xa, ya, xb, yb, x, y, xf, y)) ++conta;
      } else if (x < xa) {
        // The outline crosses at this corner only if it comes from one side of the ray and leaves
        // on the other; a mere peak does not count. For corners (0,-1), (1,0), (0,1), (-1,0) and
        // the point (0,0), corner (1,0) counts once and (-1,0) lies to the left, so the result is
        // 1.
        const int sl = ItrePtSonoInSensoAntiOrar(x, y, xf, y, poligono_.GetXcoordAt(ultimo),
                                                 poligono_.GetYcoordAt(ultimo));
        const int sb = ItrePtSonoInSensoAntiOrar(x, y, xf, y, xb, yb);
        if (sl * sb < 0) ++conta;
      }
    }
    // The corner before the next one on the ray, also across a skipped edge.
    if (ya != y) ultimo = k;
  }
  return conta % 2 == 1 ? 1 : -1;
}

bool CCalcVolumi::IlPuntoEstNelSegmento(double x, double y, double xa, double ya, double xb,
                                        double yb) const {
  QV_PNT2D_record p, a, b;
  QvFunz_set_pnt_2d(x, y, &p);
  QvFunz_set_pnt_2d(xa, ya, &a);
  QvFunz_set_pnt_2d(xb, yb, &b);
  if (!TrovatoPuntoInSegmento(&p, &a, &b)) return false;
  QV_IMP_LINE_2D_record linea;
  QvFunz_lineeq_ile(&a, &b, &linea);
  // A match along either axis is enough: on a flat line x swings widely for a tiny change in y,
  // and on a steep one the reverse.
  return uguale(x, QvFunz_abscissa_ile(&linea, y)) || uguale(y, QvFunz_ordinate_ile(&linea, x));
}

bool CCalcVolumi::PuntiAllineati(double x1, double y1, double x2, double y2, double x3,
                                 double y3) const {
  QV_PNT2D_record p1, p2;
  QvFunz_set_pnt_2d(x1, y1, &p1);
  QvFunz_set_pnt_2d(x2, y2, &p2);
  QV_IMP_LINE_2D_record linea;
  // The first two points must differ to define the line; the caller's stessoPunto tests come first
  // in the condition and ensure this.
  QvFunz_lineeq_ile(&p1, &p2, &linea);
  return !(!uguale(x3, QvFunz_abscissa_ile(&linea, y3)) &&
           !uguale(y3, QvFunz_ordinate_ile(&linea, x3)));
}

double CCalcVolumi::AreaCalcolataDaVettSgn() const {
  const int c = poligono_.GetNoPoits();
  double area = 0.0;
  for (int k = 1; k <= c - 2; ++k)
    area += poligono_.GetYcoordAt(k) *
            (poligono_.GetXcoordAt(k - 1) - poligono_.GetXcoordAt(k + 1)) / 2.0;
  return area;
}

// --- Difference of two models ---

void CCalcVolumi::CalcoloVolumiPerDiffSemplice(CTri* second, const char* name, double level) {
  // Both models are measured against one common level, and the volumes are then subtracted. The
  // clip polygon must be set first, since its area is the yardstick for both. A null second model
  // counts as empty.
  tri2_ = second;
  nome2_ = name ? name : "";
  EstraiIlNomeFile(nome2_);
  quotaDiff_ = level;
  opz_ = {false, false, false, false, true, level};
  a_ = 0.0;
  b_ = 0.0;
  c_ = level;
  ContinuaCalcoloPerDiffSemplice();
}

void CCalcVolumi::ContinuaCalcoloPerDiffSemplice() {
  // 2-4. One pass over each model.
  InizioVisualizzazione();
  IniziaCalcoloVolumi(tri_);
  // Saved before the second pass clears the totals. Cut minus fill is the net volume above the
  // level.
  const double a1 = areaPiana_, s1 = areaReale_, v1 = sterro_ - riporto_;
  const int esclusi1 = esclusi_;
  CTri vuoto;
  IniziaCalcoloVolumi(tri2_ ? *tri2_ : vuoto);
  const double a2 = areaPiana_, s2 = areaReale_, v2 = sterro_ - riporto_;
  const int esclusi = esclusi1 + esclusi_;
  FineVisualizzazione();
  // 5-6. Differences.
  const double ap = std::fabs(AreaCalcolataDaVettSgn());
  // The level cancels when both models cover the polygon: over an area of 100, raising it by 1
  // turns 500 and 200 into 400 and 100, and the difference stays 300.
  const double diff = v1 - v2;
  // The polygon area that each model leaves uncovered. Gaps below 0.006 count as none; with a
  // larger one the volumes rest on different bases, so the message gives a warning in place of the
  // difference.
  double e1 = ap - a1, e2 = ap - a2;
  if (std::fabs(e1) < 0.006) e1 = 0.0;
  if (std::fabs(e2) < 0.006) e2 = 0.0;
  // 7. The question.
  std::string testo = e1 == 0.0 && e2 == 0.0
                          ? "Differenza Volumi = " + StringDaDouble(diff, 0, 2)
                          : std::string("Le aree di base sono risultate differenti !");
  if (esclusi > 0) testo += "\n\n" + TestoEsclusi(esclusi);
  testo += e1 == 0.0 && e2 == 0.0 ? "\n\nVuoi la stampa ?" : "\n\nVuoi ugualmente la stampa ?";
  if (platform::MessageBox(owner_, testo.c_str(), titoloVolume,
                           platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return;
  // 8. The report.
  if (!ApreReport()) return;
  CFileOutTmp& f = *report_;
  f.CambiaSezione(2);
  f.SaltaRiga(1);
  f.ScriviStringa(DgclGetString(18127), 0);
  f.ScriviStringa(DgclGetString(18128), 0);
  f.ScriviStringa(nome_, 8);
  f.ScriviStringa(DgclGetString(18128), 0);
  f.ScriviStringa(nome2_, 8);
  f.ScriviStringaLn(DgclGetString(18129), 0);
  f.SaltaRiga(1);
  // Polygon area, covered plan area, uncovered area and surface area, in the order of labels 18130
  // to 18133. Only the second row prints its third value.
  const double righe[4][3] = {{ap, ap, 0.0}, {a1, a2, a1 - a2}, {e1, e2, 0.0}, {s1, s2, 0.0}};
  for (int i = 0; i < 4; ++i) {
    f.ScriviStringa(DgclGetString(18130 + i), 0);
    f.ScriviNumero(righe[i][0], 18, 2);
    if (i == 1) {
      f.ScriviNumero(righe[i][1], 18, 2);
      f.ScriviNumeroLn(righe[i][2], 18, 2);
    } else {
      f.ScriviNumeroLn(righe[i][1], 18, 2);
    }
    f.SaltaRiga(1);
  }
  std::string quota = StringDaDouble(quotaDiff_, 0, 2) + " m";
  // Padding to 12 characters keeps the volume columns in place; a text of eight characters gets
  // four spaces.
  if (quota.size() < 12) quota.append(12 - quota.size(), ' ');
  f.ScriviStringa(DgclGetString(18134), 0);
  f.ScriviStringa(quota, 0);
  f.ScriviStringa(DgclGetString(18135), 0);
  f.ScriviNumero(v1, 18, 2);
  f.ScriviNumero(v2, 18, 2);
  f.ScriviNumeroLn(diff, 18, 2);
  EsclusiReport(f, esclusi);
  ChiudeReport();
}

void CCalcVolumi::CalcoloVolumiPerDiffTriPerTri(CTri* second, const char* name) {
  tri2_ = second;
  nome2_ = name ? name : "";
  EstraiIlNomeFile(nome2_);
  // 1-2. Partial rows on request, lines always.
  const bool parziali =
      platform::MessageBox(owner_, "Stampo risultati parziali ?", "CALCOLO VOLUMI PER DIFFERENZA",
                           platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
  // The reference is a plane that changes with each triangle of the second model, so no fixed
  // level is set and the plane coefficients are used.
  opz_ = {false, parziali, true, false, false, 0.0};
  // 3-4. Heading and passes.
  if (opz_.StampaParziali) StampoIntestRisParz();
  IniziaCalcoloVolumiDtt();
  // 5-6. The question and the summary.
  const int esclusi = esclusi2_ + esclusi1_;
  std::string testo = "Differenza Volumi = " + StringDaDouble(totRiporto_ - totSterro_, 0, 2);
  if (esclusi > 0) testo += "\n\n" + TestoEsclusi(esclusi);
  testo += "\n\nVuoi la stampa ?";
  if (platform::MessageBox(owner_, testo.c_str(), titoloVolume,
                           platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES &&
      (report_ || ApreReport())) {
    CFileOutTmp& f = *report_;
    f.CambiaSezione(3);
    f.SaltaRiga(1);
    f.ScriviStringa(DgclGetString(18136), 0);
    f.ScriviStringaLn(nome_, 0);
    f.SaltaRiga(1);
    f.ScriviStringa(DgclGetString(18137), 0);
    f.ScriviStringaLn(nome2_, 0);
    f.SaltaRiga(2);
    totaliReport(f, 18138, totAreaPiana_, totAreaReale_, totSterro_, totRiporto_);
    EsclusiReport(f, esclusi);
  }
  // 7. Partial rows are printed whatever the answer.
  ChiudeReport();
}

void CCalcVolumi::IniziaCalcoloVolumiDtt() {
  // These totals add up over all the passes, while the per-pass ones restart with every triangle
  // of the second model.
  totAreaPiana_ = 0.0;
  totAreaReale_ = 0.0;
  totSterro_ = 0.0;
  totRiporto_ = 0.0;
  esclusi1_ = 0;
  esclusi2_ = 0;
  InizioVisualizzazione();
  const int n = tri2_ ? tri2_->GetNuTri() : 0;
  for (int j = 0; j < n; ++j) {
    TVrtTri t = tri2_->GetVrtTriAt(j);
    ControllaEtCalcolaTriangoloDtt(j, t);
  }
  FineVisualizzazione();
}

void CCalcVolumi::ControllaEtCalcolaTriangoloDtt(int index, TVrtTri& t) {
  tri2Corrente_ = index;
  CalcoloTriangElemDtt(t);
}

void CCalcVolumi::CalcoloTriangElemDtt(TVrtTri& t) {
  // 1. Rows heading the triangle.
  if (opz_.StampaParziali && report_) {
    CFileOutTmp& f = *report_;
    f.ScriviStringa("Triangolo del file ", 0);
    f.ScriviStringaLn(nome2_, 0);
    f.ScriviNumero(tri2Corrente_ + 1, 4, 0);
    f.ScriviStringaLn("", 0);
    for (int i = 0; i < 3; ++i) {
      f.ScriviNumero(t.pt[i].y, 19, 3);
      f.ScriviNumero(t.pt[i].x, 15, 3);
      f.ScriviNumeroLn(t.pt[i].z, 12, 3);
    }
    f.ScriviStringa("Intersezioni con triangoli del file ", 0);
    f.ScriviStringaLn(nome_, 0);
  }
  // 2. Its plane; none from an undefined height.
  if (!TriangoloUsabile(t)) {
    ++esclusi2_;
    return;
  }
  // A triangle aligned in plan covers no area, so it adds nothing and is not counted among those
  // left out.
  if (!pianoPer3Punti(t.pt, a_, b_, c_)) return;
  // 3. Its outline as the clip polygon.
  int s = 0;
  for (int i = 1; i < 3; ++i)
    if (t.pt[i].y < t.pt[s].y || (t.pt[i].y == t.pt[s].y && t.pt[i].x < t.pt[s].x)) s = i;
  poligono_.DeleteAllPoints();
  // Five points wrapping round the triangle give each corner, at indexes 1 to 3, a neighbour on
  // both sides; s = 2 stores vertices 2, 0, 1, 2, 0.
  for (int i = 0; i < 5; ++i) {
    const TCoVrt& p = t.pt[(s + i) % 3];
    poligono_.AddPoint(p.x, p.y, p.z, "", "");
  }
  // 4-5. One pass over the first model.
  IniziaCalcoloVolumi(tri_);
  totAreaPiana_ += areaPiana_;
  totAreaReale_ += areaReale_;
  totSterro_ += sterro_;
  totRiporto_ += riporto_;
  esclusi1_ = esclusi_;  // the same in every pass
}
