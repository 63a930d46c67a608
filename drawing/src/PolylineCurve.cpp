// Curve generation of fitted polylines and the outline of wide ones.

#include <cmath>
#include <vector>

#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/IHandleGestor.h"
#include "vlaxcore/Line.h"

namespace {

constexpr short kClosed = 1;
constexpr short kSplineFit = 2;
constexpr short kCurveFit = 4;
// Covers bits 2, 4 and 8, so replacing the kind leaves the closed bit and other flags alone: flags
// 5 with new kind 2 become (5 & ~14) | 2 = 3.
constexpr short kCurveMask = 14;

// Uniform cubic B-spline; rows: the points of the window, columns: t^3, t^2,
// t, 1.
const double kBSpline[4][4] = {
    {-1.0 / 6.0, 0.5, -0.5, 1.0 / 6.0},
    {0.5, -1.0, 0.0, 2.0 / 3.0},
    {-0.5, 0.5, 0.5, 1.0 / 6.0},
    {1.0 / 6.0, 0.0, 0.0, 0.0},
};

// Catmull-Rom.
const double kCatmullRom[4][4] = {
    {-0.5, 1.0, -0.5, 0.0},
    {1.5, -2.5, 0.0, 1.0},
    {-1.5, 2.0, 0.5, 0.0},
    {0.5, -0.5, 0.0, 0.0},
};

constexpr double kStep = 0.1;
// Serves both as a distance in drawing units, in near, and as slack on the curve parameter, in
// makeCurve.
constexpr double kEps = 1e-7;

// Compares each axis on its own and leaves out z, so two vertices one above the other count as
// coincident.
bool near(const PNT_3D& a, const PNT_3D& b) {
  return std::fabs(a.getX() - b.getX()) <= kEps && std::fabs(a.getY() - b.getY()) <= kEps;
}

// The point of the window at t: sum of W[i] * (M[i][0] t^3 + M[i][1] t^2 +
// M[i][2] t + M[i][3]).
PNT_3D curvePoint(const PNT_3D window[4], const double basis[4][4], double t) {
  // In both bases the four weights add up to 1 at any t, so the result moves along with the
  // window. At t = 0 Catmull-Rom yields window[1] exactly, while the B-spline blends the first
  // three points as 1/6, 2/3, 1/6 and so need not touch its vertices.
  const double t2 = t * t;
  const double t3 = t2 * t;
  double x = 0.0, y = 0.0, z = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double w = basis[i][0] * t3 + basis[i][1] * t2 + basis[i][2] * t + basis[i][3];
    x += window[i].getX() * w;
    y += window[i].getY() * w;
    z += window[i].getZ() * w;
  }
  return PNT_3D(x, y, z);
}

// The right-hand unit normal of the segment a-b, in plan.
PNT_2D rightNormal(const PNT_3D& a, const PNT_3D& b) {
  // The points must differ in plan, since len is a divisor. A segment from (0, 0) to (10, 0) gives
  // (0, -1).
  const double dx = b.getX() - a.getX();
  const double dy = b.getY() - a.getY();
  const double len = std::sqrt(dx * dx + dy * dy);
  return PNT_2D(dy / len, -dx / len);
}

// The lines of a segment moved by w along its right-hand normal (right) and
// against it (left).
struct SideLines {
  IMP_LINE_2D right;
  IMP_LINE_2D left;
};

SideLines sideLines(const PNT_3D& a, const PNT_3D& b, double w) {
  const IMP_LINE_2D line(PNT_2D(a.getX(), a.getY()), PNT_2D(b.getX(), b.getY()));
  return SideLines{IMP_LINE_2D(line, w), IMP_LINE_2D(line, -w)};
}

// The pair at a vertex: the vertex moved by w along the normal and against it.
void offsetPair(const PNT_3D& p, const PNT_2D& n, double w, double z, PNT_3D& right, PNT_3D& left) {
  // z comes in separately because the whole outline lies at one elevation, whatever the z of p.
  right.set(p.getX() + w * n.getX(), p.getY() + w * n.getY(), z);
  left.set(p.getX() - w * n.getX(), p.getY() - w * n.getY(), z);
}

// The generated vertices of a polyline outside the drawing hold booked
// handles; they are given back before the vertices go.
void unbookGenerated(const CEntPolyline& poly, IHandleGestor& handles) {
  // Used when handling is off. The caller then passes nullptr to deleteVertexVisible, so a handle
  // goes back one way only: unbooked here or released there.
  for (int i = poly.getFirstVisibleVertex(); i < poly.getNoTotalVertexes(); ++i)
    handles.unbook(poly[i].getHandle());
}

// After the closed flag changed: a fitted polyline regenerates, a plain wide
// one recomputes its box.
void shapeChanged(CEntPolyline& poly, IHandleGestor& handles, CEntFactory& factory, bool handling) {
  if (poly.getNoVisibleVertexes() <= 0) return;
  if (poly.isCurve()) {
    poly.regen(handles, factory, handling);
  } else if (poly.isWide()) {
    poly.calcBdry();
  }
}

}  // namespace

// Drops everything from firstGenerated_ on, so that index must still mark the end of the control
// vertices when this runs; with 0 it would delete them all. The box is left empty, and regen and
// gener follow up with calcBdry.
void CEntPolyline::deleteVertexVisible(IHandleGestor* handles) {
  const std::size_t first = static_cast<std::size_t>(firstGenerated_);
  for (std::size_t i = first; i < vertices_.size(); ++i) {
    if (handles != nullptr) handles->release(vertices_[i]->handle_);
    delete vertices_[i];
  }
  // The test keeps resize from growing the vector with null pointers when firstGenerated_ lies
  // past its end.
  if (vertices_.size() > first) vertices_.resize(first);
  getBdry().initRegion();
}

// Lists the control points so that each run of four neighbours is one window for makeCurve; n
// points give n - 3 windows. The points are copied, which lets makeCurve append to vertices_ while
// it reads them.
void CEntPolyline::createPartition(std::vector<PNT_3D>& partition) const {
  partition.clear();
  const int c = firstGenerated_;
  // Nothing to read from: no curve.
  if (c <= 0 || c > getNoTotalVertexes()) return;
  auto q = [this](int i) -> const PNT_3D& { return vertices_[static_cast<std::size_t>(i)]->pnt_; };
  const short curve = getCurve();
  // Tested before the kind, as the wrap-around is the same for both bases. Four vertices give 3 0
  // 1 2 3 0 1, that is four windows, one for each side including the closing one, and the curve
  // ends where it began.
  if (isClosed()) {
    partition.reserve(static_cast<std::size_t>(c) + 3);
    partition.push_back(q(c - 1));
    for (int i = 0; i < c; ++i) partition.push_back(q(i));
    partition.push_back(q(0));
    // The modulo keeps a single vertex within range: with c = 1 it reads vertex 0 again.
    partition.push_back(q(1 % c));
  } else if (curve == kSplineFit) {
    partition.reserve(static_cast<std::size_t>(c) + 4);
    // With the loop's own first point this makes the end vertex threefold. The first window then
    // starts with three equal points, whose weights at t = 0 add up to 1, so the curve starts on
    // the end vertex instead of near it. The far end works the same way.
    partition.push_back(q(0));
    partition.push_back(q(0));
    for (int i = 0; i < c; ++i) partition.push_back(q(i));
    partition.push_back(q(c - 1));
    partition.push_back(q(c - 1));
  } else if (curve == kCurveFit) {
    partition.reserve(static_cast<std::size_t>(c) + 2);
    // One repeat is enough here, because Catmull-Rom runs from the second to the third point of a
    // window. Four vertices give 0 0 1 2 3 3 and three windows, one for each segment.
    partition.push_back(q(0));
    for (int i = 0; i < c; ++i) partition.push_back(q(i));
    partition.push_back(q(c - 1));
  }
  // Any other kind on an open polyline has no partition: no curve.
}

// Slides a window of four over the partition and appends the sampled points behind the control
// vertices. It removes nothing, so earlier generated vertices have to be gone before the call.
void CEntPolyline::makeCurve(IHandleGestor& handles, CEntFactory& factory, bool handling,
                             const std::vector<PNT_3D>& partition, const double basis[4][4],
                             double step) {
  const std::size_t m = partition.size();
  if (m < 4) return;
  PNT_3D window[4] = {partition[0], partition[1], partition[2], partition[3]};
  // The slack lets the last sample through when repeated addition of step lands slightly above 1.
  const double end = 1.0 + kEps * std::fabs(1.0) + kEps;
  for (std::size_t s = 3; s < m; ++s) {
    for (double t = 0.0; t <= end; t += step) {
      // The start of a later window is the end of the one before, so t = 0 is taken for the first
      // window only. With a step of 0.1, three windows give 11 + 10 + 10 = 31 vertices.
      if (!(std::fabs(t) > kEps || s == 3)) continue;
      CVertex* vertex = factory.createVertex(handles, curvePoint(window, basis, t), 0);
      if (handling) vertex->handle_ = handles.reserve(vertex->handle_);
      vertices_.push_back(vertex);
    }
    // The last window has no following point; without this test partition[s + 1] would read past
    // the end.
    if (s != m - 1) {
      window[0] = window[1];
      window[1] = window[2];
      window[2] = window[3];
      window[3] = partition[s + 1];
    }
  }
}

// Rebuilds the generated vertices from the control ones. Handles are unbooked while the vertices
// still exist, and the box comes last because deleteVertexVisible emptied it.
void CEntPolyline::regen(IHandleGestor& handles, CEntFactory& factory, bool handling) {
  if (getCurve() == 0) return;
  if (!handling) unbookGenerated(*this, handles);
  deleteVertexVisible(handling ? &handles : nullptr);
  std::vector<PNT_3D> partition;
  createPartition(partition);
  makeCurve(handles, factory, handling, partition,
            getCurve() == kSplineFit ? kBSpline : kCatmullRom, kStep);
  calcBdry();
}

void CEntPolyline::gener(IHandleGestor& handles, CEntFactory& factory, short curve, short degree,
                         bool handling) {
  curve = static_cast<short>(curve & kCurveMask);
  const short previous = getCurve();
  // The degree counts only while there is a curve; asking for no curve on a plain polyline returns
  // whatever the degree.
  if (curve == previous && (curve == 0 || degree == degree_)) return;
  degree_ = degree;
  flags_ = static_cast<short>((flags_ & ~kCurveMask) | curve);
  if (curve == 0) {
    if (!handling) unbookGenerated(*this, handles);
    deleteVertexVisible(handling ? &handles : nullptr);
    // Must follow the deletion: reset earlier, the index would make deleteVertexVisible take the
    // control vertices too.
    firstGenerated_ = 0;
    calcBdry();
    return;
  }
  // Only a plain polyline sets the boundary. When one fit replaces another, the total already
  // includes generated vertices, and taking it would turn them into control points.
  if (previous == 0) firstGenerated_ = getNoTotalVertexes();
  regen(handles, factory, handling);
}

void CEntPolyline::close(IHandleGestor& handles, CEntFactory& factory, bool handling) {
  if (isClosed()) return;
  flags_ = static_cast<short>(flags_ | kClosed);
  shapeChanged(*this, handles, factory, handling);
}

void CEntPolyline::open(IHandleGestor& handles, CEntFactory& factory, bool handling) {
  if (!isClosed()) return;
  flags_ = static_cast<short>(flags_ & ~kClosed);
  shapeChanged(*this, handles, factory, handling);
}

// Gives runs of coincident vertices as one entry, so that neighbours in the list always span a
// segment with a direction.
void CEntPolyline::fillListWithVertexNotCoincident(std::vector<const CVertex*>& vertices) const {
  vertices.clear();
  if (getNoVisibleVertexes() <= 0) return;
  doFillDistinctList(vertices);
}

void CEntPolyline::doFillDistinctList(std::vector<const CVertex*>& vertices) const {
  vertices.reserve(static_cast<std::size_t>(getNoVisibleSegments()) + 1);
  const std::size_t first = static_cast<std::size_t>(firstGenerated_);
  const CVertex* last = vertices_[first];
  vertices.push_back(last);
  for (std::size_t i = first; i < vertices_.size(); ++i) {
    // Compares with the last vertex kept, not with the one just before, so a run of tiny steps is
    // kept again once it has drifted beyond the tolerance. The first round meets the first vertex
    // itself and skips it.
    if (near(last->pnt_, vertices_[i]->pnt_)) continue;
    last = vertices_[i];
    vertices.push_back(last);
  }
  // A closed square thus lists five entries, the first one twice. If the last vertex already lies
  // on the first, nothing is added.
  if (isClosed() && !near(vertices_[first]->pnt_, last->pnt_)) vertices.push_back(vertices_[first]);
}

void CEntPolyline::calcSilhouette(std::vector<PNT_3D>& outline) const {
  outline.clear();
  std::vector<const CVertex*> distinct;
  fillListWithVertexNotCoincident(distinct);
  if (distinct.size() < 2) return;
  doCalcSilhouette(distinct, outline);
}

// Writes one pair for each listed vertex: the right-hand point at 2 * i and the left-hand one at 2
// * i + 1, all at the z of the first vertex.
void CEntPolyline::doCalcSilhouette(const std::vector<const CVertex*>& distinct,
                                    std::vector<PNT_3D>& outline) const {
  const std::size_t count = distinct.size();
  const double w = width_;
  const double z = distinct[0]->pnt_.getZ();
  auto d = [&distinct](std::size_t i) -> const PNT_3D& { return distinct[i]->pnt_; };
  outline.assign(2 * count, PNT_3D());

  // 1. The lines of the first segment.
  const SideLines first = sideLines(d(0), d(1), w);
  SideLines current = first;
  // 2. An open start, or a single segment.
  if (!isClosed() || count == 2) {
    const PNT_2D n = rightNormal(d(0), d(1));
    offsetPair(d(0), n, w, z, outline[0], outline[1]);
    if (count == 2) {
      offsetPair(d(1), n, w, z, outline[2], outline[3]);
      return;
    }
  }
  // 3. The inner corners, mitred.
  for (std::size_t k = 2; k < count; ++k) {
    // For (0, 0), (10, 0), (10, 10) and w = 1 the right-hand lines y = -1 and x = 11 meet at (11,
    // -1), the left-hand ones at (9, 1).
    const SideLines next = sideLines(d(k - 1), d(k), w);
    PNT_2D right, left;
    if (current.right.intersect(next.right, right)) {
      // The left lines have the same directions as the right ones, so the test above covers both
      // crossings.
      current.left.intersect(next.left, left);
      outline[2 * (k - 1)].set(right.getX(), right.getY(), z);
      outline[2 * (k - 1) + 1].set(left.getX(), left.getY(), z);
    } else {
      // Without a crossing, as between segments in line, the vertex is moved square to the segment
      // that follows.
      offsetPair(d(k - 1), rightNormal(d(k - 1), d(k)), w, z, outline[2 * (k - 1)],
                 outline[2 * (k - 1) + 1]);
    }
    current = next;
  }
  // 4. The last pair; a closed outline repeats it at its start.
  const std::size_t k = count - 1;
  PNT_2D right, left;
  // The last entry of a closed list stands at the start vertex, so its corner lies between the
  // last segment and the first. This is why the first segment's lines were kept.
  if (isClosed() && first.right.intersect(current.right, right)) {
    first.left.intersect(current.left, left);
    outline[2 * k].set(right.getX(), right.getY(), z);
    outline[2 * k + 1].set(left.getX(), left.getY(), z);
  } else {
    offsetPair(d(k), rightNormal(d(k - 1), d(k)), w, z, outline[2 * k], outline[2 * k + 1]);
  }
  if (isClosed()) {
    outline[0] = outline[2 * k];
    outline[1] = outline[2 * k + 1];
  }
}
