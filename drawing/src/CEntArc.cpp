// The arc entity and its memento.

#include "vlaxcore/CEntArc.h"

#include "vlaxcore/IEntVisitor.h"

// ---- CEntArcMemento ----

CEntArcMemento::CEntArcMemento(const CEntArc& ent) : arc_(ent.getArc()) {}

// The cast is unchecked, so the entity compared must be an arc. Layer, linetype and colour are
// left to the base memento.
bool CEntArcMemento::operator==(const CEnt& ent) const {
  return static_cast<const CEntArc&>(ent).getArc() == arc_;
}

bool CEntArcMemento::operator!=(const CEnt& ent) const {
  return static_cast<const CEntArc&>(ent).getArc() != arc_;
}

// ---- CEntArc ----

CEntArc::CEntArc(int32_t handle, CLayer* layer, CLtype* ltype, short color, const ARC_3D& arc)
    : CEnt(handle, layer, ltype, color), arc_(arc) {
  // The base constructor knows nothing of the arc, so the box has to be worked out here.
  CEntArc::calcBdry();
}

// No recalculation is needed: the base copies the box along with the other entity data.
CEntArc::CEntArc(const CEntArc& other, int32_t handle) : CEnt(other, handle), arc_(other.arc_) {}

void CEntArc::calcBdry() { arc_.calc_bdry(getBdry()); }

IEntDerivedMemento* CEntArc::createDerivedMemento() const { return new CEntArcMemento(*this); }

// Null leaves the arc alone; otherwise the box follows the restored geometry.
void CEntArc::setMemento(CData&, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  arc_ = static_cast<const CEntArcMemento*>(memento)->getArc();
  calcBdry();
}

void CEntArc::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntArc::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                     int32_t handle) const {
  return new CEntArc(*this, handle);
}

void CEntArc::setArc(const ARC_3D& arc) {
  arc_ = arc;
  calcBdry();
}

void CEntArc::setArc(double cx, double cy, double cz, double radius, double start, double end) {
  // Changes the stored arc in place, so the box must be refreshed afterwards.
  arc_.set(cx, cy, cz, radius, start, end);
  calcBdry();
}
