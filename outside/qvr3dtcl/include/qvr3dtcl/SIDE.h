#pragma once
// Plane orientation test of the terrain model.

#include <qvr3dtcl/qvr3dtcl_export.h>

// Twice the signed area of the triangle 1, 2, 3 on the map (x east, y north):
// positive when the points turn counter-clockwise, negative when clockwise,
// 0 when they are aligned.
QVR3DTCL_EXPORT double SIDE(double x1, double y1, double x2, double y2, double x3, double y3);
