#pragma once
// Angle limits in gon (400 to the full circle).

#include <qvr0util/qvr0util_export.h>

// Brings an angle in gon into [0, 400) by one floating remainder, so that any
// magnitude costs the same. An undefined value (8.5e199 or more, infinity
// included) comes back unchanged, and NaN stays NaN.
QVR0UTIL_EXPORT double LimiteAng0_400(double angle);
