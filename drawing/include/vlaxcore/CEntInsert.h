#pragma once
// Inserts: a block placed at a point with x, y and z scales, a rotation
// about the z axis and optionally as an array of rows and columns, with the
// attributes filled in for the block's definitions; their undo memento and
// the affine map from block to drawing coordinates.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <utility>
#include <vector>

class CBlock;
class CBlockFactory;
class CBlockTable;
class CData;
class CEntAttrib;
class CEntFactory;
class CEntInsertMemento;
class IEntDerivedMemento;
class IEntVisitor;
class IHandleGestor;

// Entity kind 8. Owns its attributes (kept in block coordinates), not its
// block. Array values pass in the order rows, columns, column spacing, row
// spacing. Angles in radians.
class VLAXCORE_EXPORT CEntInsert : public CEnt {
 public:
  // Deletes the attributes.
  ~CEntInsert() override;

  short getType() const override { return 8; }
  CBlock* getBlock() const { return block_; }
  // The block pointer only: no box update, no use counts.
  void setBlock(CBlock* block) { block_ = block; }

  const PNT_3D& getPnt() const { return pnt_; }
  PNT_3D& getPnt() { return pnt_; }
  void setPnt(const PNT_3D& pnt);
  void setPnt(double x, double y, double z);
  void getScale(double& x, double& y, double& z) const;
  void setScale(double x, double y, double z);
  double getRotate() const { return rotate_; }
  void setRotate(double rotate);
  void getArray(long& rows, long& columns, double& columnSpacing, double& rowSpacing) const;
  void setArray(long rows, long columns, double columnSpacing, double rowSpacing);
  void setInsert(const PNT_3D& pnt, double xScale, double yScale, double zScale, double rotate);
  void setInsert(const PNT_3D& pnt, double xScale, double yScale, double zScale, double rotate,
                 long rows, long columns, double columnSpacing, double rowSpacing);

  // Takes the attribute over.
  void add(CEntAttrib* attrib);
  long size() const { return static_cast<long>(attribs_.size()); }
  // 0 <= index < size().
  CEntAttrib& operator[](int index) const { return *attribs_[static_cast<std::size_t>(index)]; }

  CEntInsert* getEntInsert() override { return this; }
  const CEntInsert* getEntInsert() const override { return this; }
  // The entity's own registration, one use of the block, the attributes'.
  void addTbls(IHandleGestor& handles) const override;
  void removeTbls(IHandleGestor& handles) const override;
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  void accept(IEntVisitor& visitor) override;

 protected:
  friend class CEntFactory;
  CEntInsert(int32_t handle, CLayer* layer, CLtype* ltype, short color, CBlock* block,
             const PNT_3D& pnt, double xScale, double yScale, double zScale, double rotate,
             long rows, long columns, double columnSpacing, double rowSpacing);
  // Copies every value and copies each attribute through the factory (a new
  // handle each); the box is the source's. When an attribute cannot be made,
  // the attributes made so far are deleted and the exception passes on.
  CEntInsert(IHandleGestor& handles, CEntFactory& factory, const CEntInsert& source,
             int32_t handle);

  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& table, int32_t handle) const override;

 private:
  friend class CEntInsertMemento;

  void storeArray(long rows, long columns, double columnSpacing, double rowSpacing);

  CBlock* block_;
  PNT_3D pnt_;
  double xScale_;
  double yScale_;
  double zScale_;
  double rotate_;
  double columnSpacing_;
  double rowSpacing_;
  long columns_;
  long rows_;
  std::vector<CEntAttrib*> attribs_;
};

// Undo state of an insert: every value but the block, and a memento of each
// attribute (owned).
class VLAXCORE_EXPORT CEntInsertMemento : public IEntDerivedMemento {
 public:
  ~CEntInsertMemento() override;
  CEntInsertMemento(const CEntInsertMemento&) = delete;
  CEntInsertMemento& operator=(const CEntInsertMemento&) = delete;

  // Exactly equal values and attributes equal to their mementos.
  bool operator==(const CEnt& entity) const override;
  bool operator!=(const CEnt& entity) const override;
  int32_t size() const override { return 104; }

 protected:
  friend class CEntInsert;
  explicit CEntInsertMemento(const CEntInsert& insert);

 private:
  PNT_3D pnt_;
  double xScale_;
  double yScale_;
  double zScale_;
  double rotate_;
  double columnSpacing_;
  double rowSpacing_;
  long columns_;
  long rows_;
  std::vector<std::pair<CEntAttrib*, IEntDerivedMemento*>> attribs_;
};

// The affine map of an insert: x' = a x + b y + tx, y' = c x + d y + ty,
// z' = zFactor z + tz. The array plays no part.
class VLAXCORE_EXPORT CEntInsertMatrix {
 public:
  CEntInsertMatrix() = default;
  // From block to drawing coordinates, or the inverse; the inverse needs
  // non-zero scales.
  CEntInsertMatrix(const CEntInsert& insert, bool inverse);
  CEntInsertMatrix(const CEntInsertMatrix&) = default;
  CEntInsertMatrix& operator=(const CEntInsertMatrix&) = default;

  // Applying the result equals applying `other` first and then this map.
  CEntInsertMatrix operator*(const CEntInsertMatrix& other) const;
  void transform(const PNT_3D& in, PNT_3D& out) const;

  bool isUniform() const { return uniform_; }
  // Meaningful only for a uniform map.
  double getXScale() const { return xScale_; }
  double getYScale() const { return yScale_; }
  double getRotate() const { return rotate_; }

 private:
  double a_ = 0;
  double b_ = 0;
  double c_ = 0;
  double d_ = 0;
  double zFactor_ = 0;
  double tx_ = 0;
  double ty_ = 0;
  double tz_ = 0;
  double xScale_ = 0;
  double yScale_ = 0;
  double rotate_ = 0;
  bool uniform_ = false;
};
