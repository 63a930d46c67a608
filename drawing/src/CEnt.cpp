// The entity base: layer, linetype and colour uses and the base memento.

#include "vlaxcore/CEnt.h"

#include "vlaxcore/CLayer.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/IHandleGestor.h"

namespace {

// Keeps the use counts of layers and linetypes in step with the entities that point to them.
// Construction and copying only store the pointers; addTbls starts counting and removeTbls ends
// it. In between, the setters and setMemento move a use by lowering the old item and raising the
// new one, so they expect an entity whose uses are already counted.
template <class Item>
void moveUse(Item*& current, Item* next) {
  current->decEntity();
  current = next;
  current->addEntity();
}

}  // namespace

// ---- CEntBaseMemento ----

CEntBaseMemento::CEntBaseMemento(const CEnt& ent)
    : layer_(ent.getLayer()), ltype_(ent.getLtype()), color_(ent.getColor()) {}

CEntBaseMemento::~CEntBaseMemento() = default;

bool CEntBaseMemento::operator==(const CEnt& ent) const {
  if (ent.getLtype() != ltype_) return false;
  if (ent.getLayer() != layer_) return false;
  return ent.getColor() == color_;
}

bool CEntBaseMemento::operator!=(const CEnt& ent) const { return !(*this == ent); }

// ---- IEntDerivedMemento ----

IEntDerivedMemento::~IEntDerivedMemento() = default;

IEntDerivedMemento* IEntDerivedMemento::fitMemento(CEnt&) { return nullptr; }

// ---- CEnt ----

CEnt::CEnt(int32_t handle, CLayer* layer, CLtype* ltype, short color)
    : layer_(layer), ltype_(ltype), handle_(handle), userType_(0), userData_(0), color_(color) {}

CEnt::CEnt(const CEnt& other, int32_t handle)
    : bdry_(other.bdry_),
      layer_(other.layer_),
      ltype_(other.ltype_),
      handle_(handle),
      userType_(other.userType_),
      userData_(other.userData_),
      color_(other.color_) {}

CEnt::~CEnt() = default;

// The number that reserve returns replaces the entity's own, so the handle may change here even
// though the method is const.
void CEnt::addTbls(IHandleGestor& handles) const {
  try {
    handle_ = handles.reserve(handle_);
  } catch (const IHandleGestor::HandleAlreadyUsedException&) {
    // Registration goes on with the entity's own number.
  }
  layer_->addEntity();
  ltype_->addEntity();
}

// Must run once per addTbls and before the layer or linetype is deleted, as both are called
// through stored pointers.
void CEnt::removeTbls(IHandleGestor& handles) const {
  handles.release(handle_);
  layer_->decEntity();
  ltype_->decEntity();
}

void CEnt::setLayer(CLayer* layer) { moveUse(layer_, layer); }

void CEnt::setLtype(CLtype* ltype) { moveUse(ltype_, ltype); }

void CEnt::setUserInfo(int32_t type, intptr_t data) {
  userType_ = type;
  userData_ = data;
}

CEntBaseMemento* CEnt::createBaseMemento() const { return new CEntBaseMemento(*this); }

// The memento holds plain pointers and counts no use, so its layer and linetype must still exist.
// Null changes nothing.
void CEnt::setMemento(const CEntBaseMemento* memento) {
  if (memento == nullptr) return;
  moveUse(ltype_, memento->getLtype());
  moveUse(layer_, memento->getLayer());
  color_ = memento->getColor();
}
