// Polylines and their vertices: editing, visible segments and mementos.

#include "vlaxcore/CEntPolyline.h"

#include <atomic>
#include <cassert>
#include <unordered_map>

#include "vlaxcore/CData.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/IEntVisitor.h"
#include "vlaxcore/IHandleGestor.h"

namespace {

constexpr short kWide = 16;
constexpr short kLtGenerated = 128;

// The increment comes before the return, so the first serial is 1. The atomic counter keeps
// serials distinct even when threads create vertices at once.
uint64_t nextSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

// Keeps the kWide bit in step with the width and leaves the other bits alone: flags 128 with width
// 2.5 give 144, and 144 with width 0 give 128 again.
short wideFlags(short flags, double width) {
  return static_cast<short>(width > 0 ? (flags | kWide) : (flags & ~kWide));
}

}  // namespace

// ---- CVertexMemento ----

CVertexMemento::~CVertexMemento() = default;

// Only the position counts here; handle and serial are ignored.
bool CVertexMemento::operator==(const CVertex& vertex) const { return vertex.getPnt() == pnt_; }

bool CVertexMemento::operator!=(const CVertex& vertex) const { return vertex.getPnt() != pnt_; }

// ---- CVertex ----

CVertex::CVertex(const PNT_3D& pnt, int32_t handle)
    : pnt_(pnt), handle_(handle), serial_(nextSerial()) {}

// A copy gets a serial of its own, because polyline mementos find vertices by serial and must not
// take a copy for its source.
CVertex::CVertex(const CVertex& other, int32_t handle)
    : pnt_(other.pnt_), handle_(handle), serial_(nextSerial()) {}

CVertex::CVertex(const CVertex& other)
    : pnt_(other.pnt_), handle_(other.handle_), serial_(nextSerial()) {}

// serial_ is left out on purpose of identity: the assigned vertex takes over position and handle
// but is still the same vertex to a memento.
CVertex& CVertex::operator=(const CVertex& other) {
  pnt_ = other.pnt_;
  handle_ = other.handle_;
  return *this;
}

CVertex::~CVertex() = default;

// ---- CEntPolylineMemento ----

CEntPolylineMemento::CEntPolylineMemento(const CEntPolyline& ent)
    : bdry_(ent.getBdry()),
      width_(ent.width_),
      count_(ent.getNoTotalVertexes()),
      firstGenerated_(ent.firstGenerated_),
      flags_(ent.flags_),
      degree_(ent.degree_) {
  vertices_.reserve(ent.vertices_.size());
  // Each position is stored with its vertex's serial, so that setMemento can find the same vertex
  // again after others were added or removed.
  for (const CVertex* vertex : ent.vertices_) {
    vertices_.emplace_back(vertex->getSerial(), vertex->createMemento());
  }
}

CEntPolylineMemento::~CEntPolylineMemento() = default;

bool CEntPolylineMemento::operator==(const CEnt& ent) const {
  const auto& poly = static_cast<const CEntPolyline&>(ent);
  // The counts are compared before the loop, which keeps index i valid in both vertex lists.
  if (poly.width_ != width_ || poly.firstGenerated_ != firstGenerated_ ||
      poly.getNoTotalVertexes() != count_ || poly.flags_ != flags_ || poly.degree_ != degree_) {
    return false;
  }
  for (int i = 0; i < count_; ++i) {
    if (*vertices_[static_cast<std::size_t>(i)].second != poly[i]) return false;
  }
  return true;
}

bool CEntPolylineMemento::operator!=(const CEnt& ent) const { return !(*this == ent); }

int32_t CEntPolylineMemento::size() const {
  const std::size_t perVertex = sizeof(CVertexMemento) + sizeof(vertices_[0]);
  return static_cast<int32_t>(sizeof(*this) + vertices_.size() * perVertex);
}

// ---- CEntPolyline ----

CEntPolyline::CEntPolyline(int32_t handle, CLayer* layer, CLtype* ltype, short color, double width,
                           short flags, short degree)
    : CEnt(handle, layer, ltype, color),
      width_(width),
      firstGenerated_(0),
      flags_(wideFlags(flags, width)),
      degree_(degree) {
  getBdry().initRegion();
}

CEntPolyline::CEntPolyline(IHandleGestor& handles, CEntFactory& factory, const CEntPolyline& other,
                           int32_t handle)
    : CEnt(other, handle),
      width_(other.width_),
      firstGenerated_(other.firstGenerated_),
      flags_(other.flags_),
      degree_(other.degree_) {
  // The unique_ptrs own the copies until all exist, so an exception from createVertex leaks none.
  // They are made from last to first but stored in the original order.
  std::vector<std::unique_ptr<CVertex>> copies(other.vertices_.size());
  for (std::size_t i = copies.size(); i-- > 0;) {
    copies[i].reset(factory.createVertex(handles, *other.vertices_[i]));
  }
  // Reserving first means no push_back has to allocate after release() has given up ownership.
  vertices_.reserve(copies.size());
  for (auto& copy : copies) vertices_.push_back(copy.release());
}

CEntPolyline::CEntPolyline(IHandleGestor& handles, CEntFactory& factory, const CEntLine& line,
                           int32_t handle)
    : CEnt(line, handle), width_(0), firstGenerated_(0), flags_(0), degree_(0) {
  PNT_3D start;
  PNT_3D end;
  line.getLine().get(start, end);
  std::unique_ptr<CVertex> first(factory.createVertex(handles, start, 0));
  std::unique_ptr<CVertex> second(factory.createVertex(handles, end, 0));
  vertices_.reserve(2);
  vertices_.push_back(first.release());
  vertices_.push_back(second.release());
}

CEntPolyline::~CEntPolyline() {
  for (std::size_t i = vertices_.size(); i-- > 0;) delete vertices_[i];
}

void CEntPolyline::addTbls(IHandleGestor& handles) const {
  CEnt::addTbls(handles);
  for (std::size_t i = vertices_.size(); i-- > 0;) {
    // The vertex keeps whichever handle reserve returns. The method can be const because it
    // changes the vertices pointed to, not the list.
    vertices_[i]->handle_ = handles.reserve(vertices_[i]->handle_);
  }
}

void CEntPolyline::removeTbls(IHandleGestor& handles) const {
  CEnt::removeTbls(handles);
  for (std::size_t i = vertices_.size(); i-- > 0;) handles.release(vertices_[i]->handle_);
}

// The drawing lends its handle manager and entity factory.
void CEntPolyline::setMemento(CData& data, const IEntDerivedMemento* memento) {
  setMemento(data.getHandleGestor(), data.getEntFactory(), memento);
}

// Restores a saved state in one of two ways: with an unchanged vertex count the vertices are
// updated in place, otherwise the list is rebuilt from old vertices matched by serial and new
// ones.
void CEntPolyline::setMemento(IHandleGestor& handles, CEntFactory& factory,
                              const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  const auto& saved = *static_cast<const CEntPolylineMemento*>(memento);
  // 1. The polyline's own values.
  width_ = saved.width_;
  degree_ = saved.degree_;
  flags_ = saved.flags_;
  firstGenerated_ = saved.firstGenerated_;
  // The saved box is copied back rather than recalculated, so no calcBdry is needed on either
  // path.
  getBdry() = saved.bdry_;
  // 2. The same vertices: each takes its saved state back.
  if (saved.count_ == getNoTotalVertexes()) {
    // Matching here goes by index, not serial, and no handles are released or reserved.
    for (int i = saved.count_ - 1; i >= 0; --i) {
      vertices_[static_cast<std::size_t>(i)]->setMemento(
          *saved.vertices_[static_cast<std::size_t>(i)].second);
    }
    return;
  }
  // 3.1-3.2: the old vertices set aside, by serial.
  for (std::size_t i = vertices_.size(); i-- > 0;) handles.release(vertices_[i]->handle_);
  // The map takes ownership of the old vertices, so whatever the loop below doesn't claim is
  // deleted with it.
  std::unordered_map<uint64_t, std::unique_ptr<CVertex>> old;
  for (CVertex* vertex : vertices_) old.emplace(vertex->getSerial(), vertex);
  vertices_.clear();
  vertices_.reserve(saved.vertices_.size());
  // 3.3: should making a vertex fail, the polyline keeps what it holds and
  // the vertices left over are deleted with `old`.
  for (const auto& [serial, position] : saved.vertices_) {
    std::unique_ptr<CVertex> vertex;
    // If serials 5, 6 and 7 were saved and 5 and 7 remain, those two objects are reused and 6 is
    // made anew at its saved position.
    auto found = old.find(serial);
    if (found != old.end()) {
      vertex = std::move(found->second);
      old.erase(found);
      vertex->setMemento(*position);
    } else {
      vertex.reset(factory.createVertex(handles, position->getPnt(), 0));
    }
    // A reused vertex had its handle released above, so it has to reserve one again before it
    // rejoins the list.
    vertex->handle_ = handles.reserve(vertex->handle_);
    vertices_.push_back(vertex.release());
  }
  // 3.4: `old` deletes the rest.
}

// A plain polyline is boxed from firstGenerated_ on, so the vertices before that index don't widen
// the box. Any other width takes the box from the outline, and an empty outline leaves it empty.
void CEntPolyline::calcBdry() {
  RECT_3D& box = getBdry();
  box.initRegion();
  if (width_ == 0) {
    for (std::size_t i = static_cast<std::size_t>(firstGenerated_); i < vertices_.size(); ++i) {
      box.updateRegion(vertices_[i]->getPnt());
    }
    return;
  }
  std::vector<PNT_3D> outline;
  calcSilhouette(outline);
  for (const PNT_3D& p : outline) box.updateRegion(p);
}

IEntDerivedMemento* CEntPolyline::createDerivedMemento() const {
  return new CEntPolylineMemento(*this);
}

void CEntPolyline::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntPolyline::clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory&,
                          CBlockTable&, int32_t handle) const {
  return new CEntPolyline(handles, factory, *this, handle);
}

int CEntPolyline::getNoVisibleSegments() const {
  // A closed polyline has one more segment, from the last vertex back to the first visible one: 4
  // visible vertexes give 4 segments closed and 3 open.
  return isClosed() ? getNoVisibleVertexes() : getNoVisibleVertexes() - 1;
}

// When closed, the closing segment comes first: with 5 vertexes and firstGenerated_ 0, start is 4
// and end is 0. When open, the pair is 0 and 1.
void CEntPolyline::getFirstVisibileSegmentIndex(int& start, int& end) const {
  if (isClosed()) {
    start = getNoTotalVertexes() - 1;
    end = firstGenerated_;
  } else {
    start = firstGenerated_;
    end = firstGenerated_ + 1;
  }
}

// Segment firstGenerated_ - 1 stands for the closing one. With 10 vertexes and firstGenerated_ 3,
// segment 2 runs from vertex 9 to vertex 3, and segment 3 from 3 to 4. segment + 1 must be a valid
// index.
void CEntPolyline::getPoints(int segment, PNT_3D& start, PNT_3D& end) const {
  start = (*this)[segment >= firstGenerated_ ? segment : getNoTotalVertexes() - 1].getPnt();
  end = (*this)[segment + 1].getPnt();
}

void CEntPolyline::getLine(int segment, LINE_3D& line) const {
  PNT_3D start;
  PNT_3D end;
  getPoints(segment, start, end);
  line.set(start, end);
}

void CEntPolyline::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  // The flag and the box both depend on the width, so they are renewed together.
  flags_ = wideFlags(flags_, width);
  calcBdry();
}

void CEntPolyline::setLtGenerated(bool generated) {
  flags_ = static_cast<short>(generated ? (flags_ | kLtGenerated) : (flags_ & ~kLtGenerated));
}

// Expects the vertex to be in the list already, since the wide case recalculates from the whole
// list. In the plain case a new point can only enlarge the box, so extending it is enough.
void CEntPolyline::addedToPlain(const CVertex& vertex) {
  if (isWide()) {
    calcBdry();
  } else {
    getBdry().updateRegion(vertex.getPnt());
  }
}

void CEntPolyline::addVertex(CVertex* vertex) {
  // On a curve the vertex goes in just ahead of the generated ones: with firstGenerated_ 3 it
  // lands at index 3 and the generated run then starts at 4. The box stays, as it doesn't cover
  // vertices before that run.
  if (isCurve()) {
    vertices_.insert(vertices_.begin() + firstGenerated_, vertex);
    ++firstGenerated_;
    return;
  }
  vertices_.push_back(vertex);
  addedToPlain(*vertex);
}

void CEntPolyline::insertVertex(CVertex* vertex, int i) {
  assert(i >= 0 && i <= getNoTotalVertexes() && "vertex index outside the polyline");
  vertices_.insert(vertices_.begin() + i, vertex);
  if (isCurve()) {
    // An insert exactly at firstGenerated_ counts as being before the generated run, hence <=
    // here, while removal uses <.
    if (i <= firstGenerated_) ++firstGenerated_;
    return;
  }
  addedToPlain(*vertex);
}

// Takes the vertex out without deleting it; the caller owns it from then on.
CVertex* CEntPolyline::removeVertex(int i) {
  assert(i >= 0 && i < getNoTotalVertexes() && "vertex index outside the polyline");
  CVertex* vertex = vertices_[static_cast<std::size_t>(i)];
  vertices_.erase(vertices_.begin() + i);
  if (isCurve()) {
    if (i < firstGenerated_) --firstGenerated_;
  } else {
    // Removal can shrink the box, which extending can't express, so it is rebuilt from the
    // remaining vertices.
    calcBdry();
  }
  return vertex;
}

void CEntPolyline::clearVertex() {
  for (std::size_t i = vertices_.size(); i-- > 0;) delete vertices_[i];
  vertices_.clear();
  getBdry().initRegion();
  firstGenerated_ = 0;
}

// Appends at the very end and leaves firstGenerated_ alone, so on a curve the vertex joins the
// generated run. The box of a curve isn't updated here.
void CEntPolyline::addVisibleVertex(CVertex* vertex) {
  vertices_.push_back(vertex);
  if (!isCurve()) addedToPlain(*vertex);
}

void CEntPolyline::addVertex(IHandleGestor& handles, CVertex* vertex) {
  vertex->handle_ = handles.reserve(vertex->handle_);
  addVertex(vertex);
}

void CEntPolyline::insertVertex(IHandleGestor& handles, CVertex* vertex, int i) {
  vertex->handle_ = handles.reserve(vertex->handle_);
  insertVertex(vertex, i);
}

CVertex* CEntPolyline::removeVertex(IHandleGestor& handles, int i) {
  CVertex* vertex = removeVertex(i);
  // The vertex is still alive after removeVertex, so its handle can be read and released.
  handles.release(vertex->handle_);
  return vertex;
}

void CEntPolyline::clearVertex(IHandleGestor& handles) {
  // Handles are released first, because clearVertex deletes the vertices that hold them.
  for (std::size_t i = vertices_.size(); i-- > 0;) handles.release(vertices_[i]->handle_);
  clearVertex();
}

void CEntPolyline::addVisibleVertex(IHandleGestor& handles, CVertex* vertex) {
  vertex->handle_ = handles.reserve(vertex->handle_);
  addVisibleVertex(vertex);
}
