// Contour lines of a TIN: levels traced over triangles, splines under tension.

#include <fpstream/Quota.h>
#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr0util/Stringhe.h>
#include <qvr3dtcl/Spline.h>
#include <qvr4dgcl/DlgCvLv.h>
#include <qvr5uccl/CCalcCvLv.h>
#include <vlaxcore/Angles.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "QuoteUsabili.h"

namespace {

const char* const kTitolo = "CREAZIONE CURVE DI LIVELLO";
// More levels than this would run for minutes and fill the model.
constexpr double kMaxLivelli = 100000.0;

// The first level traced: the multiple of the step above the lowest height.
double PrimoLivello(double quotaMin, double equi) {
  return (std::floor(quotaMin / equi) + 1.0) * equi;
}

double esp(double x) { return static_cast<double>(EsponenteDi(x)); }
double inv(double x) { return static_cast<double>(InversoDi(x)); }

// The hyperbolic terms of an interval of chord d for the tension factor sp.
// Where e^delta overflows, their limits (delta - 1) / d and 1 / d.
struct TIperb {
  double d;
  double delta;
  double e;
  double sh;
  double shin;
  TIperb(double sp, double dd) : d(dd), delta(sp * d), e(esp(delta)), sh((e - inv(e)) * 0.5) {
    shin = 1.0 / (d * sh);
  }
  bool limite() const { return std::isinf(e); }
  double diag() const {
    return limite() ? (delta - 1.0) / d : shin * (delta * (e + inv(e)) * 0.5 - sh);
  }
  double off() const { return limite() ? 1.0 / d : shin * (sh - delta); }
};

}  // namespace

CCalcCvLv::CCalcCvLv(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int unused)
    : dtm_(dtm),
      dis_(dis),
      tri_(&dtm.GetTri()),
      cvLv_(&dtm.GetCvLv()),
      opzCvLv_(&dtm.GetCvLv().GetOpzCvLv()),
      eng_(eng),
      unused_(unused) {}

CCalcCvLv::CCalcCvLv(const CCalcCvLv& o)
    : dtm_(o.dtm_),
      dis_(o.dis_),
      tri_(o.tri_),
      cvLv_(o.cvLv_),
      opzCvLv_(o.opzCvLv_),
      eng_(o.eng_),
      unused_(o.unused_),
      nTri(o.nTri),
      nPunti(o.nPunti),
      contatore_(o.contatore_),
      quota(o.quota),
      quotaMin(o.quotaMin),
      quotaMax(o.quotaMax),
      sigmaP(o.sigmaP),
      triAdiacente(o.triAdiacente),
      latoAdiacente(o.latoAdiacente),
      triLibero(o.triLibero),
      quotaMinTri(o.quotaMinTri),
      quotaMaxTri(o.quotaMaxTri),
      X(o.X),
      Y(o.Y),
      XP(o.XP),
      YP(o.YP),
      lungSeg(o.lungSeg),
      dxMax(o.dxMax),
      dyMax(o.dyMax),
      temp(o.temp),
      vrtTri_(o.vrtTri_),
      triEscluso_(o.triEscluso_),
      nEsclusi_(o.nEsclusi_) {}

CCalcCvLv::~CCalcCvLv() = default;

bool CCalcCvLv::Esegui() {
  // 1. Nothing to contour without vertices.
  if (tri_->GetNuVrt() == 0) return false;
  // 2. Stop the command under way; size the tables of the triangles.
  eng_.StopExecuteCommand();
  eng_.DeselectAllEnt();
  nTri = tri_->GetNuTri();
  const size_t n = static_cast<size_t>(nTri) + 1;
  triAdiacente.assign(n, {-1, -1, -1});
  latoAdiacente.assign(n, {-1, -1, -1});
  triLibero.assign(n, false);
  triEscluso_.assign(n, false);
  quotaMinTri.assign(n, 0.0);
  quotaMaxTri.assign(n, 0.0);
  // 3. Contours made before are replaced only if the user agrees.
  if (cvLv_->GetNuCvLv() > 0 &&
      platform::MessageBox(nullptr, "Creazione Curve Liv. gi\xe0 eseguita\n\nContinuo ugualmente ?",
                           kTitolo,
                           platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES)
    return false;
  // 4. Ask for the options, keeping the old ones.
  const COpzCvLv prima = *opzCvLv_;
  if (!RichiestaOpzioni()) return false;
  // 6, before anything is deleted: the levels must be few enough.
  CalcoloPreliminare();
  if (!LivelliAccettabili()) {
    *opzCvLv_ = prima;
    return false;
  }
  // 5. Delete the old polylines and contours, and their drawing.
  cvLv_->AnnullaTutto();
  dis_.DelAllSpez();
  dis_.DelAllCvLv();
  // 7. With no contour kind shown, show kinds 3 and 4.
  COpzDtm& opz = dtm_.GetOpzDtm();
  if (!opz.mostraCvLv1 && !opz.mostraCvLv2 && !opz.mostraCvLv3 && !opz.mostraCvLv4) {
    opz.mostraCvLv3 = true;
    opz.mostraCvLv4 = true;
  }
  // 8. Levels only where some triangle has defined heights.
  if (nTri > 0) {
    ApreFinestra("Calcolo Curva di Quota");
    const double equi = opzCvLv_->equidistanza;
    quota = PrimoLivello(quotaMin, equi);
    while (quotaMin <= quotaMax) {
      ScriveValore(quota);
      TrovaSpezzateAtQuota();
      const double prossima = quota + equi;
      // A step lost in the rounding of the level would never end the loop.
      if (prossima == quota) break;
      quota = prossima;
      if (!(quota <= quotaMax)) break;
    }
    ChiudeFinestra();
  }
  // 9. Draw the new polylines and contours; the model is modified.
  dis_.AddAllSpez();
  dis_.AddAllCvLv();
  dtm_.SetModifiedFlag(true);
  eng_.RedrawAllView();
  if (nEsclusi_ > 0) {
    const std::string testo =
        "Triangoli non considerati (quote non definite) = " + StringDaDouble(nEsclusi_, 0, 0);
    platform::MessageBox(nullptr, testo.c_str(), kTitolo,
                         platform::MB_OK | platform::MB_ICONWARNING);
  }
  return true;
}

// False, with a warning, when the levels from the lowest to the highest
// defined height would be too many.
bool CCalcCvLv::LivelliAccettabili() {
  if (nTri == 0 || quotaMin > quotaMax) return true;
  const double equi = opzCvLv_->equidistanza;
  const double livelli = std::floor((quotaMax - PrimoLivello(quotaMin, equi)) / equi) + 1.0;
  if (livelli <= kMaxLivelli) return true;
  platform::MessageBox(nullptr,
                       "Troppe curve di livello (oltre 100000)\n\nAumentare l'equidistanza",
                       kTitolo, platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}

bool CCalcCvLv::RichiestaOpzioni() {
  COpzCvLv o = *opzCvLv_;
  if (!FDlgOpzCreazCvLv(o.equidistanza, o.passoNotevoli, o.tensione)) return false;
  // The level loop needs a positive step, the fit a non-zero tension and the
  // index test a positive step.
  if (!(o.equidistanza > 0.0) || !(o.passoNotevoli > 0.0) || o.tensione == 0.0 ||
      !std::isfinite(o.tensione)) {
    platform::MessageBox(nullptr,
                         "Equidistanza e passo notevoli devono essere positivi, la tensione "
                         "diversa da zero !",
                         kTitolo, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }
  *opzCvLv_ = o;
  return true;
}

void CCalcCvLv::CalcoloPreliminare() {
  ApreFinestra("Collego il Triangolo");
  for (auto& a : triAdiacente) a = {-1, -1, -1};
  for (auto& a : latoAdiacente) a = {-1, -1, -1};
  quotaMin = 1.7e200;
  quotaMax = -1.7e200;
  nEsclusi_ = 0;
  std::vector<TVrtTri>& v = vrtTri_;
  v.resize(static_cast<size_t>(nTri));
  for (int t = 0; t < nTri; ++t) v[static_cast<size_t>(t)] = tri_->GetVrtTriAt(t);
  for (int t = 0; t < nTri; ++t) {
    ScriveValore(t);
    const TVrtTri& a = v[static_cast<size_t>(t)];
    const double lo = std::min({a.pt[0].z, a.pt[1].z, a.pt[2].z});
    const double hi = std::max({a.pt[0].z, a.pt[1].z, a.pt[2].z});
    quotaMinTri[static_cast<size_t>(t)] = lo;
    quotaMaxTri[static_cast<size_t>(t)] = hi;
    // A triangle with an undefined height takes no part in the levels.
    triEscluso_[static_cast<size_t>(t)] = !TriangoloUsabile(a);
    if (triEscluso_[static_cast<size_t>(t)]) {
      ++nEsclusi_;
    } else {
      quotaMin = std::min(quotaMin, lo);
      quotaMax = std::max(quotaMax, hi);
    }
    auto& adT = triAdiacente[static_cast<size_t>(t)];
    auto liberi = [&] { return adT[0] < 0 || adT[1] < 0 || adT[2] < 0; };
    for (int u = t + 1; u < nTri && liberi(); ++u) {
      const TVrtTri& b = v[static_cast<size_t>(u)];
      for (int e = 0; e < 3; ++e) {
        if (adT[static_cast<size_t>(e)] >= 0) continue;
        for (int f = 0; f < 3; ++f) {
          if (a.pt[e].x == b.pt[f + 1].x && a.pt[e].y == b.pt[f + 1].y &&
              a.pt[e + 1].x == b.pt[f].x && a.pt[e + 1].y == b.pt[f].y) {
            adT[static_cast<size_t>(e)] = u;
            latoAdiacente[static_cast<size_t>(t)][static_cast<size_t>(e)] = f;
            triAdiacente[static_cast<size_t>(u)][static_cast<size_t>(f)] = t;
            latoAdiacente[static_cast<size_t>(u)][static_cast<size_t>(f)] = e;
            break;
          }
        }
      }
    }
  }
  ChiudeFinestra();
}

void CCalcCvLv::TrovaSpezzateAtQuota() {
  const double z = quota;
  // 1. Triangles left out are never free.
  for (size_t t = 0; t < triLibero.size(); ++t) triLibero[t] = !triEscluso_[t];
  // 2. Trace a polyline from each free triangle the level crosses.
  for (int t = 0; t < nTri; ++t) {
    nPunti = 0;
    X.clear();
    Y.clear();
    const size_t ts = static_cast<size_t>(t);
    if (triLibero[ts] && quotaMinTri[ts] < z && z < quotaMaxTri[ts]) {
      triLibero[ts] = false;
      bool primo = true;
      for (int e = 0; e < 3; ++e) {
        int tipo = CercaQuotaInLato(e, t);
        int c = t;
        int s = e;
        while (tipo == 1 || tipo == 2) {
          if (tipo == 1) {
            tipo = 0;
            int tt = -1;
            int ll = -1;
            if (CercaLatoDiTriConVerticeComune(s, c, tt, ll)) {
              c = tt;
              s = ll;
              triLibero[static_cast<size_t>(c)] = false;
              tipo = CercaQuotaInLato(s, c);
            }
          } else {
            tipo = 0;
            const int nb = triAdiacente[static_cast<size_t>(c)][static_cast<size_t>(s)];
            if (nb >= 0 && triLibero[static_cast<size_t>(nb)]) {
              const int comune = latoAdiacente[static_cast<size_t>(c)][static_cast<size_t>(s)];
              c = nb;
              triLibero[static_cast<size_t>(c)] = false;
              for (int k = 0; k < 3 && tipo == 0; ++k) {
                if (k == comune) continue;
                tipo = CercaQuotaInLato(k, c);
                s = k;
              }
            }
          }
        }
        if (primo && nPunti > 1) {
          InvertiLaPolilinea();
          primo = false;
        }
      }
    }
    // 3. Drop points too close together, then fit the spline.
    VerificaDistanzaPuntiPoligonale();
    if (nPunti > 1) CalcoloSpline();
  }
  TrovaLatiAtQuota();
}

// The level along triangle sides: a side whose two ends lie on the level,
// between a triangle that rises above it and one that does not (or the
// border), is part of a contour line. No triangle beside it contains the
// level strictly, so the walk above never sees it. The sides are chained
// through their shared vertices, each side running as in the triangle that
// rises, and every chain becomes a line.
void CCalcCvLv::TrovaLatiAtQuota() {
  const double z = quota;
  const double tol = std::fabs(z) * 1e-7 + 1e-7;
  auto sulLivello = [&](const TCoVrt& p) { return std::fabs(p.z - z) <= tol; };
  auto contiene = [&](size_t t) { return quotaMinTri[t] < z && z < quotaMaxTri[t]; };
  struct TLatoSu {
    int da, a;
    TCoVrt pda, pa;
  };
  const int nVrt = tri_->GetNuVrt();
  auto vertice = [&](int i) { return i >= 0 && i < nVrt; };
  std::vector<TLatoSu> lati;
  for (int t = 0; t < nTri; ++t) {
    const size_t ts = static_cast<size_t>(t);
    if (triEscluso_[ts] || contiene(ts)) continue;
    const TVrtTri& v = vrtTri_[ts];
    for (int e = 0; e < 3; ++e) {
      if (!sulLivello(v.pt[e]) || !sulLivello(v.pt[e + 1]) || !(v.pt[(e + 2) % 3].z > z + tol))
        continue;
      const int nb = triAdiacente[ts][static_cast<size_t>(e)];
      if (nb >= 0 && !triEscluso_[static_cast<size_t>(nb)]) {
        const size_t ns = static_cast<size_t>(nb);
        const int f = latoAdiacente[ts][static_cast<size_t>(e)];
        if (contiene(ns) || vrtTri_[ns].pt[(f + 2) % 3].z > z + tol) continue;
      }
      const int da = tri_->GetVrtDiTri(t, e), a = tri_->GetVrtDiTri(t, (e + 1) % 3);
      if (vertice(da) && vertice(a)) lati.push_back({da, a, v.pt[e], v.pt[e + 1]});
    }
  }
  if (lati.empty()) return;
  // Sides leaving and reaching each vertex.
  std::vector<int> esce(static_cast<size_t>(nVrt), -1);
  std::vector<int> nEsce(esce.size(), 0), nEntra(esce.size(), 0);
  for (size_t i = lati.size(); i-- > 0;) {
    esce[static_cast<size_t>(lati[i].da)] = static_cast<int>(i);
    ++nEsce[static_cast<size_t>(lati[i].da)];
    ++nEntra[static_cast<size_t>(lati[i].a)];
  }
  auto passante = [&](int x) {
    return nEsce[static_cast<size_t>(x)] == 1 && nEntra[static_cast<size_t>(x)] == 1;
  };
  std::vector<bool> usato(lati.size(), false);
  auto traccia = [&](size_t i) {
    X.clear();
    Y.clear();
    X.push_back(lati[i].pda.x);
    Y.push_back(lati[i].pda.y);
    for (;;) {
      usato[i] = true;
      X.push_back(lati[i].pa.x);
      Y.push_back(lati[i].pa.y);
      const int x = lati[i].a;
      if (!passante(x)) break;
      const int j = esce[static_cast<size_t>(x)];
      if (usato[static_cast<size_t>(j)]) break;
      i = static_cast<size_t>(j);
    }
    nPunti = static_cast<int>(X.size());
    VerificaDistanzaPuntiPoligonale();
    if (nPunti > 1) CalcoloSpline();
  };
  // Open chains from their first side, then the rings.
  for (size_t i = 0; i < lati.size(); ++i)
    if (!usato[i] && !passante(lati[i].da)) traccia(i);
  for (size_t i = 0; i < lati.size(); ++i)
    if (!usato[i]) traccia(i);
}

int CCalcCvLv::CercaQuotaInLato(int e, int t) {
  const double z = quota;
  const TVrtTri v = tri_->GetVrtTriAt(t);
  const double tol = std::fabs(z) * 1e-7 + 1e-7;
  const TCoVrt& p1 = v.pt[e];
  const TCoVrt& p2 = v.pt[e + 1];
  if (std::fabs(p1.z - z) <= tol) {
    X.push_back(p1.x);
    Y.push_back(p1.y);
    ++nPunti;
    return 1;
  }
  if ((p1.z > z + tol && p2.z < z - tol) || (p1.z < z - tol && p2.z > z + tol)) {
    // From the ends in one order, whichever triangle the side is seen from:
    // a ring that comes back to its seed ends on its first point exactly.
    const bool inverti = p2.x < p1.x || (p2.x == p1.x && p2.y < p1.y);
    const TCoVrt& a = inverti ? p2 : p1;
    const TCoVrt& b = inverti ? p1 : p2;
    const double x = ValoreSuRetta(a.z, a.x, b.z, b.x, z);
    const double y = ValoreSuRetta(a.z, a.y, b.z, b.y, z);
    if (QuotaDefinita(x) && QuotaDefinita(y)) {
      X.push_back(x);
      Y.push_back(y);
      ++nPunti;
      return 2;
    }
  }
  return 0;
}

bool CCalcCvLv::CercaLatoDiTriConVerticeComune(int e, int t, int& triTrovato, int& latoTrovato) {
  const TCoVrt p = tri_->GetVrtTriAt(t).pt[e];
  for (int u = 0; u < nTri; ++u) {
    const size_t us = static_cast<size_t>(u);
    if (!triLibero[us] || !(quotaMinTri[us] < quota && quota < quotaMaxTri[us])) continue;
    const TVrtTri v = tri_->GetVrtTriAt(u);
    for (int k = 0; k < 3; ++k) {
      if (v.pt[k].x == p.x && v.pt[k].y == p.y && v.pt[k].z == p.z) {
        triTrovato = u;
        latoTrovato = (k + 1) % 3;
        return true;
      }
    }
  }
  return false;
}

double CCalcCvLv::ValoreSuRetta(double z1, double c1, double z2, double c2, double z) {
  if (std::fabs(z1 - z2) <= 1e-9) return 1.7e200;
  return ((c2 - c1) * z + (z2 - z1) * c1 - (c2 - c1) * z1) / (z2 - z1);
}

void CCalcCvLv::InvertiLaPolilinea() {
  std::reverse(X.begin(), X.end());
  std::reverse(Y.begin(), Y.end());
}

void CCalcCvLv::VerificaDistanzaPuntiPoligonale() {
  if (nPunti <= 1) return;
  size_t ultimo = 0;
  for (size_t i = 1; i < X.size(); ++i) {
    if (DistQuad2pt(X[ultimo], Y[ultimo], X[i], Y[i]) < 1e-6) continue;
    ++ultimo;
    X[ultimo] = X[i];
    Y[ultimo] = Y[i];
  }
  X.resize(ultimo + 1);
  Y.resize(ultimo + 1);
  nPunti = static_cast<int>(X.size());
}

// Spline fit.

double CCalcCvLv::Corda(int i, int j) const {
  const double dx = X[static_cast<size_t>(j)] - X[static_cast<size_t>(i)];
  const double dy = Y[static_cast<size_t>(j)] - Y[static_cast<size_t>(i)];
  const double d = std::sqrt(dx * dx + dy * dy);
  return d == 0.0 ? 1e-7 : d;
}

void CCalcCvLv::CalcoloSpline() {
  const int n = nPunti;
  Adatta(n, opzCvLv_->tensione);
  RiempiArrayPO();
}

// Steps 1 to 3 of the fit of the n points in X, Y.
void CCalcCvLv::Adatta(int n, double sigma) {
  const size_t ns = static_cast<size_t>(n);
  XP.assign(ns, 0.0);
  YP.assign(ns, 0.0);
  lungSeg.assign(ns, 0.0);
  dxMax.assign(ns, 0.0);
  dyMax.assign(ns, 0.0);
  if (X[0] == X[ns - 1] && Y[0] == Y[ns - 1] && n > 2) {
    temp.assign(2 * ns, 0.0);
    KurvP1(n - 1, sigma, sigmaP);
    XP[ns - 1] = XP[0];
    YP[ns - 1] = YP[0];
  } else {
    temp.assign(ns, 0.0);
    Kurv1(n, 0.0, 0.0, sigma, sigmaP);
  }
}

void CCalcCvLv::Kurv1(int n, double slp1, double slpn, double sigma, double& sp) {
  const size_t m = static_cast<size_t>(n) - 1;
  // 1. The first chord and its direction.
  const double d0 = Corda(0, 1);
  lungSeg[0] = d0;
  double dx1 = (X[1] - X[0]) / d0;
  double dy1 = (Y[1] - Y[0]) / d0;
  // 2. The end slopes: given in degrees, or estimated from three points at each end.
  double a1;
  double an;
  if (sigma >= 0.0) {
    a1 = slp1 * angles::kDegToRad;
    an = slpn * angles::kDegToRad;
  } else {
    if (n == 2) {
      XP[0] = YP[0] = XP[1] = YP[1] = 0.0;
      sp = std::fabs(sigma) / d0;
      return;
    }
    const double d1 = Corda(1, 2);
    const double d01 = d0 + d1;
    const double c1 = -(d01 + d0) / d01 / d0;
    const double c2 = d01 / d0 / d1;
    const double c3 = -d0 / d01 / d1;
    a1 = std::atan2(c1 * Y[0] + c2 * Y[1] + c3 * Y[2], c1 * X[0] + c2 * X[1] + c3 * X[2]);
    const double a = Corda(n - 3, n - 2);
    const double b = Corda(n - 2, n - 1);
    const double ab = a + b;
    const double e1 = (ab + b) / ab / b;
    const double e2 = -ab / b / a;
    const double e3 = b / ab / a;
    an = std::atan2(e1 * Y[m] + e2 * Y[m - 1] + e3 * Y[m - 2],
                    e1 * X[m] + e2 * X[m - 1] + e3 * X[m - 2]);
  }
  // 3. The right-hand side at the first point.
  XP[0] = dx1 - std::cos(a1);
  YP[0] = dy1 - std::sin(a1);
  temp[0] = d0;
  double s = d0;
  // 4. The right-hand sides and chords of the inner points.
  for (size_t i = 1; i + 1 < static_cast<size_t>(n); ++i) {
    const double di = Corda(static_cast<int>(i), static_cast<int>(i + 1));
    const double dx2 = (X[i + 1] - X[i]) / di;
    const double dy2 = (Y[i + 1] - Y[i]) / di;
    XP[i] = dx2 - dx1;
    YP[i] = dy2 - dy1;
    temp[i] = di;
    lungSeg[i] = di;
    s += di;
    dx1 = dx2;
    dy1 = dy2;
  }
  // 5. The right-hand side at the last point.
  XP[m] = std::cos(an) - dx1;
  YP[m] = std::sin(an) - dy1;
  // 6. The tension, scaled to the length of the polyline.
  sp = std::fabs(sigma) * (n - 1) / s;
  // 7. Forward elimination of the tridiagonal system.
  const TIperb h0(sp, temp[0]);
  double diag1 = h0.diag();
  const double diagin = 1.0 / diag1;
  XP[0] = XP[0] * diagin;
  YP[0] = YP[0] * diagin;
  double spdiag = h0.off();
  temp[0] = spdiag / diag1;
  for (size_t i = 1; i < m; ++i) {
    const TIperb h(sp, temp[i]);
    const double diag2 = h.diag();
    const double g = 1.0 / (diag1 + diag2 - spdiag * temp[i - 1]);
    XP[i] = (XP[i] - spdiag * XP[i - 1]) * g;
    YP[i] = (YP[i] - spdiag * YP[i - 1]) * g;
    spdiag = h.off();
    temp[i] = g * spdiag;
    diag1 = diag2;
  }
  const double g = 1.0 / (diag1 - spdiag * temp[m - 1]);
  XP[m] = (XP[m] - spdiag * XP[m - 1]) * g;
  YP[m] = (YP[m] - spdiag * YP[m - 1]) * g;
  // 8. Back substitution.
  for (size_t i = m; i-- > 0;) {
    XP[i] -= temp[i] * XP[i + 1];
    YP[i] -= temp[i] * YP[i + 1];
  }
}

void CCalcCvLv::KurvP1(int n, double sigma, double& sp) {
  const size_t ns = static_cast<size_t>(n);
  // 1. The first chord and its direction.
  const double d0 = Corda(0, 1);
  XP[0] = (X[1] - X[0]) / d0;
  YP[0] = (Y[1] - Y[0]) / d0;
  temp[0] = lungSeg[0] = d0;
  double s = d0;
  double dx1 = (X[1] - X[0]) / d0;
  double dy1 = (Y[1] - Y[0]) / d0;
  // 2. The right-hand sides and chords around the closed polyline.
  for (size_t i = 1; i < ns; ++i) {
    const size_t next = i + 1 < ns ? i + 1 : 0;
    const double di = Corda(static_cast<int>(i), static_cast<int>(next));
    const double dx2 = (X[next] - X[i]) / di;
    const double dy2 = (Y[next] - Y[i]) / di;
    XP[i] = dx2 - dx1;
    YP[i] = dy2 - dy1;
    temp[i] = lungSeg[i] = di;
    s += di;
    dx1 = dx2;
    dy1 = dy2;
  }
  // 3. The right-hand side at the first point; the tension, scaled to the length.
  XP[0] -= dx1;
  YP[0] -= dy1;
  sp = std::fabs(sigma) * n / s;
  // 4a. The corner term that closes the cyclic system.
  const TIperb hc(sp, temp[ns - 1]);
  double diag1 = hc.diag();
  const double spdsav = hc.off();
  double spdiag = 0.0;
  // 4b. Forward elimination, carrying the corner column.
  for (size_t i = 0; i + 1 < ns; ++i) {
    const TIperb h(sp, temp[i]);
    const double diag2 = h.diag();
    if (i == 0) {
      const double g = 1.0 / (diag1 + diag2);
      XP[0] = XP[0] * g;
      YP[0] = YP[0] * g;
      temp[ns] = -g * spdsav;
      spdiag = h.off();
      temp[0] = g * spdiag;
    } else {
      const double g = 1.0 / (diag1 + diag2 - spdiag * temp[i - 1]);
      XP[i] = (XP[i] - spdiag * XP[i - 1]) * g;
      YP[i] = (YP[i] - spdiag * YP[i - 1]) * g;
      temp[ns + i] = -g * temp[ns + i - 1] * spdiag;
      spdiag = h.off();
      temp[i] = g * spdiag;
    }
    diag1 = diag2;
  }
  // 4c. The diagonal of the last row.
  const double diag2 = TIperb(sp, temp[ns - 1]).diag();
  // 4d. The corner column joins the last off-diagonal term.
  temp[ns - 2] = temp[2 * ns - 2] - temp[ns - 2];
  // 4e. Back substitution, carrying the corner column.
  for (size_t i = 2; i < ns; ++i) {
    const size_t b = ns - 1 - i;
    XP[b] -= temp[b] * XP[b + 1];
    YP[b] -= temp[b] * YP[b + 1];
    temp[b] = temp[ns + b] - temp[b] * temp[b + 1];
  }
  // 4f. The last point.
  const double den = spdiag * temp[ns - 2] + spdsav * temp[0] + diag1 + diag2;
  XP[ns - 1] = (XP[ns - 1] - spdsav * XP[0] - spdiag * XP[ns - 2]) / den;
  YP[ns - 1] = (YP[ns - 1] - spdsav * YP[0] - spdiag * YP[ns - 2]) / den;
  // 4g. The last point's share added to every other point.
  for (size_t i = 0; i + 1 < ns; ++i) {
    XP[i] += temp[i] * XP[ns - 1];
    YP[i] += temp[i] * YP[ns - 1];
  }
}

void CCalcCvLv::TrovaIntervSplineAtt(double x1, double y1, double xp1, double yp1, double x2,
                                     double y2, double xp2, double yp2, double len, double& dxm,
                                     double& dym) {
  dxm = std::fabs(x2 - x1);
  dym = std::fabs(y2 - y1);
  const double passo = len / 15;
  for (double t = passo; t < len; t += passo) {
    double xs = 0.0;
    double ys = 0.0;
    TrovaSngValSpline(len, t, sigmaP, x1, y1, xp1, yp1, x2, y2, xp2, yp2, xs, ys);
    if (!QuotaDefinita(std::fabs(xs)) || !QuotaDefinita(std::fabs(ys))) continue;
    dxm = std::max(dxm, std::fabs(xs - x1));
    dym = std::max(dym, std::fabs(ys - y1));
  }
}

void CCalcCvLv::CalcolaEstensioni(int n) {
  const size_t m = static_cast<size_t>(n) - 1;
  dxMax[m] = 0.0;
  dyMax[m] = 0.0;
  for (size_t i = m; i-- > 0;) {
    TrovaIntervSplineAtt(X[i], Y[i], XP[i], YP[i], X[i + 1], Y[i + 1], XP[i + 1], YP[i + 1],
                         lungSeg[i], dxMax[i], dyMax[i]);
  }
}

void CCalcCvLv::PoneSpline(TVrtPol& v, std::size_t i) const {
  v.tipoVrt = 1;
  v.posScritta = -1;
  v.XP = XP[i];
  v.YP = YP[i];
  v.lungSeg = lungSeg[i];
  v.dxMax = static_cast<float>(dxMax[i]);
  v.dyMax = static_cast<float>(dyMax[i]);
}

void CCalcCvLv::RiempiArrayPO() {
  const int n = nPunti;
  CalcolaEstensioni(n);
  cvLv_->NuovoCvLv(quota, opzCvLv_->tensione, sigmaP);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    TVrtPol v;
    v.x = X[i];
    v.y = Y[i];
    PoneSpline(v, i);
    cvLv_->AddVrtAdUlt(v);
  }
}

void CCalcCvLv::RiCalcoloSpline(TSngCvLv* line, double tension) {
  if (!line || line->vrt.size() < 2 || tension == 0.0) return;
  const int n = static_cast<int>(line->vrt.size());
  X.resize(line->vrt.size());
  Y.resize(line->vrt.size());
  for (size_t i = 0; i < line->vrt.size(); ++i) {
    X[i] = line->vrt[i]->x;
    Y[i] = line->vrt[i]->y;
  }
  nPunti = n;
  Adatta(n, tension);
  CalcolaEstensioni(n);
  line->tension = tension;
  line->sigmaP = sigmaP;
  for (size_t i = 0; i < line->vrt.size(); ++i) PoneSpline(*line->vrt[i], i);
}

// Progress window.

void CCalcCvLv::ApreFinestra(const char* title) {
  finestra_ = std::make_unique<CIntfcProgessCalcTri>(title);
  finestra_->Create();
  contatore_ = 0;
}

void CCalcCvLv::ScriveValore(double v) {
  if (contatore_ > 9) {
    // Truncated toward zero; a height beyond int shows the nearest end.
    const double lim = std::numeric_limits<int>::max();
    const double c = std::trunc(v);
    const int riga = !(c == c)       ? 0
                     : c >= lim      ? INT_MAX
                     : c <= -lim - 1 ? INT_MIN
                                     : static_cast<int>(c);
    if (finestra_) finestra_->ScriviRiga(riga);
    contatore_ = 1;
  } else {
    ++contatore_;
  }
}

void CCalcCvLv::ChiudeFinestra() {
  if (!finestra_) return;
  finestra_->Destroy();
  finestra_.reset();
}
