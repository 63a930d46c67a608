// The polyline exploder and the polyline joiner.

#include "vlaxcore/CEntExploderVisitor.h"

#include <memory>
#include <vector>

#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntHatch.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPolyline.h"

// Exploder.

long CEntExploderVisitor::explode(CEnt* ent) {
  // The visit methods append straight to output_, which may already hold lines from earlier calls.
  // The result is therefore the growth of the list: 5 entries before and 8 after give 3.
  const std::size_t before = output_.size();
  ent->accept(*this);
  return static_cast<long>(output_.size() - before);
}

void CEntExploderVisitor::visit(CEntPolyline& ent) {
  const int total = ent.getNoTotalVertexes();
  // A segment needs two vertexes. With fewer from the first visible one onwards, nothing is
  // output.
  if (total - ent.getFirstVisibleVertex() < 2) return;
  int start = 0;
  int end = 0;
  // After the first segment each further vertex ends one more line. With start 0, end 1 and 4
  // vertexes the lines run 0-1, 1-2 and 2-3.
  ent.getFirstVisibileSegmentIndex(start, end);
  PNT_3D from = ent[start].getPnt();
  for (int e = end; e < total; ++e) {
    const PNT_3D& to = ent[e].getPnt();
    // Handle 0 asks the factory for the next number. The unique_ptr keeps the line until push_back
    // has succeeded, so a failing push_back does not leak it; after that the pointer in output_ is
    // the one that counts.
    std::unique_ptr<CEnt> line(factory_.createEntLine(handles_, ent.getLayer(), ent.getLtype(),
                                                      ent.getColor(), LINE_3D(from, to), 0));
    output_.push_back(line.get());
    line.release();
    from = to;
  }
}

// Inserts give no lines, so explode returns 0 for them. The two overloads below forward here and
// behave alike.
void CEntExploderVisitor::visit(CEntInsert&) {}

void CEntExploderVisitor::visit(CEntInsertXRef& ent) { visit(static_cast<CEntInsert&>(ent)); }

void CEntExploderVisitor::visit(CEntHatch& ent) { visit(static_cast<CEntInsert&>(ent)); }

// Joiner.

CEntPolyAdderVisitor::CEntPolyAdderVisitor(IHandleGestor& handles, CEntFactory& factory,
                                           CEntPolyline& target, bool inTables)
    : handles_(handles),
      factory_(factory),
      inTables_(inTables),
      target_(target),
      hasEnds_(false),
      result_(0) {
  takeEnds();
}

long CEntPolyAdderVisitor::visit(CEnt* ent) {
  // accept returns nothing, so the visit overloads report through result_: the number of segments
  // joined. It is cleared first because an entity that does not fit leaves it untouched, and 0
  // then also skips the regeneration.
  result_ = 0;
  ent->accept(*this);
  if (result_ != 0) regen();
  return result_;
}

void CEntPolyAdderVisitor::visit(CEntLine& ent) {
  PNT_3D p;
  PNT_3D q;
  ent.getLine().get(p, q);
  if (!hasEnds_) {
    // An empty target simply becomes the line, p first and q last, which counts as one segment.
    open();
    insertFront(p);
    append(q);
    takeEnds();
    result_ = 1;
  } else if (touchesBoth(p, q)) {
    // A line between both ends closes the ring without a new vertex, since the closing segment is
    // the line itself. This case must be tested before the single-end ones, which would match too
    // and add a duplicate point.
    if (target_.isClosed()) return;
    close();
    result_ = 1;
  } else if (first_ == p || first_ == q) {
    open();
    // Only the far point is new. For a target A..B and a line A-C the front becomes C, A..B; the
    // branch for the last point mirrors this with append.
    insertFront(first_ == p ? q : p);
    takeEnds();
    result_ = 1;
  } else if (last_ == p || last_ == q) {
    open();
    append(last_ == p ? q : p);
    takeEnds();
    result_ = 1;
  }
}

void CEntPolyAdderVisitor::visit(CEntPolyline& ent) {
  const int n = ent.getNoCtrlPnts();
  // A closed source has no free ends, and a single point has no segment to add.
  if (ent.isClosed() || n < 2) return;
  // The source's control points, copied first: the source may be the
  // target itself.
  std::vector<PNT_3D> s;
  s.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s.push_back(ent[i].getPnt());
  const PNT_3D a = s.front();
  const PNT_3D b = s.back();
  if (!hasEnds_) {
    // Inserting at the front reverses the order, so the source is walked backwards: s2, s1, s0 end
    // up as s0, s1, s2.
    for (int i = n - 1; i >= 0; --i) insertFront(s[static_cast<std::size_t>(i)]);
    open();
    takeEnds();
    result_ = target_.getNoTotalVertexes() - 1;
  } else if (touchesBoth(a, b)) {
    if (target_.isClosed()) return;
    // The ring runs L, the inner vertices of S, F: inserted at the front
    // from the one next to F outwards.
    if (first_ == a) {
      // With n = 4 and F equal to s0, s1 goes in and then s2 before it, giving s2, s1, F..L.
      // Closing then links L, which is s3, to s2.
      for (int i = 1; i <= n - 2; ++i) insertFront(s[static_cast<std::size_t>(i)]);
    } else {
      for (int i = n - 2; i >= 1; --i) insertFront(s[static_cast<std::size_t>(i)]);
    }
    takeEnds();
    close();
    // Each inner vertex brings one segment and the closing adds one more: n = 4 gives 3, n = 2
    // gives 1.
    result_ = (n > 2 ? n - 2 : 0) + 1;
  } else if (first_ == a || first_ == b) {
    // The target starts at S's far end and reaches F through S.
    if (first_ == a) {
      // The shared point s0 is skipped, as the target already has it. With n = 3 the front becomes
      // s2, s1, F, which adds n - 1 = 2 segments.
      for (int i = 1; i <= n - 1; ++i) insertFront(s[static_cast<std::size_t>(i)]);
    } else {
      for (int i = n - 2; i >= 0; --i) insertFront(s[static_cast<std::size_t>(i)]);
    }
    takeEnds();
    open();
    result_ = n - 1;
  } else if (last_ == a || last_ == b) {
    if (last_ == a) {
      // The same joining at the back, where append keeps the walking order. The loop starts beside
      // the shared point and runs to the source's far end.
      for (int i = 1; i <= n - 1; ++i) append(s[static_cast<std::size_t>(i)]);
    } else {
      for (int i = n - 2; i >= 0; --i) append(s[static_cast<std::size_t>(i)]);
    }
    takeEnds();
    open();
    result_ = n - 1;
  }
}

bool CEntPolyAdderVisitor::touchesBoth(const PNT_3D& a, const PNT_3D& b) const {
  // Both pairings count, because the piece may have been drawn with or against the target's
  // direction.
  return (a == first_ && b == last_) || (a == last_ && b == first_);
}

void CEntPolyAdderVisitor::insertFront(const PNT_3D& pnt) {
  // The unique_ptr holds the vertex until the target has taken it; releasing earlier would leak it
  // if the insertion threw. inTables_ picks the overload that also gets the handle manager.
  std::unique_ptr<CVertex> vertex(factory_.createVertex(handles_, pnt, 0));
  if (inTables_) {
    target_.insertVertex(handles_, vertex.get(), 0);
  } else {
    target_.insertVertex(vertex.get(), 0);
  }
  vertex.release();
}

void CEntPolyAdderVisitor::append(const PNT_3D& pnt) {
  std::unique_ptr<CVertex> vertex(factory_.createVertex(handles_, pnt, 0));
  if (inTables_) {
    target_.addVertex(handles_, vertex.get());
  } else {
    target_.addVertex(vertex.get());
  }
  vertex.release();
}

void CEntPolyAdderVisitor::open() { target_.open(handles_, factory_, inTables_); }

void CEntPolyAdderVisitor::close() { target_.close(handles_, factory_, inTables_); }

void CEntPolyAdderVisitor::takeEnds() {
  // The ends come from the control points, not from the total vertex count. first_ and last_ are
  // cached copies, so this must run again after each change of the ends; for an empty target they
  // keep old values and hasEnds_ guards against their use.
  const int count = target_.getNoCtrlPnts();
  hasEnds_ = count > 0;
  if (!hasEnds_) return;
  first_ = target_[0].getPnt();
  last_ = target_[count - 1].getPnt();
}

void CEntPolyAdderVisitor::regen() {
  // A curve's further vertexes depend on its control points and have to be made anew; a plain
  // polyline needs nothing.
  if (target_.isCurve()) target_.regen(handles_, factory_, inTables_);
}
