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

  void visit(CEnt3DFace& ent) override;
  void visit(CEntHatch& ent) override;
  void visit(CEntAttrib& ent) override;
  void visit(CEntInsertXRef& ent) override;
  void visit(CEntInsert& ent) override;
  void visit(CEntAttdef& ent) override;
  void visit(CEntText& ent) override;
  void visit(CEntPolyline& ent) override;
  void visit(CEntArc& ent) override;
  void visit(CEntCircle& ent) override;
  void visit(CEntLine& ent) override;
  void visit(CEntPnt& ent) override;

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

  void visit(CEnt3DFace& ent) override;
  void visit(CEntHatch& ent) override;
  void visit(CEntAttrib& ent) override;
  void visit(CEntInsertXRef& ent) override;
  void visit(CEntInsert& ent) override;
  void visit(CEntAttdef& ent) override;
  void visit(CEntText& ent) override;
  void visit(CEntPolyline& ent) override;
  void visit(CEntArc& ent) override;
  void visit(CEntCircle& ent) override;
  void visit(CEntLine& ent) override;
  void visit(CEntPnt& ent) override;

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

  void visit(CEnt3DFace& ent) override;
  void visit(CEntHatch& ent) override;
  void visit(CEntAttrib& ent) override;
  void visit(CEntInsertXRef& ent) override;
  void visit(CEntInsert& ent) override;
  void visit(CEntAttdef& ent) override;
  void visit(CEntText& ent) override;
  void visit(CEntPolyline& ent) override;
  void visit(CEntArc& ent) override;
  void visit(CEntCircle& ent) override;
  void visit(CEntLine& ent) override;
  void visit(CEntPnt& ent) override;

 private:
  PNT_3D centre_;
  double factor_;
};
