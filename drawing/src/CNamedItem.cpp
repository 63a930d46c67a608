// The named item base and the owning table with case-folded name lookup.

#include "vlaxcore/CNamedItem.h"

#include <algorithm>
#include <atomic>

#include "number/Number.h"

namespace {

// Counts renames of items anywhere; a table rebuilds its name index when the
// count moved since it built it.
std::atomic<std::uint64_t> g_renames{0};

// The key of a name in the index: ASCII letters folded to lower case.
std::string foldedKey(const String& name) {
  std::string key(name.c_str());
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

// ---- CNamedItem ----

CNamedItem::CNamedItem(const String& name, long flags) : name_(name), flags_(flags), entities_(0) {}

CNamedItem::CNamedItem(const CNamedItem& other)
    : name_(other.name_), flags_(other.flags_), entities_(0) {}

CNamedItem::~CNamedItem() = default;

CNamedItem& CNamedItem::operator=(const CNamedItem& other) {
  if (this == &other) return *this;
  // Goes through setName so that a changed name is counted and the tables rebuild their index.
  setName(other.name_);
  flags_ = other.flags_;
  entities_ = other.entities_;
  return *this;
}

bool CNamedItem::operator==(const CNamedItem& other) const {
  return name_.equal(other.name_) && flags_ == other.flags_;
}

void CNamedItem::setName(const String& name) {
  // Setting the same name again must not move the count, or every table would rebuild its index
  // for nothing.
  if (name_ == name) return;
  name_ = name;
  g_renames.fetch_add(1, std::memory_order_relaxed);
}

// ---- CNamedItemTableImp ----

CNamedItemTableImp::CNamedItemTableImp() : indexedRenames_(g_renames.load()) {}

CNamedItemTableImp::~CNamedItemTableImp() { deleteItems(); }

void CNamedItemTableImp::deleteItems() {
  for (CNamedItem* item : items_) delete item;
}

void CNamedItemTableImp::clearAll() {
  deleteItems();
  releaseAll();
}

void CNamedItemTableImp::releaseAll() {
  items_.clear();
  members_.clear();
  byName_.clear();
  freeHints_.clear();
}

bool CNamedItemTableImp::add(CNamedItem* item) {
  if (!members_.insert(item).second) return false;
  // Must come before push_back: a rebuild that already saw the new item would index it, and
  // indexItem would then enter it a second time.
  refreshIndex();
  items_.push_back(item);
  indexItem(item);
  return true;
}

bool CNamedItemTableImp::remove(CNamedItem* item) {
  if (members_.erase(item) == 0) return false;
  // Brings the index up to date first, so that a renamed item is found under its present name
  // below.
  refreshIndex();
  items_.erase(std::find(items_.begin(), items_.end(), item));
  // Removing an item can free a lower number, so the remembered starting points no longer hold.
  freeHints_.clear();
  if (item == nullptr) return true;
  auto found = byName_.find(foldedKey(item->getName()));
  if (found != byName_.end()) {
    std::vector<CNamedItem*>& same = found->second;
    same.erase(std::find(same.begin(), same.end(), item));
    if (same.empty()) byName_.erase(found);
  }
  return true;
}

CNamedItem* CNamedItemTableImp::get(const String& name) const {
  refreshIndex();
  auto found = byName_.find(foldedKey(name));
  // Names that differ just in letter case share a key; the one added first is returned.
  return found == byName_.end() ? nullptr : found->second.front();
}

// Finds the lowest free number from 1 up for a prefix: with L1 and L2 present, "L" gives 3. The
// result is kept as a hint, so the next search starts at 3; adding items can't free a lower
// number, so add leaves hints alone.
long CNamedItemTableImp::getProgNum(const String& prefix) const {
  refreshIndex();
  const std::string key = foldedKey(prefix);
  long& hint = freeHints_[key];
  long n = hint > 1 ? hint : 1;
  while (byName_.count(key + num::formatInt(n)) != 0) ++n;
  hint = n;
  return n;
}

void CNamedItemTableImp::indexItem(CNamedItem* item) const {
  if (item != nullptr) byName_[foldedKey(item->getName())].push_back(item);
}

void CNamedItemTableImp::refreshIndex() const {
  const std::uint64_t renames = g_renames.load(std::memory_order_relaxed);
  if (renames == indexedRenames_) return;
  byName_.clear();
  freeHints_.clear();
  // Walking items_ in order keeps same-named items in the order they were added.
  for (CNamedItem* item : items_) indexItem(item);
  indexedRenames_ = renames;
}
