#pragma once
// Segments (LINE_2D, LINE_3D), the implicit line a*x + b*y + c = 0
// (IMP_LINE_2D) and parametric lines origin + t * direction (PAR_LINE_2D,
// PAR_LINE_3D). Coincidence, parallelism and on-segment tests use the
// tolerance 1e-7; the equality operators compare exactly. Default values are 0.

#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/vlaxcore_export.h>

// A plan segment directed from its first to its second point.
class VLAXCORE_EXPORT LINE_2D {
 public:
  LINE_2D() = default;
  LINE_2D(double x1, double y1, double x2, double y2) : p1(x1, y1), p2(x2, y2) {}
  LINE_2D(const PNT_2D& first, const PNT_2D& second) : p1(first), p2(second) {}

  // A reversed segment differs.
  bool operator==(const LINE_2D& other) const;
  bool operator!=(const LINE_2D& other) const;

  void get(PNT_2D& first, PNT_2D& second) const;
  void get(double& x1, double& y1, double& x2, double& y2) const;
  void set(const PNT_2D& first, const PNT_2D& second);
  void set(double x1, double y1, double x2, double y2);

  void calc_bdry(RECT_2D& box) const;
  // Signed distance of p from the infinite line, positive on the side away
  // from the coordinate origin (see IMP_LINE_2D::normalize); the plain distance
  // from the first point when the end points coincide within tolerance.
  double dist(const PNT_2D& p) const;
  // Whether the two segments cross (collinear overlaps are not reported); the
  // crossing goes to result, coordinates within 1e-7 of 0 made exactly 0.
  bool intersect(const LINE_2D& other, PNT_2D& result) const;
  bool intersect(const LINE_2D& other) const;
  // Strictly to the left of the directed line.
  bool ptLeftSide(const PNT_2D& p) const;

 protected:
  PNT_2D p1;
  PNT_2D p2;
};

// A segment in space.
class VLAXCORE_EXPORT LINE_3D {
 public:
  LINE_3D() = default;
  LINE_3D(double x1, double y1, double z1, double x2, double y2, double z2)
      : p1(x1, y1, z1), p2(x2, y2, z2) {}
  LINE_3D(const PNT_3D& first, const PNT_3D& second) : p1(first), p2(second) {}

  bool operator==(const LINE_3D& other) const;
  bool operator!=(const LINE_3D& other) const;

  void get(PNT_3D& first, PNT_3D& second) const;
  void get(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) const;
  void set(const PNT_3D& first, const PNT_3D& second);
  void set(double x1, double y1, double z1, double x2, double y2, double z2);

  void calc_bdry(RECT_3D& box) const;
  void move(const PNT_3D& offset);
  void scale(const PNT_3D& base, double factor);
  void rotate(const PNT_3D& centre, double angle);
  void ptMedio(PNT_3D& mid) const;
  // For a segment with both end points at the same x: whether p.x is smaller;
  // otherwise the plan test of LINE_2D.
  bool ptLeftSide(const PNT_3D& p) const;

 protected:
  PNT_3D p1;
  PNT_3D p2;
};

// The infinite line a*x + b*y + c = 0; eval is the signed distance once
// normalised.
class VLAXCORE_EXPORT IMP_LINE_2D {
 public:
  class VLAXCORE_EXPORT SamePointException {};

  IMP_LINE_2D() = default;
  IMP_LINE_2D(double la, double lb, double lc) : a(la), b(lb), c(lc) {}
  // Throws SamePointException when the points coincide within 1e-7.
  IMP_LINE_2D(const PNT_2D& p1, const PNT_2D& p2);
  IMP_LINE_2D(const LINE_2D& line);
  // The parallel line at the signed distance, towards the side where the
  // given line's eval is positive.
  IMP_LINE_2D(const IMP_LINE_2D& line, double distance);
  IMP_LINE_2D(const IMP_LINE_2D&) = default;
  IMP_LINE_2D& operator=(const IMP_LINE_2D&) = default;

  void get(double& a, double& b, double& c) const;
  void set(double a, double b, double c);
  double eval(double x, double y) const;
  double eval(const PNT_2D& p) const;
  // The line from p1 to p2, its normal (p2.y - p1.y, p1.x - p2.x) pointing to
  // the right; throws SamePointException when they coincide within 1e-7.
  void create(const PNT_2D& p1, const PNT_2D& p2);
  // Unit normal; the origin ends on the negative side. a and b not both 0.
  void normalize();
  // False, result untouched, for the same or parallel lines.
  bool intersect(const IMP_LINE_2D& other, PNT_2D& result) const;
  // The line through p perpendicular to this one.
  void perpend(const PNT_2D& p, IMP_LINE_2D& result) const;
  // Both strictly on the same side; a point on the line gives false.
  bool sameSide(const PNT_2D& p1, const PNT_2D& p2) const;

 protected:
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

// The plan line origin + t * direction.
class VLAXCORE_EXPORT PAR_LINE_2D {
 public:
  class VLAXCORE_EXPORT SamePointException {};

  PAR_LINE_2D() = default;
  PAR_LINE_2D(double ox, double oy, double ux, double uy) : x0(ox), y0(oy), dx(ux), dy(uy) {}
  // t = 0 at p1, t = 1 at p2; throws SamePointException when they coincide.
  PAR_LINE_2D(const PNT_2D& p1, const PNT_2D& p2);
  PAR_LINE_2D(const LINE_2D& line);
  // Through (x, y) along the implicit line with unit direction (b, -a);
  // throws SamePointException when a and b are both within 1e-7 of 0.
  PAR_LINE_2D(const IMP_LINE_2D& line, double x, double y);
  PAR_LINE_2D(const PAR_LINE_2D&) = default;
  PAR_LINE_2D& operator=(const PAR_LINE_2D&) = default;

  void create(const PNT_2D& p1, const PNT_2D& p2);
  void calcPt(double t, PNT_2D& p) const;
  // The parameter of p, of its projection when p is off the line. The
  // direction must not be zero.
  double calcParam(const PNT_2D& p) const;
  // 2 with the crossing parameter t, 1 when this line lies on the other, 0
  // when parallel.
  int intersect(const IMP_LINE_2D& line, double& t) const;
  // 2 with t1 on this line and t2 on the other, 1 when they coincide, 0 when
  // parallel and distinct.
  int intersect(const PAR_LINE_2D& other, double& t1, double& t2) const;
  bool sameSide(const PNT_2D& p1, const PNT_2D& p2) const;
  // Signed distance, positive to the right of the direction.
  double dist(const PNT_2D& p) const;

 protected:
  friend class CIRCLE_3D;

  double x0 = 0.0;
  double y0 = 0.0;
  double dx = 0.0;
  double dy = 0.0;
};

// The space line origin + t * direction.
class VLAXCORE_EXPORT PAR_LINE_3D {
 public:
  class VLAXCORE_EXPORT SamePointException {};

  PAR_LINE_3D() = default;
  PAR_LINE_3D(double ox, double oy, double oz, double ux, double uy, double uz)
      : x0(ox), y0(oy), z0(oz), dx(ux), dy(uy), dz(uz) {}
  // Throws SamePointException when the points coincide within 1e-7.
  PAR_LINE_3D(const PNT_3D& p1, const PNT_3D& p2);
  PAR_LINE_3D(const LINE_3D& line);
  PAR_LINE_3D(const PAR_LINE_3D&) = default;
  PAR_LINE_3D& operator=(const PAR_LINE_3D&) = default;

  void create(const PNT_3D& p1, const PNT_3D& p2);
  void calcPt(double t, PNT_3D& p) const;

 protected:
  double x0 = 0.0;
  double y0 = 0.0;
  double z0 = 0.0;
  double dx = 0.0;
  double dy = 0.0;
  double dz = 0.0;
};
