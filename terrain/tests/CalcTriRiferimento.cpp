// A plain transcription of the triangulation engine for the tests to compare.

#include "CalcTriRiferimento.h"

#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr3dtcl/SIDE.h>

#include <algorithm>
#include <cmath>

namespace riferimento {

namespace {
// Triangulates the model's vertices by adding them one at a time, outwards from the closest pair.
// Each new vertex is joined to the hull edges it sees, then diagonals are swapped to force
// constraints and improve the triangles' shape. Esegui filters the vertices first and the finished
// triangles last, by holes and borders. The steps share the hull ring inv, the edge stack pila,
// the insertion order ordine and the constraint pairs, all holding vertex indexes, so vertices
// must not be removed once Triangola has started.
constexpr double kLontano = 1.7e200;
}

CCalcTri::CCalcTri(CDtm& dtm)
    : vnc(&dtm.GetVnc()),
      buchi(&dtm.GetCntBuchi()),
      bordi(&dtm.GetCntBordi()),
      tri(&dtm.GetTri()),
      opz(&dtm.GetTri().GetOpzTri()) {}

// Returns 0 on success, 100 when no vertex is left after filtering, 90 for fewer than four, 91 for
// two in the same position, and 92 for non-finite coordinates or vertices all in line. Heights are
// not checked.
int CCalcTri::Esegui() {
  while (tri->GetNuTri() > 0) tri->ToglieTriAt(tri->GetNuTri() - 1);
  int ris = 100;
  FiltraPunti();
  if (tri->GetNuVrt() > 0) {
    for (int i = 0; i < tri->GetNuVrt(); ++i) {
      if (!std::isfinite(X(i)) || !std::isfinite(Y(i))) return 92;
    }
    ris = Triangola();
    if (ris == 0) FiltraTriangoli();
  }
  return ris;
}

// A minimum of 1 asks for a point strictly inside, 0 also accepts one on the edge. Holes use 1 and
// borders 0, so points on either outline are kept.
bool CCalcTri::DentroQualche(CCnt* cnt, double x, double y, int minimo) {
  for (int k = 0; k < cnt->GetNuSngCnt(); ++k) {
    if (PuntoInContorno(x, y, cnt, k) >= minimo) return true;
  }
  return false;
}

void CCalcTri::FiltraPunti() {
  const bool conBuchi = opz->filtraPuntiBuchi && buchi->GetNuSngCnt() > 0;
  const bool conBordi = opz->filtraPuntiBordo && bordi->GetNuSngCnt() > 0;
  if (!conBuchi && !conBordi) return;
  ApreFinestra("Controllo il punto");
  // Runs backwards so that a removal does not shift the indexes still to be visited.
  for (int i = tri->GetNuVrt() - 1; i >= 0; --i) {
    ScriveValore(i);
    const double x = X(i), y = Y(i);
    if (conBuchi && DentroQualche(buchi, x, y, 1)) {
      tri->ToglieVrt(i);
    } else if (conBordi && !DentroQualche(bordi, x, y, 0)) {
      tri->ToglieVrt(i);
    }
  }
  ChiudeFinestra();
}

void CCalcTri::FiltraTriangoli() {
  const bool conBuchi = opz->usaBuchi && buchi->GetNuSngCnt() > 0;
  const bool conBordi = opz->usaBordi && bordi->GetNuSngCnt() > 0;
  if (tri->GetNuTri() == 0 || (!conBuchi && !conBordi)) return;
  ApreFinestra("Controllo il triangolo");
  for (int t = tri->GetNuTri() - 1; t >= 0; --t) {
    ScriveValore(t);
    double x, y;
    tri->CalcCentroTri(t, x, y);
    if (conBuchi && DentroQualche(buchi, x, y, 1)) {
      tri->ToglieTriAt(t);
    } else if (conBordi && !DentroQualche(bordi, x, y, 0)) {
      tri->ToglieTriAt(t);
    }
  }
  ChiudeFinestra();
}

// Returns 1 inside, 0 on the outline, -1 outside, by counting the sides crossed by a ray towards
// +x. The sides run from 1-2 to (n-2)-(n-1), so the last vertex has to repeat vertex 1 to close
// the outline; vertex 0 serves only as the predecessor of vertex 1.
int CCalcTri::PuntoInContorno(double x, double y, CCnt* cnt, int k) {
  const int n = cnt->GetNuVrtDiCnt(k);
  int incroci = 0;
  int prec = 0;
  for (int i = 1; i <= n - 2; ++i) {
    const TCoVrt* a = cnt->GetDaCntIlVrt(k, i);
    const TCoVrt* b = cnt->GetDaCntIlVrt(k, i + 1);
    if (x == a->x && y == a->y) return 0;
    if (ItrePtSonoInSensoAntiOrar(a->x, a->y, b->x, b->y, x, y) == 0 && x >= std::min(a->x, b->x) &&
        x <= std::max(a->x, b->x) && y >= std::min(a->y, b->y) && y <= std::max(a->y, b->y))
      return 0;
    // A side ending on the ray is skipped and its end handled as the start of the next side. That
    // corner counts only if the last vertex off the ray and b lie on opposite sides. For (0,0) in
    // the diamond (0,-2), (2,0), (0,2), (-2,0), corner (2,0) counts once and (-2,0) lies behind
    // the ray: one crossing, inside.
    if (y != b->y) {
      if (y != a->y) {
        if (IntersezLine(a->x, a->y, b->x, b->y, x, y, kLontano, y)) ++incroci;
      } else if (x < a->x) {
        const TCoVrt* p = cnt->GetDaCntIlVrt(k, prec);
        if (ItrePtSonoInSensoAntiOrar(x, y, kLontano, y, p->x, p->y) *
                ItrePtSonoInSensoAntiOrar(x, y, kLontano, y, b->x, b->y) <
            0)
          ++incroci;
      }
    }
    if (y != a->y) prec = i;
  }
  return incroci % 2 == 1 ? 1 : -1;
}

double CCalcTri::Dist2(int i, int j) {
  const double dx = X(j) - X(i);
  const double dy = Y(j) - Y(i);
  return dx * dx + dy * dy;
}

int CCalcTri::Triangola() {
  nVrt = tri->GetNuVrt();
  maxPila = std::min(9 * nVrt, 65000);
  // Twice the vertex count, because InserisceVertice uses the space past the ring's end while
  // rotating it.
  inv.assign(static_cast<size_t>(2 * nVrt), TLatoInv{0, 0, 0});
  pila.assign(static_cast<size_t>(maxPila), TLato{0, 0});
  ordine.assign(static_cast<size_t>(nVrt), 0);
  dist.assign(static_cast<size_t>(nVrt), 0.0);
  conVincoli = opz->usaLineeVincolo || opz->usaBuchi || opz->usaBordi;
  RaccoglieVincoli();
  ApreFinestra("Elaboro punto di vertice");
  const int ris = TriangolaInFinestra();
  ChiudeFinestra();
  return ris;
}

int CCalcTri::TriangolaInFinestra() {
  if (nVrt < 4) return 90;
  int a = 0, b = 1;
  double migliore = Dist2(0, 1);
  for (int i = 0; i <= nVrt - 2; ++i) {
    ScriveValore(i);
    // The search for the closest pair visits every pair, so it also finds any duplicate position.
    for (int j = i + 1; j <= nVrt - 1; ++j) {
      const double d = Dist2(i, j);
      if (d == 0.0) return 91;
      if (d < migliore) {
        migliore = d;
        a = i;
        b = j;
      }
    }
  }
  const double mx = (X(a) + X(b)) / 2.0;
  const double my = (Y(a) + Y(b)) / 2.0;
  ordine[0] = a;
  ordine[1] = b;
  int k = 2;
  for (int v = 0; v < nVrt; ++v) {
    if (v == a || v == b) continue;
    const double dx = X(v) - mx, dy = Y(v) - my;
    ordine[k] = v;
    dist[k] = dx * dx + dy * dy;
    ++k;
  }
  // Sorts by distance from the midpoint of the closest pair, so that each vertex added later lies
  // outside the hull of the earlier ones; InserisceVertice handles no vertex inside the hull.
  for (k = 2; k <= nVrt - 2; ++k) {
    ScriveValore(k);
    int m = k;
    for (int j = k + 1; j <= nVrt - 1; ++j) {
      if (dist[j] < dist[m]) m = j;
    }
    std::swap(ordine[k], ordine[m]);
    std::swap(dist[k], dist[m]);
  }
  const double eps = migliore * 1e-6;
  const double dx = X(b) - X(a), dy = Y(b) - Y(a);
  int terzo = -1;
  for (k = 2; k < nVrt; ++k) {
    const int p = ordine[k];
    // The cross product is the base length times the height over it. With the closest pair 2
    // apart, eps is 4e-6, so the third vertex must stand more than 2e-6 off their line.
    if (std::fabs((Y(p) - Y(a)) * dx - (X(p) - X(a)) * dy) > eps) {
      terzo = k;
      break;
    }
  }
  if (terzo < 0) return 92;
  const int p = ordine[terzo];
  // Moves the third vertex forward and keeps the skipped ones in order behind it. Those lie on the
  // line beyond the pair's ends, as none can be between the two closest points, so they are still
  // outside the first triangle.
  for (k = terzo; k > 2; --k) ordine[k] = ordine[k - 1];
  ordine[2] = p;

  const int c = ordine[2];
  if (SIDE(X(a), Y(a), X(b), Y(b), X(c), Y(c)) < 0) std::swap(a, b);
  tri->AggiungeTri(a, b, c);
  nTri = 1;
  inv[0] = {0, b, a};
  inv[1] = {0, c, b};
  inv[2] = {0, a, c};
  nLatiInv = 3;

  for (k = 3; k < nVrt; ++k) {
    ScriveValore(k);
    InserisceVertice(k, ordine[k]);
  }
  ControllaVincoliPersi();
  for (int t = 0; t < nTri; ++t) {
    ScriveValore(t);
    tri->OrdSensOrarTri(t);
  }
  return 0;
}

// Joins p to the hull. The first loop finds the extreme hull corners seen from p, iL the most
// clockwise and iR the most counterclockwise, taking the nearer one when two lie in the same
// direction within the tolerance. The visible edges are those from iR round to iL.
void CCalcTri::InserisceVertice(int k, int p) {
  // Hull edges that p sees.
  const int nH = nLatiInv;
  const double px = X(p), py = Y(p);
  double lx = X(inv[0].inizio) - px, ly = Y(inv[0].inizio) - py;
  double lr2 = lx * lx + ly * ly, ltol = lr2 * 1e-6;
  double rx = lx, ry = ly, rr2 = lr2, rtol = ltol;
  int iL = 0, iR = 0;
  for (int h = 1; h < nH; ++h) {
    const double ex = X(inv[h].inizio) - px, ey = Y(inv[h].inizio) - py;
    const double e2 = ex * ex + ey * ey;
    const double cl = lx * ey - ly * ex;
    if (cl <= ltol && (cl < -ltol || e2 < lr2)) {
      iL = h;
      lx = ex;
      ly = ey;
      lr2 = e2;
      ltol = e2 * 1e-6;
    }
    const double cr = rx * ey - ry * ex;
    if (cr >= -rtol && (cr > rtol || e2 < rr2)) {
      iR = h;
      rx = ex;
      ry = ey;
      rr2 = e2;
      rtol = e2 * 1e-6;
    }
  }
  // Rotates the ring so that iL becomes entry 0 and the visible edges are the last ones. With 4
  // edges, iL = 2 and iR = 1, iR becomes 5 and then 3: only edge 3 is visible, and the new ring
  // has iR + 2 = 5 edges.
  if (iR < iL) iR += nH;
  if (iL > 0) {
    for (int i = 0; i < iL; ++i) inv[static_cast<size_t>(nH + i)] = inv[static_cast<size_t>(i)];
    for (int i = 0; i < nH; ++i) inv[static_cast<size_t>(i)] = inv[static_cast<size_t>(i + iL)];
    iR -= iL;
  }
  nPila = 0;
  for (int h = iR; h < nH; ++h) {
    const int f = inv[h].inizio, t = inv[h].fine, T = inv[h].tri;
    tri->AggiungeTri(t, f, p);
    const int N = nTri++;
    if (h == iR) inv[h] = {N, p, f};
    if (h == nH - 1) inv[iR + 1] = {N, inv[0].inizio, p};
    const int q = Terzo(T, f, t);
    if (!EstVincolo(f, t) &&
        ((ScambioPossibile(p, q, f, t) && EstVincolo(p, q)) || ScambioConviene(p, q, f, t))) {
      tri->SetVrtDiTri(T, 0, q);
      tri->SetVrtDiTri(T, 1, f);
      tri->SetVrtDiTri(T, 2, p);
      tri->SetVrtDiTri(N, 1, q);
      // After the swap T holds edge f-p and N holds t-q, so the ring entries naming the old owner
      // are corrected.
      if (h == iR) inv[h].tri = T;
      if (h == nH - 1 && inv[0].tri == T) inv[0].tri = N;
      Spinge(f, q);
      Spinge(q, t);
    }
  }
  nLatiInv = iR + 2;

  ForzaVincoliDelPunto(k, p);
  PassiLawson();
}

// Each pass examines the edges stacked before it began; those added by its swaps move to the front
// for the next pass. It ends when a pass adds nothing, or after 100 passes.
void CCalcTri::PassiLawson() {
  for (int passo = 0; passo < 100 && nPila > 0; ++passo) {
    const int n0 = nPila;
    for (int e = 0; e < n0; ++e) {
      const int u = pila[e].first, v = pila[e].second;
      int A = -1, B = -1;
      for (int t = nTri - 1; t >= 0; --t) {
        if (HaVertice(t, u) && HaVertice(t, v)) {
          if (A < 0) {
            A = t;
          } else {
            B = t;
            break;
          }
        }
      }
      // An edge with fewer than two triangles is on the hull or has already been swapped away.
      if (B < 0) continue;
      const int c = Terzo(A, u, v), d = Terzo(B, u, v);
      if (EstVincolo(u, v)) continue;
      if ((ScambioPossibile(c, d, u, v) && EstVincolo(c, d)) || ScambioConviene(c, d, u, v))
        ScambiaDiagonale(A, B, u, v, c, d);
    }
    if (nPila == n0) break;
    for (int i = n0; i < nPila; ++i) pila[i - n0] = pila[i];
    nPila -= n0;
  }
}

bool CCalcTri::HaVertice(int t, int v) {
  return tri->GetVrtDiTri(t, 0) == v || tri->GetVrtDiTri(t, 1) == v || tri->GetVrtDiTri(t, 2) == v;
}

int CCalcTri::Terzo(int t, int u, int v) {
  for (int s = 0; s < 3; ++s) {
    const int w = tri->GetVrtDiTri(t, s);
    if (w != u && w != v) return w;
  }
  return -1;
}

void CCalcTri::Spinge(int u, int v) {
  if (nPila < maxPila) pila[nPila++] = {u, v};
}

// True when p3 and p4 lie strictly on opposite sides of line p1-p2, so that the new diagonal gives
// two proper triangles. Three points in line give 0 and refuse the swap.
bool CCalcTri::ScambioPossibile(int p1, int p2, int p3, int p4) {
  const double ax = X(p1) - X(p3), ay = Y(p1) - Y(p3);
  const double bx = X(p2) - X(p3), by = Y(p2) - Y(p3);
  const double cx = X(p2) - X(p4), cy = Y(p2) - Y(p4);
  const double dx = X(p1) - X(p4), dy = Y(p1) - Y(p4);
  return (ax * by - ay * bx) * (cx * dy - cy * dx) > 0;
}

// Squared sine of the smaller of the angles at y and z. For x = (0,0), y = (2,0), z = (0,1) it is
// 4 / (4 * 5) = 0.2; a triangle with no area gives 0.
double CCalcTri::Qualita(int x, int y, int z) {
  const double ax = X(y) - X(x), ay = Y(y) - Y(x);
  const double bx = X(z) - X(x), by = Y(z) - Y(x);
  const double gx = X(z) - X(y), gy = Y(z) - Y(y);
  const double c = ax * by - ay * bx;
  return c * c / (std::max(ax * ax + ay * ay, bx * bx + by * by) * (gx * gx + gy * gy));
}

bool CCalcTri::ScambioConviene(int p1, int p2, int p3, int p4) {
  if (!ScambioPossibile(p1, p2, p3, p4)) return false;
  const double ora = std::min(Qualita(p1, p3, p4), Qualita(p2, p3, p4));
  const double poi = std::min(Qualita(p3, p1, p2), Qualita(p4, p1, p2));
  // Strictly greater, so a tie, as in a square, keeps the present diagonal instead of swapping
  // back and forth.
  return poi > ora;
}

// Expects t1 to be u, v, c and t2 to be u, v, d. Edges u-c and v-d stay with their triangle, so
// only u-d and v-c can need a new owner in the hull ring.
void CCalcTri::ScambiaDiagonale(int t1, int t2, int u, int v, int c, int d) {
  tri->SetVrtDiTri(t1, 0, c);
  tri->SetVrtDiTri(t1, 1, d);
  tri->SetVrtDiTri(t1, 2, u);
  tri->SetVrtDiTri(t2, 0, d);
  tri->SetVrtDiTri(t2, 1, c);
  tri->SetVrtDiTri(t2, 2, v);
  Spinge(u, c);
  Spinge(c, v);
  Spinge(v, d);
  Spinge(d, u);
  for (int h = 0; h < nLatiInv; ++h) {
    const int s = inv[h].inizio, f = inv[h].fine;
    if ((s == u && f == d) || (s == d && f == u)) inv[h].tri = t1;
    if ((s == v && f == c) || (s == c && f == v)) inv[h].tri = t2;
  }
}

void CCalcTri::RaccoglieVincoli() {
  vincoli.clear();
  if (!conVincoli) return;
  if (opz->usaLineeVincolo) {
    for (int i = 0; i < vnc->GetNuVnc(); ++i) {
      const TVrtVnc* s = vnc->GetVrtVncAt(i);
      AggiungeVincolo(CercaVertice(s->pt[0].x, s->pt[0].y), CercaVertice(s->pt[1].x, s->pt[1].y));
    }
  }
  if (opz->usaBuchi) RaccoglieDaContorni(buchi);
  if (opz->usaBordi) RaccoglieDaContorni(bordi);
  segnalati.assign(vincoli.size(), false);
}

void CCalcTri::RaccoglieDaContorni(CCnt* cnt) {
  for (int k = 0; k < cnt->GetNuSngCnt(); ++k) {
    int prec = -1;
    for (int j = 1; j < cnt->GetNuVrtDiCnt(k); ++j) {
      const TCoVrt* v = cnt->GetDaCntIlVrt(k, j);
      const int cur = CercaVertice(v->x, v->y);
      // A corner matching no vertex gives -1, which drops both sides that meet there; the initial
      // -1 likewise makes the first call add nothing.
      AggiungeVincolo(cur, prec);
      prec = cur;
    }
  }
}

int CCalcTri::CercaVertice(double x, double y) {
  for (int i = 0; i < nVrt; ++i) {
    const double dx = X(i) - x, dy = Y(i) - y;
    // Squared distance, so the match reaches up to 0.001.
    if (dx * dx + dy * dy < 1e-6) return i;
  }
  return -1;
}

void CCalcTri::AggiungeVincolo(int i, int j) {
  if (i >= 0 && j >= 0) vincoli.emplace_back(i, j);
}

bool CCalcTri::EstVincolo(int i, int j) {
  if (!conVincoli) return false;
  for (const TLato& l : vincoli) {
    if ((l.first == i && l.second == j) || (l.first == j && l.second == i)) return true;
  }
  return false;
}

bool CCalcTri::EsisteLato(int i, int j) {
  for (int t = nTri - 1; t >= 0; --t) {
    if (HaVertice(t, i) && HaVertice(t, j)) return true;
  }
  return false;
}

void CCalcTri::ForzaVincoliDelPunto(int k, int p) {
  if (!conVincoli) return;
  for (size_t i = 0; i < vincoli.size(); ++i) {
    const int u = vincoli[i].first, v = vincoli[i].second;
    if (u == p) {
      if (!ForzaVincolo(k, u, v)) segnalati[i] = true;
    } else if (v == p) {
      if (!ForzaVincolo(k, v, u)) segnalati[i] = true;
    }
  }
}

// Swaps diagonals until edge a-b exists, working first from a and then from b. If b is not yet
// among the first k vertices it returns true, as the constraint comes up again when b is inserted.
bool CCalcTri::ForzaVincolo(int k, int a, int b) {
  const int limite = std::min(nTri, 1000);
  bool inserito = false;
  for (int m = 0; m < k; ++m) {
    if (ordine[m] == b) inserito = true;
  }
  if (!inserito) return true;
  bool fatto = EsisteLato(a, b);
  for (int verso = 0; verso < 2; ++verso) {
    int passi = 0;
    bool scambiato = true;
    while (!fatto && passi < limite && scambiato) {
      scambiato = verso == 0 ? PassoVincolo(a, b) : PassoVincolo(b, a);
      if (scambiato) {
        fatto = EsisteLato(a, b);
        ++passi;
      }
    }
  }
  if (fatto) return true;
  platform::MessageBox(nullptr, "Impossibile considerare un vincolo !", "CREAZIONE TRIANGOLI",
                       platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}

// Makes one swap towards edge a-b. It starts from the triangle at a whose far side g-h is crossed
// by a-b, and moves across such sides towards b until a swap is possible. It returns false on
// reaching b or the hull without one.
bool CCalcTri::PassoVincolo(int a, int b) {
  int T = -1, g = -1, h = -1;
  for (int t = nTri - 1; t >= 0 && T < 0; --t) {
    for (int s = 0; s < 3; ++s) {
      if (tri->GetVrtDiTri(t, s) != a) continue;
      const int gg = tri->GetVrtDiTri(t, (s + 1) % 3), hh = tri->GetVrtDiTri(t, (s + 2) % 3);
      if (IntersezLine(X(a), Y(a), X(b), Y(b), X(gg), Y(gg), X(hh), Y(hh))) {
        T = t;
        g = gg;
        h = hh;
      }
      break;
    }
  }
  if (T < 0) return false;
  int apice = a;
  for (int mosse = 0;; ++mosse) {
    int T2 = -1;
    for (int t = nTri - 1; t >= 0; --t) {
      if (t != T && HaVertice(t, g) && HaVertice(t, h)) {
        T2 = t;
        break;
      }
    }
    if (T2 < 0) return false;
    int sg = 0;
    while (tri->GetVrtDiTri(T2, sg) != g) ++sg;
    int sw = (sg + 1) % 3;
    if (tri->GetVrtDiTri(T2, sw) == h) sw = (sw + 1) % 3;
    const int w = tri->GetVrtDiTri(T2, sw);
    if (IntersezLine(X(apice), Y(apice), X(w), Y(w), X(g), Y(g), X(h), Y(h)) &&
        IntersezLine(X(a), Y(a), X(w), Y(w), X(g), Y(g), X(h), Y(h))) {
      ScambiaDiagonale(T, T2, g, h, apice, w);
      return true;
    }
    if (w == b) return false;
    if (mosse >= nTri) return false;
    T = T2;
    // Goes on through whichever side of T2 the line a-b leaves by; the corner left behind becomes
    // the new apex.
    if (IntersezLine(X(a), Y(a), X(b), Y(b), X(w), Y(w), X(g), Y(g))) {
      apice = h;
      h = w;
    } else if (IntersezLine(X(a), Y(a), X(b), Y(b), X(w), Y(w), X(h), Y(h))) {
      apice = g;
      g = w;
    } else {
      return false;
    }
  }
}

// Forcing one constraint can swap away another, since PassoVincolo does not consult EstVincolo, so
// all are checked again at the end. Those already reported are skipped, and one message covers the
// rest.
void CCalcTri::ControllaVincoliPersi() {
  if (!conVincoli) return;
  for (size_t i = 0; i < vincoli.size(); ++i) {
    if (!segnalati[i] && !EsisteLato(vincoli[i].first, vincoli[i].second)) {
      platform::MessageBox(nullptr, "Impossibile considerare un vincolo !", "CREAZIONE TRIANGOLI",
                           platform::MB_OK | platform::MB_ICONWARNING);
      return;
    }
  }
}

void CCalcTri::ApreFinestra(const char* titolo) {
  finestra = std::make_unique<CIntfcProgessCalcTri>(titolo);
  finestra->Create();
  contatore = 0;
}

void CCalcTri::ScriveValore(int n) {
  // The first value is written on the 11th call, then on the 21st and 31st, as the counter
  // restarts from 1.
  if (contatore > 9) {
    if (finestra) finestra->ScriviRiga(n);
    contatore = 1;
  } else {
    ++contatore;
  }
}

void CCalcTri::ChiudeFinestra() {
  if (finestra) finestra->Destroy();
  finestra.reset();
}

}  // namespace riferimento
