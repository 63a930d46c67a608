// The attribute entity, its memento and its placement between block and world.

#include "vlaxcore/CEntAttrib.h"

#include <cmath>

#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/IEntVisitor.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;

// One correction into [0, 2*pi]; 2*pi itself stays.
double intoTurnOnce(double angle) {
  if (angle < 0) return angle + kTwoPi;
  if (angle > kTwoPi) return angle - kTwoPi;
  return angle;
}

bool isVertical(double angle) { return angle == kHalfPi || angle == kThreeHalfPi; }

// The direction an angle takes when x is scaled by sx and y by sy (toWorld),
// or by 1 / sx and 1 / sy. With both scales positive the quadrant is kept;
// otherwise the angle folds into (-pi/2, pi/2) as it always has, which the
// width factor's sign then mirrors.
double scaledAngle(double angle, double sx, double sy, bool toWorld) {
  if (isVertical(angle)) return angle;
  if (sx > 0 && sy > 0) {
    return toWorld ? std::atan2(sy * std::sin(angle), sx * std::cos(angle))
                   : std::atan2(std::sin(angle) / sy, std::cos(angle) / sx);
  }
  return toWorld ? std::atan(std::tan(angle) * sy / sx) : std::atan(std::tan(angle) * sx / sy);
}

}  // namespace

// ---- CEntAttribMemento ----

CEntAttribMemento::CEntAttribMemento(const CEntAttrib& ent)
    : CEntTextMemento(ent), tag_(ent.getTag()), flags_(ent.getFlags()) {}

bool CEntAttribMemento::operator==(const CEnt& ent) const {
  const auto& attrib = static_cast<const CEntAttrib&>(ent);
  return CEntTextMemento::operator==(ent) && attrib.getTag() == tag_ && attrib.getFlags() == flags_;
}

bool CEntAttribMemento::operator!=(const CEnt& ent) const { return !(*this == ent); }

// ---- CEntAttrib ----

CEntAttrib::CEntAttrib(int32_t handle, CLayer* layer, CLtype* ltype, short color,
                       const TEXT_3D& text, const String& tag, int32_t flags)
    : CEntText(handle, layer, ltype, color, text), tag_(tag), flags_(flags) {}

CEntAttrib::CEntAttrib(const String& value, const CEntAttdef& attdef, const CEntInsert&,
                       int32_t handle)
    : CEntText(attdef, handle), tag_(attdef.getTag()), flags_(attdef.getFlags()) {
  setString(value);
}

CEntAttrib::CEntAttrib(const CEntAttrib& other, int32_t handle)
    : CEntText(other, handle), tag_(other.tag_), flags_(other.flags_) {}

void CEntAttrib::setMemento(CData& data, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  CEntText::setMemento(data, memento);
  const auto* saved = static_cast<const CEntAttribMemento*>(memento);
  tag_ = saved->tag_;
  flags_ = saved->flags_;
}

IEntDerivedMemento* CEntAttrib::createDerivedMemento() const {
  return new CEntAttribMemento(*this);
}

void CEntAttrib::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntAttrib::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                        int32_t handle) const {
  return new CEntAttrib(*this, handle);
}

// ---- Placement between block and world ----

void transform_attrib_logic_2_phisic(const CInsertPlacement& insert, const CEntAttrib& attrib,
                                     PNT_3D& pnt, double& height, double& rotation, double& oblique,
                                     double& widthFactor) {
  const TEXT_3D& text = attrib.getText();
  const CTextContext& context = text.getContext();
  const double sx = insert.xScale;
  const double sy = insert.yScale;
  const double cosR = std::cos(insert.rotation);
  const double sinR = std::sin(insert.rotation);
  const double x = sx * text.getX();
  const double y = sy * text.getY();
  const double z = insert.zScale * text.getZ();
  pnt.set(insert.point.getX() + x * cosR - y * sinR, insert.point.getY() + x * sinR + y * cosR,
          insert.point.getZ() + z);

  const double r = context.getRotate();
  const double o = context.getOblique();
  if (sx == 0 || sy == 0) {
    height = context.getHeight();
    oblique = o;
    widthFactor = context.getWidthScale();
    rotation = intoTurnOnce(r + insert.rotation);
    return;
  }
  // 1-3: the slanted upright of the text and its baseline, scaled.
  const double t = std::tan(o);
  const double c = std::cos(r);
  const double s = std::sin(r);
  const double a = (t * c - s) * sx;
  const double b = (t * s + c) * sy;
  const double l = std::sqrt(a * a + b * b);
  const double k = (sy * s) * (sy * s) + (sx * c) * (sx * c);
  const double w = sx * sy / std::sqrt(k);
  // 4: the oblique angle, signed as the upright leans from the baseline's
  // normal, the other way round under a mirroring scale.
  const double ratio = std::fmax(-1.0, std::fmin(1.0, w / l));
  const double lean = a * sx * c + b * sy * s;
  oblique = std::acos(ratio);
  if ((lean < 0) != (sx * sy < 0)) oblique = -oblique;
  // 5-7. Height, width factor and rotation in the world.
  height = std::fabs(w) * context.getHeight();
  widthFactor = context.getWidthScale() * k / (sx * sy);
  rotation = intoTurnOnce(scaledAngle(r, sx, sy, true) + insert.rotation);
}

void transform_attrib_phisic_2_logic(const CInsertPlacement& insert, TEXT_3D& text) {
  const double sx = insert.xScale;
  const double sy = insert.yScale;
  if (sx == 0 || sy == 0 || insert.zScale == 0) return;
  CTextContext& context = text.getContext();
  // 1: the point.
  const double cosR = std::cos(insert.rotation);
  const double sinR = std::sin(insert.rotation);
  const double dx = text.getX() - insert.point.getX();
  const double dy = text.getY() - insert.point.getY();
  const double dz = text.getZ() - insert.point.getZ();
  text.set((dx * cosR + dy * sinR) / sx, (-dx * sinR + dy * cosR) / sy, dz / insert.zScale);
  // 2-3: the rotation.
  const double r = intoTurnOnce(context.getRotate() - insert.rotation);
  const double blockR = scaledAngle(r, sx, sy, false);
  // The oblique: the world upright taken back through the scales and
  // measured against the block baseline (the inverse of the writing side,
  // whose sign turns under a mirroring scale).
  const double lean = std::tan(context.getOblique()) * (sx * sy < 0 ? -1 : 1);
  const double c = std::cos(r);
  const double s = std::sin(r);
  const double tanO = sx * sy * ((-s + lean * c) * c / (sx * sx) + (c + lean * s) * s / (sy * sy));
  // 4-5. Height and width factor in the block.
  const double sinB = std::sin(blockR);
  const double cosB = std::cos(blockR);
  const double k = (sy * sinB) * (sy * sinB) + (sx * cosB) * (sx * cosB);
  const double w = sx * sy / std::sqrt(k);
  context.setHeight(context.getHeight() / std::fabs(w));
  context.setWidthScale(context.getWidthScale() * sx * sy / k);
  context.setOblique(std::atan(tanO));
  context.setRotate(blockR);
}
