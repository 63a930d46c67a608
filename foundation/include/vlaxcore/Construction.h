#pragma once
// Free geometric constructions: vector products, collinearity, perpendicular
// feet, nearest points of segments, tangent points and arcs from bulges.

#include <vlaxcore/Circle.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

// Thrown by pntPerp when the two line points are equal.
class VLAXCORE_EXPORT VLAXMathException {};

// u x v.
VLAXCORE_EXPORT PNT_3D prodVect(const PNT_3D& u, const PNT_3D& v);
// (q - p) x (r - q).
VLAXCORE_EXPORT PNT_3D prodVect(const PNT_3D& p, const PNT_3D& q, const PNT_3D& r);

// c lies less than 1e-6 from the line through a and b (always true for a == b).
VLAXCORE_EXPORT bool pntsInLine(const PNT_2D& a, const PNT_2D& b, const PNT_2D& c);
// Every component of prodVect(a, b, c) is below 1e-6 in absolute value.
VLAXCORE_EXPORT bool pntsInLine(const PNT_3D& a, const PNT_3D& b, const PNT_3D& c);

// Foot of the perpendicular from p on the line a->b; returns its parameter (0
// at a, 1 at b, unbounded). Throws VLAXMathException, result untouched, when a
// equals b exactly.
VLAXCORE_EXPORT double pntPerp(const PNT_2D& a, const PNT_2D& b, const PNT_2D& p, PNT_2D& result);
VLAXCORE_EXPORT double pntPerp(const PNT_3D& a, const PNT_3D& b, const PNT_3D& p, PNT_3D& result);
VLAXCORE_EXPORT double pntPerp(const LINE_2D& line, const PNT_2D& p, PNT_2D& result);
// In plan on the segment's end points.
VLAXCORE_EXPORT double pntPerp(const LINE_3D& line, const PNT_3D& p, PNT_2D& result);

// Nearest point of the segment to p; returns the unclamped parameter (0 for a
// segment of zero length).
VLAXCORE_EXPORT double pntNearest(const LINE_2D& line, const PNT_2D& p, PNT_2D& result);
// In plan, the height interpolated along the segment.
VLAXCORE_EXPORT double pntNearest(const LINE_3D& line, const PNT_2D& p, PNT_3D& result);

// The points where the tangents from p touch the circle, at the centre's
// height: 0 inside, 1 on the circle (p itself), otherwise 2. `result` must have
// room for two points.
VLAXCORE_EXPORT long pntTang(const CIRCLE_3D& circle, const PNT_3D& p, PNT_3D* result);

// The arc from p1 to p2 of the bulge (tan of a quarter of the included angle,
// positive counter-clockwise from p1 to p2); the arc value always runs
// counter-clockwise, so a negative bulge gives the arc from p2 to p1. False,
// arc untouched, for a bulge of exactly 0.
VLAXCORE_EXPORT bool createArcFromBulge(const PNT_3D& p1, const PNT_3D& p2, double bulge,
                                        ARC_3D& arc);
