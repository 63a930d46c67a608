#pragma once
// The circle entity and its memento.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Circle.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntCircle;

// Undo state of a circle: centre and radius.
class VLAXCORE_EXPORT CEntCircleMemento : public IEntDerivedMemento {
 public:
  // Exact equality of centre and radius.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }
  const CIRCLE_3D& getCircle() const { return circle_; }

 private:
  friend class CEntCircle;
  explicit CEntCircleMemento(const CEntCircle& ent);

  CIRCLE_3D circle_;
};

// A circle; kind 3.
class VLAXCORE_EXPORT CEntCircle : public CEnt {
 public:
  short getType() const override { return 3; }
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  // Takes the saved circle, then recomputes the box.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  void accept(IEntVisitor& visitor) override;

  CIRCLE_3D& getCircle() { return circle_; }
  const CIRCLE_3D& getCircle() const { return circle_; }
  void getCircle(double& cx, double& cy, double& cz, double& radius) const {
    circle_.get(cx, cy, cz, radius);
  }
  // The setters recompute the box.
  void setCircle(const CIRCLE_3D& circle);
  void setCircle(double cx, double cy, double cz, double radius);

 protected:
  friend class CEntFactory;
  CEntCircle(int32_t handle, CLayer* layer, CLtype* ltype, short color, const CIRCLE_3D& circle);
  // The box is copied, not recomputed.
  CEntCircle(const CEntCircle& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  CIRCLE_3D circle_;
};
