#pragma once
// Plane geometry of the calculation library: points and implicit lines
// a·x + b·y + c = 0, with the helpers the terrain computations call.

#include <qvr2calc/qvr2calc_export.h>

struct QV_PNT2D_record {
  double x;
  double y;
};

struct QV_IMP_LINE_2D_record {
  double a;
  double b;
  double c;
};

QVR2CALC_EXPORT void QvFunz_set_pnt_2d(double x, double y, QV_PNT2D_record* p);
// The line through p1 and p2, its direction (-b, a) running from p1 to p2.
QVR2CALC_EXPORT void QvFunz_lineeq_ile(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                                       QV_IMP_LINE_2D_record* line);
// The perpendicular to the line through the point.
QVR2CALC_EXPORT void QvFunz_linepntperpend(const QV_IMP_LINE_2D_record* line,
                                           const QV_PNT2D_record* p, QV_IMP_LINE_2D_record* out);
// The line's y at x; 1.7e200 for a line parallel to the y axis.
QVR2CALC_EXPORT double QvFunz_ordinate_ile(const QV_IMP_LINE_2D_record* line, double x);
// The line's x at y; 1.7e200 for a line parallel to the x axis.
QVR2CALC_EXPORT double QvFunz_abscissa_ile(const QV_IMP_LINE_2D_record* line, double y);
// The point at the signed distance from p along the line's direction; false
// for a line without direction.
QVR2CALC_EXPORT bool CalcPtAtDistSuLineaImp(const QV_IMP_LINE_2D_record* line,
                                            const QV_PNT2D_record* p, double distance,
                                            QV_PNT2D_record* out);
// True when the point lies within the box of the segment, 0.0005 beyond its
// ends included.
QVR2CALC_EXPORT bool TrovatoPuntoInSegmento(const QV_PNT2D_record* p, const QV_PNT2D_record* start,
                                            const QV_PNT2D_record* end);
// The height at (x, y) along the 3D segment, by plan distance from its start;
// z1 for a segment of no plan length.
QVR2CALC_EXPORT void CalcoloQuotaSuSegmento(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double x, double y, double& z);
