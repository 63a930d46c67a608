// Plan and space points: distances, angles, arithmetic and transforms.

#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>

#include <cmath>

#include "GeomTolerance.h"

// Does the coordinate arithmetic of plan and space points: comparison, sums, differences and
// distances, and for space points also moving, scaling and turning in place. The operators return
// new values, while set, move, scale and rotate change the point they are called on. Each distance
// overload ends in the dist_square that takes bare coordinates, so the formula stands once per
// point type. Comparison has no tolerance: points that differ in the last bit are unequal.
bool PNT_2D::operator==(const PNT_2D& other) const { return x == other.x && y == other.y; }

bool PNT_2D::operator!=(const PNT_2D& other) const { return !(*this == other); }

PNT_2D PNT_2D::operator+(const PNT_2D& other) const { return PNT_2D(x + other.x, y + other.y); }

PNT_2D PNT_2D::operator-(const PNT_2D& other) const { return PNT_2D(x - other.x, y - other.y); }

PNT_2D PNT_2D::operator-() const { return PNT_2D(-x, -y); }

void PNT_2D::get(double& px, double& py) const {
  px = x;
  py = y;
}

void PNT_2D::set(double px, double py) {
  x = px;
  y = py;
}

double PNT_2D::angle(const PNT_2D& p) const {
  // atan2 gives negative angles below the x axis, so one turn is added there: from (0, 0) to (0,
  // -1), -pi/2 becomes 3*pi/2. Coincident points give 0.
  double a = std::atan2(p.y - y, p.x - x);
  if (a < 0.0) a += geom::kTwoPi;
  return a;
}

double PNT_2D::dist(const PNT_2D& p) const { return std::sqrt(dist_square(p.x, p.y)); }

double PNT_2D::dist(double px, double py) const { return std::sqrt(dist_square(px, py)); }

double PNT_2D::dist_square(const PNT_2D& p) const { return dist_square(p.x, p.y); }

double PNT_2D::dist_square(double px, double py) const {
  double dx = px - x;
  double dy = py - y;
  return dx * dx + dy * dy;
}

bool PNT_3D::operator==(const PNT_3D& other) const {
  return x == other.x && y == other.y && z == other.z;
}

bool PNT_3D::operator!=(const PNT_3D& other) const { return !(*this == other); }

PNT_3D PNT_3D::operator+(const PNT_3D& other) const {
  return PNT_3D(x + other.x, y + other.y, z + other.z);
}

PNT_3D PNT_3D::operator-(const PNT_3D& other) const {
  return PNT_3D(x - other.x, y - other.y, z - other.z);
}

PNT_3D PNT_3D::operator-() const { return PNT_3D(-x, -y, -z); }

void PNT_3D::get(double& px, double& py, double& pz) const {
  px = x;
  py = y;
  pz = z;
}

void PNT_3D::set(double px, double py, double pz) {
  x = px;
  y = py;
  z = pz;
}

void PNT_3D::move(const PNT_3D& offset) {
  x += offset.x;
  y += offset.y;
  z += offset.z;
}

// Scales the offset from the base: with base 1 and factor 3, an x of 2 becomes (2 - 1) * 3 + 1 =
// 4.
void PNT_3D::scale(const PNT_3D& base, double factor) {
  x = (x - base.x) * factor + base.x;
  y = (y - base.y) * factor + base.y;
  z = (z - base.z) * factor + base.z;
}

void PNT_3D::rotate(const PNT_3D& centre, double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  // Both offsets are taken before x is overwritten, because the new y needs the old x. z is left
  // as it was.
  double u = x - centre.x;
  double v = y - centre.y;
  x = u * c - v * s + centre.x;
  y = v * c + u * s + centre.y;
}

double PNT_3D::dist(const PNT_3D& p) const { return std::sqrt(dist_square(p.x, p.y, p.z)); }

double PNT_3D::dist(double px, double py, double pz) const {
  return std::sqrt(dist_square(px, py, pz));
}

double PNT_3D::dist_square(const PNT_3D& p) const { return dist_square(p.x, p.y, p.z); }

double PNT_3D::dist_square(double px, double py, double pz) const {
  double dx = px - x;
  double dy = py - y;
  double dz = pz - z;
  return dx * dx + dy * dy + dz * dz;
}

void PNT_3D::calc_bdry(RECT_3D& box) const { box.set(*this, *this); }
