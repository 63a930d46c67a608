// The TIN engine: contour filters, a sweep from the closest pair, breaklines.

#include <platform/MessageBox.h>
#include <qvr0util/Geometria.h>
#include <qvr3dtcl/SIDE.h>
#include <qvr5uccl/CCalcTri.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace {

constexpr double kLontano = 1.7e200;

std::size_t Z(int i) { return static_cast<std::size_t>(i); }

double Dist2(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return dx * dx + dy * dy;
}

// The closest pair so far: smaller squared distance first, then the pair
// met first by the scan over i < j.
struct TCoppia {
  double d2 = std::numeric_limits<double>::infinity();
  int a = -1;
  int b = -1;

  void Prova(int i, int j, double d) {
    if (i > j) std::swap(i, j);
    if (d < d2 || (d == d2 && (a < 0 || i < a || (i == a && j < b)))) {
      d2 = d;
      a = i;
      b = j;
    }
  }
};

}  // namespace

CCalcTri::CCalcTri(CDtm& dtm)
    : vnc_(&dtm.GetVnc()),
      buchi_(&dtm.GetCntBuchi()),
      bordi_(&dtm.GetCntBordi()),
      tri_(&dtm.GetTri()),
      opz_(&dtm.GetTri().GetOpzTri()) {}

CCalcTri::~CCalcTri() = default;

int CCalcTri::Esegui() {
  // The triangles are made anew; old ones would not match renumbered vertices.
  while (tri_->GetNuTri() > 0) tri_->ToglieTriAt(tri_->GetNuTri() - 1);
  int ris = kRisNessunVertice;
  FiltraPunti();
  if (tri_->GetNuVrt() > 0) {
    for (int i = 0; i < tri_->GetNuVrt(); ++i) {
      const TCoVrt* v = tri_->GetVrtAt(i);
      if (!std::isfinite(v->x) || !std::isfinite(v->y)) return kRisAllineati;
    }
    ris = Triangola();
    if (ris == kRisFatto) FiltraTriangoli();
  }
  return ris;
}

// ---------------------------------------------------------------------------
// Filters by the contours

bool CCalcTri::DentroQualche(const CCnt* cnt, double x, double y, int minimo) const {
  for (int k = 0; k < cnt->GetNuSngCnt(); ++k) {
    if (PuntoInContorno(x, y, cnt, k) >= minimo) return true;
  }
  return false;
}

void CCalcTri::FiltraPunti() {
  const bool conBuchi = opz_->filtraPuntiBuchi && buchi_->GetNuSngCnt() > 0;
  const bool conBordi = opz_->filtraPuntiBordo && bordi_->GetNuSngCnt() > 0;
  if (!conBuchi && !conBordi) return;
  ApreFinestra("Controllo il punto");
  for (int i = tri_->GetNuVrt() - 1; i >= 0; --i) {
    ScriveValore(i);
    const TCoVrt v = *tri_->GetVrtAt(i);
    if (conBuchi && DentroQualche(buchi_, v.x, v.y, 1)) {
      tri_->ToglieVrt(i);
    } else if (conBordi && !DentroQualche(bordi_, v.x, v.y, 0)) {
      tri_->ToglieVrt(i);
    }
  }
  ChiudeFinestra();
}

void CCalcTri::FiltraTriangoli() {
  const bool conBuchi = opz_->usaBuchi && buchi_->GetNuSngCnt() > 0;
  const bool conBordi = opz_->usaBordi && bordi_->GetNuSngCnt() > 0;
  if (tri_->GetNuTri() == 0 || (!conBuchi && !conBordi)) return;
  ApreFinestra("Controllo il triangolo");
  for (int t = tri_->GetNuTri() - 1; t >= 0; --t) {
    ScriveValore(t);
    double x, y;
    tri_->CalcCentroTri(t, x, y);
    if (conBuchi && DentroQualche(buchi_, x, y, 1)) {
      tri_->ToglieTriAt(t);
    } else if (conBordi && !DentroQualche(bordi_, x, y, 0)) {
      tri_->ToglieTriAt(t);
    }
  }
  ChiudeFinestra();
}

// A ray from (x, y) towards +x, counting the sides it crosses. A point on a
// side, or on a corner, is on the contour; a point on the line of a side but
// beyond its ends is not.
int CCalcTri::PuntoInContorno(double x, double y, const CCnt* cnt, int k) const {
  const int n = cnt->GetNuVrtDiCnt(k);
  int incroci = 0;
  int prec = 0;
  for (int i = 1; i <= n - 2; ++i) {
    const TCoVrt& a = *cnt->GetDaCntIlVrt(k, i);
    const TCoVrt& b = *cnt->GetDaCntIlVrt(k, i + 1);
    if (x == a.x && y == a.y) return 0;
    if (ItrePtSonoInSensoAntiOrar(a.x, a.y, b.x, b.y, x, y) == 0 && x >= std::min(a.x, b.x) &&
        x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y))
      return 0;
    if (y != b.y) {
      if (y != a.y) {
        if (IntersezLine(a.x, a.y, b.x, b.y, x, y, kLontano, y)) ++incroci;
      } else if (x < a.x) {
        // The ray passes through corner a: it crosses when the corners
        // before and after a lie on opposite sides of it.
        const TCoVrt& p = *cnt->GetDaCntIlVrt(k, prec);
        if (ItrePtSonoInSensoAntiOrar(x, y, kLontano, y, p.x, p.y) *
                ItrePtSonoInSensoAntiOrar(x, y, kLontano, y, b.x, b.y) <
            0)
          ++incroci;
      }
    }
    if (y != a.y) prec = i;
  }
  return incroci % 2 == 1 ? 1 : -1;
}

// ---------------------------------------------------------------------------
// The sweep

int CCalcTri::Triangola() {
  nVrt_ = tri_->GetNuVrt();
  maxPila_ = std::min(9 * nVrt_, 65000);
  pila_.assign(Z(maxPila_), TLato{0, 0});
  conVincoli_ = opz_->usaLineeVincolo || opz_->usaBuchi || opz_->usaBordi;
  RaccoglieVincoli();
  ApreFinestra("Elaboro punto di vertice");
  const int ris = TriangolaInFinestra();
  ChiudeFinestra();
  return ris;
}

int CCalcTri::TriangolaInFinestra() {
  if (nVrt_ < 4) return kRisPochiVertici;
  int a, b;
  double d2ab;
  // The progress line as the scan over all pairs and the selection sort
  // would write it, row by row.
  if (!CoppiaPiuVicina(a, b, d2ab)) {
    ScriveValori(0, PrimoConDoppione());
    return kRisDoppione;
  }
  ScriveValori(0, nVrt_ - 2);
  OrdinaPerDistanza(a, b);
  ScriveValori(2, nVrt_ - 2);

  // The first vertex off the line of the closest pair takes position 2.
  const TCoVrt& va = *tri_->GetVrtAt(a);
  const TCoVrt& vb = *tri_->GetVrtAt(b);
  const double eps = d2ab * 1e-6;
  const double dx = vb.x - va.x, dy = vb.y - va.y;
  int terzo = -1;
  for (int k = 2; k < nVrt_; ++k) {
    const TCoVrt& v = *tri_->GetVrtAt(ordine_[Z(k)]);
    if (std::fabs((v.y - va.y) * dx - (v.x - va.x) * dy) > eps) {
      terzo = k;
      break;
    }
  }
  if (terzo < 0) return kRisAllineati;
  std::rotate(ordine_.begin() + 2, ordine_.begin() + terzo, ordine_.begin() + terzo + 1);

  // Without constraint edges the sweep first runs on triangles that know
  // their neighbours; should a side come to belong to more than two
  // triangles, it starts again on the vertices' lists of triangles, which
  // answer every case, and the progress line goes on where it was.
  rapido_ = vincoli_.empty();
  const int interrotto = InserisceTutti(2);
  if (interrotto >= 0) {
    rapido_ = false;
    InserisceTutti(interrotto);
  }
  ControllaVincoliPersi();

  tri_->TriArReserve(tri_->GetNuTri() + nTri_);
  for (int t = 0; t < nTri_; ++t) {
    // Clockwise, as the TIN's own reordering would leave it.
    const auto& v = tv_[Z(t)].v;
    const TPunto &a = pt_[Z(v[0])], &b = pt_[Z(v[1])], &c = pt_[Z(v[2])];
    const bool scambia = SIDE(a.x, a.y, b.x, b.y, c.x, c.y) > 0;
    tri_->AggiungeTri(ordine_[Z(v[0])], ordine_[Z(scambia ? v[2] : v[1])],
                      ordine_[Z(scambia ? v[1] : v[2])]);
  }
  for (int t = 0; t < nTri_; ++t) ScriveValore(t);
  return kRisFatto;
}

// Inserts the vertices from position 3 on; the progress line is written for
// positions past `scritti`. -1 when done; in the fast mode, the position at
// which a side would have come to belong to more than two triangles.
int CCalcTri::InserisceTutti(int scritti) {
  PreparaVertici();
  interrotto_ = false;
  // First triangle, counter-clockwise; positions 0 and 1 are a and b.
  int pa = 0, pb = 1;
  if (SIDE(pt_[0].x, pt_[0].y, pt_[1].x, pt_[1].y, pt_[2].x, pt_[2].y) < 0) std::swap(pa, pb);
  NuovoTri(pa, pb, 2);
  const int cap = 64;
  inv_.assign(Z(cap), TLatoInv{0, 0, 0});
  invPt_.assign(Z(cap), TPunto{0, 0});
  invInizio_ = cap / 2;
  const int lati[3][2] = {{pa, pb}, {pb, 2}, {2, pa}};
  for (int h = 0; h < 3; ++h) {
    inv_[Z(invInizio_ + h)] = {0, lati[h][1], lati[h][0]};
    invPt_[Z(invInizio_ + h)] = pt_[Z(lati[h][0])];
    posInv_[Z(lati[h][0])] = invInizio_ + h;
  }
  nLatiInv_ = 3;
  AzzeraSettori();

  for (int k = 3; k < nVrt_; ++k) {
    if (k > scritti) ScriveValore(k);
    InserisceVertice(k, k);
    if (interrotto_) return k;
  }
  return -1;
}

// The lowest vertex index with a later vertex at squared distance 0: the row
// at which the scan over all pairs stops.
int CCalcTri::PrimoConDoppione() const {
  const int n = nVrt_;
  std::vector<int32_t> id(Z(n));
  for (int i = 0; i < n; ++i) id[Z(i)] = i;
  auto x = [&](int32_t i) { return tri_->GetVrtAt(i)->x; };
  auto y = [&](int32_t i) { return tri_->GetVrtAt(i)->y; };
  std::sort(id.begin(), id.end(), [&](int32_t i, int32_t j) { return x(i) < x(j); });
  int primo = n;
  for (std::size_t s = 0; s < id.size(); ++s) {
    for (std::size_t u = s + 1; u < id.size(); ++u) {
      const double dx = x(id[u]) - x(id[s]);
      if (dx * dx != 0.0) break;
      if (Dist2(x(id[s]), y(id[s]), x(id[u]), y(id[u])) == 0.0)
        primo = std::min(primo, std::min(id[s], id[u]));
    }
  }
  return primo;
}

// The closest pair by a grid of cells about two vertices wide; it keeps the
// pair that the scan over every i < j would keep among equal distances. When
// the cells cannot prove the answer (very uneven vertices), the division
// method decides. False when two vertices lie at distance 0.
bool CCalcTri::CoppiaPiuVicina(int& a, int& b, double& d2) {
  const int n = nVrt_;
  std::vector<TPunto> pv(Z(n));
  for (int i = 0; i < n; ++i) pv[Z(i)] = {tri_->GetVrtAt(i)->x, tri_->GetVrtAt(i)->y};
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const TPunto& v : pv) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  const double w = x1 - x0, h = y1 - y0;
  double lato = std::max(std::sqrt(w * h * 2.0 / n), std::max(w, h) * 2.0 / n);
  if (!std::isfinite(lato) || !(lato > 0)) return CoppiaPiuVicinaPerDivisione(a, b, d2);
  const double inv = 1.0 / lato;
  const int nx = static_cast<int>(std::min(w * inv, 1e7)) + 1;
  const int ny = static_cast<int>(std::min(h * inv, 1e7)) + 1;
  if (static_cast<double>(nx) * ny > 4.0 * n + 16) return CoppiaPiuVicinaPerDivisione(a, b, d2);
  auto cella = [&](double v, double origine, int celle) {
    return std::min(static_cast<int>((v - origine) * inv), celle - 1);
  };
  std::vector<int32_t> inizio(Z(nx * ny + 1), 0);
  std::vector<int32_t> cellaDi(Z(n));
  for (int i = 0; i < n; ++i) {
    const TPunto& v = pv[Z(i)];
    cellaDi[Z(i)] = cella(v.y, y0, ny) * nx + cella(v.x, x0, nx);
    ++inizio[Z(cellaDi[Z(i)] + 1)];
  }
  // Work of the search: points of each cell times those of its neighbours.
  double lavoro = 0;
  for (int c = 0; c < nx * ny; ++c)
    lavoro += static_cast<double>(inizio[Z(c + 1)]) * inizio[Z(c + 1)];
  if (lavoro > 32.0 * n) return CoppiaPiuVicinaPerDivisione(a, b, d2);
  for (int c = 0; c < nx * ny; ++c) inizio[Z(c + 1)] += inizio[Z(c)];
  std::vector<int32_t> punti(Z(n));
  std::vector<TPunto> pc(Z(n));
  {
    std::vector<int32_t> pos(inizio.begin(), inizio.end() - 1);
    for (int i = 0; i < n; ++i) {
      const int p = pos[Z(cellaDi[Z(i)])]++;
      punti[Z(p)] = i;
      pc[Z(p)] = pv[Z(i)];
    }
  }
  TCoppia best;
  for (int cy = 0; cy < ny; ++cy) {
    for (int cx = 0; cx < nx; ++cx) {
      const int c = cy * nx + cx;
      for (int p = inizio[Z(c)]; p < inizio[Z(c + 1)]; ++p) {
        // The same cell, then the right one and the three above.
        for (int q = p + 1; q < inizio[Z(c + 1)]; ++q) {
          const double d = Dist2(pc[Z(p)].x, pc[Z(p)].y, pc[Z(q)].x, pc[Z(q)].y);
          if (d == 0.0) return false;
          best.Prova(punti[Z(p)], punti[Z(q)], d);
        }
        const int vicini[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& dv : vicini) {
          const int vx = cx + dv[0], vy = cy + dv[1];
          if (vx < 0 || vx >= nx || vy >= ny) continue;
          const int cv = vy * nx + vx;
          for (int q = inizio[Z(cv)]; q < inizio[Z(cv + 1)]; ++q) {
            const double d = Dist2(pc[Z(p)].x, pc[Z(p)].y, pc[Z(q)].x, pc[Z(q)].y);
            if (d == 0.0) return false;
            best.Prova(punti[Z(p)], punti[Z(q)], d);
          }
        }
      }
    }
  }
  // A pair not compared lies two cells apart in x or in y, so farther than
  // the side of a cell (less rounding); a best pair clearly closer is final.
  if (!(best.d2 < 0.98 * lato * lato)) return CoppiaPiuVicinaPerDivisione(a, b, d2);
  a = best.a;
  b = best.b;
  d2 = best.d2;
  return true;
}

// Divide and conquer on the vertices by rising x, merging them by rising y;
// the strip around each division keeps every pair whose squared distance may
// not exceed the best one, ties included.
bool CCalcTri::CoppiaPiuVicinaPerDivisione(int& a, int& b, double& d2) {
  const int n = nVrt_;
  std::vector<TPunto> p(Z(n));
  std::vector<int32_t> id(Z(n));
  for (int i = 0; i < n; ++i) {
    id[Z(i)] = i;
    p[Z(i)] = {tri_->GetVrtAt(i)->x, tri_->GetVrtAt(i)->y};
  }
  std::sort(id.begin(), id.end(), [&](int32_t i, int32_t j) { return p[Z(i)].x < p[Z(j)].x; });
  std::vector<int32_t> appoggio(Z(n)), striscia;
  striscia.reserve(Z(n));
  TCoppia best;
  bool zero = false;
  auto perY = [&](int32_t i, int32_t j) { return p[Z(i)].y < p[Z(j)].y; };
  auto prova = [&](int32_t i, int32_t j) {
    const double d = Dist2(p[Z(i)].x, p[Z(i)].y, p[Z(j)].x, p[Z(j)].y);
    if (d == 0.0) zero = true;
    best.Prova(i, j, d);
  };
  auto ricorsione = [&](auto&& self, int lo, int hi) -> void {
    if (zero) return;
    if (hi - lo <= 3) {
      for (int i = lo; i < hi; ++i)
        for (int j = i + 1; j < hi; ++j) prova(id[Z(i)], id[Z(j)]);
      std::sort(id.begin() + lo, id.begin() + hi, perY);
      return;
    }
    const int mid = (lo + hi) / 2;
    const double xm = p[Z(id[Z(mid)])].x;
    self(self, lo, mid);
    self(self, mid, hi);
    if (zero) return;
    std::merge(id.begin() + lo, id.begin() + mid, id.begin() + mid, id.begin() + hi,
               appoggio.begin() + lo, perY);
    std::copy(appoggio.begin() + lo, appoggio.begin() + hi, id.begin() + lo);
    striscia.clear();
    for (int i = lo; i < hi; ++i) {
      const double dx = p[Z(id[Z(i)])].x - xm;
      if (dx * dx <= best.d2) striscia.push_back(id[Z(i)]);
    }
    for (std::size_t i = 0; i < striscia.size() && !zero; ++i) {
      for (std::size_t j = i + 1; j < striscia.size(); ++j) {
        const double dy = p[Z(striscia[j])].y - p[Z(striscia[i])].y;
        if (dy * dy > best.d2) break;
        prova(striscia[i], striscia[j]);
      }
    }
  };
  ricorsione(ricorsione, 0, n);
  if (zero) return false;
  a = best.a;
  b = best.b;
  d2 = best.d2;
  return true;
}

// ordine_ = a, b, then the other vertices in the order that a selection sort
// by distance from the pair's midpoint leaves them in: the first of equal
// distances by their place at the time they are taken. A vertex moves only
// when it stands at the head of the unsorted part and is not taken: it goes
// to the place of the one taken. So equal distances come out in the order of
// their places when the first of them is taken.
void CCalcTri::OrdinaPerDistanza(int a, int b) {
  const int n = nVrt_;
  const TCoVrt& va = *tri_->GetVrtAt(a);
  const TCoVrt& vb = *tri_->GetVrtAt(b);
  const double mx = (va.x + vb.x) / 2.0, my = (va.y + vb.y) / 2.0;
  ordine_.assign(Z(n), 0);
  dist_.assign(Z(n), 0.0);
  ordine_[0] = a;
  ordine_[1] = b;
  int k = 2;
  for (int v = 0; v < n; ++v) {
    if (v == a || v == b) continue;
    const TCoVrt& p = *tri_->GetVrtAt(v);
    const double dx = p.x - mx, dy = p.y - my;
    ordine_[Z(k)] = v;
    dist_[Z(k)] = dx * dx + dy * dy;
    ++k;
  }
  // Elements are named by their first place; at[place] and posto[element].
  struct TDist {
    double d;
    int32_t e;
  };
  std::vector<TDist> perDist(Z(n - 2));
  for (int e = 0; e < n - 2; ++e) perDist[Z(e)] = {dist_[Z(e + 2)], e + 2};
  std::sort(perDist.begin(), perDist.end(),
            [](const TDist& i, const TDist& j) { return i.d < j.d || (i.d == j.d && i.e < j.e); });
  std::vector<int32_t> at(Z(n)), posto(Z(n));
  for (int i = 2; i < n; ++i) at[Z(i)] = posto[Z(i)] = i;
  int dove = 2;
  for (std::size_t g = 0; g < perDist.size();) {
    std::size_t fine = g + 1;
    while (fine < perDist.size() && perDist[fine].d == perDist[g].d) ++fine;
    if (fine - g > 1) {
      std::sort(perDist.begin() + static_cast<std::ptrdiff_t>(g),
                perDist.begin() + static_cast<std::ptrdiff_t>(fine),
                [&](const TDist& i, const TDist& j) { return posto[Z(i.e)] < posto[Z(j.e)]; });
    }
    for (; g < fine; ++g) {
      const int x = perDist[g].e;
      const int m = posto[Z(x)];
      const int e = at[Z(dove)];
      at[Z(m)] = e;
      posto[Z(e)] = m;
      at[Z(dove)] = x;
      posto[Z(x)] = dove;
      ++dove;
    }
  }
  std::vector<int32_t> vertice(ordine_);
  for (int i = 2; i < n; ++i) ordine_[Z(i)] = vertice[Z(at[Z(i)])];
}

// The sweep names each vertex by its insertion position: coordinates,
// constraint edges and the per-vertex tables follow that order.
void CCalcTri::PreparaVertici() {
  const int n = nVrt_;
  pt_.resize(Z(n));
  std::vector<int32_t> posDi(Z(n));
  for (int i = 0; i < n; ++i) {
    const TCoVrt& v = *tri_->GetVrtAt(ordine_[Z(i)]);
    pt_[Z(i)] = {v.x, v.y};
    posDi[Z(ordine_[Z(i)])] = i;
  }
  const std::size_t maxTri = Z(2 * n);
  tv_.clear();
  tv_.reserve(maxTri);
  indice_.clear();
  indice_.reserve(maxTri);
  degenere_ = false;
  if (rapido_) {
    triDi_.assign(Z(n), -1);
    grado_.assign(Z(n), 0);
    pCorrente_ = -1;
    vicinidiP_.clear();
    pilaTri_.assign(pila_.size(), -1);
  } else {
    stella_.assign(Z(n), TStella{0, -1, {}});
  }
  extra_.clear();
  liberi_.clear();
  posInv_.assign(Z(n), -1);
  nTri_ = 0;

  vincDiInizio_.assign(Z(n + 1), 0);
  vincDi_.clear();
  for (TLato& l : vincoli_) {
    l = {posDi[Z(l.first)], posDi[Z(l.second)]};
    ++vincDiInizio_[Z(l.first + 1)];
    if (l.second != l.first) ++vincDiInizio_[Z(l.second + 1)];
  }
  for (int i = 0; i < n; ++i) vincDiInizio_[Z(i + 1)] += vincDiInizio_[Z(i)];
  vincDi_.resize(Z(vincDiInizio_[Z(n)]));
  std::vector<int32_t> pos(vincDiInizio_.begin(), vincDiInizio_.end() - 1);
  for (std::size_t i = 0; i < vincoli_.size(); ++i) {
    const TLato& l = vincoli_[i];
    vincDi_[Z(pos[Z(l.first)]++)] = static_cast<int32_t>(i);
    if (l.second != l.first) vincDi_[Z(pos[Z(l.second)]++)] = static_cast<int32_t>(i);
  }
}

// The hull scan's rule for the tangent entries: over every hull entry in
// window order, L the most clockwise start vertex seen from p, R the most
// counter-clockwise; among nearly aligned ones the nearer.
void CCalcTri::ScansioneTangenti(int p, int& iL, int& iR) const {
  const int nH = nLatiInv_;
  const TPunto* s = &invPt_[Z(invInizio_)];
  const double px = pt_[Z(p)].x, py = pt_[Z(p)].y;
  double lx = s[0].x - px, ly = s[0].y - py;
  double lr2 = lx * lx + ly * ly, ltol = lr2 * 1e-6;
  double rx = lx, ry = ly, rr2 = lr2, rtol = ltol;
  iL = iR = 0;
  for (int h = 1; h < nH; ++h) {
    const double ex = s[h].x - px, ey = s[h].y - py;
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
}

void CCalcTri::InserisceVertice(int k, int p) {
  int iL, iR;
  if (!TangenteVicina(p, -1, iL) || !TangenteVicina(p, 1, iR)) ScansioneTangenti(p, iL, iR);
  AggiornaInvolucro(iL, iR, p);
  if (interrotto_) return;
  EntraInSettore(p);
  ForzaVincoliDelPunto(k, p);
  PassiLawson();
}

// ---------------------------------------------------------------------------
// Sectors of directions round the centre of the first triangle, for finding
// the tangents of the hull near p instead of over the whole hull

// The sector of the direction (dx, dy), by a pseudo-angle in [0, 4) rising
// counter-clockwise.
int CCalcTri::SettoreDi(double dx, double dy) {
  const double m = std::fabs(dx) + std::fabs(dy);
  if (!(m > 0)) return 0;
  const double r = dy / m;
  const double a = dx >= 0 ? (dy >= 0 ? r : 4 + r) : 2 - r;
  return std::clamp(static_cast<int>(a * (kSettori / 4.0)), 0, kSettori - 1);
}

// Each sector's two bounding directions, turned outwards by a little more
// than rounding can misplace a vertex, and the factor that takes a radius to
// the corners of a triangle with apex at the centre that holds the sector's
// part of the disk of that radius.
void CCalcTri::PreparaSettori() {
  auto direzione = [](double a) {
    double x, y;
    if (a <= 1) {
      x = 1 - a;
      y = a;
    } else if (a <= 3) {
      y = 2 - a;
      x = -(1 - std::fabs(y));
    } else {
      y = a - 4;
      x = 1 - std::fabs(y);
    }
    return std::atan2(y, x);
  };
  constexpr double kMargine = 1e-9;
  geoSett_.resize(Z(kSettori));
  for (int b = 0; b < kSettori; ++b) {
    const double a0 = direzione(4.0 * b / kSettori) - kMargine;
    double a1 = direzione(4.0 * (b + 1) / kSettori) + kMargine;
    if (a1 < a0) a1 += 2 * std::numbers::pi;
    TSettore& g = geoSett_[Z(b)];
    g.ux0 = std::cos(a0);
    g.uy0 = std::sin(a0);
    g.ux1 = std::cos(a1);
    g.uy1 = std::sin(a1);
    g.fattore = (1 + kMargine) / std::cos((a1 - a0) / 2);
  }
}

void CCalcTri::AzzeraSettori() {
  if (geoSett_.empty()) PreparaSettori();
  centro_ = {(pt_[0].x + pt_[1].x + pt_[2].x) / 3, (pt_[0].y + pt_[1].y + pt_[2].y) / 3};
  ultimoSett_.assign(Z(kSettori), -1);
  nSett_.assign(Z(kSettori), 0);
  raggioSett_.assign(Z(kSettori), 0.0);
  raggio_ = 0;
  settDi_.assign(Z(nVrt_), 0);
  for (int v = 0; v < 3; ++v) EntraInSettore(v);
}

// Vertex v comes on the hull.
void CCalcTri::EntraInSettore(int v) {
  const double dx = pt_[Z(v)].x - centro_.x, dy = pt_[Z(v)].y - centro_.y;
  const int b = SettoreDi(dx, dy);
  const double d = std::sqrt(dx * dx + dy * dy);
  settDi_[Z(v)] = b;
  ultimoSett_[Z(b)] = v;
  ++nSett_[Z(b)];
  raggioSett_[Z(b)] = std::max(raggioSett_[Z(b)], d);
  raggio_ = std::max(raggio_, d);
}

// A hull entry near p's direction from the centre: the vertex last put on the
// hull in that sector or a nearby one, when still on it; entry 0 otherwise.
int CCalcTri::PartenzaVicina(int p) const {
  const int b = SettoreDi(pt_[Z(p)].x - centro_.x, pt_[Z(p)].y - centro_.y);
  for (int d = 0; d <= 4; ++d) {
    for (int verso = -1; verso <= 1; verso += 2) {
      const int v = ultimoSett_[Z((b + verso * d + kSettori) % kSettori)];
      if (v >= 0 && posInv_[Z(v)] >= 0) return posInv_[Z(v)] - invInizio_;
      if (d == 0) break;
    }
  }
  return 0;
}

// The tangent entry of the hull scan, L (segno -1) or R (segno 1), found near
// p. A candidate c comes from walking the hull, from an entry near p, to the
// side where the cross product has the sign segno. When every other entry h
// is plainly on the other side of the line p c, that is cross(c, h) * -segno
// exceeds both vertices' tolerances, the scan takes c on meeting it (whatever
// it held) and keeps it: c is the scan's answer. The entries are checked one
// by one where the line could come near them; elsewhere whole sectors are
// shown to lie on the far side (the sector's part of the disk round the centre
// holding its vertices is inside a triangle whose three corners are). The
// sectors the line can come near are contiguous: those that meet the part of
// the disk holding all vertices on the near side of the line. False, with
// nothing decided, when that cannot be shown in a few steps.
bool CCalcTri::TangenteVicina(int p, int segno, int& iT) {
  const int nH = nLatiInv_;
  if (nH < 8) return false;
  const TPunto* s = &invPt_[Z(invInizio_)];
  const double px = pt_[Z(p)].x, py = pt_[Z(p)].y;
  auto croce = [&](int i, int j) {
    const double ix = s[i].x - px, iy = s[i].y - py, jx = s[j].x - px, jy = s[j].y - py;
    return (ix * jy - iy * jx) * segno;
  };
  // The candidate.
  auto succ = [nH](int i) { return i + 1 == nH ? 0 : i + 1; };
  auto prec = [nH](int i) { return i == 0 ? nH - 1 : i - 1; };
  int c = PartenzaVicina(p);
  {
    const bool avanti = croce(c, succ(c)) > 0;
    if (avanti || croce(c, prec(c)) > 0) {
      for (int n = 0;; ++n) {
        const int j = avanti ? succ(c) : prec(c);
        if (!(croce(c, j) > 0)) break;
        if (n == nH) return false;
        c = j;
      }
    }
  }
  const double lx = s[c].x - px, ly = s[c].y - py, ltol = (lx * lx + ly * ly) * 1e-6;
  const double l = std::sqrt(lx * lx + ly * ly);
  // Whether every point of sector g's triangle of radius raggio lies plainly
  // beyond the line, with room for the rounding of any entry's cross product.
  // The cross product is linear: at a corner, the centre's plus the radius
  // times the direction's; every corner is within dc + radius of p.
  const double cx = centro_.x - px, cy = centro_.y - py;
  const double dc = std::sqrt(cx * cx + cy * cy);
  const double fc = (lx * cy - ly * cx) * -segno;
  auto triangoloOltre = [&](const TSettore& g, double raggio) {
    const double r = raggio * g.fattore, d = dc + r;
    const double soglia = std::max(ltol, d * d * 1e-6) + 1e-9 * l * d;
    const double f0 = (lx * g.uy0 - ly * g.ux0) * -segno, f1 = (lx * g.uy1 - ly * g.ux1) * -segno;
    return fc > soglia && fc + r * std::min(f0, f1) > soglia;
  };
  // Sectors from c's outwards both ways, until one lies beyond the line
  // however far its vertices may be; those of them whose own vertices might
  // not, with the number of entries in them.
  const int b0 = settDi_[Z(inv_[Z(invInizio_ + c)].inizio)];
  ++marcaGiro_;
  int daVedere = 0;
  auto segna = [&](int b) {
    marcaSett_[Z(b)] = marcaGiro_;
    daVedere += nSett_[Z(b)];
  };
  segna(b0);
  for (int verso = -1; verso <= 1; verso += 2) {
    for (int d = 1;; ++d) {
      if (d >= kSettori / 2) return false;
      const int b = (b0 + verso * d + kSettori) % kSettori;
      const TSettore& g = geoSett_[Z(b)];
      if (triangoloOltre(g, raggio_)) break;
      if (nSett_[Z(b)] > 0 && !triangoloOltre(g, raggioSett_[Z(b)])) segna(b);
    }
  }
  // The entries of those sectors, met walking the hull both ways from c.
  auto chiaro = [&](int h) {
    const double ex = s[h].x - px, ey = s[h].y - py;
    const double tol = (ex * ex + ey * ey) * 1e-6;
    return (lx * ey - ly * ex) * -segno > std::max(ltol, tol);
  };
  auto vede = [&](int h) {
    const int v = inv_[Z(invInizio_ + h)].inizio;
    if (marcaSett_[Z(settDi_[Z(v)])] == marcaGiro_) --daVedere;
  };
  vede(c);
  int avanti = c, indietro = c;
  for (int n = 0; daVedere > 0; ++n) {
    if (n == kPassiMax || 2 * n + 1 >= nH) return false;
    avanti = succ(avanti);
    indietro = prec(indietro);
    if (!chiaro(avanti) || !chiaro(indietro)) return false;
    vede(avanti);
    if (indietro != avanti) vede(indietro);
  }
  iT = c;
  return true;
}

// Joins p to the visible hull edges, from entry R (in the hull's order once
// it starts at L) to the last, testing the diagonal of each, and leaves the
// hull as the edges from L to R followed by R -> p and p -> L. The window
// moves instead of the list rotating; only the shorter part of a hull that
// wraps round the window's end is copied.
void CCalcTri::AggiornaInvolucro(int iL, int iR, int p) {
  const int nH = nLatiInv_;
  const int r = iR >= iL ? iR - iL : iR + nH - iL;  // R once the hull starts at L
  const int nVis = nH - r;
  std::vector<TLatoInv>& vis = visibili_;
  vis.resize(Z(nVis));
  for (int i = 0, h = (iL + r) % nH; i < nVis; ++i, h = h + 1 == nH ? 0 : h + 1)
    vis[Z(i)] = inv_[Z(invInizio_ + h)];
  // A hull seen whole from p would lose its outline.
  if (rapido_ && r == 0) {
    interrotto_ = true;
    return;
  }

  // Where the edges from L to R go: the window [nuovo, nuovo + r + 2).
  auto sposta = [&](int da, int a, int quanti) {
    for (int i = 0; i < quanti; ++i) {
      inv_[Z(a + i)] = inv_[Z(da + i)];
      invPt_[Z(a + i)] = invPt_[Z(da + i)];
      posInv_[Z(inv_[Z(a + i)].inizio)] = a + i;
    }
  };
  const int cap = static_cast<int>(inv_.size());
  const int n1 = std::min(r, nH - iL), n2 = r - n1;
  int nuovo = -1;
  if (n2 == 0) {
    if (invInizio_ + iL + r + 2 <= cap) nuovo = invInizio_ + iL;
  } else if (n2 <= n1) {
    if (invInizio_ + nH + n2 + 2 <= cap) {
      sposta(invInizio_, invInizio_ + nH, n2);
      nuovo = invInizio_ + iL;
    }
  } else if (invInizio_ - n1 >= 0 && invInizio_ + n2 + 2 <= cap) {
    sposta(invInizio_ + iL, invInizio_ - n1, n1);
    nuovo = invInizio_ - n1;
  }
  if (nuovo < 0) {
    // No room: the edges from L to R move to the middle of a new window.
    const int nuovaCap = std::max(cap, 8 * (r + 2) + 64);
    std::vector<TLatoInv> inv(Z(nuovaCap));
    std::vector<TPunto> invPt(Z(nuovaCap));
    nuovo = (nuovaCap - (r + 2)) / 2;
    for (int i = 0; i < r; ++i) {
      const int da = invInizio_ + (iL + i) % nH;
      inv[Z(nuovo + i)] = inv_[Z(da)];
      invPt[Z(nuovo + i)] = invPt_[Z(da)];
      posInv_[Z(inv_[Z(da)].inizio)] = nuovo + i;
    }
    inv_.swap(inv);
    invPt_.swap(invPt);
  }
  invInizio_ = nuovo;
  for (int i = 1; i < nVis; ++i) {
    // A sector that loses its last vertex put on the hull keeps p, near it.
    const int b = settDi_[Z(vis[Z(i)].inizio)];
    posInv_[Z(vis[Z(i)].inizio)] = -1;
    --nSett_[Z(b)];
    ultimoSett_[Z(b)] = p;
  }
  posInv_[Z(vis[0].inizio)] = nuovo + r;
  posInv_[Z(p)] = nuovo + r + 1;
  invPt_[Z(nuovo + r)] = pt_[Z(vis[0].inizio)];
  invPt_[Z(nuovo + r + 1)] = pt_[Z(p)];

  TLatoInv* e = &inv_[Z(nuovo)];
  nPila_ = 0;
  int prec = -1;  // the new triangle of the previous edge
  for (int i = 0; i < nVis; ++i) {
    const int f = vis[Z(i)].inizio, t = vis[Z(i)].fine, T = vis[Z(i)].tri;
    const int N = NuovoTri(t, f, p);
    if (rapido_ && !CuceNuovo(N, T, prec, f, t, p)) {
      interrotto_ = true;
      return;
    }
    prec = N;
    if (i == 0) e[r] = {N, p, f};
    if (i == nVis - 1) e[r + 1] = {N, e[0].inizio, p};
    const int q = Terzo(T, f, t);
    if (DaScambiare(p, q, f, t)) {
      if (rapido_) {
        if (!Ribalta(T, N, f, t, q, p, {q, f, p}, {t, q, p})) {
          interrotto_ = true;
          return;
        }
      } else {
        Imposta(T, q, f, p);
        Imposta(N, tv_[Z(N)].v[0], q, tv_[Z(N)].v[2]);
      }
      if (i == 0) e[r].tri = T;
      if (i == nVis - 1 && e[0].tri == T) e[0].tri = N;
      Spinge(f, q, T);
      Spinge(q, t, N);
    }
  }
  nLatiInv_ = r + 2;
}

// Links the new triangle N (t, f, p) to the triangle T beyond the hull edge
// f t and to the previous new triangle prev, which shares f p.
bool CCalcTri::CuceNuovo(int N, int T, int prec, int f, int t, int p) {
  if (Vicino(T, f, t) != -1) return false;
  if (prec < 0) {
    ++grado_[Z(f)];
    ++grado_[Z(p)];
    pCorrente_ = p;
    vicinidiP_.assign(1, f);
  }
  ++grado_[Z(t)];
  ++grado_[Z(p)];
  vicinidiP_.push_back(t);
  if (!ImpostaVicino(N, t, f, T) || !ImpostaVicino(T, f, t, N)) return false;
  if (prec >= 0 && (!ImpostaVicino(N, f, p, prec) || !ImpostaVicino(prec, f, p, N))) return false;
  return true;
}

void CCalcTri::PassiLawson() {
  for (int passo = 0; passo < 100 && nPila_ > 0; ++passo) {
    const int n0 = nPila_;
    for (int i = 0; i < n0; ++i) {
      // What an edge a few entries ahead needs is fetched meanwhile.
      if (i + 4 < n0 && !rapido_) {
        const TStella* s = &stella_[Z(pila_[Z(i + 4)].first)];
        __builtin_prefetch(s);
        __builtin_prefetch(reinterpret_cast<const char*>(s) + 64);
      } else if (i + 4 < n0 && pilaTri_[Z(i + 4)] >= 0) {
        __builtin_prefetch(&tv_[Z(pilaTri_[Z(i + 4)])]);
      }
      const int u = pila_[Z(i)].first, v = pila_[Z(i)].second;
      int A, B, c, d;
      if (rapido_)
        DueTriVicini(u, v, pilaTri_[Z(i)], A, B, c, d);
      else
        DueTriDelLato(u, v, A, B, c, d);
      if (B >= 0 && DaScambiare(c, d, u, v)) ScambiaDiagonale(A, B, u, v, c, d);
      if (interrotto_) return;
    }
    if (nPila_ == n0) break;
    std::copy(pila_.begin() + n0, pila_.begin() + nPila_, pila_.begin());
    if (rapido_) std::copy(pilaTri_.begin() + n0, pilaTri_.begin() + nPila_, pilaTri_.begin());
    nPila_ -= n0;
  }
}

// p3 and p4 lie strictly on opposite sides of the line p1 p2.
bool CCalcTri::ScambioPossibile(int p1, int p2, int p3, int p4) const {
  const TPunto &a = pt_[Z(p1)], &b = pt_[Z(p2)], &c = pt_[Z(p3)], &d = pt_[Z(p4)];
  const double ax = a.x - c.x, ay = a.y - c.y;
  const double bx = b.x - c.x, by = b.y - c.y;
  const double cx = b.x - d.x, cy = b.y - d.y;
  const double dx = a.x - d.x, dy = a.y - d.y;
  return (ax * by - ay * bx) * (cx * dy - cy * dx) > 0;
}

// The diagonal p3 p4 gives way to p1 p2 when p3 and p4 lie strictly on
// opposite sides of p1 p2 (as ScambioPossibile tells) and the angles at the
// ends of the new one are better than those at the ends of the present one.
// The quality of the triangle x, y, z is the smaller squared sine of its
// angles at y and z. The differences, squared lengths and cross products
// that the four triangles share are computed once, each with the bits that
// the triangle's own computation gives (a difference taken the other way
// round is its exact negation). The new quality min(q3, q4), as std::min
// gives it, needs no q4 when q3 already fails.
bool CCalcTri::ScambioConviene(int p1, int p2, int p3, int p4) const {
  const TPunto &a = pt_[Z(p1)], &b = pt_[Z(p2)], &c = pt_[Z(p3)], &d = pt_[Z(p4)];
  const double x13 = a.x - c.x, y13 = a.y - c.y, x23 = b.x - c.x, y23 = b.y - c.y;
  const double x14 = a.x - d.x, y14 = a.y - d.y, x24 = b.x - d.x, y24 = b.y - d.y;
  const double s3 = x13 * y23 - y13 * x23, s4 = x24 * y14 - y24 * x14;
  if (!(s3 * s4 > 0)) return false;
  const double x43 = d.x - c.x, y43 = d.y - c.y, x21 = b.x - a.x, y21 = b.y - a.y;
  const double l13 = x13 * x13 + y13 * y13, l23 = x23 * x23 + y23 * y23;
  const double l14 = x14 * x14 + y14 * y14, l24 = x24 * x24 + y24 * y24;
  const double l43 = x43 * x43 + y43 * y43, l21 = x21 * x21 + y21 * y21;
  const double c1 = x13 * y14 - y13 * x14, c2 = x23 * y24 - y23 * x24;
  // Each quality as the quotient n / d.
  const double n1 = c1 * c1, d1 = std::max(l13, l14) * l43;
  const double n2 = c2 * c2, d2 = std::max(l23, l24) * l43;
  const double n3 = s3 * s3, d3 = std::max(l13, l23) * l21;
  const double n4 = s4 * s4, d4 = std::max(l14, l24) * l21;
  const double ora = std::min(n1 / d1, n2 / d2);
  const double q3 = n3 / d3;
  if (!(q3 > ora)) return false;
  return std::min(q3, n4 / d4) > ora;
}

// The swap rule: never a constraint edge (p3, p4); a constraint edge (p1, p2)
// whenever the swap is possible; otherwise when it pays.
bool CCalcTri::DaScambiare(int p1, int p2, int p3, int p4) const {
  if (EstVincolo(p3, p4)) return false;
  if (EstVincolo(p1, p2) && ScambioPossibile(p1, p2, p3, p4)) return true;
  return ScambioConviene(p1, p2, p3, p4);
}

// Triangles t1 (u, v, c) and t2 (v, u, d) become (c, d, u) and (d, c, v).
void CCalcTri::ScambiaDiagonale(int t1, int t2, int u, int v, int c, int d) {
  if (!rapido_) {
    Imposta(t1, c, d, u);
    Imposta(t2, d, c, v);
  } else if (!Ribalta(t1, t2, u, v, c, d, {c, d, u}, {d, c, v})) {
    interrotto_ = true;
    return;
  }
  Spinge(u, c, t1);
  Spinge(c, v, t2);
  Spinge(v, d, t2);
  Spinge(d, u, t1);
  auto possiede = [&](int da, int a, int t) {
    const int h = posInv_[Z(da)];
    if (h >= 0 && inv_[Z(h)].fine == a) inv_[Z(h)].tri = t;
  };
  possiede(u, d, t1);
  possiede(d, u, t1);
  possiede(v, c, t2);
  possiede(c, v, t2);
}

// Pushes the edge u v; t, a triangle that has it now, speeds up its look-up
// in the fast mode.
void CCalcTri::Spinge(int u, int v, int t) {
  if (nPila_ >= maxPila_) return;
  if (rapido_) pilaTri_[Z(nPila_)] = t;
  pila_[Z(nPila_++)] = {u, v};
}

// ---------------------------------------------------------------------------
// Triangles that know their neighbours (fast mode)

// The slot from which the side u v of r starts, -1 when r has no such side.
int CCalcTri::SlotDelLato(const TTri& r, int u, int v) {
  for (int k = 0; k < 3; ++k) {
    const int a = r.v[Z(k)], b = r.v[Z((k + 1) % 3)];
    if ((a == u && b == v) || (a == v && b == u)) return k;
  }
  return -1;
}

// The neighbour of t across its side u v, -1 for none, -2 when t has no such
// side.
int CCalcTri::Vicino(int t, int u, int v) const {
  const int k = SlotDelLato(tv_[Z(t)], u, v);
  return k < 0 ? -2 : tv_[Z(t)].n[Z(k)];
}

bool CCalcTri::ImpostaVicino(int t, int u, int v, int n) {
  const int k = SlotDelLato(tv_[Z(t)], u, v);
  if (k >= 0) tv_[Z(t)].n[Z(k)] = n;
  return k >= 0;
}

// Swaps the diagonal x y of X (x, y, cx) and Y (y, x, cy) for cx cy: X
// becomes sx (cx, cy and x), Y becomes sy (cx, cy and y). False, with nothing
// changed, when cx cy is a side already: the new side would then belong to
// more than two triangles, which only the vertices' lists can answer for.
bool CCalcTri::Ribalta(int X, int Y, int x, int y, int cx, int cy, const std::array<int32_t, 3>& sx,
                       const std::array<int32_t, 3>& sy) {
  if (cx == cy || EsisteLatoVicini(cx, cy)) return false;
  // The neighbours beyond the outer sides: of X across x cx and y cx, of Y
  // across x cy and y cy.
  auto esterni = [&](int T, int apice, int& nx, int& ny) {
    const TTri& r = tv_[Z(T)];
    nx = ny = -2;
    for (int k = 0; k < 3; ++k) {
      const int a = r.v[Z(k)], b = r.v[Z((k + 1) % 3)];
      if ((a == x && b == apice) || (a == apice && b == x)) nx = r.n[Z(k)];
      if ((a == y && b == apice) || (a == apice && b == y)) ny = r.n[Z(k)];
    }
    return nx != -2 && ny != -2;
  };
  int xcx, ycx, xcy, ycy;
  if (!esterni(X, cx, xcx, ycx) || !esterni(Y, cy, xcy, ycy)) return false;
  // Each new triangle: cx cy towards the other, its side to cx and to cy.
  auto lega = [&](int T, const std::array<int32_t, 3>& w, int altro, int versoCx, int versoCy) {
    TTri& r = tv_[Z(T)];
    r.v = w;
    for (int k = 0; k < 3; ++k) {
      const int a = w[Z(k)], b = w[Z((k + 1) % 3)];
      const bool conCx = a == cx || b == cx, conCy = a == cy || b == cy;
      r.n[Z(k)] = conCx && conCy ? altro : conCx ? versoCx : versoCy;
    }
  };
  lega(X, sx, Y, xcx, xcy);
  lega(Y, sy, X, ycx, ycy);
  if (xcy >= 0) ImpostaVicino(xcy, x, cy, X);
  if (ycx >= 0) ImpostaVicino(ycx, y, cx, Y);
  triDi_[Z(x)] = X;
  triDi_[Z(cx)] = X;
  triDi_[Z(y)] = Y;
  triDi_[Z(cy)] = Y;
  --grado_[Z(x)];
  --grado_[Z(y)];
  ++grado_[Z(cx)];
  ++grado_[Z(cy)];
  auto togli = [&](int v) { vicinidiP_.erase(std::find(vicinidiP_.begin(), vicinidiP_.end(), v)); };
  if (x == pCorrente_) togli(y);
  if (y == pCorrente_) togli(x);
  if (cx == pCorrente_) vicinidiP_.push_back(cy);
  if (cy == pCorrente_) vicinidiP_.push_back(cx);
  return true;
}

// Whether u v is a side: from the list of the vertex being inserted when it
// is one of them, else by turning round the vertex of fewer sides.
bool CCalcTri::EsisteLatoVicini(int u, int v) const {
  if (u == pCorrente_ || v == pCorrente_) {
    const int altro = u == pCorrente_ ? v : u;
    return std::find(vicinidiP_.begin(), vicinidiP_.end(), altro) != vicinidiP_.end();
  }
  return grado_[Z(u)] < grado_[Z(v)] ? TriDelLato(u, v, -1) >= 0 : TriDelLato(v, u, -1) >= 0;
}

// The triangle that has the side u v: the hint when it still has it, else
// found by turning round u. -1 when there is none.
int CCalcTri::TriDelLato(int u, int v, int suggerito) const {
  auto ha = [&](int t) {
    const auto& w = tv_[Z(t)].v;
    return (w[0] == u || w[1] == u || w[2] == u) && (w[0] == v || w[1] == v || w[2] == v);
  };
  if (suggerito >= 0 && ha(suggerito)) return suggerito;
  const int t0 = triDi_[Z(u)];
  for (int verso = 0; verso < 2; ++verso) {
    int t = t0, entrata = -1;
    for (int passi = 0; t >= 0 && passi <= nTri_; ++passi) {
      if (ha(t)) return t;
      // Leave t by its other side at u.
      const auto& w = tv_[Z(t)].v;
      int esce = -1;
      for (int k = 0; k < 3; ++k) {
        const int x = w[Z(k)];
        if (x == u || x == entrata) continue;
        esce = x;
        if (verso == 0 || entrata >= 0) break;
      }
      const int succ = Vicino(t, u, esce);
      entrata = esce;
      t = succ;
      if (t == t0) return -1;
    }
  }
  return -1;
}

// The two triangles of the side u v, as DueTriDelLato gives them.
void CCalcTri::DueTriVicini(int u, int v, int suggerito, int& A, int& B, int& cA, int& cB) const {
  A = B = cA = cB = -1;
  // A hint that has the side answers from its slot, as the search would.
  int t = suggerito, k = t >= 0 && u != v ? SlotDelLato(tv_[Z(t)], u, v) : -1;
  if (k < 0) {
    t = TriDelLato(u, v, suggerito);
    if (t < 0) return;
    k = SlotDelLato(tv_[Z(t)], u, v);
  }
  // The side's slot in t gives the neighbour and t's third vertex.
  const TTri& r = tv_[Z(t)];
  const int n = r.n[Z(k)], ct = r.v[Z((k + 2) % 3)];
  const int cn = n >= 0 ? Terzo(n, u, v) : -1;
  A = n > t ? n : t;
  B = n > t ? t : n;
  cA = n > t ? cn : ct;
  cB = n > t ? ct : cn;
}

// ---------------------------------------------------------------------------
// Triangles and the triangles of each vertex

int CCalcTri::NuovoTri(int a, int b, int c) {
  const int t = nTri_++;
  if (a == b || b == c || a == c) degenere_ = true;
  tv_.push_back({{a, b, c}, {-1, -1, -1}});
  if (rapido_) {
    triDi_[Z(a)] = triDi_[Z(b)] = triDi_[Z(c)] = t;
    if (t == 0) grado_[Z(a)] = grado_[Z(b)] = grado_[Z(c)] = 2;
    return t;
  }
  indice_.push_back({Collega(a, {t, b, c}), Collega(b, {t, c, a}), Collega(c, {t, a, b})});
  return t;
}

// While no triangle has had a repeated vertex, each triangle has one entry in
// the star of each of its vertices, at the place indice_ keeps; afterwards
// entries are searched for.
void CCalcTri::Imposta(int t, int a, int b, int c) {
  if (a == b || b == c || a == c) degenere_ = true;
  auto& w = tv_[Z(t)].v;
  auto& ind = indice_[Z(t)];
  const std::array<int32_t, 3> nuovo = {a, b, c};
  for (int j = 0; j < 3; ++j) {
    const int x = w[Z(j)];
    if (x != a && x != b && x != c) Scollega(x, degenere_ ? Indice(x, t) : ind[Z(j)]);
  }
  std::array<int32_t, 3> ni{};
  for (int s = 0; s < 3; ++s) {
    const int x = nuovo[Z(s)];
    const TVoce voce = {t, nuovo[Z((s + 1) % 3)], nuovo[Z((s + 2) % 3)]};
    const int j = x == w[0] ? 0 : x == w[1] ? 1 : x == w[2] ? 2 : -1;
    if (j >= 0) {
      const int i = degenere_ ? Indice(x, t) : ind[Z(j)];
      VoceAt(x, i) = voce;
      ni[Z(s)] = i;
    } else {
      ni[Z(s)] = Collega(x, voce);
    }
  }
  w = nuovo;
  ind = ni;
}

int CCalcTri::Collega(int x, const TVoce& voce) {
  TStella& s = stella_[Z(x)];
  if (s.n < kStella) {
    s.v[s.n] = voce;
  } else {
    if (s.extra < 0) {
      if (liberi_.empty()) {
        s.extra = static_cast<int32_t>(extra_.size());
        extra_.emplace_back();
      } else {
        s.extra = liberi_.back();
        liberi_.pop_back();
      }
    }
    extra_[Z(s.extra)].push_back(voce);
  }
  return s.n++;
}

CCalcTri::TVoce& CCalcTri::VoceAt(int x, int i) {
  TStella& s = stella_[Z(x)];
  return i < kStella ? s.v[i] : extra_[Z(s.extra)][Z(i - kStella)];
}

// The place of the first entry of triangle t in the star of x.
int CCalcTri::Indice(int x, int t) {
  const TStella& s = stella_[Z(x)];
  for (int i = 0; i < std::min(s.n, kStella); ++i) {
    if (s.v[i].t == t) return i;
  }
  const std::vector<TVoce>& e = extra_[Z(s.extra)];
  for (std::size_t i = 0;; ++i) {
    if (e[i].t == t) return kStella + static_cast<int>(i);
  }
}

// Removes entry i of the star of x; the last entry takes its place.
void CCalcTri::Scollega(int x, int i) {
  TStella& s = stella_[Z(x)];
  const int ultimo = s.n - 1;
  if (i != ultimo) {
    const TVoce m = VoceAt(x, ultimo);
    VoceAt(x, i) = m;
    if (!degenere_) {
      const auto& w = tv_[Z(m.t)].v;
      indice_[Z(m.t)][x == w[0] ? 0 : x == w[1] ? 1 : 2] = i;
    }
  }
  if (s.n > kStella) {
    std::vector<TVoce>& e = extra_[Z(s.extra)];
    e.pop_back();
    if (e.empty()) {
      liberi_.push_back(s.extra);
      s.extra = -1;
    }
  }
  --s.n;
}

template <class F>
void CCalcTri::PerOgniVoce(int x, F&& f) const {
  const TStella& s = stella_[Z(x)];
  for (int i = 0; i < std::min(s.n, kStella); ++i) f(s.v[i]);
  if (s.n > kStella) {
    for (const TVoce& v : extra_[Z(s.extra)]) f(v);
  }
}

int CCalcTri::Terzo(int t, int u, int v) const {
  for (int w : tv_[Z(t)].v) {
    if (w != u && w != v) return w;
  }
  return -1;
}

// The two triangles of highest index that have both u and v (A above B), -1
// for each one missing: those a scan from the last triangle finds first; cA
// and cB are their third vertices.
void CCalcTri::DueTriDelLato(int u, int v, int& A, int& B, int& cA, int& cB) const {
  int a = -1, b = -1, ca = -1, cb = -1;
  // One star suffices; the other is read only when the first overflows.
  if (stella_[Z(u)].n > kStella && stella_[Z(v)].n < stella_[Z(u)].n) std::swap(u, v);
  PerOgniVoce(u, [&](const TVoce& voce) {
    if (voce.a != v && voce.b != v) return;
    const int t = voce.t, c = voce.a == v ? voce.b : voce.a;
    if (t > a) {
      b = a;
      cb = ca;
      a = t;
      ca = c;
    } else if (t > b) {
      b = t;
      cb = c;
    }
  });
  A = a;
  B = b;
  cA = ca;
  cB = cb;
}

// ---------------------------------------------------------------------------
// Constraint edges

void CCalcTri::RaccoglieVincoli() {
  vincoli_.clear();
  if (!conVincoli_) return;
  perX_.resize(Z(nVrt_));
  for (int i = 0; i < nVrt_; ++i) perX_[Z(i)] = i;
  std::sort(perX_.begin(), perX_.end(),
            [&](int32_t i, int32_t j) { return tri_->GetVrtAt(i)->x < tri_->GetVrtAt(j)->x; });
  if (opz_->usaLineeVincolo) {
    for (int i = 0; i < vnc_->GetNuVnc(); ++i) {
      const TVrtVnc* s = vnc_->GetVrtVncAt(i);
      AggiungeVincolo(CercaVertice(s->pt[0].x, s->pt[0].y), CercaVertice(s->pt[1].x, s->pt[1].y));
    }
  }
  if (opz_->usaBuchi) RaccoglieDaContorni(buchi_);
  if (opz_->usaBordi) RaccoglieDaContorni(bordi_);
  segnalati_.assign(vincoli_.size(), false);
}

// The sides from vertex 1 to the last of each contour.
void CCalcTri::RaccoglieDaContorni(const CCnt* cnt) {
  for (int k = 0; k < cnt->GetNuSngCnt(); ++k) {
    int prec = -1;
    for (int j = 1; j < cnt->GetNuVrtDiCnt(k); ++j) {
      const TCoVrt* v = cnt->GetDaCntIlVrt(k, j);
      const int cur = CercaVertice(v->x, v->y);
      AggiungeVincolo(cur, prec);
      prec = cur;
    }
  }
}

// The lowest TIN index closer than 0.001 to (x, y), or -1. Only vertices
// within 0.002 in x can be that close.
int CCalcTri::CercaVertice(double x, double y) const {
  auto xDi = [&](int32_t i) { return tri_->GetVrtAt(i)->x; };
  auto it = std::lower_bound(perX_.begin(), perX_.end(), x - 0.002,
                             [&](int32_t i, double v) { return xDi(i) < v; });
  int trovato = -1;
  for (; it != perX_.end() && xDi(*it) <= x + 0.002; ++it) {
    const TCoVrt& v = *tri_->GetVrtAt(*it);
    const double dx = v.x - x, dy = v.y - y;
    if (dx * dx + dy * dy < 1e-6 && (trovato < 0 || *it < trovato)) trovato = *it;
  }
  return trovato;
}

void CCalcTri::AggiungeVincolo(int i, int j) {
  if (i >= 0 && j >= 0) vincoli_.emplace_back(i, j);
}

bool CCalcTri::EstVincolo(int i, int j) const {
  if (!conVincoli_) return false;
  for (int n = vincDiInizio_[Z(i)]; n < vincDiInizio_[Z(i + 1)]; ++n) {
    const TLato& l = vincoli_[Z(vincDi_[Z(n)])];
    if ((l.first == i && l.second == j) || (l.first == j && l.second == i)) return true;
  }
  return false;
}

bool CCalcTri::EsisteLato(int i, int j) const {
  if (i == j) return stella_[Z(i)].n > 0;
  if (stella_[Z(i)].n > kStella && stella_[Z(j)].n < stella_[Z(i)].n) std::swap(i, j);
  bool trovato = false;
  PerOgniVoce(i, [&](const TVoce& v) { trovato = trovato || v.a == j || v.b == j; });
  return trovato;
}

void CCalcTri::ForzaVincoliDelPunto(int k, int p) {
  if (!conVincoli_) return;
  for (int n = vincDiInizio_[Z(p)]; n < vincDiInizio_[Z(p + 1)]; ++n) {
    const int i = vincDi_[Z(n)];
    const int u = vincoli_[Z(i)].first, v = vincoli_[Z(i)].second;
    if (!(u == p ? ForzaVincolo(k, u, v) : ForzaVincolo(k, v, u))) segnalati_[Z(i)] = true;
  }
}

// Forces the edge from a, the vertex just inserted at position k, to b when b
// is already in the triangulation: swaps walking from a, then from b. False
// when the edge could not be made (the user has been told).
bool CCalcTri::ForzaVincolo(int k, int a, int b) {
  const int limite = std::min(nTri_, 1000);
  if (b >= k) return true;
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

// One swap along the segment a b: walks from the triangle at a whose far side
// ab crosses, through the triangles ab crosses, to the first pair whose
// diagonal may be swapped. False when no swap was made; the walk gives up
// after as many moves as there are triangles.
bool CCalcTri::PassoVincolo(int a, int b) {
  const TPunto pa = pt_[Z(a)], pb = pt_[Z(b)];
  auto incrocia = [&](const TPunto& p1, const TPunto& p2, int g, int h) {
    return IntersezLine(p1.x, p1.y, p2.x, p2.y, pt_[Z(g)].x, pt_[Z(g)].y, pt_[Z(h)].x, pt_[Z(h)].y);
  };
  int T = -1, g = -1, h = -1;
  PerOgniVoce(a, [&](const TVoce& v) {
    if (v.t > T && incrocia(pa, pb, v.a, v.b)) {
      T = v.t;
      g = v.a;
      h = v.b;
    }
  });
  if (T < 0) return false;
  int apice = a;
  for (int mosse = 0;; ++mosse) {
    int A, B, cA, cB;
    DueTriDelLato(g, h, A, B, cA, cB);
    const int T2 = A != T ? A : B;
    if (T2 < 0) return false;
    const int w = A != T ? cA : cB;
    if (incrocia(pt_[Z(apice)], pt_[Z(w)], g, h) && incrocia(pa, pt_[Z(w)], g, h)) {
      ScambiaDiagonale(T, T2, g, h, apice, w);
      return true;
    }
    if (w == b) return false;
    if (mosse >= nTri_) return false;
    T = T2;
    if (incrocia(pa, pb, w, g)) {
      apice = h;
      h = w;
    } else if (incrocia(pa, pb, w, h)) {
      apice = g;
      g = w;
    } else {
      return false;
    }
  }
}

// A constraint edge made when its vertex came may have been swapped away by a
// later walk; the user is told once.
void CCalcTri::ControllaVincoliPersi() {
  if (!conVincoli_) return;
  for (std::size_t i = 0; i < vincoli_.size(); ++i) {
    if (!segnalati_[i] && !EsisteLato(vincoli_[i].first, vincoli_[i].second)) {
      platform::MessageBox(nullptr, "Impossibile considerare un vincolo !", "CREAZIONE TRIANGOLI",
                           platform::MB_OK | platform::MB_ICONWARNING);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Progress

void CCalcTri::ApreFinestra(const char* titolo) {
  finestra_ = std::make_unique<CIntfcProgessCalcTri>(titolo);
  finestra_->Create();
  contatore_ = 0;
}

void CCalcTri::ScriveValore(int n) {
  if (contatore_ > 9) {
    if (finestra_) finestra_->ScriviRiga(n);
    contatore_ = 1;
  } else {
    ++contatore_;
  }
}

void CCalcTri::ScriveValori(int da, int a) {
  for (int i = da; i <= a; ++i) ScriveValore(i);
}

void CCalcTri::ChiudeFinestra() {
  if (finestra_) finestra_->Destroy();
  finestra_.reset();
}
