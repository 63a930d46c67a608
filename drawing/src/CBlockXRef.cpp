// External references: dependent linetypes and layers, the use counts, unload.

#include "vlaxcore/CBlockXRef.h"

#include <vector>

#include "vlaxcore/IEntVisitor.h"

namespace {

// Ties external references to the drawing that uses them. Inserts report their uses through
// addTbls and removeTbls to a CBlockXRefDepend, which holds one counted record per reference and
// tells the reference only about the first and the last use. The reference's own layers and
// linetypes carry full names joined with a bar and take flag 32 from its loaded state. Unloading
// deletes entities before the blocks and styles, then lowers the status and refreshes those flags;
// the layers and linetypes themselves stay until the reference is destroyed.
String fullName(const CBlockXRef& xref, const String& name) {
  String full(xref.getName());
  full += "|";
  full += name;
  return full;
}

// Bit 16 always, bit 32 exactly while the reference is loaded.
long dependentFlags(const CBlockXRef& xref, long flags) {
  // Given 0, a loaded reference yields 48; given 48 once unloaded, it yields 16. The other bits
  // pass through unchanged.
  flags |= 16;
  return xref.loaded() ? flags | 32 : flags & ~32L;
}

}  // namespace

// ---- CBlockXRefDepend ----

CBlockXRefDepend::~CBlockXRefDepend() {
  // Frees the records without touching the references, so it works even when they are already
  // destroyed. Giving the uses back is the work of zero().
  for (XREFITEM_tag* item : items_) delete item;
}

long CBlockXRefDepend::find(const CBlockXRef* xref) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->xref == xref) return static_cast<long>(i);
  }
  return -1;
}

// Three calls for the same reference leave one record with count 3 and a single incNeeded().
void CBlockXRefDepend::add(const CBlockXRef* xref) {
  const long index = find(xref);
  if (index >= 0) {
    ++items_[static_cast<std::size_t>(index)]->count;
    return;
  }
  items_.push_back(new XREFITEM_tag{xref, 1});
  xref->incNeeded();
}

// A reference without a record is ignored, so its needed count cannot be lowered from here without
// an earlier add.
void CBlockXRefDepend::dec(const CBlockXRef* xref) {
  const long index = find(xref);
  if (index < 0) return;
  XREFITEM_tag* item = items_[static_cast<std::size_t>(index)];
  // A count of 2 drops to 1 and stops here; a count of 1 reaches 0 and the record goes.
  if (--item->count > 0) return;
  // The vector holds plain pointers, so erasing the slot does not free the record; that takes the
  // separate delete.
  items_.erase(items_.begin() + index);
  delete item;
  xref->decNeeded();
}

// Drops the records whatever their counts. One decNeeded() per record is enough, because add()
// called incNeeded() once per record.
void CBlockXRefDepend::zero() {
  for (XREFITEM_tag* item : items_) {
    item->xref->decNeeded();
    delete item;
  }
  items_.clear();
}

// ---- CLtypeXRef, CLayerXRef ----

CLtypeXRef::CLtypeXRef(CBlockXRef& xref, const String& name, const String& desc, long flags,
                       const double* dashes, long count)
    : CLtype(name, desc, flags, dashes, count), xref_(&xref), fullName_(fullName(xref, name)) {}

CLtypeXRef::~CLtypeXRef() = default;

// Callers cannot switch bits 16 and 32 themselves: both are set again from the reference on the
// way to the base.
void CLtypeXRef::setFlags(long flags) { CLtype::setFlags(dependentFlags(*xref_, flags)); }

void CLtypeXRef::accept(ILtypeVisitor& visitor) { visitor.visit(*this); }

CLtype* CLtypeFactory::createXRef(CBlockXRef& xref, const String& name, const String& desc,
                                  long flags, const double* dashes, long count) const {
  return new CLtypeXRef(xref, name, desc, flags, dashes, count);
}

CLayerXRef::CLayerXRef(CBlockXRef& xref, const String& name, CLtype* ltype, short color, long flags)
    : CLayer(name, ltype, color, flags), xref_(&xref), fullName_(fullName(xref, name)) {}

CLayerXRef::~CLayerXRef() = default;

void CLayerXRef::setFlags(long flags) { CLayer::setFlags(dependentFlags(*xref_, flags)); }

void CLayerXRef::accept(ILayerVisitor& visitor) { visitor.visit(*this); }

CLayer* CLayerFactory::createXRef(CBlockXRef& xref, const String& name, CLtype* ltype, short color,
                                  long flags) const {
  return new CLayerXRef(xref, name, ltype, color, flags);
}

// ---- CBlockXRef ----

CBlockXRef::CBlockXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer, CLtypeByBlock& byBlock,
                       CLayer0& layer0, const String& name)
    : CBlock(name),
      ltypes_(continuous, byLayer, byBlock),
      layers_(layer0),
      blocks_(handles_, depend_),
      needed_(0),
      status_(1),
      initialized_(false) {}

CBlockXRef::CBlockXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer, CLtypeByBlock& byBlock,
                       CLayer0& layer0, const String& name, const String& path, const PNT_3D& base,
                       long flags)
    : CBlock(name, base, flags),
      path_(path),
      ltypes_(continuous, byLayer, byBlock),
      layers_(layer0),
      blocks_(handles_, depend_),
      needed_(0),
      status_(1),
      initialized_(true) {}

// Entities must go before the layers and linetypes whose use counts they lower, and layers before
// the linetypes they point to.
CBlockXRef::~CBlockXRef() {
  unload();
  layers_.clearAll();
  ltypes_.clearAll();
}

// Registration uses this reference's own handles_, the same object unload() later passes to
// removeTbls.
void CBlockXRef::add(CEnt* entity) {
  CBlock::add(entity);
  entity->addTbls(handles_);
}

// Completes a reference built with the short constructor, which leaves initialized_ false and has
// no path.
void CBlockXRef::init(const String& path, const PNT_3D& base, long flags) {
  path_ = path;
  CNamedItem::setFlags(flags);
  setNewMover(base);
  initialized_ = true;
}

// Only status 2 sets bit 32. With flags 4, status 2 gives 36 and status 1 brings back 4.
void CBlockXRef::setStatus(long status) {
  status_ = status;
  CNamedItem::setFlags(status == 2 ? getFlags() | 32 : getFlags() & ~32L);
}

void CBlockXRef::unload() {
  // 1. Entities.
  for (long i = 0; i < size(); ++i) {
    CEnt* entity = (*this)[static_cast<int>(i)];
    // Must precede the delete: it releases the handle and lowers the use counts through the
    // entity's own pointers.
    entity->removeTbls(handles_);
    delete entity;
  }
  // Until this call the list still holds pointers to the deleted entities.
  clearEntities();
  // 2. Blocks.
  blocks_.clearAllNoThrow();
  // 3. Styles; STANDARD stays for the next load to set.
  std::vector<CStyle*> styles;
  // Styles are gathered first, since removing them during the walk would change the table that the
  // index runs over.
  for (long i = 0; i < styles_.size(); ++i) {
    CStyle* style = styles_[static_cast<int>(i)];
    if (style != styles_.getStyleStandard()) styles.push_back(style);
  }
  for (CStyle* style : styles) {
    styles_.remove(style);
    delete style;
  }
  // 4. Not loaded: the dependent items lose flag 32.
  setStatus(1);
  // Writing the flags back is not idle: for a dependent item setFlags works out bit 32 again from
  // loaded(), so this has to follow setStatus(1). Flags 48 become 16.
  for (long i = 0; i < layers_.size(); ++i) {
    CLayer* layer = layers_[static_cast<int>(i)];
    layer->setFlags(layer->getFlags());
  }
  for (long i = 0; i < ltypes_.size(); ++i) {
    CLtype* ltype = ltypes_[static_cast<int>(i)];
    ltype->setFlags(ltype->getFlags());
  }
}

// ---- CBlockXRefTable ----

CBlockXRefTable::~CBlockXRefTable() { clearAll(); }

// Every reference is unloaded before the base clears the table, because an insert in one may call
// decNeeded() on another, which must still exist.
void CBlockXRefTable::clearAll() {
  for (long i = 0; i < size(); ++i) (*this)[static_cast<int>(i)]->unload();
  CNamedItemTableImp::clearAll();
}

// ---- CEntInsertXRef ----

CEntInsertXRef::CEntInsertXRef(int32_t handle, CLayer* layer, CLtype* ltype, short color,
                               CBlockXRefDepend& depend, CBlockXRef* xref, const PNT_3D& pnt,
                               double xScale, double yScale, double zScale, double rotate,
                               long rows, long columns, double columnSpacing, double rowSpacing)
    : CEntInsert(handle, layer, ltype, color, xref, pnt, xScale, yScale, zScale, rotate, rows,
                 columns, columnSpacing, rowSpacing),
      depend_(&depend) {}

// The copy reports to the same use list as its source.
CEntInsertXRef::CEntInsertXRef(IHandleGestor& handles, CEntFactory& factory,
                               const CEntInsertXRef& source, int32_t handle)
    : CEntInsert(handles, factory, source, handle), depend_(source.depend_) {}

CEntInsertXRef::~CEntInsertXRef() = default;

// The cast relies on isXRef() being true only for a CBlockXRef. An insert without a block, or of
// an ordinary block, gives null and is not counted.
const CBlockXRef* CEntInsertXRef::xref() const {
  const CBlock* block = getBlock();
  return block != nullptr && block->isXRef() ? static_cast<const CBlockXRef*>(block) : nullptr;
}

void CEntInsertXRef::addTbls(IHandleGestor& handles) const {
  CEntInsert::addTbls(handles);
  if (const CBlockXRef* reference = xref()) depend_->add(reference);
}

// Looks the block up again, so it must still be the one addTbls counted, or another reference
// would lose the use.
void CEntInsertXRef::removeTbls(IHandleGestor& handles) const {
  CEntInsert::removeTbls(handles);
  if (const CBlockXRef* reference = xref()) depend_->dec(reference);
}

void CEntInsertXRef::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntInsertXRef::clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory&,
                            CBlockTable&, int32_t handle) const {
  return new CEntInsertXRef(handles, factory, *this, handle);
}

// ---- scomposeName ----

bool scomposeName(const String& full, String& reference, String& item) {
  const char* text = full.c_str();
  const int length = full.size();
  int bar = -1;
  for (int i = 0; i < length; ++i) {
    if (text[i] == '|') {
      bar = i;
      break;
    }
  }
  // No bar, an empty reference or an empty item all fail, and both outputs keep their old values.
  if (bar <= 0 || bar == length - 1) return false;
  // Both bounds are inclusive. In "PLAN|WALL" the bar is at 4 and the length is 9, so the parts
  // are 0 to 3 and 5 to 8. Only the first bar splits: "A|B|C" gives "A" and "B|C".
  reference = String(0, bar - 1, full);
  item = String(bar + 1, length - 1, full);
  return true;
}
