// The semantors that read a DXF file into a drawing.

#include "vlaxcore/IFileDXFIDataSemantor.h"

#include <memory>
#include <vector>

#include "SemantorRules.h"
#include "XRefRules.h"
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

// The size is tested first so that an empty name is never indexed. "*D12" gives true, "D12" and ""
// give false.
bool isAnonymous(const String& name) { return name.size() > 0 && name[0] == '*'; }

// The key under which names equal ignoring case meet.
std::string fold(const String& name) {
  // Only the ASCII letters A to Z change, so "*D12" and "*d12" both give "*d12", while other bytes
  // are compared as they stand.
  std::string key(name.c_str());
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

// What the semantors share.

void dxfsemantor::disposeEntity(CData& data, CEnt* entity) {
  // A failure to give back the handles is swallowed so that the delete below still runs, and so
  // that a caller already handling an exception can rethrow its own.
  try {
    data.getEntFactory().unbookHandle(data.getHandleGestor(), entity);
  } catch (...) {
  }
  delete entity;
}

// The try stands inside the loop, so one entity whose handles cannot be given back does not keep
// the later ones from giving back theirs.
void dxfsemantor::disposeBlock(CData& data, CBlock* block) {
  for (long i = 0; i < block->size(); ++i) {
    try {
      data.getEntFactory().unbookHandle(data.getHandleGestor(), (*block)[static_cast<int>(i)]);
    } catch (...) {
    }
  }
  delete block;
}

void dxfsemantor::redefineBlock(CBlockTable& table, CBlock* block, const PNT_3D& base, long flags,
                                vlax::mylist<CEnt*>& entities) {
  // The old entities are copied out first, because after the redefinition the block lists the new
  // ones and these pointers could no longer be found through it.
  std::vector<CEnt*> old;
  old.reserve(static_cast<std::size_t>(block->size()));
  for (long i = 0; i < block->size(); ++i) old.push_back((*block)[static_cast<int>(i)]);
  try {
    table.redefine(block, base, flags, entities);
  } catch (CBlockGraph::CCyclicGraph&) {
    // On this path the list is not cleared and nothing is deleted: the new entities stay with the
    // caller and the old ones with the block.
    throw IFileDXFISemantor::SemantorError();
  }
  // The block holds the new entities now; the old ones have left the
  // tables.
  entities.clear();
  // Reached only when the redefinition has succeeded, so a throw above leaves each old entity
  // alive.
  for (CEnt* entity : old) delete entity;
}

void dxfsemantor::setStandard(CStyle& standard, const ICADFont* font, double fixedHeight,
                              double widthFactor, double oblique, double lastHeight, long flags) {
  standard.setFont(font);
  standard.setFixedHeight(fixedHeight);
  standard.setLastHeight(lastHeight);
  standard.setOblique(oblique);
  standard.setWidthScale(widthFactor);
  standard.setFlags(flags);
}

// The shared base.

CDataVariables* IFileDXFIDataSemantor::getVars() { return &data().getVars(); }

// The first definition wins: a layer that the reference already has is left as it is. The
// reference itself is made by getXRef when the drawing has none of that name, even before its
// BLOCK entry is read.
void IFileDXFIDataSemantor::createLayerXRef(const String& xref, const String& name, CLtype* ltype,
                                            short color, long flags) {
  CBlockXRef* reference = getXRef(xref);
  if (reference->getLayer(name) != nullptr) return;
  // The unique_ptr owns the layer until add has returned, so a throwing add does not leak it;
  // release then stops it from being deleted a second time. The cast below relies on createXRef
  // making a CLayerXRef.
  std::unique_ptr<CLayer> layer(
      data().getLayerFactory().createXRef(*reference, name, ltype, color, flags));
  reference->add(static_cast<CLayerXRef*>(layer.get()));
  layer.release();
}

void IFileDXFIDataSemantor::createLtypeXRef(const String& xref, const String& name,
                                            const String& desc, long flags, const double* dashes,
                                            long count) {
  CBlockXRef* reference = getXRef(xref);
  if (reference->getLtype(name) != nullptr) return;
  std::unique_ptr<CLtype> ltype(
      data().getLtypeFactory().createXRef(*reference, name, desc, flags, dashes, count));
  reference->add(static_cast<CLtypeXRef*>(ltype.get()));
  ltype.release();
}

void IFileDXFIDataSemantor::createBlockXRef(const String& name, const String& path,
                                            const PNT_3D& base, long flags) {
  // The counterpart of refuseXRefName: one keeps a reference from taking a block's name, the other
  // a block from taking a reference's. getBlock throws when both tables hold the name.
  if (data().getBlockTable().get(name) != nullptr) throw BlockAlreadyDefinedSemantorError();
  dxfxref::define(data(), name, path, base, flags);
}

CBlock* IFileDXFIDataSemantor::createBlockHurried(const String& name, long flags) {
  // Makes a block without base point or entities, for use before its definition is read.
  // createBlock later finds it and fills the same object, so pointers taken in between stay valid.
  std::unique_ptr<CBlock> block(data().getBlockFactory().create(name, flags));
  data().getBlockTable().add(block.get());
  return block.release();
}

// The entity is given up whatever the outcome: the table has it on success, and on a throw it is
// already deleted, so the caller must not dispose of it again.
void IFileDXFIDataSemantor::add(CEnt* entity) {
  try {
    data().getEntTable().add(entity);
  } catch (...) {
    dxfsemantor::disposeEntity(data(), entity);
    throw;
  }
}

// The whole name is tried in the drawing's own table first, then split: "plan|DASHED" looks for
// DASHED in the reference plan. Unlike getXRef this makes nothing, and gives null when neither
// search succeeds.
CLtype* IFileDXFIDataSemantor::getLtype(const String& name) {
  if (CLtype* ltype = data().getLtypeTable().get(name)) return ltype;
  String item;
  CBlockXRef* reference = dxfxref::owner(data(), name, item);
  return reference != nullptr ? reference->getLtype(item) : nullptr;
}

CLtypeByLayer* IFileDXFIDataSemantor::getLtypeByLayer() { return &data().getLtypeByLayer(); }

CLayer* IFileDXFIDataSemantor::getLayer(const String& name) {
  if (CLayer* layer = data().getLayerTable().get(name)) return layer;
  String item;
  CBlockXRef* reference = dxfxref::owner(data(), name, item);
  return reference != nullptr ? reference->getLayer(item) : nullptr;
}

CStyle* IFileDXFIDataSemantor::getStyle(const String& name) {
  if (CStyle* style = data().getStyleTable().get(name)) return style;
  String item;
  CBlockXRef* reference = dxfxref::owner(data(), name, item);
  return reference != nullptr ? reference->getStyle(item) : nullptr;
}

CStyle* IFileDXFIDataSemantor::getStyleStandard() {
  return data().getStyleTable().getStyleStandard();
}

CBlock* IFileDXFIDataSemantor::getBlock(const String& name) {
  // Both tables are searched even when the first has the name, since only then can a name held by
  // both be noticed.
  CBlock* block = data().getBlockTable().get(name);
  CBlockXRef* reference = data().getBlockXRefTable().get(name);
  if (block != nullptr && reference != nullptr) throw SemantorError();
  return block != nullptr ? block : reference;
}

CBlockTable& IFileDXFIDataSemantor::getBlockTable() { return data().getBlockTable(); }

CBlockXRefDepend& IFileDXFIDataSemantor::getDepend() { return data().getDepend(); }

IHandleGestor& IFileDXFIDataSemantor::getHandleGestor() { return data().getHandleGestor(); }

// Finds or makes. The plain blocks are checked before making, so a name already used by a block
// throws and no reference is added.
CBlockXRef* IFileDXFIDataSemantor::getXRef(const String& name) {
  if (CBlockXRef* reference = data().getBlockXRefTable().get(name)) return reference;
  if (data().getBlockTable().get(name) != nullptr) throw BlockAlreadyDefinedSemantorError();
  return dxfxref::make(data(), name);
}

void IFileDXFIDataSemantor::refuseXRefName(const String& name) const {
  if (data().getBlockXRefTable().get(name) != nullptr) throw BlockAlreadyDefinedSemantorError();
}

void IFileDXFIDataSemantor::redefineBlock(CBlock* block, const PNT_3D& base, long flags,
                                          vlax::mylist<CEnt*>& entities) {
  dxfsemantor::redefineBlock(data().getBlockTable(), block, base, flags, entities);
}

CBlock* IFileDXFIDataSemantor::makeBlock(const String& name, const PNT_3D& base, long flags,
                                         vlax::mylist<CEnt*>& entities) {
  CBlock* block = data().getBlockFactory().create(name, base, flags);
  try {
    // An entity leaves the list only after the block has taken it. If adding the second of three
    // throws, the block is disposed of with the first, and the list still holds the second and
    // third for the caller.
    while (!entities.empty()) {
      block->add(entities.front());
      entities.pop_front();
    }
    // The block enters the table only once it is filled. If the table refuses it, the handler
    // disposes of the block with all its entities, and the caller's list is already empty.
    data().getBlockTable().add(block);
  } catch (...) {
    dxfsemantor::disposeBlock(data(), block);
    throw;
  }
  return block;
}

// Load.

void IFileDXFIDataSemantor::createLayer(const String& name, CLtype* ltype, short color,
                                        long flags) {
  // A name already in the table keeps its first definition, and the new values are dropped without
  // an error. Blocks differ: on loading, a later definition replaces the earlier one.
  if (data().getLayerTable().get(name) != nullptr) return;
  std::unique_ptr<CLayer> layer(data().getLayerFactory().create(name, ltype, color, flags));
  data().getLayerTable().add(layer.get());
  layer.release();
}

void CFileDXFILoadDataSemantor::createLayer0(CLtype* ltype, short color, long flags) {
  // Layer 0 already exists in the drawing, so its values are changed in place and pointers to it
  // stay valid.
  CLayer0& layer0 = data().getLayer0();
  layer0.setLtype(ltype);
  layer0.setFlags(flags);
  layer0.setColor(color);
}

void IFileDXFIDataSemantor::createLtype(const String& name, const String& desc, long flags,
                                        const double* dashes, long count) {
  if (data().getLtypeTable().get(name) != nullptr) return;
  std::unique_ptr<CLtype> ltype(data().getLtypeFactory().create(name, desc, flags, dashes, count));
  data().getLtypeTable().add(ltype.get());
  ltype.release();
}

void IFileDXFIDataSemantor::createStyle(const String& name, const ICADFont* font,
                                        double fixedHeight, double widthFactor, double oblique,
                                        double lastHeight, long flags) {
  if (data().getStyleTable().get(name) != nullptr) return;
  std::unique_ptr<CStyle> style(data().getStyleFactory().create(
      name, font, fixedHeight, widthFactor, oblique, lastHeight, flags));
  data().getStyleTable().add(style.get());
  style.release();
}

void CFileDXFILoadDataSemantor::createStyleStandard(const ICADFont* font, double fixedHeight,
                                                    double widthFactor, double oblique,
                                                    double lastHeight, long flags) {
  dxfsemantor::setStandard(*data().getStyleTable().getStyleStandard(), font, fixedHeight,
                           widthFactor, oblique, lastHeight, flags);
}

void CFileDXFILoadDataSemantor::createBlock(const String& name, const PNT_3D& base, long flags,
                                            vlax::mylist<CEnt*>& entities) {
  // Refused before any entity is moved, so after this throw the list is still complete in the
  // caller's hands.
  refuseXRefName(name);
  if (CBlock* block = data().getBlockTable().get(name)) {
    redefineBlock(block, base, flags, entities);
  } else {
    makeBlock(name, base, flags, entities);
  }
}

// Import: the drawing's own items stay as they are.

void CFileDXFIImportDataSemantor::remember(CBlock* block) {
  made_.push_back(block);
  madeSet_.insert(block);
}

String CFileDXFIImportDataSemantor::anonymousName(const String& name) const {
  const CBlockTable& blocks = data().getBlockTable();
  if (blocks.get(name) == nullptr) return name;
  // Cuts the trailing digits: for "*D12" end goes from 4 to 2 and stops at the D. The bound of 1
  // keeps the star even when only digits follow it. The table then supplies a number for the
  // remaining prefix.
  int end = name.size();
  while (end > 1 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  const String prefix = name.sub(0, end - 1);
  return prefix + static_cast<int>(blocks.getProgNum(prefix));
}

// Leads from the name used in the file to the block made for it, which may bear another number in
// the drawing. Plain names are never renamed and give null at once.
CBlock* CFileDXFIImportDataSemantor::renamed(const String& name) const {
  if (!isAnonymous(name)) return nullptr;
  auto found = renamed_.find(fold(name));
  return found != renamed_.end() ? found->second : nullptr;
}

CBlock* CFileDXFIImportDataSemantor::getBlock(const String& name) {
  // Must come before the search by name: the drawing may have its own "*D1" while the file's "*D1"
  // was added under another number.
  if (CBlock* block = renamed(name)) return block;
  CBlock* block = IFileDXFIDataSemantor::getBlock(name);
  // The file's anonymous blocks are its own, never the drawing's of the
  // same name: the insert makes one in haste.
  if (block != nullptr && isAnonymous(name) && !block->isXRef() && !isMade(block)) return nullptr;
  return block;
}

CBlock* CFileDXFIImportDataSemantor::createBlockHurried(const String& name, long flags) {
  const bool anonymous = isAnonymous(name);
  CBlock* block =
      IFileDXFIDataSemantor::createBlockHurried(anonymous ? anonymousName(name) : name, flags);
  remember(block);
  // The key is the file's name, not the one the block was given, because later inserts and the
  // definition itself still use the file's name.
  if (anonymous) renamed_[fold(name)] = block;
  return block;
}

void CFileDXFIImportDataSemantor::createBlock(const String& name, const PNT_3D& base, long flags,
                                              vlax::mylist<CEnt*>& entities) {
  refuseXRefName(name);
  CBlock* block = renamed(name);
  if (block == nullptr) block = data().getBlockTable().get(name);
  // Only blocks made by this import may be redefined, such as one created in haste by an insert or
  // one defined twice in the file.
  if (block != nullptr && isMade(block)) {
    redefineBlock(block, base, flags, entities);
    return;
  }
  // A named block of the drawing stays; its entities go back to the reader.
  if (block != nullptr && !isAnonymous(name)) return;
  // A plain name gets here only when the table has no such block, so anonymousName returns it
  // unchanged. If the drawing owns "*D1" and the file defines "*D1", a second block is made under
  // a new number and "*d1" is mapped to it.
  CBlock* made = makeBlock(anonymousName(name), base, flags, entities);
  remember(made);
  if (isAnonymous(name)) renamed_[fold(name)] = made;
}
