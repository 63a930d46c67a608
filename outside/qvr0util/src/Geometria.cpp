// The turn of three points, segment crossings and squared distances.

#include <qvr0util/Geometria.h>

// Decides the turn of three points by the sign of a cross product, and builds the crossing test on
// four such turns, two for each segment against the ends of the other. The two products are
// compared rather than subtracted, and a NaN fails both comparisons and so counts as aligned.
int ItrePtSonoInSensoAntiOrar(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double a = (y2 - y1) * (x3 - x1);
  const double b = (x2 - x1) * (y3 - y1);
  if (a > b) return 1;
  if (a < b) return -1;
  return 0;
}

bool IntersezLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
  const int s3 = ItrePtSonoInSensoAntiOrar(x1, y1, x2, y2, x3, y3);
  const int s4 = ItrePtSonoInSensoAntiOrar(x1, y1, x2, y2, x4, y4);
  if (s3 == 0 || s4 == 0 || s3 == s4) return false;
  const int s1 = ItrePtSonoInSensoAntiOrar(x3, y3, x4, y4, x1, y1);
  const int s2 = ItrePtSonoInSensoAntiOrar(x3, y3, x4, y4, x2, y2);
  return s1 != 0 && s2 != 0 && s1 != s2;
}

double DistQuad2pt(const double& x1, const double& y1, const double& x2, const double& y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return dx * dx + dy * dy;
}
