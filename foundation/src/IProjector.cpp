// The plan, front, side and parallel projectors.

#include <vlaxcore/IProjector.h>

#include "RectCorners.h"

namespace {

// The point forms of every projector go through its coordinate forms.
void pointTo2D(const IProjector& proj, const PNT_3D& p, PNT_2D& result) {
  // Calls back through the interface, so each projector defines its mapping once, in the
  // coordinate form.
  double u, v;
  proj.to2D(p.getX(), p.getY(), p.getZ(), u, v);
  result.set(u, v);
}

void pointTo3D(const IProjector& proj, const PNT_2D& p, double w, PNT_3D& result) {
  double x, y, z;
  proj.to3D(p.getX(), p.getY(), w, x, y, z);
  result.set(x, y, z);
}

}  // namespace

// ---- CPOProjector ----

void CPOProjector::to2D(const PNT_3D& p, PNT_2D& result) const { pointTo2D(*this, p, result); }

// w supplies the coordinate that the projection dropped, here z.
void CPOProjector::to3D(const PNT_2D& p, double w, PNT_3D& result) const {
  pointTo3D(*this, p, w, result);
}

// Neither axis is flipped, so the low and high corners keep their roles.
void CPOProjector::to2D(const RECT_3D& box, RECT_2D& result) const {
  PNT_3D lo, hi;
  box.get(lo, hi);
  RectCorners::set(result, lo.getX(), lo.getY(), hi.getX(), hi.getY());
}

void CPOProjector::to2D(double x, double y, double, double& u, double& v) const {
  u = x;
  v = y;
}

void CPOProjector::to3D(double u, double v, double w, double& x, double& y, double& z) const {
  x = u;
  y = v;
  z = w;
}

// ---- CPVProjector ----

void CPVProjector::to2D(const PNT_3D& p, PNT_2D& result) const { pointTo2D(*this, p, result); }

void CPVProjector::to3D(const PNT_2D& p, double w, PNT_3D& result) const {
  pointTo3D(*this, p, w, result);
}

void CPVProjector::to2D(const RECT_3D& box, RECT_2D& result) const {
  PNT_3D lo, hi;
  box.get(lo, hi);
  RectCorners::set(result, lo.getX(), lo.getZ(), hi.getX(), hi.getZ());
}

// Looks along y: x stays horizontal and z becomes the vertical axis.
void CPVProjector::to2D(double x, double, double z, double& u, double& v) const {
  u = x;
  v = z;
}

// The inverse of to2D, with w giving the lost y.
void CPVProjector::to3D(double u, double v, double w, double& x, double& y, double& z) const {
  x = u;
  y = w;
  z = v;
}

// ---- CPLProjector ----

void CPLProjector::to2D(const PNT_3D& p, PNT_2D& result) const { pointTo2D(*this, p, result); }

void CPLProjector::to3D(const PNT_2D& p, double w, PNT_3D& result) const {
  pointTo3D(*this, p, w, result);
}

void CPLProjector::to2D(const RECT_3D& box, RECT_2D& result) const {
  PNT_3D lo, hi;
  box.get(lo, hi);
  // Negating y swaps its low and high ends: a box with y from 1 to 4 covers u from -4 to -1.
  RectCorners::set(result, -hi.getY(), lo.getZ(), -lo.getY(), hi.getZ());
}

void CPLProjector::to2D(double, double y, double z, double& u, double& v) const {
  u = -y;
  v = z;
}

// Undoes the negation of y in to2D; w is the lost x.
void CPLProjector::to3D(double u, double v, double w, double& x, double& y, double& z) const {
  x = w;
  y = -u;
  z = v;
}

// ---- CParalProjector ----

void CParalProjector::to2D(const PNT_3D& p, PNT_2D& result) const { pointTo2D(*this, p, result); }

void CParalProjector::to3D(const PNT_2D& p, double w, PNT_3D& result) const {
  pointTo3D(*this, p, w, result);
}

// a * d - b * c must not be zero, or the plan axes fall on one line and to3D cannot be solved. The
// initialisers read the parameters, not the members of the same name.
CParalProjector::CParalProjector(double a, double b, double c, double d)
    : a(a), b(b), c(c), d(d), invDet(1.0 / (a * d - b * c)) {}

// A linear map takes its extremes at the corners, so four plan corners are enough. Height only
// adds to v, so the low z goes with the smallest v and the high z with the largest.
void CParalProjector::to2D(const RECT_3D& box, RECT_2D& result) const {
  PNT_3D lo, hi;
  box.get(lo, hi);
  const double xs[] = {lo.getX(), hi.getX(), hi.getX(), lo.getX()};
  const double ys[] = {lo.getY(), lo.getY(), hi.getY(), hi.getY()};
  double minU = 0, maxU = 0, minV = 0, maxV = 0;
  for (int i = 0; i < 4; ++i) {
    double u = a * xs[i] + c * ys[i];
    double v = b * xs[i] + d * ys[i];
    // The first corner sets all four limits, since the initial zeros may lie outside the box.
    if (i == 0 || u < minU) minU = u;
    if (i == 0 || u > maxU) maxU = u;
    if (i == 0 || v < minV) minV = v;
    if (i == 0 || v > maxV) maxV = v;
  }
  RectCorners::set(result, minU, minV + lo.getZ(), maxU, maxV + hi.getZ());
}

// (a, b) is the image of the x axis and (c, d) that of the y axis; z is added to v.
void CParalProjector::to2D(double x, double y, double z, double& u, double& v) const {
  u = a * x + c * y;
  v = b * x + d * y + z;
}

// Takes the height w out of v, then inverts the 2 by 2 map. With a = 1, b = 0, c = d = 0.5, the
// point (2,4,1) projects to (4,3) and comes back from s = 2 and invDet = 2.
void CParalProjector::to3D(double u, double v, double w, double& x, double& y, double& z) const {
  double s = v - w;
  x = (u * d - s * c) * invDet;
  y = (s * a - u * b) * invDet;
  z = w;
}
