// The point entity and its memento.

#include "vlaxcore/CEntPnt.h"

#include "vlaxcore/IEntVisitor.h"

// ---- CEntPntMemento ----

CEntPntMemento::CEntPntMemento(const CEntPnt& ent) : pnt_(ent.getPnt()) {}

// The entity must be a CEntPnt, as the cast isn't checked. Equality looks at the position alone.
bool CEntPntMemento::operator==(const CEnt& ent) const {
  return static_cast<const CEntPnt&>(ent).getPnt() == pnt_;
}

bool CEntPntMemento::operator!=(const CEnt& ent) const {
  return static_cast<const CEntPnt&>(ent).getPnt() != pnt_;
}

// ---- CEntPnt ----

CEntPnt::CEntPnt(int32_t handle, CLayer* layer, CLtype* ltype, short color, const PNT_3D& pnt)
    : CEnt(handle, layer, ltype, color), pnt_(pnt) {
  CEntPnt::calcBdry();
}

CEntPnt::CEntPnt(const CEntPnt& other, int32_t handle) : CEnt(other, handle), pnt_(other.pnt_) {}

void CEntPnt::calcBdry() { pnt_.calc_bdry(getBdry()); }

// The memento is a new heap object with its own copy of the position, unaffected by later changes
// to the entity.
IEntDerivedMemento* CEntPnt::createDerivedMemento() const { return new CEntPntMemento(*this); }

// With a null memento nothing changes. Otherwise the position comes first and the box second,
// because calcBdry reads pnt_.
void CEntPnt::setMemento(CData&, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  pnt_ = static_cast<const CEntPntMemento*>(memento)->getPnt();
  calcBdry();
}

void CEntPnt::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntPnt::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                     int32_t handle) const {
  return new CEntPnt(*this, handle);
}

void CEntPnt::setPnt(const PNT_3D& pnt) {
  pnt_ = pnt;
  calcBdry();
}

// Every change of pnt_ is followed by calcBdry; without it the box would still describe the old
// position.
void CEntPnt::setPnt(double x, double y, double z) {
  pnt_.set(x, y, z);
  calcBdry();
}
