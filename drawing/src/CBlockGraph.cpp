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
  if (reserve > 0) {
    items_.reserve(static_cast<std::size_t>(reserve));
    byBlock_.reserve(static_cast<std::size_t>(reserve));
  }
}

CBlockGraph::~CBlockGraph() { clearAll(); }

void CBlockGraph::clearAll() {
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
  for (CItem* item : items_) item->state_ = 0;
}

void CBlockGraph::addEdge(CItem* from, CBlock& to) {
  CItem* target = itemOf(&to);
  if (target == nullptr) return;
  if (std::find(from->edges_.begin(), from->edges_.end(), target) == from->edges_.end()) {
    from->edges_.push_back(target);
  }
}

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
  for (const CItem* other : items_) {
    if (other == item) continue;
    const std::vector<CItem*>& edges = other->edges_;
    if (std::find(edges.begin(), edges.end(), item) != edges.end()) return true;
  }
  return false;
}

void CBlockGraph::removeBlock(CBlock& block) {
  CItem* item = itemOf(&block);
  if (item == nullptr) return;
  // Decided on the other items' edges, so that a cycle elsewhere cannot let
  // a block that is still inserted go.
  if (isInsertedByOther(item)) {
    items_.erase(std::find(items_.begin(), items_.end(), item));
    items_.push_back(item);
    throw CBrokenGraph();
  }
  items_.erase(std::find(items_.begin(), items_.end(), item));
  byBlock_.erase(&block);
  delete item;
}

void CBlockGraph::visitFrom(CItem* start, IBlockOperation& operation) const {
  // Each frame: an item on the path and the index of its next edge.
  std::vector<std::pair<CItem*, std::size_t>> path;
  start->state_ = 1;
  path.emplace_back(start, 0);
  while (!path.empty()) {
    CItem* item = path.back().first;
    std::size_t& next = path.back().second;
    if (next < item->edges_.size()) {
      CItem* target = item->edges_[next++];
      if (target->state_ == 1) throw CCyclicGraph();
      if (target->state_ == 0) {
        target->state_ = 1;
        path.emplace_back(target, 0);
      }
      continue;
    }
    operation.doOperation(*item->block_);
    item->state_ = 2;
    path.pop_back();
  }
}

void CBlockGraph::visitUndep(IBlockOperation& operation) const {
  init();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->state_ == 0) visitFrom(items_[i], operation);
  }
}

void CBlockGraph::visitDep(IBlockOperation& operation) const {
  std::vector<CBlock*> blocks;
  blocks.reserve(items_.size());
  CBlockCollectOperation collect(blocks);
  visitUndep(collect);
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) operation.doOperation(**it);
}

void CBlockGraph::setEdges(CItem* item, std::list<CBlock*>& blocks) const {
  item->edges_.clear();
  for (CBlock* block : blocks) {
    if (block == nullptr || block->isXRef()) continue;
    CItem* target = itemOf(block);
    if (target == nullptr) continue;
    if (std::find(item->edges_.begin(), item->edges_.end(), target) == item->edges_.end()) {
      item->edges_.push_back(target);
    }
  }
}

bool CBlockGraph::reaches(std::list<CBlock*>& blocks, const CItem* target) const {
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

bool CBlockGraph::canSubstitute(CBlock& block, std::list<CBlock*>& blocks) {
  if (blocks.empty()) return true;
  const CItem* item = itemOf(&block);
  if (item == nullptr) return true;
  // In a graph without cycles the new edges make one exactly when the block
  // can be reached from one of the blocks they lead to.
  return !reaches(blocks, item);
}

void CBlockGraph::doSubstitute(CBlock& block, std::list<CBlock*>& blocks) {
  CItem* item = itemOf(&block);
  if (item != nullptr) setEdges(item, blocks);
}

void CBlockGraph::substitute(CBlock& block, std::list<CBlock*>& blocks) const {
  CItem* item = itemOf(&block);
  if (item == nullptr) return;
  if (blocks.empty()) {
    item->edges_.clear();
    return;
  }
  std::vector<CItem*> saved = item->edges_;
  setEdges(item, blocks);
  CBlockNoOperation check;
  try {
    visitUndep(check);
  } catch (CCyclicGraph&) {
    item->edges_ = std::move(saved);
    throw;
  }
}

void CBlockGraph::visitDependants(CBlock& block, IBlockOperation& operation) const {
  std::vector<CBlock*> order;
  order.reserve(items_.size());
  CBlockCollectOperation collect(order);
  visitUndep(collect);
  std::unordered_set<const CItem*> affected;
  for (CBlock* current : order) {
    const CItem* item = itemOf(current);
    bool hit = current == &block;
    for (std::size_t i = 0; !hit && i < item->edges_.size(); ++i) {
      hit = affected.count(item->edges_[i]) != 0;
    }
    if (!hit) continue;
    affected.insert(item);
    operation.doOperation(*current);
  }
}
