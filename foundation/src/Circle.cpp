// Circles and arcs: construction, angles, boxes, distances, intersections.

#include <vlaxcore/Circle.h>
#include <vlaxcore/Numeric.h>

#include <algorithm>
#include <cmath>

#include "GeomTolerance.h"

using geom::atLeast;
using geom::atMost;
using geom::kPi;
using geom::kTwoPi;

namespace {

// Hands found points to the caller's two pointers in order; a null pointer
// is skipped but still counts.
struct PointSink {
  PNT_2D* first;
  PNT_2D* second;
  long count = 0;
  void add(double x, double y) {
    // The point about to be stored picks the slot by the count so far, so a skipped null first
    // pointer still sends the next point to second.
    PNT_2D* dst = count == 0 ? first : second;
    if (dst) dst->set(x, y);
    ++count;
  }
};

// Keeps the circle crossings that lie on an arc, the accepted ones first:
// a rejected first crossing is replaced by the second before that is tested.
template <class T, class Accept>
long keepAccepted(long found, bool testSecond, T& v1, T& v2, Accept accept) {
  // With nothing found, v1 and v2 hold no result and must not be tested. In general only the first
  // n values mean anything to the caller, because a rejected crossing may still sit in the others.
  if (found < 1) return 0;
  long n = 0;
  if (accept(v1))
    n = 1;
  else
    v1 = v2;
  // If v1 was rejected it now equals v2, so a pass here counts that one crossing and leaves it in
  // v1. testSecond is false when v2 was never filled.
  if (testSecond && accept(v2)) ++n;
  return n;
}

// The coordinates along an axis-parallel segment [lo, hi] where it crosses a
// circle of radius r, the segment lying `offset` from the centre across the
// axis: centre + h first, then centre - h.
long axisCrossings(double r, double offset, double centreAlong, double lo, double hi,
                   double* along) {
  // For r = 5 and offset 3, h is 4; with centreAlong 10 the candidates are 14 and 6, and a segment
  // [0, 10] keeps only 6. lo must not exceed hi, or nothing can match. A touching line has h = 0
  // and yields the same coordinate twice.
  double d = std::fabs(offset);
  if (d > r) return 0;
  double h = std::sqrt(r * r - d * d);
  long n = 0;
  for (double v : {centreAlong + h, centreAlong - h}) {
    if (v >= lo && v <= hi) along[n++] = v;
  }
  return n;
}

// The end angle of an arc taken above its start (an equal end stays equal).
double unwrappedEnd(double start, double end) { return end < start ? end + kTwoPi : end; }

}  // namespace

// ---- CIRCLE_3D ----

CIRCLE_3D::CIRCLE_3D(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3) { create(p1, p2, p3); }

// Exact comparison with no tolerance, and the centre's z takes part through the base class.
bool CIRCLE_3D::operator==(const CIRCLE_3D& other) const {
  return PNT_3D::operator==(other) && r == other.r;
}

bool CIRCLE_3D::operator!=(const CIRCLE_3D& other) const { return !(*this == other); }

void CIRCLE_3D::get(double& cx, double& cy, double& cz, double& radius) const {
  PNT_3D::get(cx, cy, cz);
  radius = r;
}

void CIRCLE_3D::set(double cx, double cy, double cz, double radius) {
  PNT_3D::set(cx, cy, cz);
  r = radius;
}

PNT_3D CIRCLE_3D::getPntAngle(double angle) const {
  return PNT_3D(x + r * std::cos(angle), y + r * std::sin(angle), z);
}

// Finds the circle through three plan points by solving for the centre relative to p1, which keeps
// the formulas short. For (0,0), (2,0), (0,2): d = 4, k = 0.125, and both offsets are 1, so the
// centre is (1,1) and the radius sqrt(2). The z of p1 is used for the whole circle.
void CIRCLE_3D::create(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3) {
  double bx = p2.getX() - p1.getX();
  double by = p2.getY() - p1.getY();
  double cx = p3.getX() - p1.getX();
  double cy = p3.getY() - p1.getY();
  double d = cy * bx - cx * by;
  // d is twice the signed area of the triangle, so it vanishes for points in a line or coinciding.
  // Throwing before set leaves the circle as it was.
  if (geom::nearZero(d)) throw LinearPointExcepion();
  double k = 0.5 / d;
  double bb = bx * bx + by * by;
  double cc = cx * cx + cy * cy;
  double ux = (bb * cy - cc * by) * k;
  double uy = (cc * bx - bb * cx) * k;
  set(p1.getX() + ux, p1.getY() + uy, p1.getZ(), std::sqrt(ux * ux + uy * uy));
}

void CIRCLE_3D::calc_bdry(RECT_3D& box) const { box.set(x - r, y - r, z, x + r, y + r, z); }

// The base class handles only the centre, so the radius has to be scaled separately.
void CIRCLE_3D::scale(const PNT_3D& base, double factor) {
  PNT_3D::scale(base, factor);
  r *= factor;
}

// Puts the segment's point a + t * (b - a) into the circle equation and solves for t. From (-10,3)
// to (10,3) against radius 5 at the origin, t is 0.3 and 0.7, giving x = -4 and 4.
long CIRCLE_3D::intersect(const LINE_2D& segment, PNT_2D* p1, PNT_2D* p2) const {
  PNT_2D a, b;
  segment.get(a, b);
  double dx = b.getX() - a.getX();
  double dy = b.getY() - a.getY();
  double wx = a.getX() - x;
  double wy = a.getY() - y;
  double t[2];
  // The middle argument is half the linear coefficient, not the whole of it; the other callers of
  // risolvi_2 here do the same.
  int code = risolvi_2(dx * dx + dy * dy, dx * wx + dy * wy, wx * wx + wy * wy - r * r, t[0], t[1]);
  if (code < 1) return 0;
  PointSink sink{p1, p2};
  for (int i = 0; i < code; ++i) {
    // The roots belong to the endless line, so those outside 0 to 1 are dropped. Both segment ends
    // count as part of it.
    if (t[i] >= 0.0 && t[i] <= 1.0) sink.add(a.getX() + t[i] * dx, a.getY() + t[i] * dy);
  }
  return sink.count;
}

// Takes the segment's height from its first point alone and needs x1 <= x2. The crossing with the
// larger x is reported first.
long CIRCLE_3D::intersect_hor(const LINE_2D& segment, PNT_2D* p1, PNT_2D* p2) const {
  double x1, y1, x2, y2;
  segment.get(x1, y1, x2, y2);
  double along[2];
  long n = axisCrossings(r, y1 - y, x, x1, x2, along);
  PointSink sink{p1, p2};
  for (long i = 0; i < n; ++i) sink.add(along[i], y1);
  return sink.count;
}

// The vertical twin of intersect_hor: needs y1 <= y2 and reports the upper crossing first.
long CIRCLE_3D::intersect_ver(const LINE_2D& segment, PNT_2D* p1, PNT_2D* p2) const {
  double x1, y1, x2, y2;
  segment.get(x1, y1, x2, y2);
  double along[2];
  long n = axisCrossings(r, x1 - x, y, y1, y2, along);
  PointSink sink{p1, p2};
  for (long i = 0; i < n; ++i) sink.add(x1, along[i]);
  return sink.count;
}

// Returns 0 or 2, never 1: a line that just touches gives two equal points. The points are written
// only when both pointers are given, otherwise the call merely tells whether there is a crossing.
long CIRCLE_3D::intersect(const IMP_LINE_2D& line, PNT_2D* p1, PNT_2D* p2) const {
  double a, b, c;
  line.get(a, b, c);
  bool write = p1 && p2;
  if (a == 0.0 && b == 0.0) return 0;
  if (a == 0.0 || b == 0.0) {
    // Axis-parallel line: its coordinate across and the centre's along it.
    double across = a == 0.0 ? -c / b : -c / a;
    double centreAcross = a == 0.0 ? y : x;
    if (across > centreAcross + r || across < centreAcross - r) return 0;
    double off = across - centreAcross;
    // Rounding can make the difference slightly negative for a touching line; the clamp keeps sqrt
    // from returning NaN.
    double h = std::sqrt(std::max(0.0, r * r - off * off));
    if (write && a == 0.0) {
      p1->set(x - h, across);
      p2->set(x + h, across);
    } else if (write) {
      p1->set(across, y - h);
      p2->set(across, y + h);
    }
    return 2;
  }
  double v1, v2;
  // Solves for the coordinate that keeps the slope m within -1 to 1, so a steep line never
  // produces a huge m. The other branch is the same algebra with x and y exchanged.
  if (std::fabs(a) <= std::fabs(b)) {
    double m = -a / b;
    double q = -c / b;
    if (risolvi_2(m * m + 1, m * (q - y) - x, x * x + (q - y) * (q - y) - r * r, v1, v2) == 0)
      return 0;
    if (write) {
      p1->set(v1, m * v1 + q);
      p2->set(v2, m * v2 + q);
    }
  } else {
    double m = -b / a;
    double q = -c / a;
    if (risolvi_2(m * m + 1, m * (q - x) - y, (q - x) * (q - x) + y * y - r * r, v1, v2) == 0)
      return 0;
    if (write) {
      p1->set(m * v1 + q, v1);
      p2->set(m * v2 + q, v2);
    }
  }
  return 2;
}

long CIRCLE_3D::intersect(const CIRCLE_3D& other, PNT_2D* p1, PNT_2D* p2) const {
  double dx = other.x - x;
  double dy = other.y - y;
  double d2 = dx * dx + dy * dy;
  // Compares squares to avoid a root: the first test means the circles are too far apart, the
  // second that one lies inside the other.
  if ((other.r + r) * (other.r + r) < d2 || d2 < (other.r - r) * (other.r - r)) return 0;
  // Equal circles pass the test above, but have no separate crossing points and no radical line.
  if (dx == 0.0 && dy == 0.0) return 0;
  // The radical line, relative to this centre.
  CIRCLE_3D local(0.0, 0.0, 0.0, r);
  // Subtracting the two circle equations leaves this line. With both radii 5 and dx = 6, dy = 0 it
  // is -12x + 36 = 0, so x = 3 and the crossings are (3,-4) and (3,4) before the shift back.
  long n = local.intersect(IMP_LINE_2D(-2 * dx, -2 * dy, r * r + d2 - other.r * other.r), p1, p2);
  if (p1 && p2) {
    if (n >= 1) p1->set(p1->getX() + x, p1->getY() + y);
    if (n == 2) p2->set(p2->getX() + x, p2->getY() + y);
  }
  return n;
}

// t1 and t2 are in units of the line's own direction vector and are not limited to any range.
long CIRCLE_3D::intersect(const PAR_LINE_2D& line, double& t1, double& t2) const {
  double wx = line.x0 - x;
  double wy = line.y0 - y;
  return risolvi_2(line.dx * line.dx + line.dy * line.dy, wx * line.dx + wy * line.dy,
                   wx * wx + wy * wy - r * r, t1, t2);
}

// ---- ARC_3D ----

ARC_3D::ARC_3D(double cx, double cy, double cz, double radius, double startAngle, double endAngle) {
  set(cx, cy, cz, radius, startAngle, endAngle);
}

ARC_3D::ARC_3D(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3) { create(p1, p2, p3); }

bool ARC_3D::operator==(const ARC_3D& other) const {
  return CIRCLE_3D::operator==(other) && start == other.start && end == other.end;
}

bool ARC_3D::operator!=(const ARC_3D& other) const { return !(*this == other); }

// Both angles end up in [0, 2*pi]. Because 2*pi itself is kept, a full circle from 0 to 2*pi does
// not collapse to an empty arc.
void ARC_3D::set(double cx, double cy, double cz, double radius, double startAngle,
                 double endAngle) {
  CIRCLE_3D::set(cx, cy, cz, radius);
  start = geom::normalizeAngle(startAngle);
  end = geom::normalizeAngle(endAngle);
}

void ARC_3D::get(double& cx, double& cy, double& cz, double& radius, double& startAngle,
                 double& endAngle) const {
  CIRCLE_3D::get(cx, cy, cz, radius);
  startAngle = start;
  endAngle = end;
}

// Gives an end angle above the start, for example 3*pi/2 to pi/2 becomes 3*pi/2 to 5*pi/2. Equal
// angles come out as a full turn here, unlike in unwrappedEnd, which leaves them equal.
void ARC_3D::getSafeAngles(double& startAngle, double& endAngle) const {
  startAngle = start;
  endAngle = end > start ? end : end + kTwoPi;
}

// Arcs run counterclockwise from start to end, so p2 decides whether p1 or p3 becomes the start.
// With angles pi, pi/2, 0 the order is reversed and the arc is stored as 0 to pi. Points in a line
// throw from the circle constructor, before this arc is changed.
void ARC_3D::create(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3) {
  CIRCLE_3D circle(p1, p2, p3);
  double a1 = circle.angle(p1);
  double a2 = circle.angle(p2);
  double a3 = circle.angle(p3);
  bool reversed;
  // When a1 is not below a3, the way from p1 to p3 passes angle zero, so p2 between a3 and a1
  // means the other way round. Otherwise p2 must lie between a1 and a3 to keep the order.
  if (atLeast(a1, a3))
    reversed = atMost(a2, a1) && atLeast(a2, a3);
  else
    reversed = !atMost(a2, a3) || !atLeast(a2, a1);
  double s = reversed ? a3 : a1;
  double e = reversed ? a1 : a3;
  while (s > kTwoPi) s -= kTwoPi;
  while (e > kTwoPi) e -= kTwoPi;
  CIRCLE_3D::operator=(circle);
  start = s;
  end = e;
}

// Starts from the box of the two end points and pushes a side out to the full radius where the arc
// passes that extreme of the circle.
void ARC_3D::calc_bdry(RECT_3D& box) const {
  double e = unwrappedEnd(start, end);
  PNT_3D ps, pe;
  end_points(ps, pe);
  double lx = std::min(ps.getX(), pe.getX());
  double hx = std::max(ps.getX(), pe.getX());
  double ly = std::min(ps.getY(), pe.getY());
  double hy = std::max(ps.getY(), pe.getY());
  // The end can lie beyond one turn, so each extreme is also tested a turn later. An arc from
  // 7*pi/4 to pi/4 has e = 9*pi/4, passes 2*pi and so reaches x + r.
  if (e > kTwoPi) hx = x + r;
  if ((start < kPi && e > kPi) || e > 3.0 * kPi) lx = x - r;
  if ((start < kPi / 2 && e > kPi / 2) || e > 2.5 * kPi) hy = y + r;
  if ((start < 1.5 * kPi && e > 1.5 * kPi) || e > 3.5 * kPi) ly = y - r;
  box.set(lx, ly, z, hx, hy, z);
}

// Turning the centre alone would leave the arc facing its old way, so both angles advance too.
void ARC_3D::rotate(const PNT_3D& centre, double angle) {
  PNT_3D::rotate(centre, angle);
  start = geom::normalizeAngle(start + angle);
  end = geom::normalizeAngle(end + angle);
}

bool ARC_3D::angle_in_arc(double angle) const {
  double a = geom::normalizeAngle(angle);
  double e = unwrappedEnd(start, end);
  if (atLeast(a, start) && atMost(a, e)) return true;
  // An arc running past 2*pi holds small angles only after adding a turn. For 3*pi/2 to pi/2, the
  // angle pi/4 fails above but passes here as 9*pi/4.
  return e > kTwoPi && atLeast(a + kTwoPi, start) && atMost(a + kTwoPi, e);
}

void ARC_3D::end_points(PNT_3D& startPt, PNT_3D& endPt) const {
  startPt = getPntAngle(start);
  endPt = getPntAngle(end);
}

double ARC_3D::dist(const PNT_2D& p) const {
  // When the direction from the centre to p meets the arc, the nearest point lies on that ray;
  // otherwise it is one of the ends.
  if (angle_in_arc(angle(p))) return std::fabs(PNT_2D::dist(p) - r);
  return dist_endpoints(p);
}

double ARC_3D::dist_endpoints(const PNT_2D& p) const {
  PNT_3D ps, pe;
  end_points(ps, pe);
  return std::min(ps.dist(p), pe.dist(p));
}

long ARC_3D::intersect(const LINE_2D& segment, PNT_2D& p1, PNT_2D& p2) const {
  long found = CIRCLE_3D::intersect(segment, &p1, &p2);
  // The segment search may find a single point, leaving p2 unset, hence the condition on the
  // second test.
  return keepAccepted(found, found == 2, p1, p2,
                      [this](const PNT_2D& p) { return angle_in_arc(angle(p)); });
}

long ARC_3D::intersect(const LINE_2D& segment) const {
  PNT_2D p1, p2;
  return intersect(segment, p1, p2);
}

long ARC_3D::intersect(const IMP_LINE_2D& line, PNT_2D& p1, PNT_2D& p2) const {
  // The circle search gives 0 or 2 here, so the second point is always there to be tested.
  return keepAccepted(CIRCLE_3D::intersect(line, &p1, &p2), true, p1, p2,
                      [this](const PNT_2D& p) { return angle_in_arc(angle(p)); });
}

long ARC_3D::intersect(const PAR_LINE_2D& line, double& t1, double& t2) const {
  // The values kept are parameters, so each is turned into a point before its angle can be tested.
  return keepAccepted(CIRCLE_3D::intersect(line, t1, t2), true, t1, t2, [&](double t) {
    PNT_2D p;
    line.calcPt(t, p);
    return angle_in_arc(angle(p));
  });
}

long ARC_3D::intersect(const CIRCLE_3D& circle, PNT_2D& p1, PNT_2D& p2) const {
  return keepAccepted(CIRCLE_3D::intersect(circle, &p1, &p2), true, p1, p2,
                      [this](const PNT_2D& p) { return angle_in_arc(angle(p)); });
}

long ARC_3D::intersect(const ARC_3D& other, PNT_2D& p1, PNT_2D& p2) const {
  return keepAccepted(CIRCLE_3D::intersect(other, &p1, &p2), true, p1, p2,
                      [this, &other](const PNT_2D& p) {
                        // Each arc measures the angle from its own centre, since the same point
                        // has different angles on the two.
                        return angle_in_arc(angle(p)) && other.angle_in_arc(other.angle(p));
                      });
}
