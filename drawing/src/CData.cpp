// The drawing root, its layer and linetype iterators and the drawing factory.

#include "vlaxcore/CData.h"

#include <memory>

#include "vlaxcore/CEntFactory.h"

// ---- CDataVariables ----

CDataVariables::CDataVariables(CLayer* layer0, CLtype* byLayer)
    : limMax_(420, 297),
      limMin_(0, 0),
      ltypeScale_(1.0),
      plineWid_(0),
      angDir_(0),
      curLayer_(layer0),
      curLtype_(byLayer),
      curStyle_(nullptr),
      curColor_(256),
      angFormat_(0),
      ortho_(false),
      plineGen_(false),
      angClockWise_(false) {}

// ---- CData ----

CData::CData(IHandleGestor& handles, CLtypeFactory& ltypeFactory, CLayerFactory& layerFactory,
             CStyleFactory& styleFactory, CBlockFactory& blockFactory, CEntFactory& entFactory)
    : handles_(&handles),
      layer0_(&continuous_),
      vars_(&layer0_, &byLayer_),
      ltypes_(continuous_, byLayer_, byBlock_),
      layers_(layer0_),
      blocks_(handles, depend_),
      ents_(handles, depend_),
      ltypeFactory_(&ltypeFactory),
      layerFactory_(&layerFactory),
      styleFactory_(&styleFactory),
      blockFactory_(&blockFactory),
      entFactory_(&entFactory) {
  // CDataVariables starts with a null current style, so STANDARD is put in here.
  vars_.setCurStyle(styles_.getStyleStandard());
  // Layer 0 was built on this linetype, and that use is counted by hand here.
  continuous_.addLayer();
}

// The drawing owns the factories and the handle manager it was given. Contents go from users to
// used: entities, blocks and references before the styles, layers and linetypes. The handle
// manager goes last, because the entity and block tables were built on it.
CData::~CData() {
  delete blockFactory_;
  delete styleFactory_;
  delete layerFactory_;
  delete ltypeFactory_;
  delete entFactory_;
  ents_.clearAll();
  blocks_.clearAllNoThrow();
  xrefs_.clearAll();
  styles_.clearAll();
  layers_.clearAll();
  ltypes_.clearAll();
  delete handles_;
  handles_ = nullptr;
}

// ---- CData::CLayerIterator ----

namespace {

// Negative positions mark places outside the references; 0 and up is an index into the reference
// table. The layer and linetype walks have separate sets, so -3 means the end in one and ByBlock
// in the other.
constexpr long kLayer0 = -2;
constexpr long kLayerEnd = -3;

// These three must stay consecutive, as the linetype iterator moves from one to the next by adding
// 1.
constexpr long kByLayer = -4;
constexpr long kByBlock = -3;
constexpr long kContinuous = -2;
constexpr long kLtypeEnd = -5;

// Must be one below 0, so that the first increment in stepInTables lands on reference 0.
constexpr long kOwnTable = -1;

// One step in a walk over the drawing's table and then, with references, the
// table of each reference in turn; false past the last table.
template <class Table, class TableOf>
bool stepInTables(const CBlockXRefTable& xrefs, bool withXRefs, TableOf tableOf,
                  const Table*& table, long& position, long& index) {
  // Suppose the drawing's table has 2 items, reference 0 has none and reference 1 has 3. From
  // index 1 the step goes to 2, past the end; reference 0 is skipped since 0 is not below its size
  // 0, and the walk stops at index 0 of reference 1.
  ++index;
  while (index >= table->size()) {
    // On false the caller must mark its own end, since index has already moved past the table.
    if (!withXRefs || position + 1 >= xrefs.size()) return false;
    ++position;
    table = &tableOf(*xrefs[static_cast<int>(position)]);
    index = 0;
  }
  return true;
}

// The number of items in the references' tables.
template <class TableOf>
long sizeInXRefs(const CBlockXRefTable& xrefs, TableOf tableOf) {
  long count = 0;
  for (long i = 0; i < xrefs.size(); ++i) count += tableOf(*xrefs[static_cast<int>(i)]).size();
  return count;
}

const CLayerTable& layersOf(const CBlockXRef& xref) { return xref.getLayerTable(); }
const CLtypeTable& ltypesOf(const CBlockXRef& xref) { return xref.getLtypeTable(); }

}  // namespace

// The walk starts on layer 0, which is a member of the drawing and is counted apart from the layer
// table.
CData::CLayerIterator::CLayerIterator(const CData& data, bool withXRefs)
    : data_(&data), table_(&data.layers_), position_(kLayer0), index_(0), withXRefs_(withXRefs) {}

// Gives null at the end, so a loop can run until the result is null. The iterator holds a const
// drawing but hands out layers that can be changed.
CLayer* CData::CLayerIterator::operator*() const {
  if (position_ == kLayerEnd) return nullptr;
  if (position_ == kLayer0) return const_cast<Layer0*>(&data_->layer0_);
  return (*table_)[static_cast<int>(index_)];
}

// Stepping at the end stays at the end.
CData::CLayerIterator& CData::CLayerIterator::operator++() {
  if (position_ == kLayerEnd) return *this;
  if (position_ == kLayer0) {
    position_ = kOwnTable;
    table_ = &data_->layers_;
    // stepInTables adds 1 before it looks, so -1 makes item 0 the next one, or moves on if the
    // table is empty.
    index_ = -1;
  }
  if (!stepInTables(data_->xrefs_, withXRefs_, layersOf, table_, position_, index_)) {
    position_ = kLayerEnd;
  }
  return *this;
}

CData::CLayerIterator CData::CLayerIterator::operator++(int) {
  CLayerIterator before = *this;
  ++*this;
  return before;
}

// Counts the whole walk, not what is left of it. With 3 layers in the drawing and references
// holding 2 and 4, the result is 10 with references and 4 without.
long CData::CLayerIterator::size() const {
  long count = data_->layers_.size() + 1;
  if (withXRefs_) count += sizeInXRefs(data_->xrefs_, layersOf);
  return count;
}

// ---- CData::CLtypeIterator ----

CData::CLtypeIterator::CLtypeIterator(const CData& data, bool withXRefs, bool withByLayerByBlock)
    : data_(&data),
      table_(&data.ltypes_),
      position_(withByLayerByBlock ? kByLayer : kContinuous),
      index_(0),
      withXRefs_(withXRefs),
      withByLayerByBlock_(withByLayerByBlock) {}

// The named positions are the drawing's own fixed linetypes; the default case serves both the
// drawing's table and those of the references, because table_ already points to the right one.
CLtype* CData::CLtypeIterator::operator*() const {
  switch (position_) {
    case kLtypeEnd:
      return nullptr;
    case kByLayer:
      return const_cast<ByLayer*>(&data_->byLayer_);
    case kByBlock:
      return const_cast<ByBlock*>(&data_->byBlock_);
    case kContinuous:
      return const_cast<Continuous*>(&data_->continuous_);
    default:
      return (*table_)[static_cast<int>(index_)];
  }
}

CData::CLtypeIterator& CData::CLtypeIterator::operator++() {
  if (position_ == kLtypeEnd) return *this;
  // ByLayer (-4) leads to ByBlock (-3) and that to Continuous (-2); no table is involved yet.
  if (position_ == kByLayer || position_ == kByBlock) {
    ++position_;
    return *this;
  }
  if (position_ == kContinuous) {
    position_ = kOwnTable;
    table_ = &data_->ltypes_;
    index_ = -1;
  }
  if (!stepInTables(data_->xrefs_, withXRefs_, ltypesOf, table_, position_, index_)) {
    position_ = kLtypeEnd;
  }
  return *this;
}

CData::CLtypeIterator CData::CLtypeIterator::operator++(int) {
  CLtypeIterator before = *this;
  ++*this;
  return before;
}

// Continuous is the 1, and ByLayer and ByBlock are the 2 added only when the walk starts at them.
long CData::CLtypeIterator::size() const {
  long count = data_->ltypes_.size() + 1;
  if (withByLayerByBlock_) count += 2;
  if (withXRefs_) count += sizeInXRefs(data_->xrefs_, ltypesOf);
  return count;
}

// ---- CDataFactory ----

IHandleGestor* CDataFactory::doCreateHandleGestor() const {
  if (handling_) return new CHandleGestorDefault(32, 1000000000);
  return new CHandleGestorFoo();
}

CLtypeFactory* CDataFactory::doCreateLtypeFactory() const { return new CLtypeFactory(); }
CLayerFactory* CDataFactory::doCreateLayerFactory() const { return new CLayerFactory(); }
CStyleFactory* CDataFactory::doCreateStyleFactory() const { return new CStyleFactory(); }
CBlockFactory* CDataFactory::doCreateBlockFactory() const { return new CBlockFactory(); }
CEntFactory* CDataFactory::doCreateEntFactory() const { return new CEntFactory(); }

// Until the drawing exists the parts belong to the unique_ptrs, so an exception in a later
// creation or in the constructor still frees them. The caller owns the result and gives it back
// through deleteData.
CData* CDataFactory::createData() const {
  std::unique_ptr<IHandleGestor> handles(doCreateHandleGestor());
  std::unique_ptr<CLtypeFactory> ltypes(doCreateLtypeFactory());
  std::unique_ptr<CLayerFactory> layers(doCreateLayerFactory());
  std::unique_ptr<CStyleFactory> styles(doCreateStyleFactory());
  std::unique_ptr<CBlockFactory> blocks(doCreateBlockFactory());
  std::unique_ptr<CEntFactory> ents(doCreateEntFactory());
  CData* data = new CData(*handles, *ltypes, *layers, *styles, *blocks, *ents);
  // From here the CData destructor deletes these objects; releasing them earlier would leak them
  // if the constructor threw.
  handles.release();
  ltypes.release();
  layers.release();
  styles.release();
  blocks.release();
  ents.release();
  return data;
}

// Also ends the factories and handle manager that createData handed over. Null is accepted, as
// delete ignores it.
void deleteData(CData* data) { delete data; }
