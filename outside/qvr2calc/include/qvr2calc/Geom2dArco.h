#pragma once
// Plane geometry of the calculation library used by the curve insertion and
// the road-bed report: line intersections, arcs through three points and
// their intersections with segments, polygon areas.

#include <qvr0util/CPoint3dVector.h>
#include <qvr2calc/Geom2d.h>
#include <qvr2calc/qvr2calc_export.h>

// A segment from (x1, y1) to (x2, y2).
struct QV_LINE_2D_record {
  double x1;
  double y1;
  double x2;
  double y2;
};

// A circular arc: centre, radius, and the angles (radians, anticlockwise
// from the x axis) of its start and end; the arc runs anticlockwise from
// the start by `ampiezza` (0 to 2 pi).
struct QV_ARC_2D_record {
  double xc;
  double yc;
  double raggio;
  double angIni;
  double ampiezza;
};

// The intersection point of the lines through 1-2 and 3-4; false, x and y
// untouched, when they are parallel or a line has no direction.
QVR2CALC_EXPORT bool CalcoloIntersezioneRette(double x1, double y1, double x2, double y2, double x3,
                                              double y3, double x4, double y4, double& x,
                                              double& y);

QVR2CALC_EXPORT void QvFunz_set_line_2d(double x1, double y1, double x2, double y2,
                                        QV_LINE_2D_record* line);

// The arc from p1 through p2 to p3; false for aligned or coincident points.
QVR2CALC_EXPORT bool QvFunz_arc_3pnts(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                                      const QV_PNT2D_record* p3, QV_ARC_2D_record* arc);

// The points where the arc meets the segment, ends included: 0, 1 (a
// tangent gives one) or 2, in the order of the segment from its start.
// Returns the count.
QVR2CALC_EXPORT int QvFunz_intarcline_ls(const QV_ARC_2D_record* arc, const QV_LINE_2D_record* line,
                                         QV_PNT2D_record out[2]);

// The area of the closed polygon of the points' X and Y, unsigned; 0 for
// fewer than three points.
QVR2CALC_EXPORT double AreaCalcolata(const CPoint3dVector& punti);
