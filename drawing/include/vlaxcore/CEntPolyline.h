#pragma once
// Polylines: the vertices with their own handles, the polyline entity and
// their mementos.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CEntLine;
class CEntPolyline;
class CVertex;

// Undo state of a vertex: its position.
class VLAXCORE_EXPORT CVertexMemento {
 public:
  virtual ~CVertexMemento();
  CVertexMemento(const CVertexMemento&) = default;
  CVertexMemento& operator=(const CVertexMemento&) = default;

  const PNT_3D& getPnt() const { return pnt_; }
  // Exact position equality.
  bool operator==(const CVertex& vertex) const;
  bool operator!=(const CVertex& vertex) const;
  int32_t size() const { return static_cast<int32_t>(sizeof(*this)); }

 private:
  friend class CVertex;
  explicit CVertexMemento(const PNT_3D& pnt) : pnt_(pnt) {}

  PNT_3D pnt_;
};

// A vertex of a polyline: a position and a handle of its own. Made by
// CEntFactory. Every vertex object has a serial number of its own (never
// reused, not copied) by which polyline mementos recognise it.
class VLAXCORE_EXPORT CVertex {
 public:
  virtual ~CVertex();
  // Position and handle; the copy is a new vertex with a new serial.
  CVertex(const CVertex& other);
  // Position and handle; the serial stays.
  CVertex& operator=(const CVertex& other);

  PNT_3D& getPnt() { return pnt_; }
  const PNT_3D& getPnt() const { return pnt_; }
  void getPnt(double& x, double& y, double& z) const { pnt_.get(x, y, z); }
  void setPnt(const PNT_3D& pnt) { pnt_ = pnt; }
  void setPnt(double x, double y, double z) { pnt_.set(x, y, z); }
  int32_t getHandle() const { return handle_; }
  uint64_t getSerial() const { return serial_; }

  // The position, owned by the caller.
  CVertexMemento* createMemento() const { return new CVertexMemento(pnt_); }
  // Takes the saved position; the handle stays.
  void setMemento(const CVertexMemento& memento) { pnt_ = memento.getPnt(); }

 protected:
  friend class CEntFactory;
  CVertex(const PNT_3D& pnt, int32_t handle);
  // The position of `other` with another handle.
  CVertex(const CVertex& other, int32_t handle);

 private:
  friend class CEntPolyline;

  PNT_3D pnt_;
  int32_t handle_;
  uint64_t serial_;
};

// Undo state of a polyline: box, width, flags, degree, first generated
// vertex and, per vertex, its serial with a memento of its position.
class VLAXCORE_EXPORT CEntPolylineMemento : public IEntDerivedMemento {
 public:
  // The vertex mementos are deleted with it.
  ~CEntPolylineMemento() override;
  // Exactly equal width, first generated vertex, vertex count, flags and
  // degree, and every vertex exactly at its saved position (which vertex
  // object stands there is not compared).
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override;

 private:
  friend class CEntPolyline;
  explicit CEntPolylineMemento(const CEntPolyline& ent);

  RECT_3D bdry_;
  double width_;
  std::vector<std::pair<uint64_t, std::unique_ptr<CVertexMemento>>> vertices_;
  int count_;
  int firstGenerated_;
  short flags_;
  short degree_;
};

// A chain of owned vertices; kind 5. A fitted polyline (spline-fit or
// curve-fit) keeps its control vertices first and the generated vertices,
// the ones drawn, after them from the first generated index on; a plain one
// draws all of them (first generated index 0). Flags: 1 closed, 2
// spline-fit, 4 curve-fit, 16 wide (set exactly when the width is above
// 0), 128 linetype generation. Indices passed in must lie in the ranges of
// the counts below; they are not tested.
class VLAXCORE_EXPORT CEntPolyline : public CEnt {
 public:
  // Deletes the vertices; their handles are not touched.
  ~CEntPolyline() override;

  // The base registration, then every vertex, last to first, reserved with
  // the number the manager gives back stored in it.
  void addTbls(IHandleGestor& handles) const override;
  // The base operation, then every vertex's handle released, last to first.
  void removeTbls(IHandleGestor& handles) const override;
  // Restores with the drawing's handle manager and entity factory.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  // The same with a given handle manager and factory: equal vertex counts
  // only move the vertices; otherwise every handle is released, vertices
  // still present (by serial) are kept, missing ones are made with a new
  // handle, the rest deleted, and every vertex reserved again. The box is
  // the saved one.
  void setMemento(IHandleGestor& handles, CEntFactory& factory, const IEntDerivedMemento* memento);
  short getType() const override { return 5; }
  // The box of the drawn vertices, or of the outline when wide.
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  void accept(IEntVisitor& visitor) override;

  CVertex& operator[](int i) { return *vertices_[static_cast<std::size_t>(i)]; }
  const CVertex& operator[](int i) const { return *vertices_[static_cast<std::size_t>(i)]; }
  int getNoTotalVertexes() const { return static_cast<int>(vertices_.size()); }
  // One past the last index.
  int getLastVisibleVertex() const { return getNoTotalVertexes(); }
  int getFirstVisibleVertex() const { return firstGenerated_; }
  int getNoVisibleVertexes() const { return getNoTotalVertexes() - firstGenerated_; }
  int getFirstCtrlPnt() const { return 0; }
  int getNoCtrlPnts() const { return isCurve() ? firstGenerated_ : getNoTotalVertexes(); }
  // One past the last control point.
  int getLastCtrlPnt() const { return getNoCtrlPnts(); }
  // A drawn segment is named by its start vertex; the closing segment by
  // the first drawn vertex - 1.
  int getNoVisibleSegments() const;
  // The vertex indices of the first drawn segment's ends.
  void getFirstVisibileSegmentIndex(int& start, int& end) const;
  void getPoints(int segment, PNT_3D& start, PNT_3D& end) const;
  void getLine(int segment, LINE_3D& line) const;

  double getWidth() const { return width_; }
  short getDegree() const { return degree_; }
  short getFlags() const { return flags_; }
  short getCurve() const { return static_cast<short>(flags_ & 14); }
  bool isClosed() const { return (flags_ & 1) != 0; }
  bool isCurve() const { return getCurve() != 0; }
  bool isWide() const { return (flags_ & 16) != 0; }
  // A new width keeps the wide bit and recomputes the box.
  void setWidth(double width);
  void setLtGenerated(bool generated);

  // Vertex operations outside the drawing; the polyline owns every vertex
  // given to it. On a fitted polyline addVertex adds a control vertex;
  // insertVertex and removeVertex move the first generated index along when
  // they touch the control vertices.
  void addVertex(CVertex* vertex);
  // Before index `i` (0 to the vertex count).
  void insertVertex(CVertex* vertex, int i);
  // Gives the vertex back to the caller.
  CVertex* removeVertex(int i);
  void clearVertex();
  // A generated (drawn) vertex, appended.
  void addVisibleVertex(CVertex* vertex);
  // The same in the drawing: vertex handles are reserved (the number the
  // manager gives back stored in the vertex) and released.
  void addVertex(IHandleGestor& handles, CVertex* vertex);
  void insertVertex(IHandleGestor& handles, CVertex* vertex, int i);
  CVertex* removeVertex(IHandleGestor& handles, int i);
  void clearVertex(IHandleGestor& handles);
  void addVisibleVertex(IHandleGestor& handles, CVertex* vertex);

  // Curve generation and outline. `handling` is true for a polyline in the
  // drawing, whose vertex handles are reserved and released.
  void regen(IHandleGestor& handles, CEntFactory& factory, bool handling);
  void gener(IHandleGestor& handles, CEntFactory& factory, short curve, short degree,
             bool handling);
  void close(IHandleGestor& handles, CEntFactory& factory, bool handling);
  void open(IHandleGestor& handles, CEntFactory& factory, bool handling);
  // The drawn vertices without consecutive repeats (within 1e-7 in x and y).
  void fillListWithVertexNotCoincident(std::vector<const CVertex*>& vertices) const;
  // The outline of a wide polyline, a pair of points per distinct vertex.
  void calcSilhouette(std::vector<PNT_3D>& outline) const;

 protected:
  friend class CEntFactory;
  // No vertices; the wide bit follows the width; the box is empty.
  CEntPolyline(int32_t handle, CLayer* layer, CLtype* ltype, short color, double width, short flags,
               short degree);
  // Copies the source's vertices through the factory (a new handle each,
  // made from the last vertex to the first); the box is copied.
  CEntPolyline(IHandleGestor& handles, CEntFactory& factory, const CEntPolyline& other,
               int32_t handle);
  // Two vertices, the line's start then its end, each with a new handle;
  // the CEnt part and the box are the line's.
  CEntPolyline(IHandleGestor& handles, CEntFactory& factory, const CEntLine& line, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

  // Steps of the curve generation and outline.
  void deleteVertexVisible(IHandleGestor* handles);
  void createPartition(std::vector<PNT_3D>& partition) const;
  void makeCurve(IHandleGestor& handles, CEntFactory& factory, bool handling,
                 const std::vector<PNT_3D>& partition, const double basis[4][4], double step);
  void doFillDistinctList(std::vector<const CVertex*>& vertices) const;
  void doCalcSilhouette(const std::vector<const CVertex*>& distinct,
                        std::vector<PNT_3D>& outline) const;

 private:
  friend class CEntPolylineMemento;

  // Grows the box of a plain polyline by a new vertex.
  void addedToPlain(const CVertex& vertex);

  // Owned.
  std::vector<CVertex*> vertices_;
  double width_;
  int firstGenerated_;
  short flags_;
  short degree_;
};
