// Inserts: scales, rotation, arrays, attributes, memento and block matrix.

#include "vlaxcore/CEntInsert.h"

#include <algorithm>
#include <cmath>

#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntTransformVisitors.h"
#include "vlaxcore/IEntVisitor.h"
#include "vlaxcore/IHandleGestor.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

void ordered(double& low, double& high) {
  // A negative scale mirrors an interval and swaps its ends; this restores low before high.
  if (low > high) std::swap(low, high);
}

}  // namespace

// ---- CEntInsert ----

CEntInsert::CEntInsert(int32_t handle, CLayer* layer, CLtype* ltype, short color, CBlock* block,
                       const PNT_3D& pnt, double xScale, double yScale, double zScale,
                       double rotate, long rows, long columns, double columnSpacing,
                       double rowSpacing)
    : CEnt(handle, layer, ltype, color),
      block_(block),
      pnt_(pnt),
      xScale_(xScale),
      yScale_(yScale),
      zScale_(zScale),
      rotate_(rotate),
      columnSpacing_(columnSpacing),
      rowSpacing_(rowSpacing),
      columns_(columns),
      rows_(rows) {
  // Runs last, when all the values it reads are set. The attribute list is still empty, so the box
  // covers the block and its array alone.
  calcBdry();
}

CEntInsert::CEntInsert(IHandleGestor& handles, CEntFactory& factory, const CEntInsert& source,
                       int32_t handle)
    : CEnt(source, handle),
      block_(source.block_),
      pnt_(source.pnt_),
      xScale_(source.xScale_),
      yScale_(source.yScale_),
      zScale_(source.zScale_),
      rotate_(source.rotate_),
      columnSpacing_(source.columnSpacing_),
      rowSpacing_(source.rowSpacing_),
      columns_(source.columns_),
      rows_(source.rows_) {
  // With the room reserved, push_back cannot fail between the creation of an attribute and its
  // storing, so none gets lost.
  attribs_.reserve(source.attribs_.size());
  try {
    for (const CEntAttrib* attrib : source.attribs_) {
      attribs_.push_back(factory.createEntAttrib(handles, *attrib));
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the attributes made
    // so far are freed here. Their handles are returned by the factory, not here.
    for (CEntAttrib* attrib : attribs_) delete attrib;
    throw;
  }
}

CEntInsert::~CEntInsert() {
  // The insert owns its attributes. The block is only referred to and is not deleted.
  for (CEntAttrib* attrib : attribs_) delete attrib;
}

void CEntInsert::setPnt(const PNT_3D& pnt) {
  pnt_ = pnt;
  calcBdry();
}

void CEntInsert::setPnt(double x, double y, double z) { setPnt(PNT_3D(x, y, z)); }

void CEntInsert::getScale(double& x, double& y, double& z) const {
  x = xScale_;
  y = yScale_;
  z = zScale_;
}

void CEntInsert::setScale(double x, double y, double z) {
  xScale_ = x;
  yScale_ = y;
  zScale_ = z;
  calcBdry();
}

void CEntInsert::setRotate(double rotate) {
  rotate_ = rotate;
  calcBdry();
}

void CEntInsert::getArray(long& rows, long& columns, double& columnSpacing,
                          double& rowSpacing) const {
  rows = rows_;
  columns = columns_;
  columnSpacing = columnSpacing_;
  rowSpacing = rowSpacing_;
}

void CEntInsert::storeArray(long rows, long columns, double columnSpacing, double rowSpacing) {
  // Stores without recalculating the box, so that a caller changing more values can do so once at
  // the end.
  rows_ = rows;
  columns_ = columns;
  columnSpacing_ = columnSpacing;
  rowSpacing_ = rowSpacing;
}

void CEntInsert::setArray(long rows, long columns, double columnSpacing, double rowSpacing) {
  storeArray(rows, columns, columnSpacing, rowSpacing);
  calcBdry();
}

void CEntInsert::setInsert(const PNT_3D& pnt, double xScale, double yScale, double zScale,
                           double rotate) {
  pnt_ = pnt;
  xScale_ = xScale;
  yScale_ = yScale;
  zScale_ = zScale;
  rotate_ = rotate;
  calcBdry();
}

void CEntInsert::setInsert(const PNT_3D& pnt, double xScale, double yScale, double zScale,
                           double rotate, long rows, long columns, double columnSpacing,
                           double rowSpacing) {
  // The array goes in first, because the shorter setInsert ends with calcBdry, which reads it. The
  // other way round the box would still have the old rows and columns.
  storeArray(rows, columns, columnSpacing, rowSpacing);
  setInsert(pnt, xScale, yScale, zScale, rotate);
}

void CEntInsert::add(CEntAttrib* attrib) {
  // The insert takes ownership: its destructor deletes the attribute.
  attribs_.push_back(attrib);
  calcBdry();
}

void CEntInsert::addTbls(IHandleGestor& handles) const {
  CEnt::addTbls(handles);
  // Counts this insert as one use of the block. removeTbls takes the same use off again, so the
  // two must be called in pairs for the count to stay right.
  if (block_ != nullptr) block_->addEntity();
  for (const CEntAttrib* attrib : attribs_) attrib->addTbls(handles);
}

void CEntInsert::removeTbls(IHandleGestor& handles) const {
  CEnt::removeTbls(handles);
  if (block_ != nullptr) block_->decEntity();
  for (const CEntAttrib* attrib : attribs_) attrib->removeTbls(handles);
}

void CEntInsert::calcBdry() {
  RECT_3D& bdry = getBdry();
  // 1-3: the block's box grown by the attributes' (a missing block counts as
  // an empty box).
  RECT_3D box;
  box.initRegion();
  // A copy of the block's box, so that growing it by the attributes below does not change the
  // block.
  if (block_ != nullptr) box = block_->getBdry();
  // With nothing to enclose, the box is set empty, wherever the insertion point lies.
  if (attribs_.empty() && !box.validRegion()) {
    bdry.initRegion();
    return;
  }
  // The attribute boxes join before scaling and turning, and so pass through the same steps as the
  // block's box.
  for (const CEntAttrib* attrib : attribs_) box.updateRegion(attrib->getBdry());
  // Checked again, because a missing block and attributes with empty boxes still leave nothing
  // valid.
  if (!box.validRegion()) {
    bdry.initRegion();
    return;
  }
  double lx, ly, lz, hx, hy, hz;
  box.get(lx, ly, lz, hx, hy, hz);
  // 4. The rotation and the counts of the array, at least 1.
  const double c = std::cos(rotate_);
  const double s = std::sin(rotate_);
  // Counts of 0 or less act as 1, so that (columns - 1) below never turns negative.
  const long columns = std::max(columns_, 1L);
  const long rows = std::max(rows_, 1L);
  // 5. An array widens the box by its columns and rows, already scaled.
  const bool array = columns > 1 || rows > 1;
  double xs[4];
  double ys[4];
  const double cornerX[4] = {0, 1, 1, 0};
  const double cornerY[4] = {0, 0, 1, 1};
  if (array) {
    // Scaling comes before the spacing, which is not scaled itself. A box 0..2 with scale -1
    // becomes -2..0 once ordered; three columns at spacing 5 then widen it to -2..10. Without the
    // ordering the spacing would be added to the wrong side.
    lx *= xScale_;
    hx *= xScale_;
    ordered(lx, hx);
    ly *= yScale_;
    hy *= yScale_;
    ordered(ly, hy);
    // A positive spacing extends the high side, a negative one the low side: three columns at -5
    // turn -2..0 into -12..0.
    if (columnSpacing_ > 0) {
      hx += (columns - 1) * columnSpacing_;
    } else {
      lx += (columns - 1) * columnSpacing_;
    }
    if (rowSpacing_ > 0) {
      hy += (rows - 1) * rowSpacing_;
    } else {
      ly += (rows - 1) * rowSpacing_;
    }
  }
  // 6. The corners of the box, scaled when there is no array, and turned.
  for (int i = 0; i < 4; ++i) {
    const double x = cornerX[i] == 0 ? lx : hx;
    const double y = cornerY[i] == 0 ? ly : hy;
    if (array) {
      // The array branch has scaled the box already, so only the rotation is applied. The other
      // branch does both at once and needs no ordering, as the minimum and maximum below sort out
      // mirrored corners.
      xs[i] = c * x - s * y;
      ys[i] = s * x + c * y;
    } else {
      xs[i] = c * xScale_ * x - s * yScale_ * y;
      ys[i] = s * xScale_ * x + c * yScale_ * y;
    }
  }
  // All four corners are needed, since a turn can make any of them the extreme. A box 2 wide and 1
  // high at the origin, turned by 90 degrees, spans x from -1 to 0 and y from 0 to 2.
  double minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
    minY = std::min(minY, ys[i]);
    maxY = std::max(maxY, ys[i]);
  }
  // 7, 8.
  bdry.set(minX, minY, lz * zScale_, maxX, maxY, hz * zScale_);
  // The insertion point comes last, so it is neither scaled nor turned.
  bdry.move(pnt_);
}

IEntDerivedMemento* CEntInsert::createDerivedMemento() const {
  return new CEntInsertMemento(*this);
}

void CEntInsert::setMemento(CData& data, const IEntDerivedMemento* memento) {
  // The memento must come from an insert or a hatch and must not be null; neither is checked. The
  // block is not among the restored values.
  const CEntInsertMemento& m = *static_cast<const CEntInsertMemento*>(memento);
  pnt_ = m.pnt_;
  xScale_ = m.xScale_;
  yScale_ = m.yScale_;
  zScale_ = m.zScale_;
  rotate_ = m.rotate_;
  columnSpacing_ = m.columnSpacing_;
  rowSpacing_ = m.rowSpacing_;
  columns_ = m.columns_;
  rows_ = m.rows_;
  // Attributes are matched by position, up to the shorter list: 3 saved and 2 present restore 2.
  // None is created or removed.
  const std::size_t count = std::min(m.attribs_.size(), attribs_.size());
  for (std::size_t i = 0; i < count; ++i) attribs_[i]->setMemento(data, m.attribs_[i].second);
  calcBdry();
}

void CEntInsert::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntInsert::clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory&, CBlockTable&,
                        int32_t handle) const {
  return new CEntInsert(handles, factory, *this, handle);
}

// ---- CEntInsertMemento ----

CEntInsertMemento::CEntInsertMemento(const CEntInsert& insert)
    : pnt_(insert.pnt_),
      xScale_(insert.xScale_),
      yScale_(insert.yScale_),
      zScale_(insert.zScale_),
      rotate_(insert.rotate_),
      columnSpacing_(insert.columnSpacing_),
      rowSpacing_(insert.rowSpacing_),
      columns_(insert.columns_),
      rows_(insert.rows_) {
  // Reserved ahead so that a memento just created is not lost to a failing growth of the list. As
  // in the insert's copy constructor, the catch must free what exists, since the destructor will
  // not run.
  attribs_.reserve(insert.attribs_.size());
  try {
    for (CEntAttrib* attrib : insert.attribs_) {
      attribs_.emplace_back(attrib, attrib->createDerivedMemento());
    }
  } catch (...) {
    for (auto& record : attribs_) delete record.second;
    throw;
  }
}

CEntInsertMemento::~CEntInsertMemento() {
  // Only the saved states belong to this memento; the attribute pointers stored beside them do
  // not.
  for (auto& record : attribs_) delete record.second;
}

bool CEntInsertMemento::operator==(const CEnt& entity) const {
  // Null for an entity that is no insert, which then counts as different instead of being cast
  // wrongly.
  const CEntInsert* insert = entity.getEntInsert();
  if (insert == nullptr) return false;
  if (pnt_ != insert->pnt_ || xScale_ != insert->xScale_ || yScale_ != insert->yScale_ ||
      zScale_ != insert->zScale_ || rotate_ != insert->rotate_ ||
      columnSpacing_ != insert->columnSpacing_ || rowSpacing_ != insert->rowSpacing_ ||
      columns_ != insert->columns_ || rows_ != insert->rows_ ||
      attribs_.size() != insert->attribs_.size()) {
    return false;
  }
  // The sizes were found equal above, so one index serves both lists. Each saved state compares
  // itself with the attribute now at its position.
  for (std::size_t i = 0; i < attribs_.size(); ++i) {
    if (*attribs_[i].second != *insert->attribs_[i]) return false;
  }
  return true;
}

bool CEntInsertMemento::operator!=(const CEnt& entity) const { return !(*this == entity); }

// ---- CEntInsertMatrix ----

CEntInsertMatrix::CEntInsertMatrix(const CEntInsert& insert, bool inverse) {
  const double c = std::cos(insert.getRotate());
  const double s = std::sin(insert.getRotate());
  double xs, ys, zs;
  insert.getScale(xs, ys, zs);
  double px, py, pz;
  insert.getPnt().get(px, py, pz);
  if (!inverse) {
    // Scale first, then rotation, then the insertion point: x' = c * xs * x - s * ys * y + px.
    // Without rotation, with scale 2 and insertion point (10, 0), the point (1, 0) goes to (12,
    // 0).
    a_ = c * xs;
    b_ = -s * ys;
    c_ = s * xs;
    d_ = c * ys;
    zFactor_ = zs;
    tx_ = px;
    ty_ = py;
    tz_ = pz;
    // With equal x and y scales the matrix is a plain turn and scale, so both can be carried along
    // as numbers. When uniform_ is false, xScale_, yScale_ and rotate_ are not set here and must
    // not be relied on.
    uniform_ = xs == ys;
    if (uniform_) {
      xScale_ = xs;
      yScale_ = ys;
      rotate_ = insert.getRotate();
    }
  } else {
    // The way back: take off the insertion point, turn back, divide by the scales. With scale 2
    // and point (10, 0), (12, 0) returns to (1, 0). The scales must not be 0, as each is a
    // divisor.
    a_ = c / xs;
    b_ = s / xs;
    c_ = -s / ys;
    d_ = c / ys;
    zFactor_ = 1 / zs;
    tx_ = (-px * c - py * s) / xs;
    ty_ = (px * s - py * c) / ys;
    tz_ = -pz / zs;
    // An inverse does not carry its scale and angle as numbers, so a product containing one is not
    // uniform either.
    uniform_ = false;
  }
}

CEntInsertMatrix CEntInsertMatrix::operator*(const CEntInsertMatrix& other) const {
  CEntInsertMatrix r;
  // The product applies other first and then this matrix, so for nested inserts the outer one
  // stands on the left.
  r.a_ = a_ * other.a_ + b_ * other.c_;
  r.b_ = a_ * other.b_ + b_ * other.d_;
  r.c_ = c_ * other.a_ + d_ * other.c_;
  r.d_ = c_ * other.b_ + d_ * other.d_;
  r.zFactor_ = zFactor_ * other.zFactor_;
  // The other matrix's offset is itself scaled and turned by this one before this one's own offset
  // is added.
  r.tx_ = a_ * other.tx_ + b_ * other.ty_ + tx_;
  r.ty_ = c_ * other.tx_ + d_ * other.ty_ + ty_;
  r.tz_ = zFactor_ * other.tz_ + tz_;
  r.uniform_ = uniform_ && other.uniform_;
  if (r.uniform_) {
    r.xScale_ = xScale_ * other.xScale_;
    r.yScale_ = yScale_ * other.yScale_;
    double rotate = rotate_ + other.rotate_;
    // One correction is enough when both angles lie between 0 and a full turn: 5 + 4 = 9 becomes
    // about 2.717.
    if (rotate > kTwoPi) {
      rotate -= kTwoPi;
    } else if (rotate < 0) {
      rotate += kTwoPi;
    }
    r.rotate_ = rotate;
  }
  return r;
}

void CEntInsertMatrix::transform(const PNT_3D& in, PNT_3D& out) const {
  // The coordinates are read before out is written, so in and out may be the same point.
  const double x = in.getX();
  const double y = in.getY();
  const double z = in.getZ();
  out.set(a_ * x + b_ * y + tx_, c_ * x + d_ * y + ty_, zFactor_ * z + tz_);
}

// ---- Attribute placement under an insert ----

namespace {

CInsertPlacement placementOf(const CEntInsert& insert) {
  // Gathers from the insert the values that the placement overloads work with. Both functions
  // below pass through it, so they agree on what an insert contributes.
  CInsertPlacement placement;
  placement.point = insert.getPnt();
  placement.rotation = insert.getRotate();
  insert.getScale(placement.xScale, placement.yScale, placement.zScale);
  return placement;
}

}  // namespace

void transform_attrib_logic_2_phisic(const CEntInsert& insert, const CEntAttrib& attrib,
                                     PNT_3D& pnt, double& height, double& rotation, double& oblique,
                                     double& widthFactor) {
  transform_attrib_logic_2_phisic(placementOf(insert), attrib, pnt, height, rotation, oblique,
                                  widthFactor);
}

void transform_attrib_phisic_2_logic(const CEntInsert& insert, TEXT_3D& text) {
  transform_attrib_phisic_2_logic(placementOf(insert), text);
}

// ---- The transform and inherit visitors on inserts ----

void CEntMoveVisitor::visit(CEntInsert& ent) {
  // A shift does not change the shape of the box, so the box takes the same offset without a
  // recalculation.
  ent.getPnt().move(offset_);
  ent.getBdry().move(offset_);
}

void CEntMoveVisitor::visit(CEntInsertXRef& ent) { visit(static_cast<CEntInsert&>(ent)); }

void CEntRotateXYVisitor::visit(CEntInsert& ent) {
  // The point is turned first: setRotate at the end recalculates the box and needs the new point.
  ent.getPnt().rotate(centre_, angle_);
  double rotate = ent.getRotate() + angle_;
  // One turn is added or taken off at most, which suffices when the stored angle lies within a
  // turn and angle_ is no larger than one: 6 + 1 becomes about 0.717.
  if (rotate < 0) {
    rotate += kTwoPi;
  } else if (rotate > kTwoPi) {
    rotate -= kTwoPi;
  }
  ent.setRotate(rotate);
}

void CEntRotateXYVisitor::visit(CEntInsertXRef& ent) { visit(static_cast<CEntInsert&>(ent)); }

void CEntScaleVisitor::visit(CEntInsert& ent) {
  // Works on a copy so that point and scales go in together through setInsert, which recalculates
  // the box once.
  PNT_3D pnt = ent.getPnt();
  pnt.scale(centre_, factor_);
  double x, y, z;
  ent.getScale(x, y, z);
  ent.setInsert(pnt, x * factor_, y * factor_, z * factor_, ent.getRotate());
}

void CEntScaleVisitor::visit(CEntInsertXRef& ent) { visit(static_cast<CEntInsert&>(ent)); }

// The cast selects the insert overload, and that one passes on to the CEnt overload. An inheriting
// visitor that overrides just the insert overload thus receives external references and hatches
// too.
void IEntInheritVisitor::visit(CEntInsertXRef& ent) { visit(static_cast<CEntInsert&>(ent)); }

void IEntInheritVisitor::visit(CEntInsert& ent) { visit(static_cast<CEnt&>(ent)); }
