// The attribute definition entity and its memento.

#include "vlaxcore/CEntAttdef.h"

#include "vlaxcore/IEntVisitor.h"

// ---- CEntAttdefMemento ----

CEntAttdefMemento::CEntAttdefMemento(const CEntAttdef& ent)
    : CEntTextMemento(ent),
      value_(ent.getValue()),
      prompt_(ent.getPrompt()),
      flags_(ent.getFlags()) {}

// The text part is compared by the base, then the three fields added here; one difference is
// enough for false. The entity must be an attribute definition.
bool CEntAttdefMemento::operator==(const CEnt& ent) const {
  const auto& attdef = static_cast<const CEntAttdef&>(ent);
  return CEntTextMemento::operator==(ent) && attdef.getValue() == value_ &&
         attdef.getPrompt() == prompt_ && attdef.getFlags() == flags_;
}

bool CEntAttdefMemento::operator!=(const CEnt& ent) const { return !(*this == ent); }

// ---- CEntAttdef ----

CEntAttdef::CEntAttdef(int32_t handle, CLayer* layer, CLtype* ltype, short color,
                       const TEXT_3D& text, const String& value, const String& prompt,
                       int32_t flags)
    : CEntText(handle, layer, ltype, color, text), value_(value), prompt_(prompt), flags_(flags) {}

CEntAttdef::CEntAttdef(const CEntAttdef& other, int32_t handle)
    : CEntText(other, handle), value_(other.value_), prompt_(other.prompt_), flags_(other.flags_) {}

// The same memento serves both levels: the base restores the text from it, then the cast reaches
// the added fields.
void CEntAttdef::setMemento(CData& data, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  CEntText::setMemento(data, memento);
  const auto* saved = static_cast<const CEntAttdefMemento*>(memento);
  value_ = saved->value_;
  prompt_ = saved->prompt_;
  flags_ = saved->flags_;
}

// Must return this type, because setMemento casts to it unchecked.
IEntDerivedMemento* CEntAttdef::createDerivedMemento() const {
  return new CEntAttdefMemento(*this);
}

void CEntAttdef::accept(IEntVisitor& visitor) { visitor.visit(*this); }

// The copy takes the given handle but registers nothing; uses are counted when addTbls runs on it.
CEnt* CEntAttdef::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                        int32_t handle) const {
  return new CEntAttdef(*this, handle);
}
