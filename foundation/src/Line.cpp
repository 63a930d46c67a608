// Segments, implicit lines and parametric lines: tests and intersections.

#include <vlaxcore/Line.h>

#include <cmath>

#include "GeomTolerance.h"

using geom::kEps;
using geom::nearZero;

namespace {

// Tests each axis alone against 1e-7, not the distance.
bool samePoint(const PNT_2D& p1, const PNT_2D& p2) {
  return nearZero(p1.getX() - p2.getX()) && nearZero(p1.getY() - p2.getY());
}

// A parameter lies on its segment: from -eps to 1 + eps * 1 + eps.
bool onSegment(double t) { return geom::atLeast(t, 0.0) && geom::atMost(t, 1.0); }

// The strict left-side test of a directed plan line through (x1, y1), (x2, y2).
bool leftOf(double x1, double y1, double x2, double y2, double px, double py) {
  return (px - x1) * (y2 - y1) < (py - y1) * (x2 - x1);
}

// Parameters of the crossing of two segments; false when they are parallel.
bool segmentParams(const PNT_2D& p1, const PNT_2D& p2, const PNT_2D& q1, const PNT_2D& q2,
                   double& t, double& u) {
  // Solves p1 + t * dT = q1 + u * dQ with cross products. For (0,0)-(4,0) and (1,-1)-(1,3), den is
  // -16 and both t and u are 0.25, which is the point (1,0).
  PNT_2D dT = p2 - p1;
  PNT_2D dQ = q2 - q1;
  PNT_2D w = q1 - p1;
  double den = dQ.getX() * dT.getY() - dQ.getY() * dT.getX();
  // Overlapping segments on one line also end here, so they report no crossing.
  if (std::fabs(den) <= kEps) return false;
  t = (dQ.getX() * w.getY() - dQ.getY() * w.getX()) / den;
  u = (dT.getX() * w.getY() - dT.getY() * w.getX()) / den;
  return true;
}

// Replaces rounding remains around zero, including negative ones, with a plain 0.
double snapZero(double v) { return nearZero(v) ? 0.0 : v; }

}  // namespace

// ---- LINE_2D ----

bool LINE_2D::operator==(const LINE_2D& other) const { return p1 == other.p1 && p2 == other.p2; }

bool LINE_2D::operator!=(const LINE_2D& other) const { return !(*this == other); }

void LINE_2D::get(PNT_2D& first, PNT_2D& second) const {
  first = p1;
  second = p2;
}

void LINE_2D::get(double& x1, double& y1, double& x2, double& y2) const {
  p1.get(x1, y1);
  p2.get(x2, y2);
}

void LINE_2D::set(const PNT_2D& first, const PNT_2D& second) {
  p1 = first;
  p2 = second;
}

void LINE_2D::set(double x1, double y1, double x2, double y2) {
  p1.set(x1, y1);
  p2.set(x2, y2);
}

void LINE_2D::calc_bdry(RECT_2D& box) const { box.set(p1, p2); }

// The result is signed and refers to the endless line, not to the segment's ends; only a segment
// of no length gives an ordinary distance. For (0,2)-(4,2) the normalized line is y - 2 = 0, so
// (0,5) gives 3 and the origin -2.
double LINE_2D::dist(const PNT_2D& p) const {
  if (samePoint(p1, p2)) return p1.dist(p);
  IMP_LINE_2D line(p1, p2);
  line.normalize();
  return line.eval(p);
}

bool LINE_2D::intersect(const LINE_2D& other, PNT_2D& result) const {
  double t, u;
  if (!segmentParams(p1, p2, other.p1, other.p2, t, u)) return false;
  // The tolerance lets segments that merely touch at an end count as crossing. result is written
  // only on success.
  if (!onSegment(t) || !onSegment(u)) return false;
  PNT_2D d = p2 - p1;
  result.set(snapZero(p1.getX() + t * d.getX()), snapZero(p1.getY() + t * d.getY()));
  return true;
}

bool LINE_2D::intersect(const LINE_2D& other) const {
  double t, u;
  return segmentParams(p1, p2, other.p1, other.p2, t, u) && onSegment(t) && onSegment(u);
}

bool LINE_2D::ptLeftSide(const PNT_2D& p) const {
  return leftOf(p1.getX(), p1.getY(), p2.getX(), p2.getY(), p.getX(), p.getY());
}

// ---- LINE_3D ----

bool LINE_3D::operator==(const LINE_3D& other) const { return p1 == other.p1 && p2 == other.p2; }

bool LINE_3D::operator!=(const LINE_3D& other) const { return !(*this == other); }

void LINE_3D::get(PNT_3D& first, PNT_3D& second) const {
  first = p1;
  second = p2;
}

void LINE_3D::get(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) const {
  p1.get(x1, y1, z1);
  p2.get(x2, y2, z2);
}

void LINE_3D::set(const PNT_3D& first, const PNT_3D& second) {
  p1 = first;
  p2 = second;
}

void LINE_3D::set(double x1, double y1, double z1, double x2, double y2, double z2) {
  p1.set(x1, y1, z1);
  p2.set(x2, y2, z2);
}

void LINE_3D::calc_bdry(RECT_3D& box) const { box.set(p1, p2); }

void LINE_3D::move(const PNT_3D& offset) {
  p1.move(offset);
  p2.move(offset);
}

void LINE_3D::scale(const PNT_3D& base, double factor) {
  p1.scale(base, factor);
  p2.scale(base, factor);
}

void LINE_3D::rotate(const PNT_3D& centre, double angle) {
  p1.rotate(centre, angle);
  p2.rotate(centre, angle);
}

void LINE_3D::ptMedio(PNT_3D& mid) const {
  mid.set(p1.getX() + (p2.getX() - p1.getX()) / 2, p1.getY() + (p2.getY() - p1.getY()) / 2,
          p1.getZ() + (p2.getZ() - p1.getZ()) / 2);
}

bool LINE_3D::ptLeftSide(const PNT_3D& p) const {
  if (p1.getX() == p2.getX()) return p.getX() < p1.getX();
  return leftOf(p1.getX(), p1.getY(), p2.getX(), p2.getY(), p.getX(), p.getY());
}

// ---- IMP_LINE_2D ----

IMP_LINE_2D::IMP_LINE_2D(const PNT_2D& p1, const PNT_2D& p2) { create(p1, p2); }

IMP_LINE_2D::IMP_LINE_2D(const LINE_2D& line) {
  PNT_2D p1, p2;
  line.get(p1, p2);
  create(p1, p2);
}

// Shifts the line by distance along its normal (a, b); scaling by the normal's length makes this
// right for lines not normalized. For 2y - 4 = 0 and distance 3, c becomes -10, which is y = 5.
IMP_LINE_2D::IMP_LINE_2D(const IMP_LINE_2D& line, double distance)
    : a(line.a), b(line.b), c(line.c - std::sqrt(line.a * line.a + line.b * line.b) * distance) {}

void IMP_LINE_2D::get(double& la, double& lb, double& lc) const {
  la = a;
  lb = b;
  lc = c;
}

void IMP_LINE_2D::set(double la, double lb, double lc) {
  a = la;
  b = lb;
  c = lc;
}

double IMP_LINE_2D::eval(double x, double y) const { return a * x + b * y + c; }

double IMP_LINE_2D::eval(const PNT_2D& p) const { return eval(p.getX(), p.getY()); }

// The normal (ddy, -ddx) points to the right of the direction p1 to p2, so eval is negative on the
// left. The coefficients are not scaled: eval gives the distance times the length from p1 to p2
// until normalize is called.
void IMP_LINE_2D::create(const PNT_2D& p1, const PNT_2D& p2) {
  if (samePoint(p1, p2)) throw SamePointException();
  double ddx = p2.getX() - p1.getX();
  double ddy = p2.getY() - p1.getY();
  a = ddy;
  b = -ddx;
  c = ddx * p1.getY() - p1.getX() * ddy;
}

// Makes (a, b) a unit vector, so eval returns a signed distance. a and b must not both be zero.
void IMP_LINE_2D::normalize() {
  double k = 1.0 / std::sqrt(a * a + b * b);
  // One line has two opposite unit forms; this picks the one with c not positive, which puts the
  // origin on the negative side. For a line through the origin, the sign of b decides instead.
  if (c > kEps)
    k = -k;
  else if (nearZero(c) && b < -kEps)
    k = -k;
  a *= k;
  b *= k;
  c *= k;
}

bool IMP_LINE_2D::intersect(const IMP_LINE_2D& other, PNT_2D& result) const {
  if (nearZero(a - other.a) && nearZero(b - other.b) && nearZero(c - other.c)) return false;
  double det = a * other.b - other.a * b;
  // A vanishing determinant means the lines are parallel, and result stays untouched. The limit
  // applies to unscaled coefficients, so it depends on their size.
  if (nearZero(det)) return false;
  result.set((b * other.c - other.b * c) / det, (other.a * c - a * other.c) / det);
  return true;
}

// Turns the normal by a quarter turn and picks c so that p lies on the result. result must be
// another object, because a and b are still read after its fields are written.
void IMP_LINE_2D::perpend(const PNT_2D& p, IMP_LINE_2D& result) const {
  result.a = b;
  result.b = -a;
  result.c = a * p.getY() - b * p.getX();
}

bool IMP_LINE_2D::sameSide(const PNT_2D& p1, const PNT_2D& p2) const {
  double e1 = eval(p1);
  double e2 = eval(p2);
  // A point exactly on the line is on neither side, so it makes the answer false.
  return (e1 < 0.0 && e2 < 0.0) || (e1 > 0.0 && e2 > 0.0);
}

// ---- PAR_LINE_2D ----

PAR_LINE_2D::PAR_LINE_2D(const PNT_2D& p1, const PNT_2D& p2) { create(p1, p2); }

PAR_LINE_2D::PAR_LINE_2D(const LINE_2D& line) {
  PNT_2D p1, p2;
  line.get(p1, p2);
  create(p1, p2);
}

// The line supplies only the direction; the start is (x, y), whether or not it lies on that line.
// The direction has unit length, so t measures distance.
PAR_LINE_2D::PAR_LINE_2D(const IMP_LINE_2D& line, double x, double y) {
  double a, b, c;
  line.get(a, b, c);
  if (nearZero(a) && nearZero(b)) throw SamePointException();
  double n = std::sqrt(a * a + b * b);
  x0 = x;
  y0 = y;
  dx = b / n;
  dy = -a / n;
}

// The direction is the full difference, so t is 0 at p1 and 1 at p2.
void PAR_LINE_2D::create(const PNT_2D& p1, const PNT_2D& p2) {
  if (samePoint(p1, p2)) throw SamePointException();
  x0 = p1.getX();
  y0 = p1.getY();
  dx = p2.getX() - p1.getX();
  dy = p2.getY() - p1.getY();
}

void PAR_LINE_2D::calcPt(double t, PNT_2D& p) const { p.set(x0 + t * dx, y0 + t * dy); }

double PAR_LINE_2D::calcParam(const PNT_2D& p) const {
  // For an axis-parallel line only one coordinate varies, and dividing by the other would be by
  // zero.
  if (dx == 0.0) return (p.getY() - y0) / dy;
  if (dy == 0.0) return (p.getX() - x0) / dx;
  double tx = (p.getX() - x0) / dx;
  double ty = (p.getY() - y0) / dy;
  // Equal parameters mean the point is on the line. Otherwise the last formula gives the foot of
  // the perpendicular: from the origin with direction (3,4), the point (7,1) gives 25 / 25 = 1.
  if (ty == tx) return tx;
  return ((p.getY() - y0) * dy + (p.getX() - x0) * dx) / (dx * dx + dy * dy);
}

// Returns 2 for a single crossing, 1 when the lines coincide and 0 when they are parallel but
// apart. t is set only with 2.
int PAR_LINE_2D::intersect(const IMP_LINE_2D& line, double& t) const {
  double a, b, c;
  line.get(a, b, c);
  double den = a * dx + b * dy;
  double num = -(a * x0 + b * y0 + c);
  if (den == 0.0) return num == 0.0 ? 1 : 0;
  t = num / den;
  return 2;
}

// Uses the same codes as the implicit form, and t1 and t2 are set only with 2. t1 belongs to this
// line and t2 to the other, each in units of its own direction.
int PAR_LINE_2D::intersect(const PAR_LINE_2D& other, double& t1, double& t2) const {
  double den = dx * other.dy - other.dx * dy;
  double wx = x0 - other.x0;
  double wy = y0 - other.y0;
  if (den == 0.0) return wy * dx == wx * dy ? 1 : 0;
  t1 = (wy * other.dx - wx * other.dy) / den;
  t2 = (wy * dx - wx * dy) / den;
  return 2;
}

bool PAR_LINE_2D::sameSide(const PNT_2D& p1, const PNT_2D& p2) const {
  double e1 = dy * (p1.getX() - x0) - dx * (p1.getY() - y0);
  double e2 = dy * (p2.getX() - x0) - dx * (p2.getY() - y0);
  return (e1 < 0.0 && e2 < 0.0) || (e1 > 0.0 && e2 > 0.0);
}

// Signed: positive to the right of the direction, negative to the left. Dividing by the
// direction's length makes it a true distance for any scale.
double PAR_LINE_2D::dist(const PNT_2D& p) const {
  return ((p.getX() - x0) * dy - (p.getY() - y0) * dx) / std::sqrt(dx * dx + dy * dy);
}

// ---- PAR_LINE_3D ----

PAR_LINE_3D::PAR_LINE_3D(const PNT_3D& p1, const PNT_3D& p2) { create(p1, p2); }

PAR_LINE_3D::PAR_LINE_3D(const LINE_3D& line) {
  PNT_3D p1, p2;
  line.get(p1, p2);
  create(p1, p2);
}

void PAR_LINE_3D::create(const PNT_3D& p1, const PNT_3D& p2) {
  // The points must agree on all three axes to be refused, so a vertical line is accepted.
  if (nearZero(p1.getX() - p2.getX()) && nearZero(p1.getY() - p2.getY()) &&
      nearZero(p1.getZ() - p2.getZ()))
    throw SamePointException();
  x0 = p1.getX();
  y0 = p1.getY();
  z0 = p1.getZ();
  dx = p2.getX() - p1.getX();
  dy = p2.getY() - p1.getY();
  dz = p2.getZ() - p1.getZ();
}

void PAR_LINE_3D::calcPt(double t, PNT_3D& p) const {
  p.set(x0 + t * dx, y0 + t * dy, z0 + t * dz);
}
