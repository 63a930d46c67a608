// Segments meeting at their ends, the distance of two points, truncation.

#include <qvr0util/Geometria.h>

#include <cmath>
#include <limits>

// Extends the crossing test to segments that touch, using the same four turns but letting one of
// each pair be zero, and adds a distance and a truncation that hold for very large values. For
// (0,0)-(2,0) and (1,0)-(1,5) the turns are 0 and -1, then -1 and 1, so they meet.
bool IntersezLineConEstremi(double x1, double y1, double x2, double y2, double x3, double y3,
                            double x4, double y4) {
  const int s3 = ItrePtSonoInSensoAntiOrar(x1, y1, x2, y2, x3, y3);
  const int s4 = ItrePtSonoInSensoAntiOrar(x1, y1, x2, y2, x4, y4);
  const int s1 = ItrePtSonoInSensoAntiOrar(x3, y3, x4, y4, x1, y1);
  const int s2 = ItrePtSonoInSensoAntiOrar(x3, y3, x4, y4, x2, y2);
  if (s3 == 0 && s4 == 0) return false;  // aligned
  // Also rejects a segment 3-4 of zero length, for which both of these turns are 0.
  if (s1 == 0 && s2 == 0) return false;
  return s3 != s4 && s1 != s2 && (s3 * s4 <= 0) && (s1 * s2 <= 0);
}

double Distanza2pt(double x1, double y1, double x2, double y2) {
  // hypot avoids the overflow that squaring far coordinates such as 1.7e200 would cause.
  return std::hypot(x2 - x1, y2 - y1);
}

long LongTrunk(double valore) {
  if (std::isnan(valore)) return 0;
  // This is 2^63 or 2^31, one above the largest long and exact as a double. The range is checked
  // before the cast because converting a value outside it is undefined.
  const double limite = std::ldexp(1.0, std::numeric_limits<long>::digits);
  const double troncato = std::trunc(valore);
  if (troncato >= limite) return std::numeric_limits<long>::max();
  if (troncato < -limite) return std::numeric_limits<long>::min();
  return static_cast<long>(troncato);
}
