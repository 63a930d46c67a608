// Twice the signed area of a triangle: the turn of three points.

#include <qvr3dtcl/SIDE.h>

double SIDE(double x1, double y1, double x2, double y2, double x3, double y3) {
  return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
}
