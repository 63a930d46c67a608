// Plan and space boxes: regions, containment, intersection and transforms.

#include <vlaxcore/Rect.h>

namespace {

// Keeps axis-parallel boxes in plan and space as a minimum and a maximum corner. The setters sort
// each axis through order, while initRegion stores an inverted, empty box. To gather a region,
// call initRegion first, then updateRegion for each point or box, and ask validRegion whether it
// is still empty. inflate, shrink and the intersect that returns a box do not sort, so their
// corners can come out inverted.
constexpr double kUndefined = 1.7e200;

// The ordering rule of the box setters: when b <= a the minimum is b.
void order(double a, double b, double& lo, double& hi) {
  if (b <= a) {
    lo = b;
    hi = a;
  } else {
    lo = a;
    hi = b;
  }
}

// Widens [lo, hi] to take v in; the two tests are independent so that an
// empty range takes its first value as both bounds.
void grow(double v, double& lo, double& hi) {
  // From the empty range [1.7e200, -1.7e200], v = 5 passes both tests and gives [5, 5]. With an
  // else, the upper bound would stay at -1.7e200.
  if (v < lo) lo = v;
  if (v > hi) hi = v;
}

// Widens [lo, hi] to take the range [otherLo, otherHi] in.
void absorb(double otherLo, double otherHi, double& lo, double& hi) {
  // An empty box changes nothing here: its low bound of 1.7e200 is not below lo, nor its high
  // bound of -1.7e200 above hi, for ordinary coordinates.
  if (otherLo < lo) lo = otherLo;
  if (otherHi > hi) hi = otherHi;
}

}  // namespace

// ---- RECT_2D ----

RECT_2D::RECT_2D(double x1, double y1, double x2, double y2) { set(x1, y1, x2, y2); }

RECT_2D::RECT_2D(const PNT_2D& p1, const PNT_2D& p2) { set(p1, p2); }

void RECT_2D::set(double x1, double y1, double x2, double y2) {
  double lx, ly, hx, hy;
  order(x1, x2, lx, hx);
  order(y1, y2, ly, hy);
  minPt.set(lx, ly);
  maxPt.set(hx, hy);
}

void RECT_2D::set(const PNT_2D& p1, const PNT_2D& p2) {
  set(p1.getX(), p1.getY(), p2.getX(), p2.getY());
}

// Both arrays must hold four values. The box starts as the point at index 3, with no extent, so no
// initRegion is needed before the other three are taken in.
void RECT_2D::set(const double* xs, const double* ys) {
  minPt.set(xs[3], ys[3]);
  maxPt = minPt;
  for (int i = 2; i >= 0; --i) updateRegion(PNT_2D(xs[i], ys[i]));
}

bool RECT_2D::operator==(const RECT_2D& other) const {
  return minPt == other.minPt && maxPt == other.maxPt;
}

bool RECT_2D::operator!=(const RECT_2D& other) const { return !(*this == other); }

void RECT_2D::get(PNT_2D& min, PNT_2D& max) const {
  min = minPt;
  max = maxPt;
}

void RECT_2D::get(double& minX, double& minY, double& maxX, double& maxY) const {
  minPt.get(minX, minY);
  maxPt.get(maxX, maxY);
}

void RECT_2D::initRegion() {
  minPt.set(kUndefined, kUndefined);
  maxPt.set(-kUndefined, -kUndefined);
}

// A region that took nothing in has 1.7e200 as minimum and -1.7e200 as maximum, and so is not
// valid. Only x is compared, since initRegion inverts the axes together.
bool RECT_2D::validRegion() const { return minPt.getX() <= maxPt.getX(); }

void RECT_2D::updateRegion(const PNT_2D& p) {
  double lx, ly, hx, hy;
  get(lx, ly, hx, hy);
  grow(p.getX(), lx, hx);
  grow(p.getY(), ly, hy);
  minPt.set(lx, ly);
  maxPt.set(hx, hy);
}

void RECT_2D::updateRegion(const RECT_2D& box) {
  double lx, ly, hx, hy;
  get(lx, ly, hx, hy);
  absorb(box.minPt.getX(), box.maxPt.getX(), lx, hx);
  absorb(box.minPt.getY(), box.maxPt.getY(), ly, hy);
  minPt.set(lx, ly);
  maxPt.set(hx, hy);
}

bool RECT_2D::inside(const PNT_2D& p) const { return inside(p.getX(), p.getY()); }

bool RECT_2D::inside(double px, double py) const {
  // Points on the border count as inside.
  return minPt.getX() <= px && px <= maxPt.getX() && minPt.getY() <= py && py <= maxPt.getY();
}

// Two corners are enough when the box is ordered, because its other points lie between them on
// each axis.
bool RECT_2D::inside(const RECT_2D& box) const { return inside(box.minPt) && inside(box.maxPt); }

bool RECT_2D::intersect(const RECT_2D& box) const {
  // Boxes that only touch count as crossing: the x ranges [0, 2] and [2, 5] meet at 2.
  return box.minPt.getX() <= maxPt.getX() && box.minPt.getY() <= maxPt.getY() &&
         !(box.maxPt.getX() < minPt.getX()) && !(box.maxPt.getY() < minPt.getY());
}

// Takes the larger minimum and the smaller maximum per axis: [0, 4] and [3, 6] give [3, 4]. The
// result is written even when the boxes are apart, as an inverted range: [0, 1] and [3, 6] give
// [3, 1] and false. The bounds are computed before anything is stored, so the result may be one of
// the two input boxes.
bool RECT_2D::intersect(const RECT_2D& box, RECT_2D& result) const {
  double lx = minPt.getX() > box.minPt.getX() ? minPt.getX() : box.minPt.getX();
  double ly = minPt.getY() > box.minPt.getY() ? minPt.getY() : box.minPt.getY();
  double hx = maxPt.getX() < box.maxPt.getX() ? maxPt.getX() : box.maxPt.getX();
  double hy = maxPt.getY() < box.maxPt.getY() ? maxPt.getY() : box.maxPt.getY();
  result.minPt.set(lx, ly);
  result.maxPt.set(hx, hy);
  return lx <= hx && ly <= hy;
}

void RECT_2D::inflate(double dx, double dy) {
  minPt.set(minPt.getX() - dx, minPt.getY() - dy);
  maxPt.set(maxPt.getX() + dx, maxPt.getY() + dy);
}

// Shrinking by more than half the width inverts the range: [0, 4] shrunk by 3 becomes [3, 1].
void RECT_2D::shrink(double dx, double dy) { inflate(-dx, -dy); }

// ---- RECT_3D ----

RECT_3D::RECT_3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  set(x1, y1, z1, x2, y2, z2);
}

RECT_3D::RECT_3D(const PNT_3D& p1, const PNT_3D& p2) { set(p1, p2); }

void RECT_3D::set(double x1, double y1, double z1, double x2, double y2, double z2) {
  double lx, ly, lz, hx, hy, hz;
  order(x1, x2, lx, hx);
  order(y1, y2, ly, hy);
  order(z1, z2, lz, hz);
  minPt.set(lx, ly, lz);
  maxPt.set(hx, hy, hz);
}

void RECT_3D::set(const PNT_3D& p1, const PNT_3D& p2) {
  set(p1.getX(), p1.getY(), p1.getZ(), p2.getX(), p2.getY(), p2.getZ());
}

// Works as the plan version does, from four points whose last one is the starting box.
void RECT_3D::set(const double* xs, const double* ys, const double* zs) {
  minPt.set(xs[3], ys[3], zs[3]);
  maxPt = minPt;
  for (int i = 2; i >= 0; --i) updateRegion(PNT_3D(xs[i], ys[i], zs[i]));
}

bool RECT_3D::operator==(const RECT_3D& other) const {
  return minPt == other.minPt && maxPt == other.maxPt;
}

bool RECT_3D::operator!=(const RECT_3D& other) const { return !(*this == other); }

void RECT_3D::get(PNT_3D& min, PNT_3D& max) const {
  min = minPt;
  max = maxPt;
}

void RECT_3D::get(double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                  double& maxZ) const {
  minPt.get(minX, minY, minZ);
  maxPt.get(maxX, maxY, maxZ);
}

void RECT_3D::initRegion() {
  minPt.set(kUndefined, kUndefined, kUndefined);
  maxPt.set(-kUndefined, -kUndefined, -kUndefined);
}

bool RECT_3D::validRegion() const { return minPt.getX() <= maxPt.getX(); }

void RECT_3D::updateRegion(const PNT_3D& p) {
  double lx, ly, lz, hx, hy, hz;
  get(lx, ly, lz, hx, hy, hz);
  grow(p.getX(), lx, hx);
  grow(p.getY(), ly, hy);
  grow(p.getZ(), lz, hz);
  minPt.set(lx, ly, lz);
  maxPt.set(hx, hy, hz);
}

void RECT_3D::updateRegion(const RECT_3D& box) {
  double lx, ly, lz, hx, hy, hz;
  get(lx, ly, lz, hx, hy, hz);
  absorb(box.minPt.getX(), box.maxPt.getX(), lx, hx);
  absorb(box.minPt.getY(), box.maxPt.getY(), ly, hy);
  absorb(box.minPt.getZ(), box.maxPt.getZ(), lz, hz);
  minPt.set(lx, ly, lz);
  maxPt.set(hx, hy, hz);
}

bool RECT_3D::inside(const PNT_3D& p) const {
  return minPt.getX() <= p.getX() && p.getX() <= maxPt.getX() && minPt.getY() <= p.getY() &&
         p.getY() <= maxPt.getY() && minPt.getZ() <= p.getZ() && p.getZ() <= maxPt.getZ();
}

void RECT_3D::calc_bdry(RECT_3D& box) const { box = *this; }

void RECT_3D::move(const PNT_3D& offset) {
  minPt.move(offset);
  maxPt.move(offset);
}

void RECT_3D::scale(const PNT_3D& base, double factor) {
  minPt.scale(base, factor);
  maxPt.scale(base, factor);
  // A negative factor mirrors the box, which turns each axis round at once: [1, 3] scaled by -1
  // about 0 gives -1 as minimum and -3 as maximum. Exchanging the whole corners restores the order
  // on the three axes.
  if (factor < 0.0) {
    PNT_3D t = minPt;
    minPt = maxPt;
    maxPt = t;
  }
}
