// Free constructions: products, perpendiculars, tangents, arcs from bulges.

#include <vlaxcore/Construction.h>

#include <cmath>

#include "GeomTolerance.h"

PNT_3D prodVect(const PNT_3D& u, const PNT_3D& v) {
  return PNT_3D(u.getY() * v.getZ() - u.getZ() * v.getY(),
                u.getZ() * v.getX() - u.getX() * v.getZ(),
                u.getX() * v.getY() - u.getY() * v.getX());
}

// Because r - p is (q - p) + (r - q), this equals the product of the two sides leaving p. Its
// length is twice the triangle's area, zero for points in a line.
PNT_3D prodVect(const PNT_3D& p, const PNT_3D& q, const PNT_3D& r) {
  return prodVect(q - p, r - q);
}

bool pntsInLine(const PNT_2D& a, const PNT_2D& b, const PNT_2D& c) {
  // Coinciding a and b give no direction, and the division below would be by zero.
  if (a == b) return true;
  PNT_2D u = b - a;
  PNT_2D v = c - a;
  double cross = u.getX() * v.getY() - u.getY() * v.getX();
  // This is the distance of c from the line through a and b, so the limit is a length.
  return std::sqrt(cross * cross / (u.getX() * u.getX() + u.getY() * u.getY())) < 1e-6;
}

bool pntsInLine(const PNT_3D& a, const PNT_3D& b, const PNT_3D& c) {
  // Here the limit applies to the components of the product, which grow with the lengths of the
  // sides, not to a distance as in the plan form.
  PNT_3D w = prodVect(a, b, c);
  return std::fabs(w.getX()) < 1e-6 && std::fabs(w.getY()) < 1e-6 && std::fabs(w.getZ()) < 1e-6;
}

// Projects p onto the endless line through a and b and returns its parameter, 0 at a and 1 at b,
// without limiting it. For a (0,0), b (4,0), p (6,3), t is 1.5 and the foot is (6,0).
double pntPerp(const PNT_2D& a, const PNT_2D& b, const PNT_2D& p, PNT_2D& result) {
  if (a == b) throw VLAXMathException();
  PNT_2D d = b - a;
  PNT_2D w = p - a;
  double t =
      (d.getX() * w.getX() + d.getY() * w.getY()) / (d.getX() * d.getX() + d.getY() * d.getY());
  result.set(a.getX() + t * d.getX(), a.getY() + t * d.getY());
  return t;
}

double pntPerp(const PNT_3D& a, const PNT_3D& b, const PNT_3D& p, PNT_3D& result) {
  if (a == b) throw VLAXMathException();
  PNT_3D d = b - a;
  PNT_3D w = p - a;
  double t = (d.getX() * w.getX() + d.getY() * w.getY() + d.getZ() * w.getZ()) /
             (d.getX() * d.getX() + d.getY() * d.getY() + d.getZ() * d.getZ());
  result.set(a.getX() + t * d.getX(), a.getY() + t * d.getY(), a.getZ() + t * d.getZ());
  return t;
}

double pntPerp(const LINE_2D& line, const PNT_2D& p, PNT_2D& result) {
  PNT_2D a, b;
  line.get(a, b);
  return pntPerp(a, b, p, result);
}

// Works in plan only and ignores every z, so a line whose ends coincide in plan throws.
double pntPerp(const LINE_3D& line, const PNT_3D& p, PNT_2D& result) {
  PNT_3D a, b;
  line.get(a, b);
  return pntPerp(PNT_2D(a.getX(), a.getY()), PNT_2D(b.getX(), b.getY()), PNT_2D(p.getX(), p.getY()),
                 result);
}

// Like pntPerp, but the point stays on the segment and a zero-length segment gives its first point
// instead of throwing. The returned t is not clamped: a value above 1 tells that the end b was
// chosen.
double pntNearest(const LINE_2D& line, const PNT_2D& p, PNT_2D& result) {
  PNT_2D a, b;
  line.get(a, b);
  double dx = b.getX() - a.getX();
  double dy = b.getY() - a.getY();
  double len = dx * dx + dy * dy;
  if (len == 0.0) {
    result = a;
    return 0.0;
  }
  double t = ((p.getX() - a.getX()) * dx + (p.getY() - a.getY()) * dy) / len;
  if (t > 0.0 && t < 1.0)
    result.set(a.getX() + t * dx, a.getY() + t * dy);
  else
    result = t >= 1.0 ? b : a;
  return t;
}

// Nearness is judged in plan, then z is interpolated with the same t. A vertical line has no
// length in plan, so it gives its first point.
double pntNearest(const LINE_3D& line, const PNT_2D& p, PNT_3D& result) {
  PNT_3D a, b;
  line.get(a, b);
  PNT_2D plan;
  double t = pntNearest(LINE_2D(a.getX(), a.getY(), b.getX(), b.getY()), p, plan);
  if (t > 0.0 && t < 1.0)
    result.set(plan.getX(), plan.getY(), a.getZ() + t * (b.getZ() - a.getZ()));
  else
    result = t >= 1.0 ? b : a;
  return t;
}

// Returns the number of touching points, 0 when p is inside; result needs room for two. Slopes m
// solve (X*X - r*r)m^2 - 2XYm + (Y*Y - r*r) = 0 relative to the centre. For r = 3 and p at (5,0),
// m is 0.75 and -0.75, touching at (1.8,-2.4) and (1.8,2.4).
long pntTang(const CIRCLE_3D& circle, const PNT_3D& p, PNT_3D* result) {
  double cx, cy, cz, r;
  circle.get(cx, cy, cz, r);
  double X = p.getX() - cx;
  double Y = p.getY() - cy;
  // The touching point of the tangent of slope m through p.
  auto touch = [&](double m) {
    double tx = -(m * Y - m * m * X) / (m * m + 1);
    double ty = (tx - X) * m + Y;
    return PNT_3D(cx + tx, cy + ty, cz);
  };
  double den = X * X - r * r;
  // The quadratic loses its square term here, so the general formula would divide by zero; the
  // remaining slope comes from the linear equation.
  if (den == 0.0) {
    // One tangent is vertical.
    result[0] = PNT_3D(X > 0.0 ? cx + r : cx - r, cy, cz);
    if (Y == 0.0) return 1;
    result[1] = touch((Y * Y - r * r) / (2 * X * Y));
    return 2;
  }
  double s = X * X + Y * Y - r * r;
  if (s < 0.0) return 0;
  if (s == 0.0) {
    // On the circle: the tangent there touches at p itself.
    result[0] = touch(X * Y / den);
    return 1;
  }
  double rs = r * std::sqrt(s);
  result[0] = touch((X * Y + rs) / den);
  result[1] = touch((X * Y - rs) / den);
  return 2;
}

bool createArcFromBulge(const PNT_3D& p1, const PNT_3D& p2, double bulge, ARC_3D& arc) {
  // A zero bulge means a straight piece, and arc is left unchanged.
  if (bulge == 0.0) return false;
  PNT_3D mid((p1.getX() + p2.getX()) / 2, (p1.getY() + p2.getY()) / 2, (p1.getZ() + p2.getZ()) / 2);
  double dx = p2.getX() - mid.getX();
  double dy = p2.getY() - mid.getY();
  // Half the chord length. It is a divisor below, so p1 and p2 must differ in plan.
  double d = std::sqrt(dx * dx + dy * dy);
  // The bulge is the tangent of a quarter of the arc's angle, so theta is half that angle.
  double theta = 2 * std::atan(std::fabs(bulge));
  // Both forms equal d / tan(theta); the first avoids the tangent's blow-up near a half circle. A
  // bulge of 1 gives theta = pi/2 and h = 0, placing the centre on the chord. Beyond a half circle
  // h turns negative and the centre changes sides.
  double h = theta > geom::kPi / 4 ? d * std::tan(geom::kPi / 2 - theta) : d / std::tan(theta);
  PNT_2D centre = bulge > 0.0 ? PNT_2D(mid.getX() + h * -dy / d, mid.getY() + h * dx / d)
                              : PNT_2D(mid.getX() + h * dy / d, mid.getY() + h * -dx / d);
  double radius = centre.dist(p1);
  double toP1 = centre.angle(p1);
  double toP2 = centre.angle(p2);
  // Arcs run counterclockwise, so a negative bulge is stored with its ends exchanged.
  arc.set(centre.getX(), centre.getY(), mid.getZ(), radius, bulge > 0.0 ? toP1 : toP2,
          bulge > 0.0 ? toP2 : toP1);
  return true;
}
