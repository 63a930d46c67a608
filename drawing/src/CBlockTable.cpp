// The block table: adding, removing and redefining blocks against the graph.

#include "vlaxcore/CBlockTable.h"

#include <list>
#include <vector>

#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEntInsert.h"

namespace {

// Unregisters a block's entities and deletes the block.
class CBlockClearOperation : public IBlockOperation {
 public:
  explicit CBlockClearOperation(IHandleGestor& handles) : handles_(&handles) {}
  void doOperation(CBlock& block) override {
    block.removeBlock(*handles_);
    delete &block;
  }

 private:
  IHandleGestor* handles_;
};

// Recomputes a block's box, first recomputing the boxes of its inserts.
class CBlockRecalcBdryOperation : public IBlockOperation {
 public:
  void doOperation(CBlock& block) override {
    RECT_3D& box = block.getBdry();
    box.initRegion();
    for (long i = 0; i < block.size(); ++i) {
      CEnt* entity = block[static_cast<int>(i)];
      if (CEntInsert* insert = entity->getEntInsert()) insert->calcBdry();
      box.updateRegion(entity->getBdry());
    }
  }
};

// The blocks that the entities insert, external references apart, in entity
// order; duplicates stay.
std::list<CBlock*> insertedBlocks(const vlax::mylist<CEnt*>& entities) {
  std::list<CBlock*> blocks;
  for (const CEnt* entity : entities) {
    const CEntInsert* insert = entity->getEntInsert();
    if (insert == nullptr) continue;
    CBlock* block = insert->getBlock();
    if (block != nullptr && !block->isXRef()) blocks.push_back(block);
  }
  return blocks;
}

bool insertsItself(const CBlock& block) {
  for (CBlock::CInsertIterator it(block); *it != nullptr; ++it) {
    if ((*it)->getBlock() == &block) return true;
  }
  return false;
}

}  // namespace

CBlockTable::CBlockTable(IHandleGestor& handles, CBlockXRefDepend& depend)
    : handles_(handles), depend_(depend), graph_(0) {}

CBlockTable::~CBlockTable() { clearAllNoThrow(); }

void CBlockTable::add(CBlock* block) {
  if (block == nullptr || graph_.itemOf(block) != nullptr) return;
  if (insertsItself(*block)) throw CBlockGraph::CCyclicGraph();
  CNamedItemTableImp::add(block);
  // As insertBlock, the last entity first; when the manager runs out, the
  // entities registered so far leave again and the block is the caller's.
  const long count = block->size();
  long i = count - 1;
  try {
    for (; i >= 0; --i) (*block)[static_cast<int>(i)]->addTbls(handles_);
    graph_.addBlock(*block);
  } catch (...) {
    for (long j = i + 1; j < count; ++j) (*block)[static_cast<int>(j)]->removeTbls(handles_);
    CNamedItemTableImp::remove(block);
    throw;
  }
}

void CBlockTable::remove(CBlock* block) {
  if (block == nullptr) return;
  const CBlockGraph::CItem* item = graph_.itemOf(block);
  if (item == nullptr) return;
  if (graph_.isInsertedByOther(item)) throw CBlockGraph::CBrokenGraph();
  CNamedItemTableImp::remove(block);
  block->removeBlock(handles_);
  graph_.removeBlock(*block);
}

bool CBlockTable::canRedefine(CBlock* block, const vlax::mylist<CEnt*>& entities) {
  std::list<CBlock*> blocks = insertedBlocks(entities);
  return graph_.canSubstitute(*block, blocks);
}

void CBlockTable::redefine(CBlock* block, const PNT_3D& base, long flags,
                           const vlax::mylist<CEnt*>& entities) {
  std::list<CBlock*> blocks = insertedBlocks(entities);
  if (!graph_.canSubstitute(*block, blocks)) throw CBlockGraph::CCyclicGraph();
  graph_.doSubstitute(*block, blocks);
  block->removeBlock(handles_);
  block->redefine(base, flags);
  for (CEnt* entity : entities) block->add(entity);
  block->insertBlock(handles_);
  // Only the block and the blocks that insert it, directly or not, can have
  // changed their boxes.
  CBlockRecalcBdryOperation recalc;
  graph_.visitDependants(*block, recalc);
}

void CBlockTable::clearAll() {
  CBlockClearOperation clear(handles_);
  graph_.visitDep(clear);
  graph_.clearAll();
  releaseAll();
}

void CBlockTable::clearAllNoThrow() noexcept {
  try {
    clearAll();
    return;
  } catch (CBlockGraph::CCyclicGraph&) {
  }
  // A cycle: every block leaves the tables while all are alive, then all go.
  for (long i = 0; i < size(); ++i) (*this)[static_cast<int>(i)]->removeBlock(handles_);
  for (long i = 0; i < size(); ++i) delete (*this)[static_cast<int>(i)];
  graph_.clearAll();
  releaseAll();
}

void CBlockTable::recalcBdry() {
  CBlockRecalcBdryOperation recalc;
  graph_.visitUndep(recalc);
}
