#pragma once
// The block table of a drawing (or of an external reference): owns its
// blocks, books and releases their entities' handles and table uses as they
// come and go, and keeps the dependency graph of the blocks.

#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockGraph.h>
#include <vlaxcore/CNamedItem.h>
#include <vlaxcore/MyList.h>
#include <vlaxcore/vlaxcore_export.h>

class CBlockXRefDepend;
class CData;
class CEnt;
class IHandleGestor;

class VLAXCORE_EXPORT CBlockTable : public CNamedItemTableImp {
 public:
  CBlockTable(IHandleGestor& handles, CBlockXRefDepend& depend);
  // clearAll; never throws (on a cycle the blocks are deleted without a walk).
  virtual ~CBlockTable();

  // Appends the block, registers its entities and adds it to the graph; the
  // table owns it from then on. Throws CBlockGraph::CCyclicGraph, changing
  // nothing, when the block inserts itself. A listed block is not added again.
  virtual void add(CBlock* block);
  // Takes the block out and unregisters its entities; the caller owns it
  // again. Throws CBlockGraph::CBrokenGraph, changing nothing, when another
  // block of the table inserts it. A block not in the table is left alone.
  virtual void remove(CBlock* block);

  // Whether the block may hold the given entities without inserting itself.
  bool canRedefine(CBlock* block, const vlax::mylist<CEnt*>& entities);
  // Replaces the block's base point, flags and entities (the old entities
  // leave the tables and are the caller's; the new ones are taken over, the
  // list is left as it was), then brings the boxes of the blocks that insert
  // it up to date. Throws CBlockGraph::CCyclicGraph, changing nothing, when
  // the block would insert itself.
  void redefine(CBlock* block, const PNT_3D& base, long flags, const vlax::mylist<CEnt*>& entities);
  // Deletes every block, inserting blocks before the blocks they insert.
  // Throws CBlockGraph::CCyclicGraph, deleting nothing, on a cycle.
  void clearAll();
  // Recomputes the boxes of all blocks and of their inserts, inserted blocks
  // first. Throws CBlockGraph::CCyclicGraph on a cycle.
  void recalcBdry();
  const CBlockGraph& getBlockGraph() const { return graph_; }

  // The first block of that name ignoring case; null when none.
  CBlock* get(const String& name) const {
    return static_cast<CBlock*>(CNamedItemTableImp::get(name));
  }
  CBlock* operator[](int index) const {
    return static_cast<CBlock*>(CNamedItemTableImp::operator[](index));
  }

 private:
  friend class CData;
  friend class CBlockXRef;

  // clearAll that never throws: on a cycle every block leaves the tables
  // first and all are deleted afterwards.
  void clearAllNoThrow() noexcept;

  IHandleGestor& handles_;
  CBlockXRefDepend& depend_;
  CBlockGraph graph_;
};
