// Horizontal curves: spirals, arcs, their axis points, sections and samples.

#include <qvr3dtpf/CRaccOriz.h>

#include <algorithm>
#include <cmath>

namespace {

// Fits a curve between two straights given by three plan vertices, with an optional spiral or
// straight stretch on either side of the arc. SetVertici must come before CalcoloCompleto, which
// finds the centre, the four points pt_[0] to pt_[3] in travel order and the lengths. The later
// queries all rest on that state: puntoClotoide and puntoArco turn a length into a point and a
// direction, from which cross sections and sampled polylines are made. Section offsets come from
// InserisciLarghezzeCorsie.
constexpr double kPi = 3.14159265358979323846;

// The limit is half of 1.7e200, so the undefined value fails without an exact comparison;
// infinities and NaN fail too.
bool definito(double v) { return std::isfinite(v) && v < 8.5e199; }

// The clothoid of parameter a (curvature growth 2a per metre): its point at
// arc length l from the start, tangent along +x and turning towards +y.
void fresnel(double a, double l, double& x, double& y) {
  // x = sum (-1)^n a^2n l^(4n+1) / ((2n)! (4n+1)), y the odd terms.
  double t = a * l * l;  // the tangent angle at l
  // For radius 100 and length 50, a is 0.0001 and t is 0.25, which gives x about 49.688 and y
  // about 4.148.
  double termine = l;    // l * t^k / k!
  x = 0.0;
  y = 0.0;
  for (int k = 0; k < 40; ++k) {
    double v = termine / (2.0 * k + 1.0);
    // Integrating cosine and sine term by term makes the signs run +x, +y, -x, -y.
    switch (k % 4) {
      case 0:
        x += v;
        break;
      case 1:
        y += v;
        break;
      case 2:
        x -= v;
        break;
      default:
        y -= v;
        break;
    }
    termine *= t / (k + 1.0);
    // The factorial shrinks the terms quickly, so the loop normally ends here long before 40.
    if (std::fabs(termine) < 1e-17 * std::max(1.0, l)) break;
  }
}

// A positive angle turns anticlockwise with x east and y north. The new x is held apart because
// the new y still needs the old one.
void ruota(double& dx, double& dy, double ang) {
  double c = std::cos(ang), s = std::sin(ang);
  double nx = dx * c - dy * s;
  dy = dx * s + dy * c;
  dx = nx;
}

}  // namespace

void CRaccOriz::SetVertici(double xPrec, double yPrec, double xVrt, double yVrt, double xSucc,
                           double ySucc) {
  vrt_[0][0] = xPrec;
  vrt_[0][1] = yPrec;
  vrt_[1][0] = xVrt;
  vrt_[1][1] = yVrt;
  vrt_[2][0] = xSucc;
  vrt_[2][1] = ySucc;
}

double CRaccOriz::GetLungTrans(int side) const {
  return valido_ ? lungTrans_[side == 0 ? 0 : 1] : 0.0;
}

// Collapses the curve onto its vertex, with zero lengths and no turning side. This is the state
// left whenever CalcoloCompleto returns false.
void CRaccOriz::annulla() {
  valido_ = false;
  verso_ = 0;
  tipo_[0] = tipo_[1] = RACC_TRANS_NESSUNA;
  lungTrans_[0] = lungTrans_[1] = 0.0;
  raggio_ = 0.0;
  lungArco_ = 0.0;
  for (auto& p : pt_) {
    p[0] = vrt_[1][0];
    p[1] = vrt_[1][1];
  }
  centro_[0] = medio_[0] = vrt_[1][0];
  centro_[1] = medio_[1] = vrt_[1][1];
}

bool CRaccOriz::CalcoloCompleto(const TDefRaccO& def, const TVrtExtD& ext) {
  Def = def;
  ext_ = ext;
  annulla();

  // The two straights.
  double d1x = vrt_[1][0] - vrt_[0][0], d1y = vrt_[1][1] - vrt_[0][1];
  double d2x = vrt_[2][0] - vrt_[1][0], d2y = vrt_[2][1] - vrt_[1][1];
  double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
  // Written as negated comparisons so that NaN is rejected along with coincident vertices.
  if (!(l1 > 0.0) || !(l2 > 0.0) || !std::isfinite(l1) || !std::isfinite(l2)) return false;
  d1x /= l1, d1y /= l1, d2x /= l2, d2y /= l2;
  // The signed turn, positive to the left: going east and then north gives +pi/2 and verso 1.
  double deflessione = std::atan2(d1x * d2y - d1y * d2x, d1x * d2x + d1y * d2y);
  double delta = std::fabs(deflessione);
  // Straights in line need no curve and would make den zero below; a full reversal has no finite
  // tangents.
  if (!(delta > 1e-9) || delta > kPi - 1e-9) return false;
  int verso = deflessione > 0.0 ? 1 : -1;

  // Transitions: a kind with no positive length is none.
  int tipo[2];
  double lt[2];
  const int32_t tipoDef[2] = {def.TipoIngr, def.TipoUsc};
  for (int s = 0; s < 2; ++s) {
    double l = def.Num[1 + s];
    bool conLung = definito(l) && l > 0.0;
    tipo[s] = (tipoDef[s] == RACC_TRANS_TRATTO || tipoDef[s] == RACC_TRANS_CLOTOIDE) && conLung
                  ? tipoDef[s]
                  : RACC_TRANS_NESSUNA;
    lt[s] = tipo[s] == RACC_TRANS_NESSUNA ? 0.0 : l;
  }
  double lClot[2] = {tipo[0] == RACC_TRANS_CLOTOIDE ? lt[0] : 0.0,
                     tipo[1] == RACC_TRANS_CLOTOIDE ? lt[1] : 0.0};

  // The radius: given with an arc; without one the spirals meet and share
  // the deflection.
  double raggio;
  if (def.ConArco == 1) {
    raggio = def.Num[0];
    if (!definito(raggio) || !(raggio > 0.0)) return false;
    // A spiral of length L uses up L / 2R of the turn. With radius 100 and two spirals of 50 that
    // is 0.5 rad, and something must remain for the arc.
    double tau = (lClot[0] + lClot[1]) / (2.0 * raggio);
    if (!(tau < delta - 1e-12)) return false;
  } else {
    // Without an arc both sides must be real spirals; a straight stretch turns nothing.
    if (lClot[0] <= 0.0 || lClot[1] <= 0.0) return false;
    // Spirals of 50 and 50 over a turn of 0.5 rad give radius 100 where they meet.
    raggio = (lClot[0] + lClot[1]) / (2.0 * delta);
  }

  // Shift p and tangent advance k of each spiral.
  double p[2] = {0.0, 0.0}, k[2] = {0.0, 0.0}, tau[2] = {0.0, 0.0};
  for (int s = 0; s < 2; ++s) {
    if (lClot[s] <= 0.0) continue;
    double x, y;
    // The parameter makes the curvature reach 1/R exactly at the spiral's end, so that it joins
    // the arc smoothly.
    fresnel(1.0 / (2.0 * raggio * lClot[s]), lClot[s], x, y);
    tau[s] = lClot[s] / (2.0 * raggio);
    // p is how far the spiral pushes the arc away from the straight, k how far before the centre's
    // foot it begins. For radius 100 and length 50 they are about 1.04 and 24.95; without a spiral
    // both stay 0.
    p[s] = y - raggio * (1.0 - std::cos(tau[s]));
    k[s] = x - raggio * std::sin(tau[s]);
  }

  // The centre lies R + p1 inside the first straight and R + p2 inside the
  // second: intersect the two parallels.
  double n1x = -d1y * verso, n1y = d1x * verso;  // inside normals
  double n2x = -d2y * verso, n2y = d2x * verso;
  double q1x = vrt_[1][0] + n1x * (raggio + p[0]), q1y = vrt_[1][1] + n1y * (raggio + p[0]);
  double q2x = vrt_[1][0] + n2x * (raggio + p[1]), q2y = vrt_[1][1] + n2y * (raggio + p[1]);
  // The sine of the turn, kept away from zero by the check on delta.
  double den = d1x * d2y - d1y * d2x;
  double t = ((q2x - q1x) * d2y - (q2y - q1y) * d2x) / den;
  double ox = q1x + d1x * t, oy = q1y + d1y * t;
  if (!std::isfinite(ox) || !std::isfinite(oy)) return false;

  // Feet of the centre on the two straights.
  double f1 = (ox - vrt_[1][0]) * d1x + (oy - vrt_[1][1]) * d1y;
  // Feet are signed distances from the vertex along the travel. For vertices (0,0), (100,0),
  // (100,100) and radius 100 without transitions, the centre is (0,100), f1 is -100 and f2 is 100.
  double f2 = (ox - vrt_[1][0]) * d2x + (oy - vrt_[1][1]) * d2y;
  double a0x = vrt_[1][0] + d1x * (f1 - k[0]), a0y = vrt_[1][1] + d1y * (f1 - k[0]);
  double d0x = vrt_[1][0] + d2x * (f2 + k[1]), d0y = vrt_[1][1] + d2y * (f2 + k[1]);

  // These members must be set before the points below, because puntoClotoide and puntoArco read
  // them.
  valido_ = true;
  verso_ = verso;
  raggio_ = raggio;
  tipo_[0] = tipo[0];
  tipo_[1] = tipo[1];
  lungTrans_[0] = lt[0];
  lungTrans_[1] = lt[1];
  dir_[0][0] = d1x, dir_[0][1] = d1y, dir_[1][0] = d2x, dir_[1][1] = d2y;
  centro_[0] = ox, centro_[1] = oy;
  // The arc turns through what the spirals leave: for a right angle, radius 100 and two spirals of
  // 50, 100 * (1.5708 - 0.5) = 107.08 m.
  lungArco_ = def.ConArco == 1 ? raggio * (delta - tau[0] - tau[1]) : 0.0;

  // A and B; a stretch lies on the straight before the arc.
  if (tipo[0] == RACC_TRANS_CLOTOIDE) {
    // The outer point goes first, since puntoClotoide starts from it to find where the spiral
    // meets the arc.
    pt_[0][0] = a0x, pt_[0][1] = a0y;
    double dx, dy;
    puntoClotoide(0, lClot[0], pt_[1][0], pt_[1][1], dx, dy);
  } else {
    pt_[1][0] = a0x, pt_[1][1] = a0y;
    pt_[0][0] = a0x - d1x * lt[0], pt_[0][1] = a0y - d1y * lt[0];
  }
  if (tipo[1] == RACC_TRANS_CLOTOIDE) {
    pt_[3][0] = d0x, pt_[3][1] = d0y;
    double dx, dy;
    puntoClotoide(1, lClot[1], pt_[2][0], pt_[2][1], dx, dy);
  } else {
    pt_[2][0] = d0x, pt_[2][1] = d0y;
    pt_[3][0] = d0x + d2x * lt[1], pt_[3][1] = d0y + d2y * lt[1];
  }
  double dx, dy;
  // With no arc the length is 0 and the middle point falls on pt_[1], where the spirals meet.
  puntoArco(lungArco_ / 2.0, medio_[0], medio_[1], dx, dy);
  return true;
}

// The length is measured from the straight on both sides, so on the exit it runs against the
// travel, from pt_[3] back to the arc. The direction returned still follows the travel. A side
// without a spiral gives its outer point and the straight's direction.
void CRaccOriz::puntoClotoide(int side, double along, double& x, double& y, double& dx,
                              double& dy) const {
  int s = side == 0 ? 0 : 1;
  double l = std::clamp(along, 0.0, lungTrans_[s]);
  double lx = 0.0, ly = 0.0, ang = 0.0;
  if (tipo_[s] == RACC_TRANS_CLOTOIDE && lungTrans_[s] > 0.0) {
    double a = 1.0 / (2.0 * raggio_ * lungTrans_[s]);
    fresnel(a, l, lx, ly);
    ang = a * l * l;
  }
  const double* d = dir_[s];
  double nx = -d[1] * verso_, ny = d[0] * verso_;  // inside normal
  if (s == 0) {
    x = pt_[0][0] + d[0] * lx + nx * ly;
    y = pt_[0][1] + d[1] * lx + ny * ly;
    dx = d[0], dy = d[1];
    ruota(dx, dy, verso_ * ang);
  } else {
    // The exit spiral is the entry one mirrored: it runs backwards along the straight, still
    // bending inwards, and the direction is turned back by the angle yet to be travelled.
    x = pt_[3][0] - d[0] * lx + nx * ly;
    y = pt_[3][1] - d[1] * lx + ny * ly;
    dx = d[0], dy = d[1];
    ruota(dx, dy, -verso_ * ang);
  }
}

// Turns the radius through pt_[1] about the centre, by the length over the radius, towards the
// side of the curve. Lengths outside the arc are clamped to its ends.
void CRaccOriz::puntoArco(double along, double& x, double& y, double& dx, double& dy) const {
  double l = std::clamp(along, 0.0, lungArco_);
  double rx = pt_[1][0] - centro_[0], ry = pt_[1][1] - centro_[1];
  double ang = raggio_ > 0.0 ? verso_ * l / raggio_ : 0.0;
  ruota(rx, ry, ang);
  x = centro_[0] + rx;
  y = centro_[1] + ry;
  // Travel direction: the radius turned a quarter towards the travel.
  double r = std::hypot(rx, ry);
  if (r > 0.0) {
    dx = -ry * verso_ / r;
    dy = rx * verso_ / r;
  } else {
    // Centre and pt_[1] coincide, as after annulla: there is no radius to take a direction from.
    dx = dir_[0][0], dy = dir_[0][1];
  }
}

void CRaccOriz::InserisciLarghezzeCorsie(const double* largh, const double* x, const double* y) {
  for (int s = 0; s < 2; ++s) {
    largh_[s] = largh[s];
    edgeX_[s] = x[s];
    edgeY_[s] = y[s];
  }
}

void CRaccOriz::CalcSngCoordAsseRaccCirc(double along, double& x, double& y) const {
  double dx, dy;
  puntoArco(along, x, y, dx, dy);
}

// Finds the length from the angle at the centre alone, so a point off the arc is projected along
// its radius. Returns false, with the length at 0, when that radius misses the arc.
bool CRaccOriz::CalcDistSuRaccCirc(double x, double y, double& along) const {
  along = 0.0;
  if (!ConArco()) return false;
  double bx = pt_[1][0] - centro_[0], by = pt_[1][1] - centro_[1];
  double px = x - centro_[0], py = y - centro_[1];
  double ang = std::atan2(bx * py - by * px, bx * px + by * py) * verso_;
  // Brings the angle into 0 to 2 pi, so that arcs beyond half a turn are measured properly.
  if (ang < 0.0) ang += 2.0 * kPi;
  double l = ang * raggio_;
  if (l > lungArco_ + 1e-9) {
    // Just before B counts as B.
    if (2.0 * kPi * raggio_ - l < 1e-9)
      l = 0.0;
    else
      return false;
  }
  // Takes off the tolerance of 1e-9 allowed past the arc's end.
  along = std::min(l, lungArco_);
  return true;
}

void CRaccOriz::CalcSngCoordAsseClotoide(int side, double along, double& x, double& y) const {
  double dx, dy;
  puntoClotoide(side, along, x, y, dx, dy);
}

void CRaccOriz::sezione(double x, double y, double dx, double dy, const double* estens,
                        double xCigl[2], double yCigl[2], double xEst[2], double yEst[2]) const {
  // The right-hand normal; offsets are negative to the left.
  double nx = dy, ny = -dx;
  // Travelling east the normal points south, so an offset of -3.5 lands 3.5 m to the north, on the
  // left.
  for (int s = 0; s < 2; ++s) {
    xCigl[s] = x + nx * largh_[s];
    yCigl[s] = y + ny * largh_[s];
    xEst[s] = x + nx * estens[s];
    yEst[s] = y + ny * estens[s];
  }
}

void CRaccOriz::CalcCoordSezRaccCirc(double along, const double* estens, double& xAsse,
                                     double& yAsse, double xCigl[2], double yCigl[2],
                                     double xEst[2], double yEst[2]) const {
  double dx, dy;
  puntoArco(along, xAsse, yAsse, dx, dy);
  sezione(xAsse, yAsse, dx, dy, estens, xCigl, yCigl, xEst, yEst);
}

void CRaccOriz::CalcCoordSezClotoide(int side, double along, const double* estens, double& xAsse,
                                     double& yAsse, double xCigl[2], double yCigl[2],
                                     double xEst[2], double yEst[2]) const {
  double dx, dy;
  puntoClotoide(side, along, xAsse, yAsse, dx, dy);
  sezione(xAsse, yAsse, dx, dy, estens, xCigl, yCigl, xEst, yEst);
}

// Gives the whole carriageway one tilt with the steeper of the two slopes: {-0.025, -0.02} becomes
// {-0.025, 0.025} on a left curve. Without a calculated curve the slopes pass unchanged.
void CRaccOriz::GetPendLungoRaccCirc(const double* pendSag, double* pend) const {
  double q = std::max(std::fabs(pendSag[0]), std::fabs(pendSag[1]));
  if (verso_ == 0) {
    pend[0] = pendSag[0];
    pend[1] = pendSag[1];
    return;
  }
  // The inside edge lies lower: its slope falls outwards.
  pend[0] = verso_ > 0 ? -q : q;
  pend[1] = verso_ > 0 ? q : -q;
}

// Blends linearly from the straight's slopes to the arc's, dist being counted from the straight.
// Halfway along, -0.025 heading for 0.025 is 0. With no transition length the arc's slopes apply
// at once.
void CRaccOriz::GetPendLungoTrattoIngres(int side, const double* pendSag, double dist,
                                         double* pend) const {
  double arco[2];
  GetPendLungoRaccCirc(pendSag, arco);
  double l = GetLungTrans(side);
  double f = l > 0.0 ? std::clamp(dist / l, 0.0, 1.0) : 1.0;
  for (int s = 0; s < 2; ++s) pend[s] = pendSag[s] + (arco[s] - pendSag[s]) * f;
}

// Returns how many points, at most cap, keep the chords within toll of the curve. A tolerance that
// is not positive uses the full cap.
int CRaccOriz::campiona(double lung, double toll, int cap) const {
  if (cap < 1) return 0;
  if (cap == 1 || !(lung > 0.0)) return 1;
  int segmenti = 1;
  if (toll > 0.0 && toll < raggio_) {
    // The arc whose chord strays by toll: for radius 100 and 0.01 it is about 2.83 m, so 107.08 m
    // needs 38 segments, or 39 points. Spirals are flatter than the arc and stay within the same
    // bound.
    double passo = 2.0 * raggio_ * std::acos(1.0 - toll / raggio_);
    double n = std::ceil(lung / passo);
    // Compared as a double before the cast, so a huge number of segments cannot overflow the int.
    segmenti = n < cap - 1 ? std::max(1, static_cast<int>(n)) : cap - 1;
  } else if (!(toll > 0.0)) {
    segmenti = cap - 1;
  }
  return segmenti + 1;
}

// The arrays x and y must have room for cap points; count says how many were filled, 0 without an
// arc.
void CRaccOriz::CalcCoordAsseRaccCirc(double toll, int cap, int& count, double* x,
                                      double* y) const {
  count = 0;
  if (!ConArco()) return;
  int n = campiona(lungArco_, toll, cap);
  for (int i = 0; i < n; ++i) {
    // Both ends are included; a single point is the start, which also avoids dividing by zero.
    double l = n > 1 ? lungArco_ * i / (n - 1) : 0.0;
    CalcSngCoordAsseRaccCirc(l, x[i], y[i]);
  }
  count = n;
}

void CRaccOriz::CalcCoordAsseClotoide(int side, double toll, int cap, int& count, double* x,
                                      double* y) const {
  count = 0;
  int s = side == 0 ? 0 : 1;
  if (TipoIngr() != RACC_TRANS_CLOTOIDE && s == 0) return;
  if (TipoUsc() != RACC_TRANS_CLOTOIDE && s == 1) return;
  double lung = lungTrans_[s];
  int n = campiona(lung, toll, cap);
  for (int i = 0; i < n; ++i) {
    // On the exit side the points run from the straight back to the arc, against the travel.
    double l = n > 1 ? lung * i / (n - 1) : 0.0;
    CalcSngCoordAsseClotoide(s, l, x[i], y[i]);
  }
  count = n;
}

void CRaccOriz::GetCoordTriIncludeClot(int side, double& x1, double& y1, double& x2, double& y2,
                                       double& x3, double& y3) const {
  int s = side == 0 ? 0 : 1;
  bool clot = s == 0 ? TipoIngr() == RACC_TRANS_CLOTOIDE : TipoUsc() == RACC_TRANS_CLOTOIDE;
  if (!clot) {
    // Without a spiral the triangle shrinks to the vertex.
    x1 = x2 = x3 = vrt_[1][0];
    y1 = y2 = y3 = vrt_[1][1];
    return;
  }
  // The straight's end, the meeting of the end tangents, the arc end.
  double ex, ey, edx, edy, sx, sy, sdx, sdy;
  puntoClotoide(s, 0.0, sx, sy, sdx, sdy);
  puntoClotoide(s, lungTrans_[s], ex, ey, edx, edy);
  double den = sdx * edy - sdy * edx;
  // Parallel end tangents never meet; the second corner then falls on the first.
  double t = den != 0.0 ? ((ex - sx) * edy - (ey - sy) * edx) / den : 0.0;
  double px[3] = {sx, sx + sdx * t, ex};
  double py[3] = {sy, sy + sdy * t, ey};
  // Enlarged about the centroid, so that the spiral's points on the sides
  // lie inside.
  double cx = (px[0] + px[1] + px[2]) / 3.0, cy = (py[0] + py[1] + py[2]) / 3.0;
  for (int i = 0; i < 3; ++i) {
    double vx = px[i] - cx, vy = py[i] - cy;
    double r = std::hypot(vx, vy);
    // Pushes each corner out by 0.03 m plus 3e-6 of its distance from the centroid: at 10 m,
    // 0.03003 m.
    double f = r > 0.0 ? 1.0 + (0.01 + 1e-6 * r) / r * 3.0 : 1.0;
    px[i] = cx + vx * f;
    py[i] = cy + vy * f;
  }
  // Clockwise on the map (x east, y north).
  double area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
  // A positive area means anticlockwise. Swapping the last two corners reverses the order and
  // keeps the straight's end first.
  if (area > 0.0) {
    std::swap(px[1], px[2]);
    std::swap(py[1], py[2]);
  }
  x1 = px[0], y1 = py[0], x2 = px[1], y2 = py[1], x3 = px[2], y3 = py[2];
}
