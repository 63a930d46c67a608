#pragma once
// Circles and arcs in a horizontal plane at the height of their centre; all
// their computations are in plan. Angles are radians counter-clockwise from the
// x axis, kept in [0, 2*pi] with 2*pi itself kept; an arc runs counter-clockwise
// from its start to its end angle (through 0 when the end is not above the
// start). The intersection routines return how many points they found.

#include <vlaxcore/Line.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/vlaxcore_export.h>

// A circle: its centre (the PNT_3D base) and radius. A default circle is all 0.
class VLAXCORE_EXPORT CIRCLE_3D : public PNT_3D {
 public:
  // Thrown by create for collinear points.
  class VLAXCORE_EXPORT LinearPointExcepion {};

  CIRCLE_3D() = default;
  CIRCLE_3D(double cx, double cy, double cz, double radius) : PNT_3D(cx, cy, cz), r(radius) {}
  CIRCLE_3D(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3);

  bool operator==(const CIRCLE_3D& other) const;
  bool operator!=(const CIRCLE_3D& other) const;

  void get(double& cx, double& cy, double& cz, double& radius) const;
  void set(double cx, double cy, double cz, double radius);
  PNT_3D getPntAngle(double angle) const;
  // The circle through three points in plan, at the height of p1; throws
  // LinearPointExcepion (circle unchanged) when they are collinear.
  void create(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3);
  void calc_bdry(RECT_3D& box) const;
  // Scales the centre as a point and the radius by the factor.
  void scale(const PNT_3D& base, double factor);

  // Crossings with a segment: 0, 1 or 2 (2 equal points for a tangent). The
  // points go to the non-null pointers in order.
  long intersect(const LINE_2D& segment, PNT_2D* p1, PNT_2D* p2) const;
  // The same for a horizontal segment whose first point has the smaller x.
  long intersect_hor(const LINE_2D& segment, PNT_2D* p1, PNT_2D* p2) const;
  // The same for a vertical segment whose first point has the smaller y.
  long intersect_ver(const LINE_2D& segment, PNT_2D* p1, PNT_2D* p2) const;
  // 0 or 2 crossings with an infinite line; points written only when both
  // pointers are non-null.
  long intersect(const IMP_LINE_2D& line, PNT_2D* p1, PNT_2D* p2) const;
  // 0 or 2 crossings of two circles; 0 for concentric circles.
  long intersect(const CIRCLE_3D& other, PNT_2D* p1, PNT_2D* p2) const;
  // The crossing parameters on the line: the result code of risolvi_2.
  long intersect(const PAR_LINE_2D& line, double& t1, double& t2) const;

 protected:
  double r = 0.0;
};

// An arc of a circle from its start to its end angle, counter-clockwise.
class VLAXCORE_EXPORT ARC_3D : public CIRCLE_3D {
 public:
  ARC_3D() = default;
  ARC_3D(double cx, double cy, double cz, double radius, double start, double end);
  ARC_3D(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3);

  bool operator==(const ARC_3D& other) const;
  bool operator!=(const ARC_3D& other) const;

  // Brings each angle into [0, 2*pi].
  void set(double cx, double cy, double cz, double radius, double start, double end);
  void get(double& cx, double& cy, double& cz, double& radius, double& start, double& end) const;
  // The start angle and an end angle above it (end + 2*pi when it is not), so
  // an arc whose start equals its end is a full turn.
  void getSafeAngles(double& start, double& end) const;
  // The arc from p1 through p2 to p3; throws CIRCLE_3D::LinearPointExcepion
  // (arc unchanged) for collinear points.
  void create(const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3);
  void calc_bdry(RECT_3D& box) const;
  // Rotates the centre about the vertical axis through centre and adds the
  // angle to both angles, brought back into [0, 2*pi].
  void rotate(const PNT_3D& centre, double angle);
  // Whether the direction from the centre falls within the arc (tolerance
  // 1e-7 * |bound| + 1e-7).
  bool angle_in_arc(double angle) const;
  void end_points(PNT_3D& startPt, PNT_3D& endPt) const;
  // Plan distance of p from the arc, or from the nearer end point when p's
  // direction falls outside it.
  double dist(const PNT_2D& p) const;
  double dist_endpoints(const PNT_2D& p) const;

  // Crossings that lie on the arc, accepted ones first.
  long intersect(const LINE_2D& segment, PNT_2D& p1, PNT_2D& p2) const;
  long intersect(const LINE_2D& segment) const;
  long intersect(const IMP_LINE_2D& line, PNT_2D& p1, PNT_2D& p2) const;
  long intersect(const PAR_LINE_2D& line, double& t1, double& t2) const;
  long intersect(const CIRCLE_3D& circle, PNT_2D& p1, PNT_2D& p2) const;
  // Crossings that lie on both arcs.
  long intersect(const ARC_3D& other, PNT_2D& p1, PNT_2D& p2) const;

 protected:
  double start = 0.0;
  double end = 0.0;
};
