#pragma once
// Projectors map 3D points and boxes to a 2D view plane (u, v) and back; w is
// the coordinate along the viewing direction that to3D needs.

#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/vlaxcore_export.h>

// The projector interface. It has no virtual destructor.
class VLAXCORE_EXPORT IProjector {
 public:
  virtual void to2D(const RECT_3D& box, RECT_2D& result) const = 0;
  virtual void to2D(const PNT_3D& p, PNT_2D& result) const = 0;
  virtual void to2D(double x, double y, double z, double& u, double& v) const = 0;
  virtual void to3D(const PNT_2D& p, double w, PNT_3D& result) const = 0;
  virtual void to3D(double u, double v, double w, double& x, double& y, double& z) const = 0;

 protected:
  IProjector() = default;
  IProjector(const IProjector&) = default;
  IProjector& operator=(const IProjector&) = default;
};

// Plan: (x, y).
class VLAXCORE_EXPORT CPOProjector : public IProjector {
 public:
  void to2D(const RECT_3D& box, RECT_2D& result) const override;
  void to2D(const PNT_3D& p, PNT_2D& result) const override;
  void to2D(double x, double y, double z, double& u, double& v) const override;
  void to3D(const PNT_2D& p, double w, PNT_3D& result) const override;
  void to3D(double u, double v, double w, double& x, double& y, double& z) const override;
};

// Front view: (x, z).
class VLAXCORE_EXPORT CPVProjector : public IProjector {
 public:
  void to2D(const RECT_3D& box, RECT_2D& result) const override;
  void to2D(const PNT_3D& p, PNT_2D& result) const override;
  void to2D(double x, double y, double z, double& u, double& v) const override;
  void to3D(const PNT_2D& p, double w, PNT_3D& result) const override;
  void to3D(double u, double v, double w, double& x, double& y, double& z) const override;
};

// Side view: (-y, z).
class VLAXCORE_EXPORT CPLProjector : public IProjector {
 public:
  void to2D(const RECT_3D& box, RECT_2D& result) const override;
  void to2D(const PNT_3D& p, PNT_2D& result) const override;
  void to2D(double x, double y, double z, double& u, double& v) const override;
  void to3D(const PNT_2D& p, double w, PNT_3D& result) const override;
  void to3D(double u, double v, double w, double& x, double& y, double& z) const override;
};

// Parallel projection (a*x + c*y, b*x + d*y + z). a*d - b*c must not be 0,
// or to3D gives meaningless values.
class VLAXCORE_EXPORT CParalProjector : public IProjector {
 public:
  CParalProjector(double a, double b, double c, double d);

  void to2D(const RECT_3D& box, RECT_2D& result) const override;
  void to2D(const PNT_3D& p, PNT_2D& result) const override;
  void to2D(double x, double y, double z, double& u, double& v) const override;
  void to3D(const PNT_2D& p, double w, PNT_3D& result) const override;
  void to3D(double u, double v, double w, double& x, double& y, double& z) const override;

 private:
  double a;
  double b;
  double c;
  double d;
  double invDet;  // 1 / (a*d - b*c)
};
