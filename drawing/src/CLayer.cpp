// Layers: the layer, layer "0", memento, factory and table.

#include "vlaxcore/CLayer.h"

#include "vlaxcore/CLtype.h"

namespace {

// Keeps count of the layers that use a linetype while layers are edited, stored and removed.
// Building or copying a layer leaves the count alone; CLayerTable books the linetype when it takes
// the layer in and releases it on removal or clearing. Between those points setLtype moves the
// count, and assignment and setMemento go through it.
void countOn(CLtype* ltype) {
  if (ltype != nullptr) ltype->addLayer();
}

void uncountOn(CLtype* ltype) {
  if (ltype != nullptr) ltype->decLayer();
}

}  // namespace

// ---- CLayer ----

CLayer::CLayer(const String& name, CLtype* ltype, short color, long flags)
    : CNamedItem(name, flags), ltype_(ltype), color_(color) {}

CLayer::CLayer(const CLayer& other)
    : CNamedItem(other), ltype_(other.ltype_), color_(other.color_) {}

CLayer::~CLayer() = default;

CLayer& CLayer::operator=(const CLayer& other) {
  if (this == &other) return *this;
  CNamedItem::operator=(other);
  // Goes through setLtype rather than copying the pointer, so the old linetype loses a layer and
  // the new one gains it.
  setLtype(other.ltype_);
  color_ = other.color_;
  return *this;
}

bool CLayer::operator==(const CLayer& other) const {
  return CNamedItem::operator==(other) && ltype_ == other.ltype_ && color_ == other.color_;
}

const String& CLayer::getFullName() const { return getName(); }

void CLayer::setFlags(long flags) { CNamedItem::setFlags(flags); }

void CLayer::accept(ILayerVisitor& visitor) { visitor.visit(*this); }

void CLayer::setLtype(CLtype* ltype) {
  uncountOn(ltype_);
  ltype_ = ltype;
  countOn(ltype_);
}

void CLayer::setPrivate(bool isPrivate) {
  // Bit 15 (32768) carries the private state and the other flags survive: 5 becomes 32773 when set
  // and 5 again when cleared.
  setFlags(isPrivate ? getFlags() | 32768 : getFlags() & ~32768L);
}

CLayerMemento* CLayer::createMemento() const { return new CLayerMemento(*this); }

void CLayer::setMemento(const CLayerMemento& memento) {
  setName(memento.name_);
  setLtype(memento.ltype_);
  CNamedItem::setFlags(memento.flags_);
  color_ = memento.color_;
}

// ---- CLayer0 ----

CLayer0::CLayer0(CLtype* ltype, short color, long flags) : CLayer("0", ltype, color, flags) {}

void CLayer0::accept(ILayerVisitor& visitor) { visitor.visit(*this); }

// ---- CLayerMemento ----

CLayerMemento::CLayerMemento(const CLayer& layer)
    : name_(layer.getName()),
      ltype_(layer.getLtype()),
      flags_(layer.getFlags()),
      color_(layer.getColor()) {}

CLayerMemento::~CLayerMemento() = default;

bool CLayerMemento::operator==(const CLayer& layer) const {
  return name_ == layer.getName() && ltype_ == layer.getLtype() && flags_ == layer.getFlags() &&
         color_ == layer.getColor();
}

// ---- CLayerFactory ----

CLayerFactory::~CLayerFactory() = default;

CLayer* CLayerFactory::create(const CLayer& layer) const { return new CLayer(layer); }

CLayer* CLayerFactory::create(const String& name, CLtype* ltype, short color, long flags) const {
  return new CLayer(name, ltype, color, flags);
}

// ---- CLayerTable ----

CLayerTable::CLayerTable(CLayer0& layer0) : layer0_(&layer0) {}

CLayerTable::~CLayerTable() = default;

void CLayerTable::add(CLayer* layer) {
  // Counts after the base table has accepted the layer; adding the same pointer twice returns
  // false there and is not counted again.
  if (layer != nullptr && CNamedItemTableImp::add(layer)) countOn(layer->getLtype());
}

void CLayerTable::remove(CLayer* layer) {
  // The base table removes without deleting, so the layer can still be read here and now belongs
  // to the caller.
  if (layer != nullptr && CNamedItemTableImp::remove(layer)) uncountOn(layer->getLtype());
}

CLayer* CLayerTable::get(const String& name) const {
  // Layer "0" is answered from the reference given to the constructor, ahead of the name index.
  if (name == "0") return layer0_;
  return static_cast<CLayer*>(CNamedItemTableImp::get(name));
}

void CLayerTable::clearAll() {
  // The counts must be released first, because the base clearAll deletes the layers whose
  // linetypes are read here.
  for (long i = 0; i < size(); ++i) {
    CLayer* layer = (*this)[static_cast<int>(i)];
    if (layer != nullptr) uncountOn(layer->getLtype());
  }
  CNamedItemTableImp::clearAll();
}
