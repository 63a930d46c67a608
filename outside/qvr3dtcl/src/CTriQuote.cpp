// Heights on the TIN through a grid index of the triangles.

#include <qvr3dtcl/CTri.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Answers height and rectangle queries from a grid that is built on the first query and kept in
// indiceQuote_. indiceQuote reuses the grid while the arrays keep their size and address;
// otherwise it copies the corners and lists the triangles by cell. GetCoordZ looks only at the
// cell of the point, compares each candidate with its copy, and rebuilds once if one has changed.
// GetTriInRett gathers the lists of the cells under the rectangle. This constant stands for "no
// height" in the results and for an undefined coordinate in the input.
constexpr double kIndefinito = 1.7e200;

// The limit is half of kIndefinito, so the mark is rejected without an exact comparison, as are
// NaN and infinities.
bool definito(double v) { return std::isfinite(v) && v < 8.5e199; }

// The sign of the turn of p1, p2, p3, as the orientation test of the
// utility library computes it.
int verso(double x1, double y1, double x2, double y2, double x3, double y3) {
  // The sign is opposite to that of SIDE: (0,0), (4,0), (0,4) turn counter-clockwise and give a =
  // 0, b = 16, hence -1.
  const double a = (y2 - y1) * (x3 - x1);
  const double b = (x2 - x1) * (y3 - y1);
  return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace

// The grid: cells of equal size over the triangles' box; each cell lists the
// triangles whose box meets it (offsets into one array). The triangles'
// corners are kept as they were at building, so that a change shows.
struct CTri::TIndiceQuote {
  // Sizes and addresses of the arrays at building time, compared by indiceValido. The pointers are
  // never read through.
  std::size_t nTri = 0, nVrt = 0;
  const void* datiTri = nullptr;
  const void* datiVrt = nullptr;
  double x0 = 0.0, y0 = 0.0, passo = 1.0;
  // nx stays 0 when no triangle is usable, and the queries test it before they touch a cell.
  int nx = 0, ny = 0;
  std::vector<int32_t> inizio;  // nx * ny + 1 offsets
  std::vector<int32_t> lista;
  std::vector<TVrtTri> angoli;  // corners of every triangle, invalid ones included
  std::vector<std::array<int32_t, 3>> vertici;

  int cellaX(double x) const {
    // Clamping puts a point on the far edge, where the quotient can reach nx, into the last cell.
    return std::clamp(static_cast<int>(std::floor((x - x0) / passo)), 0, nx - 1);
  }
  int cellaY(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - y0) / passo)), 0, ny - 1);
  }
};

bool CTri::indiceValido(const TIndiceQuote& indice) const {
  // A cheap test that sees added or removed elements and reallocation, but not a value written in
  // place; GetCoordZ checks for that itself.
  return indice.nTri == tri_.size() && indice.nVrt == vrt_.size() &&
         indice.datiTri == static_cast<const void*>(tri_.data()) &&
         indice.datiVrt == static_cast<const void*>(vrt_.data());
}

const CTri::TIndiceQuote& CTri::indiceQuote() const {
  if (indiceQuote_ && indiceValido(*indiceQuote_)) return *indiceQuote_;
  auto indice = std::make_shared<TIndiceQuote>();
  indice->nTri = tri_.size();
  indice->nVrt = vrt_.size();
  indice->datiTri = tri_.data();
  indice->datiVrt = vrt_.data();
  indice->angoli.resize(tri_.size());
  indice->vertici.assign(tri_.begin(), tri_.end());

  // The box of the triangles whose corners are all defined in plan.
  double xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
  // Triangles with a missing vertex or an undefined plan coordinate are not listed in any cell. An
  // undefined z does not exclude one, since that is decided at the query.
  std::vector<char> usabile(tri_.size(), 0);
  for (std::size_t t = 0; t < tri_.size(); ++t) {
    TVrtTri& a = indice->angoli[t];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const int32_t v = tri_[t][static_cast<std::size_t>(k)];
      if (v < 0 || static_cast<std::size_t>(v) >= vrt_.size()) {
        ok = false;
        a.pt[k] = TCoVrt{kIndefinito, kIndefinito, kIndefinito};
        continue;
      }
      a.pt[k] = vrt_[static_cast<std::size_t>(v)];
      if (!definito(a.pt[k].x) || !definito(a.pt[k].y)) ok = false;
    }
    a.pt[3] = a.pt[0];
    if (!ok) continue;
    usabile[t] = 1;
    for (int k = 0; k < 3; ++k) {
      xMin = std::min(xMin, a.pt[k].x), xMax = std::max(xMax, a.pt[k].x);
      yMin = std::min(yMin, a.pt[k].y), yMax = std::max(yMax, a.pt[k].y);
    }
  }
  if (xMin <= xMax && yMin <= yMax) {
    // About one triangle per cell.
    const double w = std::max(xMax - xMin, 1e-9), h = std::max(yMax - yMin, 1e-9);
    const double n = std::max<double>(1.0, static_cast<double>(tri_.size()));
    // The floor of 1e-9 on w and h keeps passo above zero for a box without width or height. The
    // terms w / 4096 and h / 4096 limit the cells per side when the box is long and thin. Example:
    // two triangles on a 10 by 10 square give sqrt(100 / 2) = 7.07, so nx = ny = ceil(1.41) = 2.
    double passo = std::sqrt(w * h / n);
    passo = std::max({passo, w / 4096.0, h / 4096.0});
    indice->x0 = xMin, indice->y0 = yMin, indice->passo = passo;
    indice->nx = std::max(1, static_cast<int>(std::ceil(w / passo)));
    indice->ny = std::max(1, static_cast<int>(std::ceil(h / passo)));
    const std::size_t celle =
        static_cast<std::size_t>(indice->nx) * static_cast<std::size_t>(indice->ny);
    std::vector<int32_t> conta(celle + 1, 0);
    // Calls fare for each cell under the triangle's box. Counting and filling both go through
    // here, so they visit the same cells and the counts match the entries written.
    auto perCelle = [&](std::size_t t, auto&& fare) {
      const TVrtTri& a = indice->angoli[t];
      const double tx0 = std::min({a.pt[0].x, a.pt[1].x, a.pt[2].x});
      const double tx1 = std::max({a.pt[0].x, a.pt[1].x, a.pt[2].x});
      const double ty0 = std::min({a.pt[0].y, a.pt[1].y, a.pt[2].y});
      const double ty1 = std::max({a.pt[0].y, a.pt[1].y, a.pt[2].y});
      for (int cy = indice->cellaY(ty0); cy <= indice->cellaY(ty1); ++cy)
        for (int cx = indice->cellaX(tx0); cx <= indice->cellaX(tx1); ++cx)
          fare(static_cast<std::size_t>(cy) * static_cast<std::size_t>(indice->nx) +
               static_cast<std::size_t>(cx));
    };
    for (std::size_t t = 0; t < tri_.size(); ++t)
      if (usabile[t]) perCelle(t, [&](std::size_t c) { ++conta[c + 1]; });
    // Counts were stored one place ahead, so the running sum turns conta[c] into the start of cell
    // c. With two triangles that each cover all of 4 cells, 0 2 2 2 2 becomes 0 2 4 6 8.
    for (std::size_t c = 0; c < celle; ++c) conta[c + 1] += conta[c];
    // The copy must be taken before the fill, which uses conta as write positions and moves them
    // forward.
    indice->inizio = conta;
    indice->lista.resize(static_cast<std::size_t>(conta[celle]));
    for (std::size_t t = 0; t < tri_.size(); ++t)
      if (usabile[t])
        perCelle(t, [&](std::size_t c) {
          indice->lista[static_cast<std::size_t>(conta[c]++)] = static_cast<int32_t>(t);
        });
  }
  indiceQuote_ = indice;
  return *indiceQuote_;
}

double CTri::GetCoordZ(double x, double y) const {
  if (!definito(x) || !definito(y)) return kIndefinito;
  // The second round is for the case where the first met a changed triangle and dropped the index.
  for (int tentativo = 0; tentativo < 2; ++tentativo) {
    const TIndiceQuote& indice = indiceQuote();
    if (indice.nx == 0) return kIndefinito;
    if (x < indice.x0 || y < indice.y0 || x > indice.x0 + indice.passo * indice.nx ||
        y > indice.y0 + indice.passo * indice.ny)
      return kIndefinito;
    const std::size_t c =
        static_cast<std::size_t>(indice.cellaY(y)) * static_cast<std::size_t>(indice.nx) +
        static_cast<std::size_t>(indice.cellaX(x));
    bool cambiato = false;
    for (int32_t i = indice.inizio[c]; i < indice.inizio[c + 1]; ++i) {
      const std::size_t t = static_cast<std::size_t>(indice.lista[static_cast<std::size_t>(i)]);
      const TVrtTri& a = indice.angoli[t];
      // A triangle changed in place since the index was built.
      if (tri_[t] != indice.vertici[t]) {
        cambiato = true;
        break;
      }
      bool uguale = true;
      for (int k = 0; k < 3 && uguale; ++k) {
        const TCoVrt& v =
            vrt_[static_cast<std::size_t>(indice.vertici[t][static_cast<std::size_t>(k)])];
        // NaN differs from itself, so without the isnan case a vertex with a NaN height would look
        // changed on every query.
        uguale = v.x == a.pt[k].x && v.y == a.pt[k].y &&
                 (v.z == a.pt[k].z || (std::isnan(v.z) && std::isnan(a.pt[k].z)));
      }
      if (!uguale) {
        cambiato = true;
        break;
      }
      const int s0 = verso(a.pt[0].x, a.pt[0].y, a.pt[1].x, a.pt[1].y, x, y);
      const int s1 = verso(a.pt[1].x, a.pt[1].y, a.pt[2].x, a.pt[2].y, x, y);
      const int s2 = verso(a.pt[2].x, a.pt[2].y, a.pt[0].x, a.pt[0].y, x, y);
      // Either turn is accepted, so the triangles need not be ordered first. A zero counts for
      // both, which keeps points on sides and corners inside.
      const bool dentro = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
      if (!dentro) continue;
      // Barycentric heights; a flat (aligned) triangle has no plane.
      const double det = (a.pt[1].x - a.pt[0].x) * (a.pt[2].y - a.pt[0].y) -
                         (a.pt[2].x - a.pt[0].x) * (a.pt[1].y - a.pt[0].y);
      // The search goes on, as another triangle of the cell may cover the point.
      if (det == 0.0 || !std::isfinite(det)) continue;
      if (!definito(a.pt[0].z) || !definito(a.pt[1].z) || !definito(a.pt[2].z)) return kIndefinito;
      const double l1 =
          ((x - a.pt[0].x) * (a.pt[2].y - a.pt[0].y) - (a.pt[2].x - a.pt[0].x) * (y - a.pt[0].y)) /
          det;
      const double l2 =
          ((a.pt[1].x - a.pt[0].x) * (y - a.pt[0].y) - (x - a.pt[0].x) * (a.pt[1].y - a.pt[0].y)) /
          det;
      // l1 and l2 are the weights of corners 1 and 2. Example: corners (0,0,100), (0,10,102),
      // (10,10,103) and the point (2.5, 7.5) give det = -100, l1 = 0.5, l2 = 0.25 and 100 + 1 +
      // 0.75 = 101.75.
      return a.pt[0].z + l1 * (a.pt[1].z - a.pt[0].z) + l2 * (a.pt[2].z - a.pt[0].z);
    }
    if (!cambiato) return kIndefinito;
    // This forces a rebuild from the present corners. The reference indice belongs to the dropped
    // index, so the next round fetches it anew.
    indiceQuote_.reset();
  }
  return kIndefinito;
}

void CTri::GetTriInRett(double xMin, double yMin, double xMax, double yMax,
                        std::vector<int>& tri) const {
  tri.clear();
  if (!definito(xMin) || !definito(yMin) || !definito(xMax) || !definito(yMax)) return;
  const TIndiceQuote& indice = indiceQuote();
  if (indice.nx == 0) return;
  if (xMax < indice.x0 || yMax < indice.y0 || xMin > indice.x0 + indice.passo * indice.nx ||
      yMin > indice.y0 + indice.passo * indice.ny)
    return;
  // The result is a set of candidates: a triangle is taken if its box shares a cell with the
  // rectangle, even when the two do not touch.
  for (int cy = indice.cellaY(yMin); cy <= indice.cellaY(yMax); ++cy) {
    for (int cx = indice.cellaX(xMin); cx <= indice.cellaX(xMax); ++cx) {
      const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(indice.nx) +
                            static_cast<std::size_t>(cx);
      for (int32_t i = indice.inizio[c]; i < indice.inizio[c + 1]; ++i)
        tri.push_back(indice.lista[static_cast<std::size_t>(i)]);
    }
  }
  // A triangle spanning several cells was added once for each; sorting brings the repeats together
  // for unique and leaves the result in ascending order.
  std::sort(tri.begin(), tri.end());
  tri.erase(std::unique(tri.begin(), tri.end()), tri.end());
  // Triangles no longer there, when the set shrank in place.
  std::erase_if(tri, [this](int t) { return t >= GetNuTri(); });
}
