// Blocks: their entities, box and handles, iterators, memento and factory.

#include "vlaxcore/CBlock.h"

#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CEntTransformVisitors.h"
#include "vlaxcore/IEntVisitor.h"

// ---- CBlock ----

CBlock::CBlock(const String& name) : CNamedItem(name, 0) { bdry_.initRegion(); }

CBlock::CBlock(const String& name, const PNT_3D& base, long flags)
    : CNamedItem(name, flags), base_(base) {
  bdry_.initRegion();
}

// The block owns its entities, so they are deleted with it. A memento of this block holds the same
// pointers and must not be used to restore them afterwards.
CBlock::~CBlock() { disposeEntities(); }

// Takes ownership of the entity and changes it: it is moved by minus the base, so stored geometry
// is relative to the base point. With base (10, 5, 0), a point at (12, 5, 0) is stored as (2, 0,
// 0). Passing the same entity twice would shift it twice and delete it twice.
void CBlock::add(CEnt* entity) {
  CEntMoveVisitor move(-base_);
  entity->accept(move);
  entities_.push_back(entity);
  if (castAttdef(entity) != nullptr) {
    // Bit 2 records that the block holds an attribute definition; clearEntities drops it again.
    setFlags(getFlags() | 2);
  } else {
    bdry_.updateRegion(entity->getBdry());
  }
}

// The old entities are let go, not deleted, so someone else must still hold them. The base is
// replaced first because each later add subtracts it. Bit 2 of the given flags does not survive
// clearEntities: flags 3 become 1 until an attribute definition is added.
void CBlock::redefine(const PNT_3D& base, long flags) {
  base_ = base;
  setFlags(flags);
  clearEntities();
}

void CBlock::disposeEntities() {
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) delete *it;
  clearEntities();
}

// Forgets the entities without deleting them; disposeEntities deletes them first and then comes
// here.
void CBlock::clearEntities() {
  entities_.clear();
  bdry_.initRegion();
  setFlags(getFlags() & ~2L);
}

CBlockMemento* CBlock::createMemento() const { return new CBlockMemento(*this); }

// Entities go straight into the list instead of through add, because they are already relative to
// the base and would be shifted a second time. The flags are set after clearEntities, which would
// otherwise strip the saved bit 2. The entities held until now are not deleted.
void CBlock::setMemento(CBlockMemento& memento) {
  clearEntities();
  base_ = memento.base_;
  setFlags(memento.flags_);
  for (CEnt* entity : memento.entities_) {
    entities_.push_back(entity);
    bdry_.updateRegion(entity->getBdry());
  }
}

void CBlock::calcBdry() {
  bdry_.initRegion();
  for (CEnt* entity : entities_) bdry_.updateRegion(entity->getBdry());
}

void CBlock::insertBlock(IHandleGestor& handles) const {
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) (*it)->addTbls(handles);
}

void CBlock::removeBlock(IHandleGestor& handles) const {
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) (*it)->removeTbls(handles);
}

void CBlock::setPrivate(bool isPrivate) {
  setFlags(isPrivate ? getFlags() | 0x8000 : getFlags() & ~0x8000L);
}

// ---- Iterators ----

namespace {

constexpr long kEnd = -2;

CEnt* entityAt(const CBlock& block, long index) {
  // The iterators take a const block but hand out entities that can be changed, hence the cast.
  return const_cast<CEnt*>(block[static_cast<int>(index)]);
}

}  // namespace

CBlock::CAttdefIterator::CAttdefIterator(const CBlock& block) : block_(&block), index_(kEnd) {
  // An empty block, or one without attribute definitions, leaves the index at kEnd, so the first
  // dereference gives null. Loops test for that null to stop.
  seek(0);
}

void CBlock::CAttdefIterator::seek(long from) {
  for (long i = from; i < block_->size(); ++i) {
    if (castAttdef(entityAt(*block_, i)) != nullptr) {
      index_ = i;
      return;
    }
  }
  index_ = kEnd;
}

CEntAttdef* CBlock::CAttdefIterator::operator*() const {
  return index_ == kEnd ? nullptr : castAttdef(entityAt(*block_, index_));
}

const CBlock::CAttdefIterator& CBlock::CAttdefIterator::operator++() {
  // Stepping past the end stays at the end. Without the test, seek would start at kEnd + 1 = -1
  // and read outside the list.
  if (index_ != kEnd) seek(index_ + 1);
  return *this;
}

CBlock::CAttdefIterator CBlock::CAttdefIterator::operator++(int) {
  CAttdefIterator before = *this;
  ++*this;
  return before;
}

CBlock::CInsertIterator::CInsertIterator(const CBlock& block) : block_(&block), index_(kEnd) {
  seek(0);
}

void CBlock::CInsertIterator::seek(long from) {
  for (long i = from; i < block_->size(); ++i) {
    if (entityAt(*block_, i)->getEntInsert() != nullptr) {
      index_ = i;
      return;
    }
  }
  index_ = kEnd;
}

CEntInsert* CBlock::CInsertIterator::operator*() const {
  return index_ == kEnd ? nullptr : entityAt(*block_, index_)->getEntInsert();
}

const CBlock::CInsertIterator& CBlock::CInsertIterator::operator++() {
  if (index_ != kEnd) seek(index_ + 1);
  return *this;
}

CBlock::CInsertIterator CBlock::CInsertIterator::operator++(int) {
  CInsertIterator before = *this;
  ++*this;
  return before;
}

// ---- CBlockMemento ----

CBlockMemento::CBlockMemento(const CBlock& block)
    : base_(block.getPnt()), count_(block.size()), flags_(block.getFlags()) {
  // Only the pointers are copied, so the entities must outlive the memento if it is to be
  // restored.
  entities_.reserve(static_cast<std::size_t>(count_));
  for (long i = 0; i < count_; ++i) {
    entities_.push_back(const_cast<CEnt*>(block[static_cast<int>(i)]));
  }
}

// Leaves the entities alone; whoever knows that no block holds them any more calls destroyEntity.
CBlockMemento::~CBlockMemento() = default;

void CBlockMemento::destroyEntity() {
  for (CEnt*& entity : entities_) {
    delete entity;
    // Makes a second call harmless, since deleting null does nothing. The memento can no longer be
    // given to setMemento, which dereferences each entity.
    entity = nullptr;
  }
}

// Entities are compared by address, so one edited in place still counts as equal. The sizes are
// compared first, which keeps the index valid on both sides.
bool CBlockMemento::operator==(const CBlock& block) const {
  if (base_ != block.getPnt() || count_ != block.size() || flags_ != block.getFlags()) return false;
  for (long i = count_ - 1; i >= 0; --i) {
    if (entities_[static_cast<std::size_t>(i)] != block[static_cast<int>(i)]) return false;
  }
  return true;
}

bool CBlockMemento::operator!=(const CBlock& block) const { return !(*this == block); }

// ---- CBlockFactory ----

CBlockFactory::~CBlockFactory() = default;

CBlock* CBlockFactory::create(const String& name, long flags) const {
  return new CBlock(name, PNT_3D(0, 0, 0), flags);
}

CBlock* CBlockFactory::create(const String& name, const PNT_3D& base, long flags) const {
  return new CBlock(name, base, flags);
}

CBlockXRef* CBlockFactory::createXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer,
                                      CLtypeByBlock& byBlock, CLayer0& layer0,
                                      const String& name) const {
  return new CBlockXRef(continuous, byLayer, byBlock, layer0, name);
}

CBlockXRef* CBlockFactory::createXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer,
                                      CLtypeByBlock& byBlock, CLayer0& layer0, const String& name,
                                      const String& path, const PNT_3D& base, long flags) const {
  return new CBlockXRef(continuous, byLayer, byBlock, layer0, name, path, base, flags);
}

void CBlockFactory::init(CBlockXRef& xref, const String& path, const PNT_3D& base,
                         long flags) const {
  xref.init(path, base, flags);
}
