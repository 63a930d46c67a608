#pragma once
// Helpers of the splines under tension of contour lines. The long doubles are
// computed in double precision, as the suite's compiler does.

#include <qvr3dtcl/qvr3dtcl_export.h>

// e to the power x.
QVR3DTCL_EXPORT long double EsponenteDi(long double x);
// 1 / x.
QVR3DTCL_EXPORT long double InversoDi(long double x);

// The point (X, Y) at parameter t (0 <= t <= len) of the interval of a spline
// under tension from (x1, y1) with parameters (xp1, yp1) to (x2, y2) with
// (xp2, yp2), of chord length len, for the tension factor sigmaP. X and Y are
// 1.7e200 when len is not positive or the value is not a finite number.
QVR3DTCL_EXPORT void TrovaSngValSpline(double len, double t, double sigmaP, double x1, double y1,
                                       double xp1, double yp1, double x2, double y2, double xp2,
                                       double yp2, double& X, double& Y);
