#pragma once
// The point entity and its memento.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntPnt;

// Undo state of a point: the point.
class VLAXCORE_EXPORT CEntPntMemento : public IEntDerivedMemento {
 public:
  // Exact point equality.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }
  const PNT_3D& getPnt() const { return pnt_; }

 private:
  friend class CEntPnt;
  explicit CEntPntMemento(const CEntPnt& ent);

  PNT_3D pnt_;
};

// A point; kind 1. Its box is the degenerate box at the point.
class VLAXCORE_EXPORT CEntPnt : public CEnt {
 public:
  short getType() const override { return 1; }
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  // Takes the saved point, then recomputes the box.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  void accept(IEntVisitor& visitor) override;

  PNT_3D& getPnt() { return pnt_; }
  const PNT_3D& getPnt() const { return pnt_; }
  void getPnt(double& x, double& y, double& z) const { pnt_.get(x, y, z); }
  // The setters recompute the box.
  void setPnt(const PNT_3D& pnt);
  void setPnt(double x, double y, double z);

 protected:
  friend class CEntFactory;
  CEntPnt(int32_t handle, CLayer* layer, CLtype* ltype, short color, const PNT_3D& pnt);
  // The box is copied, not recomputed.
  CEntPnt(const CEntPnt& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  PNT_3D pnt_;
};
