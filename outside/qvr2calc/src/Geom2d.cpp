// Plane points and implicit lines, perpendiculars, heights along a segment.

#include <qvr2calc/Geom2d.h>

#include <algorithm>
#include <cmath>

// Builds implicit lines from points and uses them to find perpendiculars, coordinates on a line
// and points at a distance, with heights along a segment besides. The coefficients are not scaled
// to unit length, so code that needs true distances divides by the length of (a, b).
void QvFunz_set_pnt_2d(double x, double y, QV_PNT2D_record* p) {
  p->x = x;
  p->y = y;
}

void QvFunz_lineeq_ile(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                       QV_IMP_LINE_2D_record* line) {
  line->a = p1->y - p2->y;
  line->b = p2->x - p1->x;
  // Chosen so that p1 satisfies the equation; coincident points give a = b = 0.
  line->c = -(line->a * p1->x + line->b * p1->y);
}

void QvFunz_linepntperpend(const QV_IMP_LINE_2D_record* line, const QV_PNT2D_record* p,
                           QV_IMP_LINE_2D_record* out) {
  out->a = -line->b;
  out->b = line->a;
  out->c = -(out->a * p->x + out->b * p->y);
}

double QvFunz_ordinate_ile(const QV_IMP_LINE_2D_record* line, double x) {
  if (line->b == 0.0) return 1.7e200;
  return -(line->a * x + line->c) / line->b;
}

double QvFunz_abscissa_ile(const QV_IMP_LINE_2D_record* line, double y) {
  if (line->a == 0.0) return 1.7e200;
  return -(line->b * y + line->c) / line->a;
}

bool CalcPtAtDistSuLineaImp(const QV_IMP_LINE_2D_record* line, const QV_PNT2D_record* p,
                            double distance, QV_PNT2D_record* out) {
  const double n = std::sqrt(line->a * line->a + line->b * line->b);
  // Written this way round, the test refuses NaN as well as 0.
  if (!(n > 0.0)) return false;
  // With a = 4, b = 3 and distance 5, the point (0, 0) moves to (-3, 4).
  out->x = p->x - line->b / n * distance;
  out->y = p->y + line->a / n * distance;
  return true;
}

bool TrovatoPuntoInSegmento(const QV_PNT2D_record* p, const QV_PNT2D_record* start,
                            const QV_PNT2D_record* end) {
  // Only the box is tested: (2, 8) passes for the segment (0, 0) to (10, 10).
  const double tol = 0.0005;
  return p->x >= std::min(start->x, end->x) - tol && p->x <= std::max(start->x, end->x) + tol &&
         p->y >= std::min(start->y, end->y) - tol && p->y <= std::max(start->y, end->y) + tol;
}

void CalcoloQuotaSuSegmento(double x1, double y1, double z1, double x2, double y2, double z2,
                            double x, double y, double& z) {
  const double l = std::hypot(x2 - x1, y2 - y1);
  if (!(l > 0.0)) {
    z = z1;
    return;
  }
  // Heights 10 to 20 over a plan length of 50 give 15 at 25 from the start.
  z = z1 + (z2 - z1) * (std::hypot(x - x1, y - y1) / l);
}
