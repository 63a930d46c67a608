#pragma once
// The base of every named table item (linetype, layer, text style, block,
// external reference) and the owning list behind every table.

#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A name, a word of flags and the count of the entities that use the item.
class VLAXCORE_EXPORT CNamedItem {
 public:
  virtual ~CNamedItem();

  const String& getName() const { return name_; }
  void setName(const String& name);
  long getFlags() const { return flags_; }
  void setFlags(long flags) { flags_ = flags; }

  void addEntity() { ++entities_; }
  // No floor: the count may go below 0.
  void decEntity() { --entities_; }
  void zeroEntities() { entities_ = 0; }
  long getEntities() const { return entities_; }

 protected:
  CNamedItem(const String& name, long flags);
  // Name and flags; the use count starts at 0.
  CNamedItem(const CNamedItem& other);
  // Name, flags and use count.
  CNamedItem& operator=(const CNamedItem& other);
  // Names equal ignoring case and equal flags; use counts are not compared.
  bool operator==(const CNamedItem& other) const;
  bool operator!=(const CNamedItem& other) const { return !(*this == other); }

 private:
  String name_;
  long flags_;
  long entities_;
};

// An ordered list of owned items, looked up by name without regard to case
// (ASCII letters only). Destroying the table or clearAll deletes the items;
// remove hands an item back to the caller. Tables are not copied.
class VLAXCORE_EXPORT CNamedItemTableImp {
 public:
  CNamedItemTableImp(const CNamedItemTableImp&) = delete;
  CNamedItemTableImp& operator=(const CNamedItemTableImp&) = delete;

  long size() const { return static_cast<long>(items_.size()); }
  // Deletes every item and empties the list.
  void clearAll();
  // The smallest n >= 1 such that no item is named prefix + n in decimal
  // (compared ignoring case, like every look-up).
  long getProgNum(const String& prefix) const;

 protected:
  CNamedItemTableImp();
  ~CNamedItemTableImp();

  // Appends the item; false (and nothing changes) when it is already listed.
  bool add(CNamedItem* item);
  // Takes the item out keeping the order of the rest; false when absent.
  bool remove(CNamedItem* item);
  // Empties the list without deleting the items.
  void releaseAll();
  // The first item in list order whose name equals `name` ignoring case.
  CNamedItem* get(const String& name) const;
  // 0 <= index < size().
  CNamedItem* operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }

 private:
  void deleteItems();
  void refreshIndex() const;
  void indexItem(CNamedItem* item) const;

  std::vector<CNamedItem*> items_;
  std::unordered_set<const CNamedItem*> members_;
  // Case-folded name -> the items of that name in list order; rebuilt when
  // any item anywhere was renamed since it was built.
  mutable std::unordered_map<std::string, std::vector<CNamedItem*>> byName_;
  mutable std::uint64_t indexedRenames_;
  // Prefix -> a number below which every prefix + n is taken.
  mutable std::unordered_map<std::string, long> freeHints_;
};
