// The hatch entity with its pattern block, its memento and its visitors.

#include "vlaxcore/CEntHatch.h"

#include <atomic>
#include <cmath>
#include <memory>

#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockGraph.h"
#include "vlaxcore/CBlockTable.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntTransformVisitors.h"
#include "vlaxcore/Hatch.h"
#include "vlaxcore/IEntVisitor.h"
#include "vlaxcore/IHandleGestor.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Source of the serials that tell one block assignment from another. An address alone would not
// do, as a new block can land where a deleted one was. The counter is incremented before use, so
// the first serial is 1.
std::atomic<uint64_t> g_blockSerials{0};

// Returns the compacted ring by value and leaves the caller's boundary as it is, which lets the
// constructors use it in an initializer list.
std::vector<PNT_3D> compacted(const std::vector<PNT_3D>& boundary) {
  std::vector<PNT_3D> ring;
  _hatch_compactVertex(boundary, ring);
  return ring;
}

// The hatch lets go of its pattern block: one use less, and the block leaves
// the table and is deleted when nothing else uses it (no further use and no
// block inserting it).
void releaseBlock(CBlockTable& table, CBlock* block) {
  if (block == nullptr) return;
  // The use is taken off before the count is tested, so a block used just by this hatch arrives at
  // 0. A block that the table does not know under its name is left alone and not deleted.
  block->decEntity();
  if (block->getEntities() > 0 || table.get(block->getName()) != block) return;
  try {
    // The block must leave the table before it is deleted, or the table would keep a dangling
    // pointer.
    table.remove(block);
  } catch (const CBlockGraph::CBrokenGraph&) {
    return;  // still inserted by another block: it stays
  }
  delete block;
}

// Gives back the handles of the entities of a block that never entered a
// table.
void unbookEntities(IHandleGestor& handles, CEntFactory& factory, CBlock& block) {
  // Walks from the last entity to the first: size 3 gives the indexes 2, 1, 0, and an empty block
  // gives none. The decrement in the test keeps the index from being used below 0.
  for (long i = block.size(); i-- > 0;) factory.unbookHandle(handles, block[static_cast<int>(i)]);
}

}  // namespace

// ---- CEntHatch ----

CEntHatch::CEntHatch(int32_t handle, CLayer* layer, CLtype* ltype, short color, CBlock* block,
                     const HATCH_TYPE& type, double scale, double angle,
                     const std::vector<PNT_3D>& boundary)
    : CEntInsert(handle, layer, ltype, color, block, PNT_3D(0, 0, 0), 1, 1, 1, 0, 1, 1, 0, 0),
      scale_(scale),
      angle_(angle),
      boundary_(compacted(boundary)),
      type_(&type),
      blockSerial_(++g_blockSerials) {}

CEntHatch::CEntHatch(int32_t handle, CLayer* layer, CLtype* ltype, short color, const String& name,
                     const HATCH_TYPE& type, double scale, double angle,
                     const std::vector<PNT_3D>& boundary, CData& data)
    : CEntHatch(handle, layer, ltype, color, static_cast<CBlock*>(nullptr), type, scale, angle,
                boundary) {
  // The delegated constructor has completed with a null block, so the hatch is already a full
  // object. If createHatch throws here, the language runs the destructor and nothing of the insert
  // part is lost.
  takeBlock(createHatch(name, type, scale, angle, boundary, data));
}

CEntHatch::CEntHatch(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
                     CBlockTable& table, const CEntHatch& source, int32_t handle)
    : CEntInsert(handles, factory, source, handle),
      scale_(source.scale_),
      angle_(source.angle_),
      boundary_(source.boundary_),
      type_(source.type_),
      blockSerial_(++g_blockSerials) {
  // The insert copy has taken over the source's block pointer. It is cleared so that the two
  // hatches do not share a pattern block, and it stays null when the source has none.
  setBlock(nullptr);
  const CBlock* from = source.getBlock();
  if (from == nullptr) return;
  // The copy of the block gets a name of its own from the table. Until it is handed over, the
  // unique_ptr frees it on any exception.
  std::unique_ptr<CBlock> copy(blocks.create(getHatchName(table), PNT_3D(0, 0, 0), 1));
  try {
    for (long i = 0; i < from->size(); ++i)
      copy->add(factory.clone(handles, blocks, table, *(*from)[static_cast<int>(i)]));
  } catch (...) {
    unbookEntities(handles, factory, *copy);
    throw;
  }
  // The block is registered while the unique_ptr still holds it, so a throwing add does not leak
  // it. The release comes after that.
  table.add(copy.get());
  setBlock(copy.release());
}

CEntHatch::~CEntHatch() = default;

void CEntHatch::takeBlock(CBlock* block) {
  // Sets the block without touching the table or the use counts, which is the work of
  // replaceBlock. The new serial makes mementos taken earlier fail their in-place test, and the
  // box is then taken from the new block.
  setBlock(block);
  blockSerial_ = ++g_blockSerials;
  calcBdry();
}

void CEntHatch::replaceBlock(CData& data, CBlock* block) {
  CBlockTable& table = data.getBlockTable();
  // The old block may be deleted here while getBlock still returns its address, so nothing may
  // read it before takeBlock sets the new one. The new block must not be null; both callers check
  // that first.
  releaseBlock(table, getBlock());
  table.add(block);
  block->addEntity();
  takeBlock(block);
}

void CEntHatch::redefine(CData& data, double scale, double angle, const HATCH_TYPE& type) {
  // 1. Nothing to do when scale, angle and pattern are the same.
  if (scale == scale_ && angle == angle_ && &type == type_) return;
  // The new block first: when none can be made, nothing changes.
  CBlock* block =
      createHatch(getHatchName(data.getBlockTable()), type, scale, angle, boundary_, data);
  // At this point neither the table nor the hatch's values have changed, so returning leaves the
  // hatch with its old pattern intact.
  if (block == nullptr) return;
  // 2. and 3. The new block takes the old one's place.
  replaceBlock(data, block);
  // 4. The new values, and the box.
  type_ = &type;
  scale_ = scale;
  angle_ = angle;
  calcBdry();
}

void CEntHatch::accept(IEntVisitor& visitor) { visitor.visit(*this); }

IEntDerivedMemento* CEntHatch::createDerivedMemento() const { return new CEntHatchMemento(*this); }

void CEntHatch::setMemento(CData& data, const IEntDerivedMemento* memento) {
  // The memento must be one made by createDerivedMemento of a hatch and must not be null; neither
  // is checked.
  const CEntHatchMemento& m = *static_cast<const CEntHatchMemento*>(memento);
  // 1. Whether the block can take its entities back in place.
  CBlock* current = getBlock();
  // The saved block pointer is just compared here, not followed, because that block may be gone by
  // now. Address, serial and entity count must all match before the saved entity states can be
  // laid over the block one by one.
  const bool inPlace = current != nullptr && current == m.block_ &&
                       blockSerial_ == m.blockSerial_ && current->size() == m.count_;
  // The block to regenerate, made before anything changes.
  CBlock* regenerated = nullptr;
  if (!inPlace) {
    // The pattern is built from the saved values, not the current ones. If that fails, the hatch
    // stays as it was.
    regenerated = createHatch(getHatchName(data.getBlockTable()), *m.type_, m.scale_, m.angle_,
                              m.boundary_, data);
    if (regenerated == nullptr) return;
  }
  // 2. The insert's state and the hatch's values.
  CEntInsert::setMemento(data, memento);
  // The insert part above does not restore the block, so the current one is still in place here.
  // The values are set before either branch recalculates the box.
  scale_ = m.scale_;
  angle_ = m.angle_;
  type_ = m.type_;
  boundary_ = m.boundary_;
  if (inPlace) {
    // 3. The entities of the block take their saved state back.
    for (long i = 0; i < m.count_; ++i)
      (*current)[static_cast<int>(i)]->setMemento(data, m.entities_[static_cast<std::size_t>(i)]);
    // The block's box first: the hatch's box is worked out from it and would otherwise reflect the
    // entities before they were restored.
    current->calcBdry();
    calcBdry();
  } else {
    // 4. The regenerated block replaces the current one.
    replaceBlock(data, regenerated);
  }
}

CEnt* CEntHatch::clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
                       CBlockTable& table, int32_t handle) const {
  return new CEntHatch(handles, factory, blocks, table, *this, handle);
}

// ---- CEntHatchMemento ----

CEntHatchMemento::CEntHatchMemento(const CEntHatch& hatch)
    : CEntInsertMemento(hatch),
      scale_(hatch.scale_),
      angle_(hatch.angle_),
      type_(hatch.type_),
      block_(hatch.getBlock()),
      blockSerial_(hatch.blockSerial_),
      boundary_(hatch.boundary_),
      count_(block_ == nullptr ? 0 : block_->size()) {
  // One memento per pattern entity, in block order, so that setMemento can match them by index.
  // They belong to this memento; the block itself does not.
  entities_.reserve(static_cast<std::size_t>(count_));
  for (long i = 0; i < count_; ++i)
    entities_.push_back((*block_)[static_cast<int>(i)]->createDerivedMemento());
}

CEntHatchMemento::~CEntHatchMemento() {
  for (IEntDerivedMemento* memento : entities_) delete memento;
}

bool CEntHatchMemento::operator==(const CEnt& entity) const {
  // castHatch takes a non-const pointer; the entity is only read. A null result means it is no
  // hatch and so cannot be equal.
  const CEntHatch* hatch = castHatch(const_cast<CEnt*>(&entity));
  if (hatch == nullptr || !CEntInsertMemento::operator==(entity)) return false;
  const CBlock* block = hatch->getBlock();
  if (block != block_ || hatch->blockSerial_ != blockSerial_ || hatch->type_ != type_ ||
      hatch->scale_ != scale_ || hatch->angle_ != angle_ ||
      hatch->boundary_.size() != boundary_.size())
    return false;
  // The counts are compared before the loop below indexes the block. A missing block counts as 0
  // entities, and the loop then never dereferences it.
  if ((block == nullptr ? 0 : block->size()) != count_) return false;
  // The sizes were found equal above, so one index serves both boundaries.
  for (std::size_t i = 0; i < boundary_.size(); ++i)
    if (boundary_[i] != hatch->boundary_[i]) return false;
  for (long i = 0; i < count_; ++i)
    if (*entities_[static_cast<std::size_t>(i)] != *(*block)[static_cast<int>(i)]) return false;
  return true;
}

bool CEntHatchMemento::operator!=(const CEnt& entity) const { return !operator==(entity); }

// ---- The factory's hatches ----

CEntHatch* CEntFactory::createEntHatch(IHandleGestor& handles, CBlockFactory& blocks,
                                       CBlockTable& table, const CEntHatch& ent) {
  // The hatch's own number is booked first and returned if the copy fails. The numbers of pattern
  // entities cloned so far are given back by the copy constructor itself.
  const int32_t handle = handles.bookNext();
  try {
    return new CEntHatch(handles, *this, blocks, table, ent, handle);
  } catch (...) {
    handles.unbook(handle);
    throw;
  }
}

CEntHatch* CEntFactory::createEntHatch(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                       short color, const String& name, const HATCH_TYPE& type,
                                       double scale, double angle,
                                       const std::vector<PNT_3D>& boundary, CData& data,
                                       int32_t handle) {
  bookHandle(handles, handle);
  try {
    // The hatch keeps the address of type, not a copy, so the pattern must outlive the hatch and
    // its mementos.
    return new CEntHatch(handle, layer, ltype, color, name, type, scale, angle, boundary, data);
  } catch (...) {
    // handle now holds the number bookHandle delivered, so this returns the booked one and not the
    // caller's original request, which may have been 0.
    handles.unbook(handle);
    throw;
  }
}

CEntHatch* CEntFactory::createEntHatch(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                       short color, CBlock* block, const HATCH_TYPE& type,
                                       double scale, double angle,
                                       const std::vector<PNT_3D>& boundary, int32_t handle) {
  bookHandle(handles, handle);
  return new CEntHatch(handle, layer, ltype, color, block, type, scale, angle, boundary);
}

void CEntFactory::CEntUnbookVisitor::visit(CEntHatch& ent) {
  // size and the index operator here reach the hatch's attributes, as for any insert, not the
  // entities of its pattern block.
  for (long i = ent.size(); i-- > 0;) handles_->unbook(ent[static_cast<int>(i)].getHandle());
}

// ---- Visitors of the hatch ----

void IEntInheritVisitor::visit(CEntHatch& ent) { visit(static_cast<CEntInsert&>(ent)); }

namespace {

// The visitor on every entity of the pattern block, then the block's box.
void visitPattern(CEntHatch& hatch, IEntVisitor& visitor) {
  CBlock* block = hatch.getBlock();
  if (block == nullptr) return;
  // The entities are transformed before the box is recalculated, since the box depends on them. A
  // hatch without a block is skipped above.
  for (long i = 0; i < block->size(); ++i) (*block)[static_cast<int>(i)]->accept(visitor);
  block->calcBdry();
}

}  // namespace

void CEntMoveVisitor::visit(CEntHatch& ent) {
  // A hatch is inserted at the origin with scale 1 and no rotation, so its pattern entities carry
  // the position themselves. The visitor is sent through them, and the insertion point is left
  // alone, unlike for a plain insert. The boundary points move along so that a pattern rebuilt
  // later matches.
  visitPattern(ent, *this);
  for (long i = 0; i < ent.getNoPnts(); ++i) ent.getPnt(i).move(offset_);
  ent.getBdry().move(offset_);
}

void CEntRotateXYVisitor::visit(CEntHatch& ent) {
  visitPattern(ent, *this);
  for (long i = 0; i < ent.getNoPnts(); ++i) ent.getPnt(i).rotate(centre_, angle_);
  double r = ent.getHatchRotate() + angle_;
  // Far outside a turn (or not finite) the loops below would not end.
  if (std::isfinite(r) && std::fabs(r) > 4 * kTwoPi) r = std::fmod(r, kTwoPi);
  // Brings the angle into one turn: -0.5 becomes about 5.783 and 7 about 0.717. A value such as 30
  // lies beyond four turns, about 25.13, and has been cut by fmod to about 4.867 already.
  if (std::isfinite(r)) {
    while (r < 0) r += kTwoPi;
    while (r > kTwoPi) r -= kTwoPi;
  }
  ent.setHatchRotate(r);
  // The box is worked out again from the turned pattern, because turning an axis-parallel box
  // would not give the tight one.
  ent.calcBdry();
}

void CEntScaleVisitor::visit(CEntHatch& ent) {
  visitPattern(ent, *this);
  for (long i = 0; i < ent.getNoPnts(); ++i) ent.getPnt(i).scale(centre_, factor_);
  // The hatch scale follows the factor so that a pattern rebuilt later has the spacing of the
  // entities just scaled.
  ent.setHatchScale(ent.getHatchScale() * factor_);
  ent.getBdry().scale(centre_, factor_);
}
