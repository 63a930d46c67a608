// Points set out square from a line, line crossings, perpendicular feet.

#include <qvr2calc/Geom2dStrada.h>

#include <cmath>

// Works in plan on pointers to caller-owned points and lines, and each function answers false,
// leaving its output untouched, when the geometry is degenerate. The first scales a unit direction
// from p1 to p2, the second solves two implicit lines by determinants, and the third projects a
// point onto a segment.
bool CalcPtSquadro(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2, double along,
                   double offset, QV_PNT2D_record* out) {
  const double dx = p2->x - p1->x, dy = p2->y - p1->y;
  const double l = std::hypot(dx, dy);
  if (!(l > 0.0)) return false;
  const double ux = dx / l, uy = dy / l;
  // The right-hand normal is (uy, -ux).
  out->x = p1->x + ux * along + uy * offset;
  out->y = p1->y + uy * along - ux * offset;
  return true;
}

bool QvFunz_intersect_ile(const QV_IMP_LINE_2D_record* l1, const QV_IMP_LINE_2D_record* l2,
                          QV_PNT2D_record* out) {
  const double det = l1->a * l2->b - l2->a * l1->b;
  const double scala = std::hypot(l1->a, l1->b) * std::hypot(l2->a, l2->b);
  // det / scala is the sine of the angle between the lines, so the limit does not depend on how
  // the coefficients are scaled.
  if (!(scala > 0.0) || std::fabs(det) <= 1e-12 * scala) return false;
  out->x = (l1->b * l2->c - l2->b * l1->c) / det;
  out->y = (l2->a * l1->c - l1->a * l2->c) / det;
  return true;
}

bool IntersPerpDaPtInSegm(const QV_PNT2D_record* p1, const QV_PNT2D_record* p2,
                          const QV_PNT2D_record* p, QV_PNT2D_record* foot) {
  const double dx = p2->x - p1->x, dy = p2->y - p1->y;
  const double l2 = dx * dx + dy * dy;
  if (!(l2 > 0.0)) return false;
  const double t = ((p->x - p1->x) * dx + (p->y - p1->y) * dy) / l2;
  // t is the foot's fraction of the way from p1 to p2, ends included.
  if (t < 0.0 || t > 1.0) return false;
  foot->x = p1->x + dx * t;
  foot->y = p1->y + dy * t;
  return true;
}
