// Hatch generation over a boundary and the tessellation of curved boundaries.

#include "vlaxcore/Hatch.h"

#include <number/Number.h>
#include <platform/MessageBox.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockTable.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/Circle.h"
#include "vlaxcore/Construction.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kCircleStep = 0.09817477042468103;  // 2 pi / 64
constexpr int kArcSteps = 64;
constexpr double kInch = 25.4;
// Angles beyond this many turns are first reduced with fmod.
constexpr double kTurnsBeforeFmod = 4 * kTwoPi;
// A pattern line's parameters must stay this far below 2^53 times its
// shortest length, or the dash walk could no longer advance.
constexpr double kMaxParamRatio = 1e12;
constexpr double kMaxLineNumber = 1e15;

long g_entityLimit = 5000000;

bool isFinite(double v) { return std::isfinite(v); }
bool isFinite(const PNT_3D& p) {
  return isFinite(p.getX()) && isFinite(p.getY()) && isFinite(p.getZ());
}

// Into [0, 2 pi]; exactly 2 pi stays. False for a value that is not finite.
bool normalizeAngle(double& a) {
  if (!isFinite(a)) return false;
  if (std::fabs(a) > kTurnsBeforeFmod) a = std::fmod(a, kTwoPi);
  while (a < 0) a += kTwoPi;
  while (a > kTwoPi) a -= kTwoPi;
  return true;
}

// Start and end of an arc: each into [0, 2 pi], then the end beyond the
// start (equal angles make the full turn).
bool arcRange(double& start, double& end) {
  if (!normalizeAngle(start) || !normalizeAngle(end)) return false;
  if (end <= start) end += kTwoPi;
  return true;
}

bool near(double a, double b) { return std::fabs(a - b) <= std::fabs(b) * 1e-7 + 1e-7; }

// Within |p|*1e-7 + 1e-7 of p in x and y.
bool nearPoint(const PNT_3D& q, const PNT_3D& p) {
  return near(q.getX(), p.getX()) && near(q.getY(), p.getY());
}

// One pattern line family laid out over the boundary box.
struct Family {
  double ox = 0, oy = 0;  // origin
  double ca = 0, sa = 0;  // direction
  double d = 0, h = 0;    // spacing and shift
  double kFirst = 0, kLast = 0;
  std::vector<double> lengths;  // of the dashes
  std::vector<bool> drawn;      // dash (true) or gap
  double period = 0;
};

// The lengths of the pattern; the factor f = scale * 25.4.
Family layOut(const HATCH_LINE& record, double f, double angle, double minX, double minY,
              double maxX, double maxY) {
  Family fam;
  // 1. The origin.
  const double c = hatch_cos(angle);
  const double s = hatch_sin(angle);
  fam.ox = f * (c * record.x - s * record.y);
  fam.oy = f * (s * record.x + c * record.y);
  // 2. The direction.
  const double a = angle + record.angle;
  fam.ca = hatch_cos(a);
  fam.sa = hatch_sin(a);
  // 3. Spacing and shift.
  fam.d = f * record.dy;
  fam.h = f * record.dx;
  // 4. The box corners across the lines.
  const double xs[4] = {minX, maxX, maxX, minX};
  const double ys[4] = {minY, minY, maxY, maxY};
  double dmin = 0, dmax = 0;
  for (int i = 0; i < 4; ++i) {
    const double dist = (ys[i] - fam.oy) * fam.ca - (xs[i] - fam.ox) * fam.sa;
    if (i == 0 || dist < dmin) dmin = dist;
    if (i == 0 || dist > dmax) dmax = dist;
  }
  if (fam.d < 0) std::swap(dmin, dmax);
  // 5. The lines that meet the box.
  fam.kFirst = std::ceil(dmin / fam.d);
  fam.kLast = std::floor(dmax / fam.d);
  // 6. The dashes.
  for (long i = 0; i < record.count && i < 6; ++i) {
    const double dash = record.dashes[i];
    fam.lengths.push_back(f * std::fabs(dash));
    fam.drawn.push_back(dash >= 0);
    fam.period += fam.lengths.back();
  }
  return fam;
}

// The estimated entities of one family, or -1 when the family cannot be
// generated (a spacing of 0, a dash sequence of no length, values not
// finite or out of the range the walk can step through).
double estimate(const Family& fam, double minX, double minY, double maxX, double maxY) {
  if (!(fam.d != 0) || !isFinite(fam.d) || !isFinite(fam.h) || !isFinite(fam.ox) ||
      !isFinite(fam.oy) || !isFinite(fam.kFirst) || !isFinite(fam.kLast))
    return -1;
  // Line numbers that a counter can still step through one by one.
  if (std::fabs(fam.kFirst) > kMaxLineNumber || std::fabs(fam.kLast) > kMaxLineNumber) return -1;
  const double lines = fam.kLast - fam.kFirst + 1;
  if (lines <= 0) return 0;
  if (fam.lengths.empty()) return lines;
  if (!(fam.period > 0) || !isFinite(fam.period)) return -1;
  // Extent of the box along the lines and the largest parameter reached.
  const double xs[4] = {minX, maxX, maxX, minX};
  const double ys[4] = {minY, minY, maxY, maxY};
  double umin = 0, umax = 0;
  for (int i = 0; i < 4; ++i) {
    const double u = (xs[i] - fam.ox) * fam.ca + (ys[i] - fam.oy) * fam.sa;
    if (i == 0 || u < umin) umin = u;
    if (i == 0 || u > umax) umax = u;
  }
  const double kMax = std::max(std::fabs(fam.kFirst), std::fabs(fam.kLast));
  const double tMax = std::max(std::fabs(umin), std::fabs(umax)) + kMax * std::fabs(fam.h);
  double shortest = fam.period;
  long drawn = 0;
  for (std::size_t i = 0; i < fam.lengths.size(); ++i) {
    if (fam.lengths[i] > 0) shortest = std::min(shortest, fam.lengths[i]);
    if (fam.drawn[i]) ++drawn;
  }
  if (!isFinite(tMax) || tMax / shortest > kMaxParamRatio) return -1;
  const double periods = (umax - umin) / fam.period + 2;
  return lines * (periods * static_cast<double>(std::max(drawn, 1L)) + 1);
}

// Makes the entities of a block as the drawing's new hatch entities.
class BlockFiller {
 public:
  BlockFiller(CData& data, CBlock& block, double z)
      : block_(block),
        handles_(data.getHandleGestor()),
        factory_(data.getEntFactory()),
        layer_(data.getVars().getCurLayer()),
        ltype_(&data.getLtypeByBlock()),
        z_(z) {}

  void line(const PAR_LINE_2D& on, double t1, double t2) {
    PNT_2D p1, p2;
    on.calcPt(t1, p1);
    on.calcPt(t2, p2);
    const LINE_3D segment(p1.getX(), p1.getY(), z_, p2.getX(), p2.getY(), z_);
    block_.add(factory_.createEntLine(handles_, layer_, ltype_, 0, segment, 0));
  }

  void point(const PAR_LINE_2D& on, double t) {
    PNT_2D p;
    on.calcPt(t, p);
    block_.add(
        factory_.createEntPnt(handles_, layer_, ltype_, 0, PNT_3D(p.getX(), p.getY(), z_), 0));
  }

  // Gives back the handles of what was made, when generation is abandoned.
  void unbookAll() {
    for (long i = 0; i < block_.size(); ++i)
      factory_.unbookHandle(handles_, block_[static_cast<int>(i)]);
  }

 private:
  CBlock& block_;
  IHandleGestor& handles_;
  CEntFactory& factory_;
  CLayer* layer_;
  CLtype* ltype_;
  double z_;
};

// The dash walk along one pattern line with crossings t[0..m-1], m even.
void walkDashes(BlockFiller& out, const PAR_LINE_2D& on, const std::vector<double>& t,
                std::size_t m, const Family& fam) {
  const double period = fam.period;
  // 1. The next crossing, and the line starts outside the boundary.
  double next = t[0];
  std::size_t i = 1;
  const double last = t[m - 1];
  bool inside = false;
  // 2. The sequence starts at the line's base point and repeats.
  double pos = period * std::floor(t[0] / period);
  // 3. Inside from the start when the sequence begins on the first crossing.
  if (pos >= next) {
    next = t[1];
    i = 2;
    inside = true;
  }
  // 4. Walk the dashes, drawing the parts that lie inside.
  while (pos < last) {
    const double passStart = pos;
    for (std::size_t j = 0; j < fam.lengths.size(); ++j) {
      const double len = fam.lengths[j];
      if (!fam.drawn[j]) {
        pos += len;
        while (next <= pos && i < m) {
          next = t[i++];
          inside = !inside;
        }
        if (i >= m && pos > last) return;
      } else if (len == 0) {
        if (inside) out.point(on, pos);
      } else if (pos + len < next) {
        if (inside) out.line(on, pos, pos + len);
        pos += len;
      } else {
        double start = pos;
        for (;;) {
          if (inside) {
            out.line(on, start, next);
            inside = false;
          } else {
            inside = true;
          }
          start = next;
          if (i >= m) return;
          next = t[i++];
          if (pos + len < next) {
            if (inside) out.line(on, start, pos + len);
            pos += len;
            break;
          }
        }
      }
    }
    // Guard: a pass that does not advance would never end.
    if (!(pos > passStart)) return;
  }
}

void showFailure() {
  platform::MessageBox(nullptr,
                       "L'algoritmo di hatching ha fallito!!!\n\nSalvare il progetto e comunicare "
                       "l'errore",
                       "Errore", platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

double hatch_cos(double angle) {
  if (angle == 0) return 1;
  if (angle == kHalfPi) return 0;
  if (angle == kPi) return -1;
  if (angle == kThreeHalfPi) return 0;
  return std::cos(angle);
}

double hatch_sin(double angle) {
  if (angle == 0) return 0;
  if (angle == kHalfPi) return 1;
  if (angle == kPi) return 0;
  if (angle == kThreeHalfPi) return -1;
  return std::sin(angle);
}

void hatch_add_circle(const PNT_3D& centre, double radius, std::vector<PNT_3D>& out) {
  if (!isFinite(centre) || !isFinite(radius)) return;
  const double cx = centre.getX(), cy = centre.getY(), cz = centre.getZ();
  out.emplace_back(cx + radius, cy, cz);
  double a = kCircleStep;
  for (int i = 0; i < kArcSteps; ++i, a += kCircleStep)
    out.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a), cz);
}

void hatch_add_arc(const PNT_3D& centre, double radius, double start, double end,
                   std::vector<PNT_3D>& out) {
  if (!isFinite(centre) || !isFinite(radius) || !arcRange(start, end)) return;
  const double cx = centre.getX(), cy = centre.getY(), cz = centre.getZ();
  const double step = (end - start) / kArcSteps;
  double a = start;
  for (int i = 0; i <= kArcSteps; ++i, a += step)
    out.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a), cz);
}

void hatch_add_ellipse(const PNT_3D& centre, double majorX, double majorY, double ratio,
                       double start, double end, std::vector<PNT_3D>& out) {
  const double axis = std::sqrt(majorX * majorX + majorY * majorY);
  if (!isFinite(centre) || !isFinite(axis) || !(axis > 0) || !isFinite(ratio) ||
      !arcRange(start, end))
    return;
  const double ux = majorX / axis, uy = majorY / axis;
  const double minor = axis * ratio;
  const double cx = centre.getX(), cy = centre.getY(), cz = centre.getZ();
  const double step = (end - start) / kArcSteps;
  double t = start;
  for (int i = 0; i <= kArcSteps; ++i, t += step) {
    const double c = std::cos(t), s = std::sin(t);
    out.emplace_back(cx + majorX * c - minor * uy * s, cy + majorY * c + minor * ux * s, cz);
  }
}

void hatch_add_segment_bulge(const PNT_3D& from, const PNT_3D& to, double bulge,
                             std::vector<PNT_3D>& out) {
  ARC_3D arc;
  if (bulge == 0 || !isFinite(bulge) || !createArcFromBulge(from, to, bulge, arc)) {
    out.push_back(from);
    out.push_back(to);
    return;
  }
  double cx, cy, cz, r, start, end;
  arc.get(cx, cy, cz, r, start, end);
  std::vector<PNT_3D> points;
  hatch_add_arc(PNT_3D(cx, cy, cz), r, start, end, points);
  if (bulge < 0) std::reverse(points.begin(), points.end());
  out.insert(out.end(), points.begin(), points.end());
}

void _hatch_compactVertex(const std::vector<PNT_3D>& in, std::vector<PNT_3D>& out) {
  if (in.empty()) return;
  const std::size_t first = out.size();
  out.push_back(in[0]);
  PNT_3D last = in[0];
  for (std::size_t i = 1; i < in.size(); ++i) {
    if (nearPoint(last, in[i])) continue;
    out.push_back(in[i]);
    last = in[i];
  }
  const PNT_3D start = out[first];
  if (!nearPoint(last, start)) out.push_back(start);
}

bool hatch_boundaryEdges(const std::vector<PNT_3D>& boundary, std::vector<PNT_3D>& ring,
                         std::vector<LINE_2D>& edges) {
  _hatch_compactVertex(boundary, ring);
  if (ring.size() < 4) return false;
  edges.reserve(ring.size() - 1);
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) edges.emplace_back(ring[i], ring[i + 1]);
  return true;
}

int hatch_intersectLine(const std::vector<LINE_2D>& edges, const std::vector<PNT_3D>& ring,
                        const PAR_LINE_2D& line, std::vector<double>& crossings) {
  crossings.clear();
  std::size_t previous = edges.size() - 1;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const PAR_LINE_2D edge(edges[i]);
    double t = 0, u = 0;
    const int kind = line.intersect(edge, t, u);
    if (kind == 2) {
      if (u < 1) {
        if (u > 0) {
          crossings.push_back(t);
        } else if (u == 0 && !line.sameSide(ring[i + 1], ring[previous])) {
          // Through the vertex shared with the previous edge: counted unless
          // the line only touches the boundary there.
          crossings.push_back(t);
        }
      }
    } else if (kind == 1) {
      crossings.push_back(line.calcParam(ring[i]));
    }
    previous = i;
  }
  std::stable_sort(crossings.begin(), crossings.end());
  return static_cast<int>(crossings.size());
}

String getHatchName(const CBlockTable& table) {
  String name("*PAT");
  name += num::formatInt(table.getProgNum("*PAT")).c_str();
  return name;
}

long getHatchEntityLimit() { return g_entityLimit; }
void setHatchEntityLimit(long limit) { g_entityLimit = limit; }

CBlock* createHatch(const String& name, long index, double scale, double angle,
                    const std::vector<PNT_3D>& boundary, CData& data) {
  const HATCH_TYPE* type = getHatch(index);
  if (type == nullptr) return nullptr;
  return createHatch(name, *type, scale, angle, boundary, data);
}

CBlock* createHatch(const String& name, const HATCH_TYPE& type, double scale, double angle,
                    const std::vector<PNT_3D>& boundary, CData& data) {
  // 1. Refuse a boundary of fewer than 3 points and a scale, an angle or a point that is not
  // finite.
  if (boundary.size() < 3 || !(scale > 0) || !isFinite(scale) || !isFinite(angle)) return nullptr;
  for (const PNT_3D& p : boundary)
    if (!isFinite(p)) return nullptr;
  if (std::fabs(angle) > kTurnsBeforeFmod) angle = std::fmod(angle, kTwoPi);
  // 2. The scale in drawing units.
  const double f = scale * kInch;
  if (!isFinite(f) || !(f > 0)) return nullptr;
  // 3. The boundary closed into a ring, and its edges.
  std::vector<PNT_3D> ring;
  std::vector<LINE_2D> edges;
  if (!hatch_boundaryEdges(boundary, ring, edges)) return nullptr;
  // 4. The box of the ring.
  double minX = ring[0].getX(), maxX = minX, minY = ring[0].getY(), maxY = minY;
  for (const PNT_3D& p : ring) {
    minX = std::min(minX, p.getX());
    maxX = std::max(maxX, p.getX());
    minY = std::min(minY, p.getY());
    maxY = std::max(maxY, p.getY());
  }
  // Every family laid out and the work estimated before anything is made.
  std::vector<Family> families;
  double entities = 0;
  for (long r = 0; r < type.count; ++r) {
    families.push_back(layOut(type.lines[r], f, angle, minX, minY, maxX, maxY));
    const double work = estimate(families.back(), minX, minY, maxX, maxY);
    if (work < 0) return nullptr;
    entities += work;
  }
  if (entities > static_cast<double>(g_entityLimit)) return nullptr;

  // 5. The block the pattern lines go into.
  std::unique_ptr<CBlock> block(data.getBlockFactory().create(name, PNT_3D(0, 0, 0), 1));
  BlockFiller out(data, *block, boundary[0].getZ());
  // 6. The pattern lines of every family, cut by the boundary.
  bool ok = true;
  try {
    std::vector<double> t;
    t.reserve(edges.size());
    for (const Family& fam : families) {
      const auto kLast = static_cast<long long>(fam.kLast);
      for (auto kn = static_cast<long long>(fam.kFirst); kn <= kLast; ++kn) {
        const double k = static_cast<double>(kn);
        const double bx = fam.ox + k * fam.h * fam.ca + k * fam.d * -fam.sa;
        const double by = fam.oy + k * fam.h * fam.sa + k * fam.d * fam.ca;
        const PAR_LINE_2D on(bx, by, fam.ca, fam.sa);
        const int count = hatch_intersectLine(edges, ring, on, t);
        if (count % 2 != 0) ok = false;
        if (count < 2) continue;
        const std::size_t m = static_cast<std::size_t>(count - count % 2);
        if (fam.lengths.empty()) {
          for (std::size_t j = 0; j < m; j += 2) out.line(on, t[j], t[j + 1]);
        } else {
          walkDashes(out, on, t, m, fam);
        }
      }
    }
  } catch (...) {
    out.unbookAll();
    throw;
  }
  // 7. A failure is told to the user.
  if (!ok) showFailure();
  // 8. The caller takes the block.
  return block.release();
}
