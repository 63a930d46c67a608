#pragma once
// The dependency graph of a block table: which blocks insert which. Walks
// apply an IBlockOperation to every block once, in dependency order, and
// refuse cycles. Walks are iterative: deep nesting does not use the stack.

#include <vlaxcore/CBlock.h>
#include <vlaxcore/vlaxcore_export.h>

#include <list>
#include <unordered_map>
#include <vector>

class CBlockTable;

// Owns its items, not the blocks.
class VLAXCORE_EXPORT CBlockGraph {
 public:
  // A walk met a block on its own path.
  class VLAXCORE_EXPORT CCyclicGraph {};
  // A block to remove is still inserted by another block.
  class VLAXCORE_EXPORT CBrokenGraph {};

  // One block and the items of the blocks it inserts, each once, in the
  // order first met; state 0 not visited, 1 on the walk's path, 2 done. The
  // items that insert it are kept too, for the questions asked backwards.
  class VLAXCORE_EXPORT CItem {
   public:
    explicit CItem(CBlock& block) : block_(&block), state_(0) {}
    CBlock* getBlock() const { return block_; }
    const std::vector<CItem*>& getEdges() const { return edges_; }

   private:
    friend class CBlockGraph;
    CBlock* block_;
    std::vector<CItem*> edges_;
    std::vector<CItem*> inserters_;
    short state_;
  };

  // Room for `reserve` items when it is not 0.
  explicit CBlockGraph(long reserve);
  ~CBlockGraph();
  CBlockGraph(const CBlockGraph&) = delete;
  CBlockGraph& operator=(const CBlockGraph&) = delete;

  // Deletes every item.
  void clearAll();
  // Adds the block with an edge to every block its inserts name, external
  // references apart. Every such block must be in the graph already, or be
  // the block itself.
  void addBlock(CBlock& block);
  // Removes the block's item; throws CBrokenGraph when another block still
  // inserts it, the item then moving to the end of the order.
  void removeBlock(CBlock& block);

  // Every block after all the blocks it inserts (depth-first post-order,
  // starting points in the order added). Throws CCyclicGraph on a cycle;
  // the blocks handled before stay handled.
  void visitUndep(IBlockOperation& operation) const;
  // Every block before all the blocks it inserts: the reverse of visitUndep.
  // Throws CCyclicGraph before handing any block.
  void visitDep(IBlockOperation& operation) const;

  // Whether the block may insert exactly the listed blocks (external
  // references apart) without a cycle; the graph is left unchanged.
  bool canSubstitute(CBlock& block, std::list<CBlock*>& blocks);
  // Makes the listed blocks the block's edges, without checking.
  void doSubstitute(CBlock& block, std::list<CBlock*>& blocks);
  // As doSubstitute, then checks: on a cycle the old edges come back and
  // CCyclicGraph is thrown.
  void substitute(CBlock& block, std::list<CBlock*>& blocks) const;

  long size() const { return static_cast<long>(items_.size()); }
  const CItem* operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }

 protected:
  void addEdge(CItem* from, CBlock& to);
  // Index of the block's item, -1 when none.
  long findItem(CBlock& block) const;
  // Every state 0.
  void init() const;

 private:
  friend class CBlockTable;

  CItem* itemOf(const CBlock* block) const;
  static void link(CItem* from, CItem* to);
  // Replaces the item's edges, keeping the inserters of both sides right.
  static void replaceEdges(CItem* item, const std::vector<CItem*>& edges);
  void setEdges(CItem* item, std::list<CBlock*>& blocks) const;
  // The walk from one starting item, each item after the items it reaches;
  // `state` gives an item's mark (0 not reached, 1 on the path, 2 done),
  // null for an item outside the walk. Throws CCyclicGraph.
  template <class State>
  static void visitFrom(CItem* start, IBlockOperation& operation, State state);
  // Whether another item than the block's own has an edge to it.
  bool isInsertedByOther(const CItem* item) const;
  // Whether `target` can be reached from the listed blocks' items.
  bool reaches(std::list<CBlock*>& blocks, const CItem* target) const;
  // Runs `operation` over the block and every block that inserts it, directly
  // or not, each after the blocks it inserts. Throws CCyclicGraph.
  void visitDependants(CBlock& block, IBlockOperation& operation) const;

  std::vector<CItem*> items_;
  std::unordered_map<const CBlock*, CItem*> byBlock_;
};
