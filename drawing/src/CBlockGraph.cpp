// The block dependency graph: edges from inserts, ordered walks, substitution.

#include "vlaxcore/CBlockGraph.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "vlaxcore/CEntInsert.h"

namespace {

// Appends every block it is given.
class CBlockCollectOperation : public IBlockOperation {
 public:
  explicit CBlockCollectOperation(std::vector<CBlock*>& blocks) : blocks_(&blocks) {}
  // Keeps only the address, so the block can be handled after the walk has ended.
  void doOperation(CBlock& block) override { blocks_->push_back(&block); }

 private:
  std::vector<CBlock*>* blocks_;
};

// Runs only the cycle check of a walk.
class CBlockNoOperation : public IBlockOperation {
 public:
  void doOperation(CBlock&) override {}
};

}  // namespace

CBlockGraph::CBlockGraph(long reserve) {
  // A negative count cast to size_t would ask for a huge reservation.
  if (reserve > 0) {
    items_.reserve(static_cast<std::size_t>(reserve));
    byBlock_.reserve(static_cast<std::size_t>(reserve));
  }
}

CBlockGraph::~CBlockGraph() { clearAll(); }

void CBlockGraph::clearAll() {
  // The items belong to the graph, the blocks do not. Items point at each other, so all of them go
  // together.
  for (CItem* item : items_) delete item;
  items_.clear();
  byBlock_.clear();
}

CBlockGraph::CItem* CBlockGraph::itemOf(const CBlock* block) const {
  auto found = byBlock_.find(block);
  return found == byBlock_.end() ? nullptr : found->second;
}

long CBlockGraph::findItem(CBlock& block) const {
  const CItem* item = itemOf(&block);
  if (item == nullptr) return -1;
  return static_cast<long>(std::find(items_.begin(), items_.end(), item) - items_.begin());
}

void CBlockGraph::init() const {
  // Marks of a walk: 0 not reached, 1 on the current path, 2 finished.
  for (CItem* item : items_) item->state_ = 0;
}

void CBlockGraph::link(CItem* from, CItem* to) {
  // Several inserts of one block make a single edge. replaceEdges relies on this, as it erases
  // just one entry per target.
  if (std::find(from->edges_.begin(), from->edges_.end(), to) != from->edges_.end()) return;
  from->edges_.push_back(to);
  to->inserters_.push_back(from);
}

// Both directions are kept in step: the item leaves the inserters of its old targets before the
// new links are made. `edges` must not refer to the item's own edge list, which is emptied before
// `edges` is read.
void CBlockGraph::replaceEdges(CItem* item, const std::vector<CItem*>& edges) {
  for (CItem* target : item->edges_) {
    std::vector<CItem*>& inserters = target->inserters_;
    inserters.erase(std::find(inserters.begin(), inserters.end(), item));
  }
  item->edges_.clear();
  for (CItem* target : edges) link(item, target);
}

void CBlockGraph::addEdge(CItem* from, CBlock& to) {
  CItem* target = itemOf(&to);
  if (target != nullptr) link(from, target);
}

// An insert of a block not yet in the graph leaves no edge, and adding that block later does not
// create it, so inserted blocks go in first. The item is registered before its inserts are read,
// so an insert of itself becomes an edge too.
void CBlockGraph::addBlock(CBlock& block) {
  if (itemOf(&block) != nullptr) return;
  CItem* item = new CItem(block);
  items_.push_back(item);
  byBlock_.emplace(&block, item);
  for (CBlock::CInsertIterator it(block); *it != nullptr; ++it) {
    CBlock* inserted = (*it)->getBlock();
    if (inserted != nullptr && !inserted->isXRef()) addEdge(item, *inserted);
  }
}

bool CBlockGraph::isInsertedByOther(const CItem* item) const {
  for (const CItem* inserter : item->inserters_) {
    // An edge from the item to itself does not count.
    if (inserter != item) return true;
  }
  return false;
}

// If A inserts B, removing B throws until A is gone.
void CBlockGraph::removeBlock(CBlock& block) {
  CItem* item = itemOf(&block);
  if (item == nullptr) return;
  // Decided on the other items' edges, so that a cycle elsewhere cannot let
  // a block that is still inserted go.
  if (isInsertedByOther(item)) {
    items_.erase(std::find(items_.begin(), items_.end(), item));
    // A refused block moves to the end of the walking order; its edges stay as they were.
    items_.push_back(item);
    throw CBrokenGraph();
  }
  items_.erase(std::find(items_.begin(), items_.end(), item));
  byBlock_.erase(&block);
  // Takes the item out of its targets' inserters, which would otherwise keep a pointer to the
  // deleted item.
  replaceEdges(item, {});
  delete item;
}

// Depth-first walk with its own stack, running the operation on a block once all its edges are
// finished. If A inserts B and C, and B inserts C, the order is C, B, A. `state` gives the mark of
// an item, or null for an item the walk must leave out. When a cycle throws, blocks finished
// earlier have already had the operation.
template <class State>
void CBlockGraph::visitFrom(CItem* start, IBlockOperation& operation, State state) {
  // Each frame: an item on the path and the index of its next edge.
  std::vector<std::pair<CItem*, std::size_t>> path;
  *state(start) = 1;
  path.emplace_back(start, 0);
  while (!path.empty()) {
    CItem* item = path.back().first;
    std::size_t& next = path.back().second;
    if (next < item->edges_.size()) {
      // The index advances before anything is pushed, because emplace_back may move the frames and
      // leave `next` dangling.
      CItem* target = item->edges_[next++];
      short* mark = state(target);
      if (mark == nullptr) continue;
      // The target is still on the path, so the edge closes a cycle.
      if (*mark == 1) throw CCyclicGraph();
      if (*mark == 0) {
        *mark = 1;
        path.emplace_back(target, 0);
      }
      continue;
    }
    operation.doOperation(*item->block_);
    *state(item) = 2;
    path.pop_back();
  }
}

// The marks live in the items, so the operation must not start another walk that resets them.
void CBlockGraph::visitUndep(IBlockOperation& operation) const {
  init();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->state_ == 0)
      visitFrom(items_[i], operation, [](CItem* item) { return &item->state_; });
  }
}

// Runs the reverse order, inserting blocks before the blocks they insert. Collecting first means
// that a cycle throws before any operation has run, and that the operation may delete its block,
// as the table's clearAll does.
void CBlockGraph::visitDep(IBlockOperation& operation) const {
  std::vector<CBlock*> blocks;
  blocks.reserve(items_.size());
  CBlockCollectOperation collect(blocks);
  visitUndep(collect);
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) operation.doOperation(**it);
}

void CBlockGraph::setEdges(CItem* item, std::list<CBlock*>& blocks) const {
  std::vector<CItem*> edges;
  for (CBlock* block : blocks) {
    if (block == nullptr || block->isXRef()) continue;
    CItem* target = itemOf(block);
    if (target != nullptr && std::find(edges.begin(), edges.end(), target) == edges.end()) {
      edges.push_back(target);
    }
  }
  replaceEdges(item, edges);
}

bool CBlockGraph::reaches(std::list<CBlock*>& blocks, const CItem* target) const {
  // Each item is queued once, so the search also ends in a graph with cycles.
  std::unordered_set<const CItem*> seen;
  std::vector<const CItem*> pending;
  for (CBlock* block : blocks) {
    if (block == nullptr || block->isXRef()) continue;
    const CItem* item = itemOf(block);
    if (item != nullptr && seen.insert(item).second) pending.push_back(item);
  }
  while (!pending.empty()) {
    const CItem* item = pending.back();
    pending.pop_back();
    if (item == target) return true;
    for (const CItem* edge : item->edges_) {
      if (seen.insert(edge).second) pending.push_back(edge);
    }
  }
  return false;
}

// If A inserts B, giving B an insert of A is refused: the search from A reaches B.
bool CBlockGraph::canSubstitute(CBlock& block, std::list<CBlock*>& blocks) {
  if (blocks.empty()) return true;
  const CItem* item = itemOf(&block);
  if (item == nullptr) return true;
  // In a graph without cycles the new edges make one exactly when the block
  // can be reached from one of the blocks they lead to.
  return !reaches(blocks, item);
}

// Makes no cycle check; call canSubstitute first.
void CBlockGraph::doSubstitute(CBlock& block, std::list<CBlock*>& blocks) {
  CItem* item = itemOf(&block);
  if (item != nullptr) setEdges(item, blocks);
}

void CBlockGraph::substitute(CBlock& block, std::list<CBlock*>& blocks) const {
  CItem* item = itemOf(&block);
  if (item == nullptr) return;
  if (blocks.empty()) {
    replaceEdges(item, {});
    return;
  }
  // A copy, since setEdges empties the original and a cycle must put these edges back.
  const std::vector<CItem*> saved = item->edges_;
  setEdges(item, blocks);
  CBlockNoOperation check;
  try {
    visitUndep(check);
  } catch (CCyclicGraph&) {
    replaceEdges(item, saved);
    throw;
  }
}

void CBlockGraph::visitDependants(CBlock& block, IBlockOperation& operation) const {
  CItem* start = itemOf(&block);
  if (start == nullptr) return;
  // The block and every block that inserts it, directly or not.
  std::unordered_map<const CItem*, short> state;
  std::vector<CItem*> affected{start};
  state.emplace(start, 0);
  // Loops by index because the vector grows while it is read; emplace keeps repeats out.
  for (std::size_t i = 0; i < affected.size(); ++i) {
    for (CItem* inserter : affected[i]->inserters_) {
      if (state.emplace(inserter, 0).second) affected.push_back(inserter);
    }
  }
  // Each after the affected blocks it inserts.
  const auto mark = [&state](CItem* item) -> short* {
    auto found = state.find(item);
    // Null keeps the walk inside the affected set. If A inserts B and B inserts C, a change to C
    // visits C, B, A, but nothing that C inserts.
    return found == state.end() ? nullptr : &found->second;
  };
  for (CItem* root : affected) {
    if (state[root] == 0) visitFrom(root, operation, mark);
  }
}
