#pragma once
// Plan and space points of the drawing database: plain values of doubles in
// drawing units, x east, y north, z the height.

#include <vlaxcore/vlaxcore_export.h>

class RECT_3D;

// A point in plan. A default point is (0, 0).
class VLAXCORE_EXPORT PNT_2D {
 public:
  PNT_2D() = default;
  PNT_2D(double px, double py) : x(px), y(py) {}

  bool operator==(const PNT_2D& other) const;
  bool operator!=(const PNT_2D& other) const;
  PNT_2D operator+(const PNT_2D& other) const;
  PNT_2D operator-(const PNT_2D& other) const;
  PNT_2D operator-() const;

  void get(double& x, double& y) const;
  void set(double x, double y);
  double getX() const { return x; }
  double getY() const { return y; }
  void setX(double value) { x = value; }
  void setY(double value) { y = value; }

  // Direction from this point to p in radians, in [0, 2*pi), counter-clockwise
  // from the x axis; 0 for equal points.
  double angle(const PNT_2D& p) const;
  // Plan distance and its square.
  double dist(const PNT_2D& p) const;
  double dist(double px, double py) const;
  double dist_square(const PNT_2D& p) const;
  double dist_square(double px, double py) const;

 protected:
  double x = 0.0;
  double y = 0.0;
};

// A point in space. The inherited plan operations (angle, the PNT_2D and
// two-coordinate distances) ignore z; the own distances are in space.
class VLAXCORE_EXPORT PNT_3D : public PNT_2D {
 public:
  PNT_3D() = default;
  PNT_3D(double px, double py, double pz) : PNT_2D(px, py), z(pz) {}

  bool operator==(const PNT_3D& other) const;
  bool operator!=(const PNT_3D& other) const;
  PNT_3D operator+(const PNT_3D& other) const;
  PNT_3D operator-(const PNT_3D& other) const;
  PNT_3D operator-() const;

  using PNT_2D::get;
  using PNT_2D::set;
  void get(double& x, double& y, double& z) const;
  void set(double x, double y, double z);
  double getZ() const { return z; }
  void setZ(double value) { z = value; }

  void move(const PNT_3D& offset);
  // Every coordinate c becomes (c - base) * factor + base.
  void scale(const PNT_3D& base, double factor);
  // Counter-clockwise about the vertical axis through centre; z unchanged.
  void rotate(const PNT_3D& centre, double angle);

  using PNT_2D::dist;
  using PNT_2D::dist_square;
  double dist(const PNT_3D& p) const;
  double dist(double px, double py, double pz) const;
  double dist_square(const PNT_3D& p) const;
  double dist_square(double px, double py, double pz) const;

  // The box of the point alone.
  void calc_bdry(RECT_3D& box) const;

 protected:
  double z = 0.0;
};
