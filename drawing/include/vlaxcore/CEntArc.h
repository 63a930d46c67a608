#pragma once
// The arc entity and its memento.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Circle.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntArc;

// Undo state of an arc: centre, radius and angles.
class VLAXCORE_EXPORT CEntArcMemento : public IEntDerivedMemento {
 public:
  // Exact equality of centre, radius and both angles.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }
  const ARC_3D& getArc() const { return arc_; }

 private:
  friend class CEntArc;
  explicit CEntArcMemento(const CEntArc& ent);

  ARC_3D arc_;
};

// An arc, counter-clockwise from its start to its end angle (radians);
// kind 4.
class VLAXCORE_EXPORT CEntArc : public CEnt {
 public:
  short getType() const override { return 4; }
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  // Takes the saved arc, then recomputes the box.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  void accept(IEntVisitor& visitor) override;

  ARC_3D& getArc() { return arc_; }
  const ARC_3D& getArc() const { return arc_; }
  void getArc(double& cx, double& cy, double& cz, double& radius, double& start,
              double& end) const {
    arc_.get(cx, cy, cz, radius, start, end);
  }
  // Stores the arc unchanged, then recomputes the box.
  void setArc(const ARC_3D& arc);
  // Brings each angle into [0, 2*pi] (ARC_3D::set), then recomputes the box.
  void setArc(double cx, double cy, double cz, double radius, double start, double end);

 protected:
  friend class CEntFactory;
  CEntArc(int32_t handle, CLayer* layer, CLtype* ltype, short color, const ARC_3D& arc);
  // The box is copied, not recomputed.
  CEntArc(const CEntArc& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  ARC_3D arc_;
};
