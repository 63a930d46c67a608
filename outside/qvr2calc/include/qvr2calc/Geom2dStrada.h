#pragma once
// Plane geometry of the calculation library used along road alignments:
// points set out square from a line, line intersections, perpendicular feet.

#include <qvr2calc/Geom2d.h>
#include <qvr2calc/qvr2calc_export.h>

// The point `along` metres from p1 towards p2, moved `offset` metres at right
// angles (negative to the left of the direction p1 to p2, x east, y north).
// False, out untouched, when p1 and p2 coincide.
QVR2CALC_EXPORT bool CalcPtSquadro(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                                   double along, double offset, QV_PNT2D_record* out);
// The intersection point of two lines; false, out untouched, when they are
// parallel (or one has no direction).
QVR2CALC_EXPORT bool QvFunz_intersect_ile(const QV_IMP_LINE_2D_record* l1,
                                          const QV_IMP_LINE_2D_record* l2, QV_PNT2D_record* out);
// The foot of the perpendicular from p on the segment p1-p2: true with the
// foot when it lies within the segment (its ends included), false otherwise
// or when p1 and p2 coincide.
QVR2CALC_EXPORT bool IntersPerpDaPtInSegm(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                                          const QV_PNT2D_record* p, QV_PNT2D_record* foot);
