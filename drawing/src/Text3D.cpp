// Text placement: proportions, justification, metrics, box and transforms.

#include "vlaxcore/Text3D.h"

#include <cassert>
#include <cmath>

#include "vlaxcore/CFontTable.h"
#include "vlaxcore/CStyle.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Beyond this many turns the rotation is first reduced in one step, so that
// a wild value cannot keep the loops below busy.
constexpr double kManyTurns = 1024 * kTwoPi;

// Callers pass rows of the table; anything else reads as row 0.
long justifyRow(long row) {
  // A bad row stops a build with assertions; with NDEBUG the next line turns it into row 0, so the
  // table lookups stay within their twelve entries.
  assert(row >= 0 && row < 12 && "justification outside 0 to 11");
  return row >= 0 && row < 12 ? row : 0;
}

}  // namespace

// ---- CTextContext ----

CTextContext::CTextContext() : height_(0), oblique_(0), widthFactor_(0), rotation_(0) {}

// Stores the rotation as given, without the reduction that setRotate does.
CTextContext::CTextContext(const String& text, double height, double oblique, double widthFactor,
                           double rotation)
    : height_(height),
      oblique_(oblique),
      widthFactor_(widthFactor),
      rotation_(rotation),
      text_(text) {}

// Compares the numbers exactly, without a tolerance; a context holding a NaN is not even equal to
// itself.
bool CTextContext::operator==(const CTextContext& other) const {
  return text_ == other.text_ && height_ == other.height_ && rotation_ == other.rotation_ &&
         widthFactor_ == other.widthFactor_ && oblique_ == other.oblique_;
}

// Brings the angle into 0 to one full turn, both ends included: -pi/2 becomes 3pi/2, 5pi becomes
// pi, and exactly 2pi stays as it is.
void CTextContext::setRotate(double rotation) {
  // Not finite stays not finite (fmod gives NaN); the loops then do nothing.
  if (!(std::fabs(rotation) <= kManyTurns)) rotation = std::fmod(rotation, kTwoPi);
  while (rotation < 0) rotation += kTwoPi;
  while (rotation > kTwoPi) rotation -= kTwoPi;
  rotation_ = rotation;
}

// ---- TEXT_3D ----

const short TEXT_3D::s_hAlign[12] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
// Read together with s_hAlign: row 4 is horizontal 1 and vertical 3. No pair occurs twice, so
// findJustify can turn a pair back into its one row.
const short TEXT_3D::s_vAlign[12] = {0, 0, 0, 3, 3, 3, 2, 2, 2, 1, 1, 1};
const char* const TEXT_3D::s_lpszAlignNames[12] = {
    "Left",        "Center",        "Right",        "Top left",    "Top center",    "Top right",
    "Middle left", "Middle center", "Middle right", "Bottom left", "Bottom center", "Bottom right"};

TEXT_3D::TEXT_3D() : style_(nullptr), justification_(0) {}

TEXT_3D::TEXT_3D(const CTextContext& context, CStyle* style, double x, double y, double z,
                 long justification)
    : PNT_3D(x, y, z), context_(context), style_(style), justification_(justification) {}

TEXT_3D::TEXT_3D(const String& text, CStyle* style, double height, double oblique,
                 double widthFactor, double rotation, double x, double y, double z,
                 long justification)
    : PNT_3D(x, y, z),
      context_(text, height, oblique, widthFactor, rotation),
      style_(style),
      justification_(justification) {}

// The style takes no part in the comparison.
bool TEXT_3D::operator==(const TEXT_3D& other) const {
  return context_ == other.context_ && justification_ == other.justification_ &&
         getX() == other.getX() && getY() == other.getY() && getZ() == other.getZ();
}

long TEXT_3D::getHorizAlign() const { return s_hAlign[justifyRow(justification_)]; }

long TEXT_3D::getVertAlign() const { return s_vAlign[justifyRow(justification_)]; }

// Keeps the vertical half and looks up the row for the new pair. From row 4, setVertAlign(2)
// likewise gives row 7.
void TEXT_3D::setHorizAlign(long h) { justification_ = findJustify(h, getVertAlign()); }

void TEXT_3D::setVertAlign(long v) { justification_ = findJustify(getHorizAlign(), v); }

long TEXT_3D::findJustify(long h, long v) {
  for (long row = 0; row < 12; ++row) {
    if (s_hAlign[row] == h && s_vAlign[row] == v) return row;
  }
  // An unknown code on either axis ends here, so the other axis falls back to row 0 as well.
  return 0;
}

const char* TEXT_3D::getAlignName(long row) { return s_lpszAlignNames[justifyRow(row)]; }

// The text measured in drawing units: width (w·W·s), bottom and top above the
// baseline, and the offset (dx, dy) of the justification, not rotated.
struct TEXT_3D::Metrics {
  double width;
  double bottom;
  double top;
  double dx;
  double dy;
};

// Scales the font's units to the text height; the box and the justification offset both come from
// here. With font height 10 and text height 5, s is 0.5, so extents of width 12, top 8 and bottom
// -2 become 6, 4 and -1 at width scale 1.
TEXT_3D::Metrics TEXT_3D::measure() const {
  const double h = context_.getHeight();
  const ICADFont* font = style_ == nullptr ? nullptr : style_->getFont();
  const long g = font == nullptr ? 0 : font->getHeight();
  // Without a font, or with one of height 0, there is nothing to scale by: the text has no width,
  // reaches from the baseline to h and is not shifted. This also guards the division below.
  if (g == 0) return Metrics{0, 0, h, 0, 0};

  const double s = h / static_cast<double>(g);
  long w = 0;
  long top = 0;
  long bottom = 0;
  font->getTextExtents(context_.getString().c_str(), style_->isHoriz(), &w, &top, &bottom);
  const double width = static_cast<double>(w) * context_.getWidthScale() * s;

  Metrics m{width, static_cast<double>(bottom) * s, static_cast<double>(top) * s, 0, 0};
  switch (getHorizAlign()) {
    case 1:
      m.dx = -width / 2;
      break;
    case 2:
      m.dx = -width;
      break;
    default:
      break;
  }
  switch (getVertAlign()) {
    case 1:
      // Lifts the baseline by the descent, a property of the font, so the shift does not depend on
      // the characters.
      m.dy = static_cast<double>(font->getDescent()) * s;
      break;
    case 2:
      // Puts the middle of the measured extents on the insertion point: top 8 and bottom -2 at s =
      // 0.5 give -1.5.
      m.dy = -static_cast<double>(top + bottom) * s / 2;
      break;
    case 3:
      // Uses the font height rather than the measured top, so the shift equals the text height for
      // any string.
      m.dy = -static_cast<double>(g) * s;
      break;
    default:
      break;
  }
  return m;
}

void TEXT_3D::getDeltaXY(double& dx, double& dy) const {
  dx = 0;
  dy = 0;
  // Row 0 has no offset, which saves measuring the text.
  if (justifyRow(justification_) == 0) return;
  const Metrics m = measure();
  dx = m.dx;
  dy = m.dy;
  const double r = context_.getRotate();
  if (r != 0) {
    dx = m.dx * std::cos(r) - m.dy * std::sin(r);
    dy = m.dx * std::sin(r) + m.dy * std::cos(r);
  }
}

// The corners run bottom left, bottom right, top right, top left in the text's own frame. Each is
// shifted by the justification, slanted, then turned about the insertion point; this order makes
// the slant start from that point's height.
void TEXT_3D::getExtremes(double xs[4], double ys[4]) const {
  const Metrics m = measure();
  const double cornerX[4] = {0, m.width, m.width, 0};
  const double cornerY[4] = {m.bottom, m.bottom, m.top, m.top};
  const bool horizontal = style_ == nullptr || style_->isHoriz();
  // The slant applies to horizontal styles only; with k = 0 a vertical text keeps square corners.
  const double k = horizontal ? std::tan(context_.getOblique()) : 0;
  const double r = context_.getRotate();
  const double c = std::cos(r);
  const double sn = std::sin(r);
  for (int i = 0; i < 4; ++i) {
    const double X = cornerX[i] + m.dx;
    const double Y = cornerY[i] + m.dy;
    xs[i] = getX() + c * (X + k * Y) - sn * Y;
    ys[i] = getY() + sn * (X + k * Y) + c * Y;
  }
}

void TEXT_3D::calc_bdry(RECT_3D& box) const {
  double xs[4];
  double ys[4];
  getExtremes(xs, ys);
  const double zs[4] = {getZ(), getZ(), getZ(), getZ()};
  box.set(xs, ys, zs);
}

// The height alone needs scaling, since measure derives the width and offsets from it; the width
// factor is a ratio and stays.
void TEXT_3D::scale(const PNT_3D& centre, double f) {
  PNT_3D::scale(centre, f);
  context_.setHeight(context_.getHeight() * f);
}

void TEXT_3D::rotate(const PNT_3D& centre, double a) {
  PNT_3D::rotate(centre, a);
  double r = context_.getRotate() + a;
  // Corrects by one turn at most; setRotate reduces whatever is left.
  if (r < 0) {
    r += kTwoPi;
  } else if (r > kTwoPi) {
    r -= kTwoPi;
  }
  context_.setRotate(r);
}
