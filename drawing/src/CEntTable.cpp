#include "vlaxcore/CEntTable.h"

#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CLayer.h"

// ---- CEntTable ----

CEntTable::CEntTable(IHandleGestor& handles, CBlockXRefDepend& depend)
    : depend_(depend), handles_(handles), bdryCurrent_(true) {
  bdry_.initRegion();
}

CEntTable::~CEntTable() { clearAll(); }

void CEntTable::add(CEnt* entity) {
  if (entity == nullptr || positions_.count(entity) != 0) return;
  entity->addTbls(handles_);
  positions_.emplace(entity, entities_.insert(entities_.end(), entity));
  if (bdryCurrent_ && entity->getBdry().validRegion() && !entity->getLayer()->isFrozen()) {
    bdry_.updateRegion(entity->getBdry());
  }
}

void CEntTable::_remove(CEntList::iterator position) {
  CEnt* entity = *position;
  if (entity->isSelected()) unselect(entity);
  positions_.erase(entity);
  entities_.erase(position);
  entity->removeTbls(handles_);
  bdryCurrent_ = false;
}

void CEntTable::remove(CEnt* entity) {
  auto found = positions_.find(entity);
  if (found != positions_.end()) _remove(found->second);
}

void CEntTable::select(CEnt* entity) {
  if (entity == nullptr || entity->isSelected() || positions_.count(entity) == 0) return;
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
