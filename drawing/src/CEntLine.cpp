// The line entity and its memento.

#include "vlaxcore/CEntLine.h"

#include "vlaxcore/IEntVisitor.h"

// ---- CEntLineMemento ----

CEntLineMemento::CEntLineMemento(const CEntLine& ent) : line_(ent.getLine()) {}

// The cast is unchecked, so the entity must be a CEntLine. Only the line itself is compared;
// layer, colour and handle play no part.
bool CEntLineMemento::operator==(const CEnt& ent) const {
  return static_cast<const CEntLine&>(ent).getLine() == line_;
}

bool CEntLineMemento::operator!=(const CEnt& ent) const {
  return static_cast<const CEntLine&>(ent).getLine() != line_;
}

// ---- CEntLine ----

CEntLine::CEntLine(int32_t handle, CLayer* layer, CLtype* ltype, short color, const LINE_3D& line)
    : CEnt(handle, layer, ltype, color), line_(line) {
  // The box is derived from line_, so it can be worked out only once the member has its value.
  CEntLine::calcBdry();
}

CEntLine::CEntLine(const CEntLine& other, int32_t handle)
    : CEnt(other, handle), line_(other.line_) {}

void CEntLine::calcBdry() { line_.calc_bdry(getBdry()); }

// The memento is allocated with new and holds its own copy of the line, so later edits don't reach
// it.
IEntDerivedMemento* CEntLine::createDerivedMemento() const { return new CEntLineMemento(*this); }

// A null memento leaves line and box as they are. Otherwise the box is rebuilt after the line,
// since the memento stores no box.
void CEntLine::setMemento(CData&, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  line_ = static_cast<const CEntLineMemento*>(memento)->getLine();
  calcBdry();
}

void CEntLine::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntLine::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                      int32_t handle) const {
  return new CEntLine(*this, handle);
}

void CEntLine::setLine(const LINE_3D& line) {
  line_ = line;
  calcBdry();
}

void CEntLine::setLine(double x1, double y1, double z1, double x2, double y2, double z2) {
  line_.set(x1, y1, z1, x2, y2, z2);
  calcBdry();
}
