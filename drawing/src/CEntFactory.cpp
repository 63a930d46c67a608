// The entity factory: creation, copies and clones with their handles booked.

#include "vlaxcore/CEntFactory.h"

#include <vector>

#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CEnt3DFace.h"
#include "vlaxcore/CEntArc.h"
#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntCircle.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/CEntText.h"
#include "vlaxcore/IHandleGestor.h"

namespace {

// Passes everything on to the real manager and remembers the numbers booked
// through it, so that an interrupted copy can give them all back.
class CBookingRecorder : public IHandleGestor {
 public:
  // The recorder keeps a reference to the real manager and must not outlive it.
  explicit CBookingRecorder(IHandleGestor& handles) : handles_(handles) {}

  // The real manager runs first. If it throws, nothing is recorded, so a number that was never
  // booked is not given back later.
  int32_t bookNext() override { return remember(handles_.bookNext()); }
  int32_t bookHandle(int32_t handle) override { return remember(handles_.bookHandle(handle)); }
  void unbook(int32_t handle) override { handles_.unbook(handle); }
  int32_t reserve(int32_t handle) override { return handles_.reserve(handle); }
  void release(int32_t handle) override { handles_.release(handle); }
  bool handling() const override { return handles_.handling(); }
  int32_t nextseed() const override { return handles_.nextseed(); }

  void unbookAll() {
    // Numbers go back in the reverse of the booking order, the last one first. The list is then
    // cleared so that a second call would do nothing.
    for (auto it = booked_.rbegin(); it != booked_.rend(); ++it) handles_.unbook(*it);
    booked_.clear();
  }

 private:
  int32_t remember(int32_t handle) {
    // What is recorded is the number the manager returned, which may differ from the one asked for
    // in bookHandle.
    booked_.push_back(handle);
    return handle;
  }

  IHandleGestor& handles_;
  std::vector<int32_t> booked_;
};

// Runs a copy that books through `handles`; when it throws (an exhausted
// manager), every number it booked is given back before the exception goes
// on. The copy itself frees what it made.
template <class Copy>
auto bookedCopy(IHandleGestor& handles, Copy copy) {
  // The recorder lives for this one call. The copied object must use the manager it is handed
  // during construction and not keep a reference to it.
  CBookingRecorder recorder(handles);
  try {
    return copy(static_cast<IHandleGestor&>(recorder));
  } catch (...) {
    // The copy has already been unwound here, so just its numbers remain to be returned. The bare
    // throw passes the same exception on.
    recorder.unbookAll();
    throw;
  }
}

void unbookAttributes(IHandleGestor& handles, CEntInsert& insert) {
  // The index is signed, so an insert without attributes starts at -1 and the loop does not run.
  for (long i = insert.size() - 1; i >= 0; --i)
    handles.unbook(insert[static_cast<int>(i)].getHandle());
}

}  // namespace

// ---- CEntFactory::CEntUnbookVisitor ----

void CEntFactory::CEntUnbookVisitor::visit(CEntPolyline& ent) {
  // All vertexes are covered, not just the control points, since each carries a handle. The
  // polyline's own handle is left to unbookHandle.
  for (int i = ent.getNoTotalVertexes() - 1; i >= 0; --i) handles_->unbook(ent[i].getHandle());
}

// Only the attributes are handled here; the insert's own handle is given back in unbookHandle, and
// the block it refers to is not touched.
void CEntFactory::CEntUnbookVisitor::visit(CEntInsert& ent) { unbookAttributes(*handles_, ent); }

void CEntFactory::CEntUnbookVisitor::visit(CEntInsertXRef& ent) {
  unbookAttributes(*handles_, ent);
}

// ---- CEntFactory ----

template <class Ent, class... Data>
Ent* CEntFactory::make(IHandleGestor& handles, int32_t handle, const Data&... data) {
  // The booking comes first and overwrites the local handle, so the entity is built with the
  // number really booked, also when the caller passed 0. If the booking throws, no entity has been
  // made.
  bookHandle(handles, handle);
  return new Ent(handle, data...);
}

template <class Ent>
Ent* CEntFactory::copy(IHandleGestor& handles, const Ent& ent) {
  // The copy gets a fresh number rather than its source's. This form suits entities that own no
  // parts with handles of their own; those go through deepCopy.
  return new Ent(ent, handles.bookNext());
}

template <class Ent, class Source>
Ent* CEntFactory::deepCopy(IHandleGestor& handles, const Source& source) {
  // The entity's number is booked as a constructor argument, so before the constructor body books
  // any parts. If the manager hands out 10, 11 and 12, an insert with two attributes gets 10 and
  // its attributes 11 and 12. Should a later booking fail, the recorder returns them all.
  return bookedCopy(handles,
                    [&](IHandleGestor& g) { return new Ent(g, *this, source, g.bookNext()); });
}

CEntFactory::CEntFactory() = default;

CEntFactory::~CEntFactory() = default;

void CEntFactory::bookHandle(IHandleGestor& handles, int32_t& handle) {
  // Zero means that the caller has no wish, and the next number is taken. Otherwise the manager
  // decides what becomes of the requested one. The reference carries the result back, so callers
  // must use handle after this call, not before.
  handle = handle != 0 ? handles.bookHandle(handle) : handles.bookNext();
}

CEntPnt* CEntFactory::createEntPnt(IHandleGestor& handles, const CEntPnt& ent) {
  return copy(handles, ent);
}

CEntPnt* CEntFactory::createEntPnt(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                   short color, const PNT_3D& pnt, int32_t handle) {
  return make<CEntPnt>(handles, handle, layer, ltype, color, pnt);
}

CEntLine* CEntFactory::createEntLine(IHandleGestor& handles, const CEntLine& ent) {
  return copy(handles, ent);
}

CEntLine* CEntFactory::createEntLine(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                     short color, const LINE_3D& line, int32_t handle) {
  return make<CEntLine>(handles, handle, layer, ltype, color, line);
}

CEntCircle* CEntFactory::createEntCircle(IHandleGestor& handles, const CEntCircle& ent) {
  return copy(handles, ent);
}

CEntCircle* CEntFactory::createEntCircle(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                         short color, const CIRCLE_3D& circle, int32_t handle) {
  return make<CEntCircle>(handles, handle, layer, ltype, color, circle);
}

CEntArc* CEntFactory::createEntArc(IHandleGestor& handles, const CEntArc& ent) {
  return copy(handles, ent);
}

CEntArc* CEntFactory::createEntArc(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                   short color, const ARC_3D& arc, int32_t handle) {
  return make<CEntArc>(handles, handle, layer, ltype, color, arc);
}

CEntPolyline* CEntFactory::createEntPolyline(IHandleGestor& handles, const CEntLine& line) {
  // A polyline can be built from a line as well: Source differs from Ent here, and the constructor
  // uses the factory and the manager to make its vertexes.
  return deepCopy<CEntPolyline>(handles, line);
}

CEntPolyline* CEntFactory::createEntPolyline(IHandleGestor& handles, const CEntPolyline& ent) {
  return deepCopy<CEntPolyline>(handles, ent);
}

CEntPolyline* CEntFactory::createEntPolyline(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                             short color, short flags, double width, short degree,
                                             int32_t handle) {
  // Width goes before flags here, the opposite of this method's parameter list. Both are numbers,
  // so a swap could compile unnoticed.
  return make<CEntPolyline>(handles, handle, layer, ltype, color, width, flags, degree);
}

CVertex* CEntFactory::createVertex(IHandleGestor& handles, const CVertex& vertex) {
  return copy(handles, vertex);
}

CVertex* CEntFactory::createVertex(IHandleGestor& handles, const PNT_3D& pnt, int32_t handle) {
  // The constructor takes the handle last, so make, which passes it first, cannot be used. The
  // booking must still come before the construction.
  bookHandle(handles, handle);
  return new CVertex(pnt, handle);
}

CEntText* CEntFactory::createEntText(IHandleGestor& handles, const CEntText& ent) {
  return copy(handles, ent);
}

CEntText* CEntFactory::createEntText(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                     short color, const TEXT_3D& text, int32_t handle) {
  return make<CEntText>(handles, handle, layer, ltype, color, text);
}

CEntAttdef* CEntFactory::createEntAttdef(IHandleGestor& handles, const CEntAttdef& ent) {
  return copy(handles, ent);
}

CEntAttdef* CEntFactory::createEntAttdef(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                         short color, const TEXT_3D& text, const String& value,
                                         const String& prompt, int32_t flags, int32_t handle) {
  return make<CEntAttdef>(handles, handle, layer, ltype, color, text, value, prompt, flags);
}

CEntInsert* CEntFactory::createEntInsert(IHandleGestor& handles, const CEntInsert& ent) {
  // The attributes are copied along and book numbers too, so this needs the rollback of deepCopy,
  // unlike the single-handle copies.
  return deepCopy<CEntInsert>(handles, ent);
}

CEntInsert* CEntFactory::createEntInsert(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                         short color, CBlock* block, const PNT_3D& pnt,
                                         double xScale, double yScale, double zScale, double rotate,
                                         long rows, long columns, double columnSpacing,
                                         double rowSpacing, int32_t handle) {
  return make<CEntInsert>(handles, handle, layer, ltype, color, block, pnt, xScale, yScale, zScale,
                          rotate, rows, columns, columnSpacing, rowSpacing);
}

CEntAttrib* CEntFactory::createEntAttrib(IHandleGestor& handles, const CEntAttrib& ent) {
  return copy(handles, ent);
}

CEntAttrib* CEntFactory::createEntAttrib(IHandleGestor& handles, const String& value,
                                         const CEntAttdef& attdef, const CEntInsert& insert,
                                         int32_t handle) {
  // As with the vertex, the handle is the last constructor argument, so the booking is written out
  // instead of going through make.
  bookHandle(handles, handle);
  return new CEntAttrib(value, attdef, insert, handle);
}

CEntAttrib* CEntFactory::createEntAttrib(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                         short color, const TEXT_3D& text, const String& tag,
                                         int32_t flags, int32_t handle) {
  return make<CEntAttrib>(handles, handle, layer, ltype, color, text, tag, flags);
}

CEntInsertXRef* CEntFactory::createEntInsertXRef(IHandleGestor& handles,
                                                 const CEntInsertXRef& ent) {
  return deepCopy<CEntInsertXRef>(handles, ent);
}

CEntInsertXRef* CEntFactory::createEntInsertXRef(
    IHandleGestor& handles, CLayer* layer, CLtype* ltype, short color, CBlockXRefDepend& depend,
    CBlockXRef* xref, const PNT_3D& pnt, double xScale, double yScale, double zScale, double rotate,
    long rows, long columns, double columnSpacing, double rowSpacing, int32_t handle) {
  // The depend list is taken by reference, not as const data.
  bookHandle(handles, handle);
  return new CEntInsertXRef(handle, layer, ltype, color, depend, xref, pnt, xScale, yScale, zScale,
                            rotate, rows, columns, columnSpacing, rowSpacing);
}

CEnt3DFace* CEntFactory::createEnt3DFace(IHandleGestor& handles, const CEnt3DFace& ent) {
  return copy(handles, ent);
}

CEnt3DFace* CEntFactory::createEnt3DFace(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                         short color, const PNT_3D& p0, const PNT_3D& p1,
                                         const PNT_3D& p2, const PNT_3D& p3, int32_t flags,
                                         int32_t handle) {
  return make<CEnt3DFace>(handles, handle, layer, ltype, color, p0, p1, p2, p3, flags);
}

CEnt* CEntFactory::clone(IHandleGestor& handles, CBlockFactory& blocks, CBlockTable& blockTable,
                         const CEnt& ent) {
  // The virtual clone picks the concrete type, so the caller need not know what it copies. The
  // entity's number is booked before clone runs, and its parts book through the same recorder g;
  // an exception therefore returns the whole set.
  return bookedCopy(handles, [&](IHandleGestor& g) {
    return ent.clone(g, *this, blocks, blockTable, g.bookNext());
  });
}

void CEntFactory::unbookHandle(IHandleGestor& handles, CEnt* ent) {
  // A null entity is accepted and ignored.
  if (ent == nullptr) return;
  handles.unbook(ent->getHandle());
  // unbook_ is a member shared by all calls and reaches the manager through this pointer, which
  // must be set before accept. The visitor then returns the numbers of the parts, such as vertexes
  // or attributes. The entity itself is not deleted.
  unbook_.handles_ = &handles;
  ent->accept(unbook_);
}
