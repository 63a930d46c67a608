#pragma once
// The 3D face entity and its memento.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

class CEnt3DFace;

// Undo state of a 3D face: the four corners and the whole flags word.
class VLAXCORE_EXPORT CEnt3DFaceMemento : public IEntDerivedMemento {
 public:
  // Exact corners and an equal flags word.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }

 private:
  friend class CEnt3DFace;
  explicit CEnt3DFaceMemento(const CEnt3DFace& ent);

  PNT_3D corners_[4];
  int32_t flags_;
};

// A face of four corners (0 to 3); kind 11. Flags: bits 0 to 3 make edge i
// (corner i to corner i + 1, edge 3 back to corner 0) invisible; bit 7
// (128) marks a triangle, corner 3 equal to corner 2; other bits are kept
// as given. Corner and edge indices run from 0 to 3.
class VLAXCORE_EXPORT CEnt3DFace : public CEnt {
 public:
  short getType() const override { return 11; }
  // The box of the four corners.
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  // Takes the saved corners and flags word, then recomputes the box.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  void accept(IEntVisitor& visitor) override;

  PNT_3D& getVertex(int i);
  const PNT_3D& getVertex(int i) const;
  // The four edge bits.
  int32_t getFlags() const { return flags_ & 15; }
  // Replaces the edge bits, keeps the triangle bit, clears every other bit.
  void setFlags(int32_t flags) { flags_ = (flags & 15) | (flags_ & 128); }
  bool isEdgeVisib(int edge) const;
  void setEdgeVisib(int edge, bool visible);
  bool isTriangular() const { return (flags_ & 128) != 0; }
  // Marks a triangle: corner 3 becomes corner 2; the box is recomputed.
  void setTriangular();
  // The setters recompute the triangle bit (for corners 2 and 3) and the
  // box.
  void setVertex(int i, const PNT_3D& pnt);
  void setVertexes(const PNT_3D& p0, const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3);
  void setVertexes(const PNT_3D corners[4]);
  // Start and end of an edge.
  void getPoints(int edge, PNT_3D& start, PNT_3D& end) const;
  void getLine(int edge, LINE_3D& line) const;

 protected:
  friend class CEntFactory;
  // The flags word is stored as given, the triangle bit then recomputed.
  CEnt3DFace(int32_t handle, CLayer* layer, CLtype* ltype, short color, const PNT_3D& p0,
             const PNT_3D& p1, const PNT_3D& p2, const PNT_3D& p3, int32_t flags);
  // The box is copied, not recomputed.
  CEnt3DFace(const CEnt3DFace& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  friend class CEnt3DFaceMemento;
  void setTriangFlag();

  PNT_3D corners_[4];
  int32_t flags_;
};
