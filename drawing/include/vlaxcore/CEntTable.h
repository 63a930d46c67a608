#pragma once
// The entities of a drawing's model space: owned, registered with the
// drawing's tables while they are in, with the selection and a cached box of
// the entities on layers that are not frozen.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/MyList.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CBlockXRefDepend;
class IHandleGestor;

class VLAXCORE_EXPORT CEntTable {
 public:
  using CEntList = vlax::mylist<CEnt*>;

  // Walks all entities (in the order added) or the selection (in the order
  // selected).
  class VLAXCORE_EXPORT CEntIterator {
   public:
    CEntIterator(CEntTable& table, bool all);
    CEntIterator(const CEntIterator&) = default;
    CEntIterator& operator=(const CEntIterator&) = default;
    virtual ~CEntIterator();

    // Null at the end.
    CEnt* operator*() const;
    CEntIterator& operator++();
    CEntIterator operator++(int);
    // Stays at the first entry.
    CEntIterator& operator--();
    CEntIterator operator--(int);
    // Past the last entry.
    bool isLast() const;
    long get_no_entities() const;
    // Steps to the next entry, then takes the entity it was on out of the
    // table (all entities: ownership goes to the caller) or out of the
    // selection. Nothing at the end.
    void remove();

   private:
    CEntTable* table_;
    const CEntList* list_;
    CEntList::const_iterator current_;
    bool all_;
  };

  CEntTable(IHandleGestor& handles, CBlockXRefDepend& depend);
  // clearAll.
  ~CEntTable();
  CEntTable(const CEntTable&) = delete;
  CEntTable& operator=(const CEntTable&) = delete;

  const CEntList& getEntityTbl() const { return entities_; }
  const CEnt::CSelectList& getSelectedEntityTbl() const { return selected_; }

  // Registers the entity and takes it over; an entity already in the table
  // is left alone.
  void add(CEnt* entity);
  // Unregisters the entity (unselecting it) and hands it back to the caller;
  // an entity not in the table is left alone.
  void remove(CEnt* entity);

  void select(CEnt* entity);
  void unselect(CEnt* entity);
  void select(CEnt* entity, bool selected);
  void unselectAll();

  // The first entity in list order with that handle, or null.
  CEnt* get(int32_t handle) const;

  // The cached box, recomputed first when it is not current.
  const RECT_3D& getBdry() const;
  void recalcBdry() const;
  // For changes the table does not see (geometry, layers frozen or thawed).
  void invalidateBdry() const { bdryCurrent_ = false; }

  // Unregisters and deletes every entity; empties the selection.
  void clearAll();

 protected:
  void _remove(CEntList::iterator position);

 private:
  [[maybe_unused]] CBlockXRefDepend& depend_;  // kept for the external references
  CEntList entities_;
  CEnt::CSelectList selected_;
  // Where each entity is in the list, for removal in constant time: an
  // open-addressing table of list positions (linear probing, a power of two
  // of slots, at most half full) with a byte of the entity's hash a slot,
  // 0 for a free slot (whose position is the end of the list).
  // The slot of the entity, or the free slot where it would go.
  std::size_t findPosition(const CEnt* entity) const;
  void putPosition(std::size_t slot, CEntList::iterator position, uint8_t tag);
  // Into the free slot found for it, or where it goes once the table grew.
  void addPosition(CEntList::iterator position, std::size_t slot);
  void removePosition(std::size_t slot);
  std::vector<CEntList::iterator> positions_;
  std::vector<uint8_t> tags_;
  std::size_t positionCount_ = 0;
  IHandleGestor& handles_;
  mutable RECT_3D bdry_;
  mutable bool bdryCurrent_;
};
