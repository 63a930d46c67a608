#pragma once
// Angle limits in gon (400 to the full circle).

#include <qvr0util/qvr0util_export.h>

// Brings an angle in gon into [0, 400) by one floating remainder, so that any
// magnitude costs the same. An undefined value (8.5e199 or more, infinity
// included) comes back unchanged, and NaN stays NaN.
QVR0UTIL_EXPORT double LimiteAng0_400(double angle);

// Brings an angle in gon into [-200, 200) the same way; undefined values and
// NaN come back unchanged.
QVR0UTIL_EXPORT double LimiteAng200_200(double angle);

// The azimuth in gon of the direction (dx east, dy north): from the north
// axis, clockwise, in [0, 400); 0 for a null direction.
QVR0UTIL_EXPORT double AngoloDaAsseRifer(double dx, double dy);

// The east and north components of a distance along an azimuth in gon.
QVR0UTIL_EXPORT double CalcCoordEst(double distance, double azimuth);
QVR0UTIL_EXPORT double CalcCoordNord(double distance, double azimuth);
