// The circle entity and its memento.

#include "vlaxcore/CEntCircle.h"

#include "vlaxcore/IEntVisitor.h"

// ---- CEntCircleMemento ----

CEntCircleMemento::CEntCircleMemento(const CEntCircle& ent) : circle_(ent.getCircle()) {}

// The cast is unchecked, so ent must be a circle. The inequality operator below has the same
// precondition.
bool CEntCircleMemento::operator==(const CEnt& ent) const {
  return static_cast<const CEntCircle&>(ent).getCircle() == circle_;
}

bool CEntCircleMemento::operator!=(const CEnt& ent) const {
  return static_cast<const CEntCircle&>(ent).getCircle() != circle_;
}

// ---- CEntCircle ----

CEntCircle::CEntCircle(int32_t handle, CLayer* layer, CLtype* ltype, short color,
                       const CIRCLE_3D& circle)
    : CEnt(handle, layer, ltype, color), circle_(circle) {
  // The box is derived from circle_, which the initializer list has already set. The qualified
  // name makes plain that no override in a derived class runs here.
  CEntCircle::calcBdry();
}

CEntCircle::CEntCircle(const CEntCircle& other, int32_t handle)
    : CEnt(other, handle), circle_(other.circle_) {}

void CEntCircle::calcBdry() { circle_.calc_bdry(getBdry()); }

IEntDerivedMemento* CEntCircle::createDerivedMemento() const {
  return new CEntCircleMemento(*this);
}

void CEntCircle::setMemento(CData&, const IEntDerivedMemento* memento) {
  // A null memento leaves both the circle and its box as they were.
  if (memento == nullptr) return;
  circle_ = static_cast<const CEntCircleMemento*>(memento)->getCircle();
  calcBdry();
}

void CEntCircle::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntCircle::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                        int32_t handle) const {
  // The handle must already be booked: the copy takes it as given and books nothing.
  return new CEntCircle(*this, handle);
}

void CEntCircle::setCircle(const CIRCLE_3D& circle) {
  // The circle is stored first because calcBdry reads circle_ to fill the box.
  circle_ = circle;
  calcBdry();
}

void CEntCircle::setCircle(double cx, double cy, double cz, double radius) {
  circle_.set(cx, cy, cz, radius);
  calcBdry();
}
