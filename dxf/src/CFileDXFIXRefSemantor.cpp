// Reading an external reference's file into the reference.

#include "vlaxcore/CFileDXFIXRefSemantor.h"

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
#include "vlaxcore/CLayer.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/CStyle.h"

namespace {

// Fills one external reference, xref_, with the tables, blocks and entities of its file. What the
// file defines itself goes into xref_; layers and linetypes marked as coming from a further
// reference go to that reference, which is found in the drawing's table or made on demand. Lookups
// of layers, linetypes and styles follow the same split, trying xref_ first and then the two parts
// of the name. The dxfxref functions at the end find, make and define references. New objects stay
// in a unique_ptr until their container has accepted them.
constexpr long kResolved = 16 | 32;

void addLayer(CData& data, CBlockXRef& xref, const String& name, CLtype* ltype, short color,
              long flags) {
  // The first definition wins: a layer of a name already present is passed over without an error.
  if (xref.getLayer(name) != nullptr) return;
  std::unique_ptr<CLayer> layer(data.getLayerFactory().createXRef(xref, name, ltype, color, flags));
  // The cast is unchecked and relies on createXRef making a CLayerXRef. Release comes only after
  // add has returned, so a layer that add refuses by throwing is still deleted.
  xref.add(static_cast<CLayerXRef*>(layer.get()));
  layer.release();
}

void addLtype(CData& data, CBlockXRef& xref, const String& name, const String& desc, long flags,
              const double* dashes, long count) {
  // Same rule as for layers: a linetype already there is kept and the new one ignored.
  if (xref.getLtype(name) != nullptr) return;
  std::unique_ptr<CLtype> ltype(
      data.getLtypeFactory().createXRef(xref, name, desc, flags, dashes, count));
  xref.add(static_cast<CLtypeXRef*>(ltype.get()));
  ltype.release();
}

}  // namespace

void CFileDXFIXRefSemantor::createLayer(const String& name, CLtype* ltype, short color,
                                        long flags) {
  // The layer is the file's own, so bits 16 and 32 are added: flags of 1 are stored as 49. The
  // variant for nested references passes the flags on as read.
  addLayer(*data_, *xref_, name, ltype, color, flags | kResolved);
}

void CFileDXFIXRefSemantor::createLayerXRef(const String& xref, const String& name, CLtype* ltype,
                                            short color, long flags) {
  // getXRef makes the reference if it is not known yet, so a layer may arrive before the block
  // that defines its reference.
  addLayer(*data_, *getXRef(xref), name, ltype, color, flags);
}

void CFileDXFIXRefSemantor::createLtype(const String& name, const String& desc, long flags,
                                        const double* dashes, long count) {
  addLtype(*data_, *xref_, name, desc, flags | kResolved, dashes, count);
}

void CFileDXFIXRefSemantor::createLtypeXRef(const String& xref, const String& name,
                                            const String& desc, long flags, const double* dashes,
                                            long count) {
  addLtype(*data_, *getXRef(xref), name, desc, flags, dashes, count);
}

void CFileDXFIXRefSemantor::createStyle(const String& name, const ICADFont* font,
                                        double fixedHeight, double widthFactor, double oblique,
                                        double lastHeight, long flags) {
  std::unique_ptr<CStyle> style(data_->getStyleFactory().create(
      name, font, fixedHeight, widthFactor, oblique, lastHeight, flags));
  xref_->add(style.get());
  style.release();
}

void CFileDXFIXRefSemantor::createStyleStandard(const ICADFont* font, double fixedHeight,
                                                double widthFactor, double oblique,
                                                double lastHeight, long flags) {
  // The reference's table already holds its Standard style, so that object is updated and none is
  // created.
  dxfsemantor::setStandard(*xref_->getStyleTable().getStyleStandard(), font, fixedHeight,
                           widthFactor, oblique, lastHeight, flags);
}

void CFileDXFIXRefSemantor::createBlock(const String& name, const PNT_3D& base, long flags,
                                        vlax::mylist<CEnt*>& entities) {
  // Blocks and references share one set of names. This test comes before any change, so a clash
  // leaves the entity list untouched.
  if (data_->getBlockXRefTable().get(name) != nullptr) throw BlockAlreadyDefinedSemantorError();
  CBlockTable& blocks = xref_->getBlockTable();
  // The block may exist already, for instance made ahead by createBlockHurried. It is then
  // redefined, and no second block of that name is added.
  if (CBlock* block = blocks.get(name)) {
    dxfsemantor::redefineBlock(blocks, block, base, flags, entities);
    return;
  }
  std::unique_ptr<CBlock> block(data_->getBlockFactory().create(name, base, flags));
  // An entity leaves the list only after add has returned, so one that add refuses by throwing is
  // still in the caller's list.
  while (!entities.empty()) {
    block->add(entities.front());
    entities.pop_front();
  }
  blocks.add(block.get());
  block.release();
}

void CFileDXFIXRefSemantor::createBlockXRef(const String& name, const String& path,
                                            const PNT_3D& base, long flags) {
  // The name must be free both among the drawing's blocks and among those of this reference. An
  // existing reference of that name is no clash here; define deals with it.
  if (data_->getBlockTable().get(name) != nullptr || xref_->getBlock(name) != nullptr) {
    throw BlockAlreadyDefinedSemantorError();
  }
  dxfxref::define(*data_, name, path, base, flags);
}

// Makes a block from name and flags alone, with no base point or entities. The returned pointer is
// for use only, as xref_ owns the block.
CBlock* CFileDXFIXRefSemantor::createBlockHurried(const String& name, long flags) {
  std::unique_ptr<CBlock> block(data_->getBlockFactory().create(name, flags));
  xref_->add(block.get());
  return block.release();
}

void CFileDXFIXRefSemantor::add(CEnt* entity) {
  try {
    xref_->add(entity);
  } catch (...) {
    // Not yet the reference's: it goes here.
    const long count = xref_->size();
    // If the last entity is this one, the failure came after it was stored, and deleting it would
    // leave xref_ with a dangling pointer. Testing count for 0 first keeps the index from becoming
    // -1.
    if (count == 0 || (*xref_)[static_cast<int>(count - 1)] != entity) delete entity;
    throw;
  }
}

// The result is null if the name does not split, if its reference is unknown or if that reference
// lacks the item. Unlike getXRef, a lookup never makes a reference.
CLtype* CFileDXFIXRefSemantor::getLtype(const String& name) {
  if (CLtype* ltype = xref_->getLtype(name)) return ltype;
  String item;
  CBlockXRef* nested = dxfxref::owner(*data_, name, item);
  return nested != nullptr ? nested->getLtype(item) : nullptr;
}

CLtypeByLayer* CFileDXFIXRefSemantor::getLtypeByLayer() { return &data_->getLtypeByLayer(); }

CLayer* CFileDXFIXRefSemantor::getLayer(const String& name) {
  if (CLayer* layer = xref_->getLayer(name)) return layer;
  String item;
  CBlockXRef* nested = dxfxref::owner(*data_, name, item);
  return nested != nullptr ? nested->getLayer(item) : nullptr;
}

CStyle* CFileDXFIXRefSemantor::getStyle(const String& name) {
  if (CStyle* style = xref_->getStyle(name)) return style;
  String item;
  CBlockXRef* nested = dxfxref::owner(*data_, name, item);
  return nested != nullptr ? nested->getStyle(item) : nullptr;
}

CStyle* CFileDXFIXRefSemantor::getStyleStandard() {
  return data_->getStyleTable().getStyleStandard();
}

CBlock* CFileDXFIXRefSemantor::getBlock(const String& name) {
  CBlock* block = xref_->getBlock(name);
  CBlockXRef* reference = data_->getBlockXRefTable().get(name);
  // A name found on both sides is ambiguous and raises an error, so neither silently hides the
  // other.
  if (block != nullptr && reference != nullptr) throw SemantorError();
  return block != nullptr ? block : reference;
}

CBlockTable& CFileDXFIXRefSemantor::getBlockTable() { return xref_->getBlockTable(); }

CBlockXRefDepend& CFileDXFIXRefSemantor::getDepend() { return xref_->getDepend(); }

IHandleGestor& CFileDXFIXRefSemantor::getHandleGestor() { return xref_->getHandleGestor(); }

// Does not return null: it finds the reference, throws if a block of xref_ has the name, or makes
// a new one. A new one has no path until createBlockXRef supplies it.
CBlockXRef* CFileDXFIXRefSemantor::getXRef(const String& name) {
  if (CBlockXRef* nested = data_->getBlockXRefTable().get(name)) return nested;
  if (xref_->getBlock(name) != nullptr) throw BlockAlreadyDefinedSemantorError();
  return dxfxref::make(*data_, name);
}

// The rules shared with the drawing semantors.

CBlockXRef* dxfxref::owner(CData& data, const String& name, String& item) {
  String reference;
  if (!scomposeName(name, reference, item)) return nullptr;
  return data.getBlockXRefTable().get(reference);
}

CBlockXRef* dxfxref::make(CData& data, const String& name) {
  std::unique_ptr<CBlockXRef> made(
      data.getBlockFactory().createXRef(data.getLtypeContinuous(), data.getLtypeByLayer(),
                                        data.getLtypeByBlock(), data.getLayer0(), name));
  data.getBlockXRefTable().add(made.get());
  return made.release();
}

// Covers three states: an unknown reference is created complete, one known only by name is
// initialised, and one already initialised must have the same path. In that last case the new base
// and flags are not stored.
void dxfxref::define(CData& data, const String& name, const String& path, const PNT_3D& base,
                     long flags) {
  CBlockXRefTable& xrefs = data.getBlockXRefTable();
  CBlockXRef* reference = xrefs.get(name);
  if (reference == nullptr) {
    std::unique_ptr<CBlockXRef> made(data.getBlockFactory().createXRef(
        data.getLtypeContinuous(), data.getLtypeByLayer(), data.getLtypeByBlock(), data.getLayer0(),
        name, path, base, flags));
    xrefs.add(made.get());
    reference = made.release();
  } else if (reference->initialized()) {
    if (reference->getPath() != path) {
      throw IFileDXFISemantor::BlockSecondDefinitionSemantorError();
    }
  } else {
    // This is the reference that make created from a name alone; it now gets its path, base and
    // flags, and pointers to it stay valid.
    data.getBlockFactory().init(*reference, path, base, flags);
  }
  // Uses the flags of this call, so a repeated definition with bit 32 can load a reference that
  // the first one left unloaded. Flags of 36 load it, 4 does not. The reference is in the table by
  // now, so a lookup of its name during loading finds it.
  if (!reference->loaded() && (flags & 32) != 0) reference->load(data);
}
