// Reading a DXF file as one block of a drawing.

#include "vlaxcore/CFileDXFIBlockSemantor.h"

#include <algorithm>

#include "SemantorRules.h"
#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockGraph.h"
#include "vlaxcore/CBlockTable.h"
#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CLayer.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/CStyle.h"

namespace {

// Takes each item made out of its table and deletes it; one that something
// still uses stays.
template <class Item, class Table, class InUse>
void takeBack(std::vector<Item*>& made, Table& table, InUse inUse) {
  // An item still in use stays in its table and is merely forgotten here, since deleting it would
  // leave its users with a dangling pointer.
  for (Item* item : made) {
    if (inUse(*item)) continue;
    table.remove(item);
    delete item;
  }
  made.clear();
}

template <class T>
bool contains(const std::vector<T*>& items, const T* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// Both tables are checked first, so a name already taken throws before a block is created. The new
// block stays out of the block table until transition, so a read that fails does not show a
// half-read block in the drawing.
CFileDXFIBlockSemantor::CFileDXFIBlockSemantor(CData& data, const String& name)
    : IFileDXFIDataSemantor(data), name_(name), target_(nullptr) {
  if (data.getBlockXRefTable().get(name) != nullptr || data.getBlockTable().get(name) != nullptr) {
    throw BlockAlreadyDefinedSemantorError();
  }
  target_ = data.getBlockFactory().create(name, PNT_3D(0, 0, 0), 0);
}

CFileDXFIBlockSemantor::~CFileDXFIBlockSemantor() { disposeTarget(); }

void CFileDXFIBlockSemantor::disposeTarget() {
  // The null left behind lets unrecovableError and the destructor both come here without disposing
  // twice. After transition there is likewise nothing to dispose.
  if (target_ == nullptr) return;
  dxfsemantor::disposeBlock(data(), target_);
  target_ = nullptr;
}

void CFileDXFIBlockSemantor::transition() {
  data().getBlockTable().add(target_);
  // Cleared only after add has succeeded: if add throws, the block still belongs to this object
  // and unrecovableError disposes of it.
  target_ = nullptr;
}

// Tables.

void CFileDXFIBlockSemantor::createLayer(const String& name, CLtype* ltype, short color,
                                         long flags) {
  CLayerTable& table = data().getLayerTable();
  // A layer the drawing already has keeps its own settings and is not recorded, so undoing the
  // read cannot take it away.
  if (table.get(name) != nullptr) return;
  IFileDXFIDataSemantor::createLayer(name, ltype, color, flags);
  // The base method returns nothing, so a second lookup by name finds what it made.
  if (CLayer* made = table.get(name)) layers_.push_back(made);
}

void CFileDXFIBlockSemantor::createLtype(const String& name, const String& desc, long flags,
                                         const double* dashes, long count) {
  CLtypeTable& table = data().getLtypeTable();
  if (table.get(name) != nullptr) return;
  IFileDXFIDataSemantor::createLtype(name, desc, flags, dashes, count);
  if (CLtype* made = table.get(name)) ltypes_.push_back(made);
}

void CFileDXFIBlockSemantor::createStyle(const String& name, const ICADFont* font,
                                         double fixedHeight, double widthFactor, double oblique,
                                         double lastHeight, long flags) {
  CStyleTable& table = data().getStyleTable();
  if (table.get(name) != nullptr) return;
  IFileDXFIDataSemantor::createStyle(name, font, fixedHeight, widthFactor, oblique, lastHeight,
                                     flags);
  if (CStyle* made = table.get(name)) styles_.push_back(made);
}

// The caller must look up existed before the reference can be made; afterwards a new reference and
// one of the drawing look the same. Several layers and linetypes may name one reference, so it is
// recorded once, or takeBackXRefs would delete it twice.
void CFileDXFIBlockSemantor::noteXRef(const String& name, bool existed) {
  if (existed) return;
  CBlockXRef* made = data().getBlockXRefTable().get(name);
  if (made != nullptr && !contains(xrefs_, made)) xrefs_.push_back(made);
}

void CFileDXFIBlockSemantor::createLayerXRef(const String& xref, const String& name, CLtype* ltype,
                                             short color, long flags) {
  refuseOwnName(xref);
  const bool existed = data().getBlockXRefTable().get(xref) != nullptr;
  IFileDXFIDataSemantor::createLayerXRef(xref, name, ltype, color, flags);
  noteXRef(xref, existed);
}

void CFileDXFIBlockSemantor::createLtypeXRef(const String& xref, const String& name,
                                             const String& desc, long flags, const double* dashes,
                                             long count) {
  refuseOwnName(xref);
  const bool existed = data().getBlockXRefTable().get(xref) != nullptr;
  IFileDXFIDataSemantor::createLtypeXRef(xref, name, desc, flags, dashes, count);
  noteXRef(xref, existed);
}

// Blocks.

bool CFileDXFIBlockSemantor::isMade(const CBlock* block) const { return contains(blocks_, block); }

void CFileDXFIBlockSemantor::refuseOwnName(const String& name) const {
  if (name.equal(name_)) throw BlockAlreadyDefinedSemantorError();
}

void CFileDXFIBlockSemantor::createBlock(const String& name, const PNT_3D& base, long flags,
                                         vlax::mylist<CEnt*>& entities) {
  refuseOwnName(name);
  refuseXRefName(name);
  if (CBlock* block = data().getBlockTable().get(name)) {
    // A block of the drawing stays; its entities go back to the reader.
    if (isMade(block)) redefineBlock(block, base, flags, entities);
    return;
  }
  // Reached only for a name not yet in the block table; the block is recorded for takeBackBlocks.
  blocks_.push_back(makeBlock(name, base, flags, entities));
}

void CFileDXFIBlockSemantor::createBlockXRef(const String& name, const String& path,
                                             const PNT_3D& base, long flags) {
  refuseOwnName(name);
  const bool existed = data().getBlockXRefTable().get(name) != nullptr;
  try {
    IFileDXFIDataSemantor::createBlockXRef(name, path, base, flags);
  } catch (...) {
    // A reference made before its load failed is taken back as well.
    noteXRef(name, existed);
    throw;
  }
  noteXRef(name, existed);
}

CBlock* CFileDXFIBlockSemantor::createBlockHurried(const String& name, long flags) {
  refuseOwnName(name);
  CBlock* block = IFileDXFIDataSemantor::createBlockHurried(name, flags);
  // Recorded for the undo, and also so that isMade holds: when the definition of this name comes
  // later, createBlock passes it to redefineBlock instead of ignoring it.
  blocks_.push_back(block);
  return block;
}

void CFileDXFIBlockSemantor::add(CEnt* entity) {
  try {
    target_->add(entity);
  } catch (...) {
    // If add failed after appending, the entity is the last one of the target and goes when the
    // target is disposed of. Otherwise nobody owns it and it is disposed of here. The test for
    // zero keeps the index from becoming -1.
    const long count = target_->size();
    if (count == 0 || (*target_)[static_cast<int>(count - 1)] != entity)
      dxfsemantor::disposeEntity(data(), entity);
    throw;
  }
}

// Taking back, users before what they use.

void CFileDXFIBlockSemantor::unrecovableError() {
  // The order matters. The target goes first because its inserts keep blocks and references in use
  // and its entities keep styles, layers and linetypes in use. Layers go before linetypes because
  // a linetype that a layer still uses is kept.
  disposeTarget();
  takeBackBlocks();
  takeBackXRefs();
  takeBackStyles();
  takeBackLayers();
  takeBackLtypes();
}

void CFileDXFIBlockSemantor::takeBackBlocks() {
  // A block leaves the table only once no block of the table inserts it:
  // each round takes out those that nothing inserts any more.
  CBlockTable& table = data().getBlockTable();
  std::vector<CBlock*> left = blocks_;
  bool progress = true;
  // If A inserts B and the list is B, A, the first round is refused B and takes A, and the second
  // takes B. A round that takes nothing ends the loop, so blocks still inserted by something else
  // stay in the table.
  while (!left.empty() && progress) {
    progress = false;
    for (auto it = left.begin(); it != left.end();) {
      try {
        table.remove(*it);
      } catch (CBlockGraph::CBrokenGraph&) {
        ++it;
        continue;
      }
      dxfsemantor::disposeBlock(data(), *it);
      it = left.erase(it);
      progress = true;
    }
  }
  blocks_.clear();
}

void CFileDXFIBlockSemantor::takeBackXRefs() {
  // Unloaded first, so that the references made no longer count each
  // other's inserts; one that something else still inserts stays.
  for (CBlockXRef* xref : xrefs_) xref->unload();
  // This needs a loop of its own: all the references must be unloaded before the first count is
  // looked at.
  for (CBlockXRef* xref : xrefs_) {
    if (xref->getNeeded() > 0) continue;
    data().getBlockXRefTable().remove(xref);
    delete xref;
  }
  xrefs_.clear();
}

void CFileDXFIBlockSemantor::takeBackStyles() {
  takeBack(styles_, data().getStyleTable(),
           [](const CStyle& style) { return style.getEntities() > 0; });
}

void CFileDXFIBlockSemantor::takeBackLayers() {
  takeBack(layers_, data().getLayerTable(),
           [](const CLayer& layer) { return layer.getEntities() > 0; });
}

void CFileDXFIBlockSemantor::takeBackLtypes() {
  // Layers count as users besides entities, so a linetype also stays when a layer that was kept
  // refers to it.
  takeBack(ltypes_, data().getLtypeTable(),
           [](const CLtype& ltype) { return ltype.getEntities() > 0 || ltype.getLayers() > 0; });
}
