#pragma once
// Hatches: an insert of its own generated "*PAT" pattern block, with what the
// block was made from (pattern, scale, angle, boundary), and its undo memento.

#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/HatchType.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <vector>

class CBlock;
class CBlockFactory;
class CBlockTable;
class CData;
class CEntFactory;
class IEntDerivedMemento;
class IEntVisitor;
class IHandleGestor;

// Entity kind 10. The insert part sits at the origin with scales 1, rotation
// 0 and one cell, so the pattern block holds the pattern in drawing
// coordinates. The pattern block belongs to the block table, never to the
// hatch. The scale is the one given to generation (before the factor 25.4);
// angles in radians. The boundary is kept as a compacted closed ring.
class VLAXCORE_EXPORT CEntHatch : public CEntInsert {
 public:
  // Frees the boundary; the pattern block stays in its table.
  ~CEntHatch() override;

  short getType() const override { return 10; }
  // Boundary points, closing point included.
  long getNoPnts() const { return static_cast<long>(boundary_.size()); }
  // The insertion point (always the origin).
  using CEntInsert::getPnt;
  const PNT_3D& getPnt(long index) const { return boundary_[static_cast<std::size_t>(index)]; }
  PNT_3D& getPnt(long index) { return boundary_[static_cast<std::size_t>(index)]; }
  double getHatchRotate() const { return angle_; }
  // Stores the angle only (the transform visitors move the block themselves).
  void setHatchRotate(double angle) { angle_ = angle; }
  double getHatchScale() const { return scale_; }
  void setHatchScale(double scale) { scale_ = scale; }
  const HATCH_TYPE& getHatchType() const { return *type_; }

  // Regenerates the pattern block with new values. When no block can be made
  // from them (scale not above 0, boundary refused, ...) nothing changes. The
  // old block leaves the block table and is deleted only when nothing else
  // uses it.
  void redefine(CData& data, double scale, double angle, const HATCH_TYPE& type);

  void accept(IEntVisitor& visitor) override;
  IEntDerivedMemento* createDerivedMemento() const override;
  // Restores the entities of the block in place, or, when the block was
  // replaced since, regenerates one from the recorded values (changing
  // nothing when that cannot be done).
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;

  // The serial of the current pattern block, new each time the hatch takes
  // a block.
  uint64_t getBlockSerial() const { return blockSerial_; }

 protected:
  friend class CEntFactory;
  // On a given pattern block, unchanged.
  CEntHatch(int32_t handle, CLayer* layer, CLtype* ltype, short color, CBlock* block,
            const HATCH_TYPE& type, double scale, double angle,
            const std::vector<PNT_3D>& boundary);
  // Generates its pattern block under `name` (not added to any table); when
  // generation refuses, the hatch has no block.
  CEntHatch(int32_t handle, CLayer* layer, CLtype* ltype, short color, const String& name,
            const HATCH_TYPE& type, double scale, double angle, const std::vector<PNT_3D>& boundary,
            CData& data);
  // A copy with its own new pattern block (the source's entities cloned with
  // new handles), added to the block table.
  CEntHatch(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks, CBlockTable& table,
            const CEntHatch& source, int32_t handle);

  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& table, int32_t handle) const override;

 private:
  friend class CEntHatchMemento;

  // Puts a newly generated block in place of the current one.
  void replaceBlock(CData& data, CBlock* block);
  void takeBlock(CBlock* block);

  double scale_;
  double angle_;
  std::vector<PNT_3D> boundary_;
  const HATCH_TYPE* type_;
  uint64_t blockSerial_;
};

// Undo state of a hatch: the insert part, scale, angle, pattern, pattern
// block (address and serial), boundary and a memento of each block entity
// (owned).
class VLAXCORE_EXPORT CEntHatchMemento : public CEntInsertMemento {
 public:
  ~CEntHatchMemento() override;
  CEntHatchMemento(const CEntHatchMemento&) = delete;
  CEntHatchMemento& operator=(const CEntHatchMemento&) = delete;

  bool operator==(const CEnt& entity) const override;
  bool operator!=(const CEnt& entity) const override;
  int32_t size() const override { return 168; }

 private:
  friend class CEntHatch;
  explicit CEntHatchMemento(const CEntHatch& hatch);

  double scale_;
  double angle_;
  const HATCH_TYPE* type_;
  CBlock* block_;
  uint64_t blockSerial_;
  std::vector<PNT_3D> boundary_;
  std::vector<IEntDerivedMemento*> entities_;
  long count_;
};
