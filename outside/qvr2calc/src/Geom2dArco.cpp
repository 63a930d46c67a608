// Line intersections, arcs through three points and segments, polygon areas.

#include <qvr2calc/Geom2dArco.h>

#include <cmath>
#include <numbers>

namespace {

// Finds intersections as a parameter t along the first line or segment, and describes arcs by a
// start angle and an anticlockwise span. The arc builder turns its points into that form whichever
// way they run, and the segment intersection relies on it when it tests whether a point lies on
// the arc. Angles are brought into one turn before they are compared.
constexpr double kDuePi = 2.0 * std::numbers::pi;

double normalizza(double a) {
  a = std::fmod(a, kDuePi);
  // fmod keeps the sign of its argument, so -pi/2 needs a full turn added to become 3pi/2.
  return a < 0.0 ? a + kDuePi : a;
}

// True when the direction of (x, y) from the centre lies on the arc.
bool sullArco(const QV_ARC_2D_record& arc, double x, double y) {
  // Measured from the arc's start, so an arc across the x axis needs no special case: start 350
  // degrees, direction 5 degrees gives 15.
  const double a = normalizza(std::atan2(y - arc.yc, x - arc.xc) - arc.angIni);
  constexpr double kToll = 1e-12;
  // A point rounded to just before the start comes out near a full turn, hence the second test.
  return a <= arc.ampiezza + kToll || a >= kDuePi - kToll;
}

}  // namespace

bool CalcoloIntersezioneRette(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double& x, double& y) {
  const double ax = x2 - x1, ay = y2 - y1, bx = x4 - x3, by = y4 - y3;
  const double den = ax * by - ay * bx;
  const double scala = std::hypot(ax, ay) * std::hypot(bx, by);
  // den / scala is the sine of the angle between the lines, so the limit does not depend on their
  // lengths.
  if (!(scala > 0.0) || std::fabs(den) <= 1e-12 * scala) return false;
  // t is not limited to 0..1: (0,0)-(2,0) and (5,-1)-(5,1) give t = 2.5 and the point (5, 0).
  const double t = ((x3 - x1) * by - (y3 - y1) * bx) / den;
  x = x1 + ax * t;
  y = y1 + ay * t;
  return true;
}

void QvFunz_set_line_2d(double x1, double y1, double x2, double y2, QV_LINE_2D_record* line) {
  *line = {x1, y1, x2, y2};
}

bool QvFunz_arc_3pnts(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                      const QV_PNT2D_record* p3, QV_ARC_2D_record* arc) {
  // Working relative to p1 keeps the squares small when coordinates are large.
  const double bx = p2->x - p1->x, by = p2->y - p1->y;
  const double cx = p3->x - p1->x, cy = p3->y - p1->y;
  const double d = 2.0 * (bx * cy - by * cx);
  if (!(std::fabs(d) > 0.0)) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  // For (1,0), (0,1), (-1,0), d is 4 and the offset is (-1, 0): centre (0, 0), radius 1.
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  // Nearly aligned points can overflow here; they are refused before the arc is touched.
  if (!std::isfinite(ux) || !std::isfinite(uy)) return false;
  arc->xc = p1->x + ux;
  arc->yc = p1->y + uy;
  arc->raggio = std::hypot(ux, uy);
  const double a1 = std::atan2(p1->y - arc->yc, p1->x - arc->xc);
  const double a3 = std::atan2(p3->y - arc->yc, p3->x - arc->xc);
  // Anticlockwise when p2 lies left of p1-p3.
  if (d > 0.0) {
    arc->angIni = normalizza(a1);
    arc->ampiezza = normalizza(a3 - a1);
  } else {
    // For clockwise points the arc starts at p3, so the span still runs anticlockwise.
    arc->angIni = normalizza(a3);
    arc->ampiezza = normalizza(a1 - a3);
  }
  return true;
}

int QvFunz_intarcline_ls(const QV_ARC_2D_record* arc, const QV_LINE_2D_record* line,
                         QV_PNT2D_record out[2]) {
  const double dx = line->x2 - line->x1, dy = line->y2 - line->y1;
  const double fx = line->x1 - arc->xc, fy = line->y1 - arc->yc;
  const double a = dx * dx + dy * dy;
  if (!(a > 0.0)) return 0;
  const double b = 2.0 * (fx * dx + fy * dy);
  // Radius 5 about (0,0) and the segment (-10,3)-(10,3) give a = 400, b = -400, c = 84, so t is
  // 0.3 and 0.7, at x = -4 and 4.
  const double c = fx * fx + fy * fy - arc->raggio * arc->raggio;
  double disc = b * b - 4.0 * a * c;
  // A tangent within rounding counts as one point.
  const double tollDisc = 1e-12 * b * b;
  if (disc < -tollDisc) return 0;
  double ts[2];
  int nt = 0;
  if (disc <= tollDisc) {
    ts[nt++] = -b / (2.0 * a);
  } else {
    const double r = std::sqrt(disc);
    // The smaller root comes first because a is positive, which gives the order along the segment.
    ts[nt++] = (-b - r) / (2.0 * a);
    ts[nt++] = (-b + r) / (2.0 * a);
  }
  int n = 0;
  for (int k = 0; k < nt; ++k) {
    const double t = ts[k];
    if (t < 0.0 || t > 1.0) continue;
    const double x = line->x1 + dx * t, y = line->y1 + dy * t;
    if (!sullArco(*arc, x, y)) continue;
    out[n++] = {x, y};
  }
  return n;
}

double AreaCalcolata(const CPoint3dVector& punti) {
  const int n = punti.GetNoPoits();
  if (n < 3) return 0.0;
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    // Wraps from the last point to the first, closing the polygon.
    const int j = (i + 1) % n;
    s += punti.GetXcoordAt(i) * punti.GetYcoordAt(j) - punti.GetXcoordAt(j) * punti.GetYcoordAt(i);
  }
  // The sum is negative for clockwise points, hence fabs.
  return std::fabs(s) / 2.0;
}
