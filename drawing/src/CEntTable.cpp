// The model-space entity table: registration, selection, box and iterator.

#include "vlaxcore/CEntTable.h"

#include <algorithm>
#include <cstdint>

#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CLayer.h"

// ---- CEntTable ----

CEntTable::CEntTable(IHandleGestor& handles, CBlockXRefDepend& depend)
    : depend_(depend), handles_(handles), bdryCurrent_(true) {
  bdry_.initRegion();
}

CEntTable::~CEntTable() { clearAll(); }

namespace {

// The slot of an entity's address: each 4 KiB page of the heap has a run of
// 256 slots at a place scattered by its number, and an entity the slot of
// its 16 bytes within that run. Entities of one page lie close in the
// table, while pages that the allocator fills densely (reusing freed
// memory) do not pile up into one long run of slots.
std::size_t home(const CEnt* entity, std::size_t mask) {
  const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entity));
  const uint64_t page = (address >> 12) * 0x9E3779B97F4A7C15ull >> 32;
  return static_cast<std::size_t>(page + ((address >> 4) & 255)) & mask;
}

// A byte of another hash of the address, 1 to 255: a search looks at the
// list position of a slot only when its byte matches.
uint8_t tag(const CEnt* entity) {
  const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entity));
  return static_cast<uint8_t>(1 + ((address >> 4) * 0xC2B2AE3D27D4EB4Full >> 32) % 255);
}

}  // namespace

std::size_t CEntTable::findPosition(const CEnt* entity) const {
  const std::size_t mask = positions_.size() - 1;
  const uint8_t t = tag(entity);
  std::size_t slot = home(entity, mask);
  while (tags_[slot] != 0 && (tags_[slot] != t || *positions_[slot] != entity)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void CEntTable::putPosition(std::size_t slot, CEntList::iterator position, uint8_t t) {
  positions_[slot] = position;
  tags_[slot] = t;
}

void CEntTable::addPosition(CEntList::iterator position, std::size_t slot) {
  if (2 * (positionCount_ + 1) > positions_.size()) {
    const std::size_t size = std::max<std::size_t>(16, 2 * positions_.size());
    std::vector<CEntList::iterator> old(size, entities_.end());
    std::vector<uint8_t> oldTags(size, 0);
    old.swap(positions_);
    oldTags.swap(tags_);
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (oldTags[i] != 0) putPosition(findPosition(*old[i]), old[i], oldTags[i]);
    }
    slot = findPosition(*position);
  }
  putPosition(slot, position, tag(*position));
  ++positionCount_;
}

void CEntTable::removePosition(std::size_t slot) {
  // The entries of the run after the hole go back in, so that a search
  // never stops at the hole short of them.
  const std::size_t mask = positions_.size() - 1;
  putPosition(slot, entities_.end(), 0);
  --positionCount_;
  for (std::size_t next = (slot + 1) & mask; tags_[next] != 0; next = (next + 1) & mask) {
    const CEntList::iterator moved = positions_[next];
    const uint8_t t = tags_[next];
    putPosition(next, entities_.end(), 0);
    putPosition(findPosition(*moved), moved, t);
  }
}

void CEntTable::add(CEnt* entity) {
  if (entity == nullptr) return;
  const std::size_t slot = positions_.empty() ? 0 : findPosition(entity);
  if (!positions_.empty() && positions_[slot] != entities_.end()) return;
  entity->addTbls(handles_);
  addPosition(entities_.insert(entities_.end(), entity), slot);
  if (bdryCurrent_ && entity->getBdry().validRegion() && !entity->getLayer()->isFrozen()) {
    bdry_.updateRegion(entity->getBdry());
  }
}

void CEntTable::_remove(CEntList::iterator position) {
  CEnt* entity = *position;
  if (entity->isSelected()) unselect(entity);
  removePosition(findPosition(entity));
  entities_.erase(position);
  entity->removeTbls(handles_);
  bdryCurrent_ = false;
}

void CEntTable::remove(CEnt* entity) {
  if (entity == nullptr || positions_.empty()) return;
  const CEntList::iterator found = positions_[findPosition(entity)];
  if (found != entities_.end()) _remove(found);
}

void CEntTable::select(CEnt* entity) {
  if (entity == nullptr || entity->isSelected() || positions_.empty() ||
      positions_[findPosition(entity)] == entities_.end())
    return;
  entity->setSelectStatus(selected_.insert(selected_.end(), entity));
}

void CEntTable::unselect(CEnt* entity) {
  if (entity == nullptr || !entity->isSelected()) return;
  selected_.erase(*entity->getSelectStatus());
  entity->unselect();
}

void CEntTable::select(CEnt* entity, bool selected) {
  if (selected) {
    select(entity);
  } else {
    unselect(entity);
  }
}

void CEntTable::unselectAll() {
  for (CEnt* entity : selected_) entity->unselect();
  selected_.clear();
}

CEnt* CEntTable::get(int32_t handle) const {
  for (CEnt* entity : entities_) {
    if (entity->getHandle() == handle) return entity;
  }
  return nullptr;
}

const RECT_3D& CEntTable::getBdry() const {
  if (!bdryCurrent_) recalcBdry();
  return bdry_;
}

void CEntTable::recalcBdry() const {
  bdry_.initRegion();
  for (CEnt* entity : entities_) {
    if (entity->getLayer()->isFrozen()) continue;
    if (CEntInsert* insert = entity->getEntInsert()) insert->calcBdry();
    bdry_.updateRegion(entity->getBdry());
  }
  bdryCurrent_ = true;
}

void CEntTable::clearAll() {
  while (!entities_.empty()) {
    CEnt* entity = entities_.front();
    entity->removeTbls(handles_);
    delete entity;
    entities_.pop_front();
  }
  positions_.clear();
  tags_.clear();
  positionCount_ = 0;
  selected_.clear();
  bdry_.initRegion();
  bdryCurrent_ = true;
}

// ---- CEntTable::CEntIterator ----

CEntTable::CEntIterator::CEntIterator(CEntTable& table, bool all)
    : table_(&table),
      list_(all ? &table.entities_ : &table.selected_),
      current_(list_->begin()),
      all_(all) {}

CEntTable::CEntIterator::~CEntIterator() = default;

CEnt* CEntTable::CEntIterator::operator*() const {
  return current_ == list_->end() ? nullptr : *current_;
}

CEntTable::CEntIterator& CEntTable::CEntIterator::operator++() {
  if (current_ != list_->end()) ++current_;
  return *this;
}

CEntTable::CEntIterator CEntTable::CEntIterator::operator++(int) {
  CEntIterator before = *this;
  ++*this;
  return before;
}

CEntTable::CEntIterator& CEntTable::CEntIterator::operator--() {
  if (current_ != list_->begin()) --current_;
  return *this;
}

CEntTable::CEntIterator CEntTable::CEntIterator::operator--(int) {
  CEntIterator before = *this;
  --*this;
  return before;
}

bool CEntTable::CEntIterator::isLast() const { return current_ == list_->end(); }

long CEntTable::CEntIterator::get_no_entities() const { return static_cast<long>(list_->size()); }

void CEntTable::CEntIterator::remove() {
  if (current_ == list_->end()) return;
  CEnt* entity = *current_;
  ++current_;
  if (all_) {
    table_->remove(entity);
  } else {
    table_->unselect(entity);
  }
}
