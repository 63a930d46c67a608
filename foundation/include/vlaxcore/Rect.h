#pragma once
// Axis-aligned boxes: entity extents and the world window of a view.
// An empty box (initRegion) holds 1.7e200 as minimum and -1.7e200 as maximum
// in every coordinate and grows point by point with updateRegion.

#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

// A box in plan. A default box has both corners at (0, 0).
class VLAXCORE_EXPORT RECT_2D {
 public:
  RECT_2D() = default;
  RECT_2D(double x1, double y1, double x2, double y2);
  RECT_2D(const PNT_2D& p1, const PNT_2D& p2);

  // Orders each axis: the smaller value becomes the minimum.
  void set(double x1, double y1, double x2, double y2);
  void set(const PNT_2D& p1, const PNT_2D& p2);
  // The box of the four points (xs[i], ys[i]).
  void set(const double* xs, const double* ys);

  bool operator==(const RECT_2D& other) const;
  bool operator!=(const RECT_2D& other) const;

  void get(PNT_2D& min, PNT_2D& max) const;
  void get(double& minX, double& minY, double& maxX, double& maxY) const;

  void initRegion();
  // True when the minimum x is not above the maximum x (y is not tested).
  bool validRegion() const;
  void updateRegion(const PNT_2D& p);
  void updateRegion(const RECT_2D& box);

  // Edges count as inside.
  bool inside(const PNT_2D& p) const;
  bool inside(double px, double py) const;
  bool inside(const RECT_2D& box) const;
  // Whether the boxes overlap, touching included.
  bool intersect(const RECT_2D& box) const;
  // Writes the overlap (also when empty); true when it has min <= max on both axes.
  bool intersect(const RECT_2D& box, RECT_2D& result) const;

  void inflate(double dx, double dy);
  void shrink(double dx, double dy);

 protected:
  friend struct RectCorners;  // the library's unordered corner setter

  PNT_2D minPt;
  PNT_2D maxPt;
};

// A box in space. A default box has both corners at (0, 0, 0).
class VLAXCORE_EXPORT RECT_3D {
 public:
  RECT_3D() = default;
  RECT_3D(double x1, double y1, double z1, double x2, double y2, double z2);
  RECT_3D(const PNT_3D& p1, const PNT_3D& p2);

  void set(double x1, double y1, double z1, double x2, double y2, double z2);
  void set(const PNT_3D& p1, const PNT_3D& p2);
  // The box of the four points (xs[i], ys[i], zs[i]).
  void set(const double* xs, const double* ys, const double* zs);

  bool operator==(const RECT_3D& other) const;
  bool operator!=(const RECT_3D& other) const;

  void get(PNT_3D& min, PNT_3D& max) const;
  void get(double& minX, double& minY, double& minZ, double& maxX, double& maxY,
           double& maxZ) const;

  void initRegion();
  // True when the minimum x is not above the maximum x (y and z are not tested).
  bool validRegion() const;
  void updateRegion(const PNT_3D& p);
  void updateRegion(const RECT_3D& box);
  bool inside(const PNT_3D& p) const;

  void calc_bdry(RECT_3D& box) const;
  void move(const PNT_3D& offset);
  // Scales both corners; a negative factor exchanges them afterwards.
  void scale(const PNT_3D& base, double factor);

 protected:
  PNT_3D minPt;
  PNT_3D maxPt;
};
