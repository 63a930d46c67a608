// Profile computations: terrain lines over the TIN, heights, project checks.

#include <qvr0util/Geometria.h>
#include <qvr2calc/Geom2d.h>
#include <qvr4ucpf/CCalcPrfl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Builds terrain lines from a list of plan points, cutting them where they cross triangle edges,
// and compares project lines with that terrain. An unknown height travels as the single value
// 1.7e200, and the linear interpolations here test for it before doing any arithmetic. The project
// check takes heights for new vertices from the project lookup, then fills the differences from
// the terrain lookup. Both lookups walk the vertices in list order, so distances must not decrease
// along a line.
constexpr double kIndefinito = 1.7e200;
// Distances closer than this are the same point of a line.
constexpr double kStessoPunto = 1e-6;

// The limit is half of kIndefinito, so an undefined value that has been slightly altered still
// counts as undefined. NaN and infinities fail as well.
bool definito(double v) { return std::isfinite(v) && v < 8.5e199; }

// Gives null unless the vertex is a vertical curve marked valid, so callers need only one test.
// The pointer leads into the vertex itself and lives no longer than it does.
const TRaccVert* raccordo(const TVrtProg* v) {
  return v && v->Tipo == VRT_PROG_RACC_V && v->RaccV.Valido ? &v->RaccV : nullptr;
}

// The height may be kIndefinito: the crossing is then known in plan only.
struct TIncrocio {
  double t;  // fraction of the segment
  double x, y, z;
};

// The crossings of the segment p-q with the edges of the triangles near it,
// by fraction, the segment's ends left out.
std::vector<TIncrocio> incroci(const CTri& tri, double px, double py, double qx, double qy) {
  std::vector<TIncrocio> out;
  std::vector<int> vicini;
  // The corners are sorted because the segment may run in any direction. A triangle near this box
  // need not touch the segment, hence the test on every edge below.
  tri.GetTriInRett(std::min(px, qx), std::min(py, qy), std::max(px, qx), std::max(py, qy), vicini);
  const double dx = qx - px, dy = qy - py;
  for (int t : vicini) {
    const TVrtTri v = tri.GetVrtTriAt(t);
    for (int e = 0; e < 3; ++e) {
      const TCoVrt& a = v.pt[e];
      // For e = 2 this reads pt[3], so the loop needs the first vertex repeated there to close the
      // triangle.
      const TCoVrt& b = v.pt[e + 1];
      if (!IntersezLineConEstremi(px, py, qx, qy, a.x, a.y, b.x, b.y)) continue;
      const double ex = b.x - a.x, ey = b.y - a.y;
      // The cross product of the two directions is zero when they are parallel; there is then no
      // single crossing to compute, and the division below would fail.
      const double den = dx * ey - dy * ex;
      if (den == 0.0) continue;
      // Fraction along p-q where it meets the line a-b. From (-5,2) to (5,2) against the edge
      // (0,0)-(0,10): den = 10*10 = 100, s = 5*10/100 = 0.5, so x = 0.
      const double s = ((a.x - px) * ey - (a.y - py) * ex) / den;
      // Written as a negation so that a NaN fraction is dropped too.
      if (!(s > 0.0 && s < 1.0)) continue;
      const double x = px + dx * s, y = py + dy * s;
      double z = kIndefinito;
      if (definito(a.z) && definito(b.z))
        CalcoloQuotaSuSegmento(a.x, a.y, a.z, b.x, b.y, b.z, x, y, z);
      out.push_back({s, x, y, z});
    }
  }
  // Sorting puts duplicates side by side for the next step and lets the caller add vertices by
  // growing distance.
  std::sort(out.begin(), out.end(),
            [](const TIncrocio& a, const TIncrocio& b) { return a.t < b.t; });
  // An edge shared by two triangles, or a crossing through a vertex, once.
  const double lung = std::hypot(dx, dy);
  // Fractions are multiplied by the length, so the tolerance is a distance whatever the segment's
  // size. Of several crossings at one point the first after sorting stays.
  std::vector<TIncrocio> unici;
  for (const TIncrocio& c : out)
    if (unici.empty() || (c.t - unici.back().t) * lung > kStessoPunto) unici.push_back(c);
  // Crossings at the ends would double the vertices that AggiungiProfilo adds for the given
  // points.
  std::erase_if(unici, [lung](const TIncrocio& c) {
    return c.t * lung <= kStessoPunto || (1.0 - c.t) * lung <= kStessoPunto;
  });
  return unici;
}

}  // namespace

CCalcPrfl::CCalcPrfl(CPrfl& prfl, CDtm& dtm, CPoint3dVector& punti, CVlaxEng& eng)
    : prfl_(prfl), dtm_(dtm), punti_(punti), eng_(eng) {}

// The whole list is checked before the profile is added, so a false result leaves the set as it
// was. A point's height may be undefined, its plan coordinates may not. Only modo 2 adds the edge
// crossings; with other values the line has just the given points.
bool CCalcPrfl::AggiungiProfilo(int tipo, double distIni, int modo) {
  const int n = punti_.GetNoPoits();
  if (n < 2 || !definito(distIni)) return false;
  double lung = 0.0;
  for (int i = 0; i < n; ++i) {
    if (!definito(punti_.GetXcoordAt(i)) || !definito(punti_.GetYcoordAt(i))) return false;
    if (i > 0)
      lung += Distanza2pt(punti_.GetXcoordAt(i - 1), punti_.GetYcoordAt(i - 1),
                          punti_.GetXcoordAt(i), punti_.GetYcoordAt(i));
  }
  if (!(lung > 0.0)) return false;

  CSngPrfl* p = prfl_.GetSngPrflAt(prfl_.AggiungeSngPrfl(tipo));
  const CTri& tri = dtm_.GetTri();
  double dist = distIni;
  // The limits start reversed, so the first defined height replaces both. If no height is defined
  // they stay reversed, and the height limits are not set at the end.
  double qMin = kIndefinito, qMax = -kIndefinito;
  auto aggiungi = [&](const std::string& nome, int16_t tipoVrt, double x, double y, double z,
                      double d) {
    TVrtPrfl v;
    v.Nome = nome;
    v.Tipo = tipoVrt;
    v.X = x;
    v.Y = y;
    v.DistProgr = d;
    // Anything undefined, NaN included, is stored as exactly kIndefinito.
    v.Quota = definito(z) ? z : kIndefinito;
    if (definito(z)) qMin = std::min(qMin, z), qMax = std::max(qMax, z);
    p->AddVrt(v);
  };
  for (int i = 0; i < n; ++i) {
    const double x = punti_.GetXcoordAt(i), y = punti_.GetYcoordAt(i);
    if (i > 0) {
      const double x0 = punti_.GetXcoordAt(i - 1), y0 = punti_.GetYcoordAt(i - 1);
      const double l = Distanza2pt(x0, y0, x, y);
      // Crossings go in before the segment's end point, which keeps distances ascending. They are
      // measured from the segment's start, so dist moves on only afterwards: fraction 0.5 of a 10
      // long first segment gives distIni + 5.
      if (modo == 2 && l > 0.0)
        for (const TIncrocio& c : incroci(tri, x0, y0, x, y))
          aggiungi("", VRT_PRFL_AGGIUNTO, c.x, c.y, c.z, dist + c.t * l);
      dist += l;
    }
    aggiungi(punti_.GetNameAt(i), VRT_PRFL_SEMPLICE, x, y, punti_.GetZcoordAt(i), dist);
  }
  p->SetDistLimiti(distIni, dist);
  p->SetDistLimitiDis(distIni, dist);
  if (qMin <= qMax) p->SetQuoteLimiti(qMin, qMax);
  return true;
}

// Undefined outside the line or when either neighbour has no height. Between (0,10) and (4,14),
// distance 1 gives 10 + 4*1/4 = 11.
double GetQuotTerAtDistDiPrf(const CSngPrfl* prfl, double dist) {
  if (!prfl || !definito(dist)) return kIndefinito;
  const int n = prfl->GetNuVrt();
  for (int i = 0; i < n; ++i) {
    const TVrtPrfl* v = prfl->GetVrtAt(i);
    if (v->DistProgr == dist) return definito(v->Quota) ? v->Quota : kIndefinito;
    if (i + 1 < n) {
      const TVrtPrfl* w = prfl->GetVrtAt(i + 1);
      // Strict on both sides, so two vertices at one distance never cause a division by zero.
      if (v->DistProgr < dist && dist < w->DistProgr) {
        if (!definito(v->Quota) || !definito(w->Quota)) return kIndefinito;
        return v->Quota +
               (w->Quota - v->Quota) * (dist - v->DistProgr) / (w->DistProgr - v->DistProgr);
      }
    }
  }
  return kIndefinito;
}

double GetQuotAtDistDiPrgtDiPrfl(const CSngPrfl* prfl, int prog, double dist, bool& trovata) {
  trovata = false;
  if (!prfl || !definito(dist)) return kIndefinito;
  const int n = prfl->GetNuVrtDiProg(prog);
  // Curves are tried first: within its range, a valid curve's height takes precedence over the
  // straight line between vertices.
  for (int i = 0; i < n; ++i) {
    const TRaccVert* r = raccordo(prfl->GetDaProgIlVrt(prog, i));
    if (r && r->DistIni <= dist && dist <= r->DistFin) {
      trovata = true;
      return r->QuotaA(dist);
    }
  }
  // At a jump such as (2,3), (2,5), distance 2 gives 3 from the first vertex, while distance 3
  // interpolates from the second.
  for (int i = 0; i < n; ++i) {
    const TVrtProg* v = prfl->GetDaProgIlVrt(prog, i);
    double z = kIndefinito;
    if (v->Dist == dist) {
      z = v->Quota;
    } else if (i + 1 < n) {
      const TVrtProg* w = prfl->GetDaProgIlVrt(prog, i + 1);
      if (v->Dist < dist && dist < w->Dist) {
        // An undefined end stops the search with trovata still false.
        if (!definito(v->Quota) || !definito(w->Quota)) return kIndefinito;
        z = v->Quota + (w->Quota - v->Quota) * (dist - v->Dist) / (w->Dist - v->Dist);
      } else {
        continue;
      }
    } else {
      continue;
    }
    if (!definito(z)) return kIndefinito;
    trovata = true;
    return z;
  }
  return kIndefinito;
}

void ControlliEtInserPtPrfInPrgt(CSngPrfl* prfl, int prog) {
  if (!prfl || !prfl->GetProgAt(prog)) return;
  const int n = prfl->GetNuVrtDiProg(prog);
  if (n == 0) return;
  double dMin = kIndefinito, dMax = -kIndefinito;
  for (int i = 0; i < n; ++i) {
    const double d = prfl->GetDaProgIlVrt(prog, i)->Dist;
    if (definito(d)) dMin = std::min(dMin, d), dMax = std::max(dMax, d);
  }
  // The terrain's vertices inside the range, where the project has none.
  for (int t = 0; dMin < dMax && t < prfl->GetNuVrt(); ++t) {
    const TVrtPrfl* tv = prfl->GetVrtAt(t);
    const double d = tv->DistProgr;
    // Only vertices strictly between the project's ends are taken, so the check never lengthens
    // the project.
    if (!definito(d) || d <= dMin || d >= dMax) continue;
    // Index of the first project vertex farther on, or the end of the list. The count is read
    // again for each terrain vertex because insertions change it.
    int dopo = prfl->GetNuVrtDiProg(prog);
    bool presente = false;
    for (int i = 0; i < prfl->GetNuVrtDiProg(prog); ++i) {
      const double di = prfl->GetDaProgIlVrt(prog, i)->Dist;
      if (std::fabs(di - d) <= kStessoPunto) {
        presente = true;
        break;
      }
      if (di > d) {
        dopo = i;
        break;
      }
    }
    if (presente) continue;
    bool trovata = false;
    TVrtProg nuovo;
    nuovo.Tipo = VRT_PROG_SEMPLICE;
    nuovo.Codice = 0;
    nuovo.Dist = d;
    // Read before the insertion, so the new vertex lies on the existing project line: between
    // (1,11) and (6,11.5), distance 2 gives 11.1. If the project has no height there, the vertex
    // still goes in with an undefined one.
    nuovo.Quota = GetQuotAtDistDiPrgtDiPrfl(prfl, prog, d, trovata);
    nuovo.X = tv->X;
    nuovo.Y = tv->Y;
    nuovo.Dato = VRT_PROG_DA_TERRENO;
    prfl->InsVrtAdProget(prog, dopo, nuovo);
  }
  // A separate pass after the insertions, so new vertices get their difference too. It is positive
  // where the project lies above the terrain.
  for (int i = 0; i < prfl->GetNuVrtDiProg(prog); ++i) {
    TVrtProg* v = prfl->GetDaProgIlVrt(prog, i);
    const double zt = GetQuotTerAtDistDiPrf(prfl, v->Dist);
    v->DiffQuota = definito(zt) && definito(v->Quota) ? v->Quota - zt : kIndefinito;
  }
}

void CheckEtInserPtPrfInPrgt(CSngPrfl* prfl, int prog) { ControlliEtInserPtPrfInPrgt(prfl, prog); }

// Moves the simple vertices within a valid curve's range, ends included, onto the curve and
// refreshes their differences. Where two curves cover one vertex, the later in the list decides.
void RicalcolaQuotaPtPartDiPrgt(CSngPrfl* prfl, int prog) {
  if (!prfl) return;
  const int n = prfl->GetNuVrtDiProg(prog);
  for (int c = 0; c < n; ++c) {
    const TRaccVert* r = raccordo(prfl->GetDaProgIlVrt(prog, c));
    if (!r) continue;
    for (int i = 0; i < n; ++i) {
      TVrtProg* v = prfl->GetDaProgIlVrt(prog, i);
      if (i == c || v->Tipo != VRT_PROG_SEMPLICE ||
          !(r->DistIni <= v->Dist && v->Dist <= r->DistFin))
        continue;
      v->Quota = r->QuotaA(v->Dist);
      const double zt = GetQuotTerAtDistDiPrf(prfl, v->Dist);
      v->DiffQuota = definito(zt) ? v->Quota - zt : kIndefinito;
    }
  }
}

CRigenNomiRacStra::CRigenNomiRacStra(CSngPrfl* strada) : strada_(strada) {}

// Numbers the curve vertices R1, R2 and so on in list order, replacing their names. Other vertices
// keep theirs and use up no number.
int CRigenNomiRacStra::Rigenera() {
  if (!strada_) return 0;
  int k = 0;
  for (int i = 0; i < strada_->GetNuVrt(); ++i) {
    TVrtPrfl* v = strada_->GetVrtAt(i);
    if (v->Tipo == VRT_PRFL_RACCORDO) v->Nome = "R" + std::to_string(++k);
  }
  return k;
}
