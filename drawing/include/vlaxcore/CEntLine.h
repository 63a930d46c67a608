#pragma once
// The line entity and its memento.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntLine;

// Undo state of a line: the segment.
class VLAXCORE_EXPORT CEntLineMemento : public IEntDerivedMemento {
 public:
  // Exact equality of both end points.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }
  const LINE_3D& getLine() const { return line_; }

 private:
  friend class CEntLine;
  explicit CEntLineMemento(const CEntLine& ent);

  LINE_3D line_;
};

// A segment; kind 2.
class VLAXCORE_EXPORT CEntLine : public CEnt {
 public:
  short getType() const override { return 2; }
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  // Takes the saved segment, then recomputes the box.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  void accept(IEntVisitor& visitor) override;

  LINE_3D& getLine() { return line_; }
  const LINE_3D& getLine() const { return line_; }
  // Start x, y, z, then end x, y, z.
  void getLine(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) const {
    line_.get(x1, y1, z1, x2, y2, z2);
  }
  // The setters recompute the box.
  void setLine(const LINE_3D& line);
  void setLine(double x1, double y1, double z1, double x2, double y2, double z2);

 protected:
  friend class CEntFactory;
  CEntLine(int32_t handle, CLayer* layer, CLtype* ltype, short color, const LINE_3D& line);
  // The box is copied, not recomputed.
  CEntLine(const CEntLine& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  LINE_3D line_;
};
