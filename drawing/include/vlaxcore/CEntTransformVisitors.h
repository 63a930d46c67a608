#pragma once
// Visitors that move, rotate in plan and scale an entity in place, keeping
// its box right.

#include <vlaxcore/IEntVisitor.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

// Translates an entity by an offset.
class VLAXCORE_EXPORT CEntMoveVisitor : public IEntVisitor {
 public:
  explicit CEntMoveVisitor(const PNT_3D& offset) : offset_(offset) {}
  CEntMoveVisitor(const CEntMoveVisitor&) = default;
  CEntMoveVisitor& operator=(const CEntMoveVisitor&) = default;

  VLAXCORE_ENT_VISITS

 private:
  PNT_3D offset_;
};

// Rotates an entity counter-clockwise by an angle in radians about the
// vertical axis through a centre.
class VLAXCORE_EXPORT CEntRotateXYVisitor : public IEntVisitor {
 public:
  CEntRotateXYVisitor(const PNT_3D& centre, double angle) : centre_(centre), angle_(angle) {}
  CEntRotateXYVisitor(const CEntRotateXYVisitor&) = default;
  CEntRotateXYVisitor& operator=(const CEntRotateXYVisitor&) = default;

  VLAXCORE_ENT_VISITS

 private:
  PNT_3D centre_;
  double angle_;
};

// Scales an entity uniformly about a centre (polyline widths stay).
class VLAXCORE_EXPORT CEntScaleVisitor : public IEntVisitor {
 public:
  CEntScaleVisitor(const PNT_3D& centre, double factor) : centre_(centre), factor_(factor) {}
  CEntScaleVisitor(const CEntScaleVisitor&) = default;
  CEntScaleVisitor& operator=(const CEntScaleVisitor&) = default;

  VLAXCORE_ENT_VISITS

 private:
  PNT_3D centre_;
  double factor_;
};
