// Tests of segments, implicit and parametric lines and their tolerances.

#include <gtest/gtest.h>
#include <vlaxcore/Line.h>

#include <cmath>

namespace {

// Checks segments, implicit lines and parametric lines, and the tolerances they apply. An implicit
// line gives a signed value for a point through eval, a parametric line turns a parameter into a
// point and back, and a segment limits intersections to its own extent. Lines are built from
// points, from coefficients or from one another, and building throws when the points are too close
// to give a direction: 5e-8 apart is refused, 2e-7 is accepted. The sign conventions differ
// between the forms, so side and distance are checked for each.
TEST(ImpLine, CreateRefusesPointsWithinTolerance) {
  EXPECT_THROW(IMP_LINE_2D(PNT_2D(0, 0), PNT_2D(5e-8, 0)), IMP_LINE_2D::SamePointException);
  EXPECT_NO_THROW(IMP_LINE_2D(PNT_2D(0, 0), PNT_2D(2e-7, 0)));
  EXPECT_THROW(PAR_LINE_2D(PNT_2D(1, 1), PNT_2D(1, 1 + 5e-8)), PAR_LINE_2D::SamePointException);
  // These points differ only in z, so the distance has to be measured in space; in plan both this
  // pair and the next would coincide.
  EXPECT_THROW(PAR_LINE_3D(PNT_3D(1, 1, 1), PNT_3D(1, 1, 1 + 5e-8)),
               PAR_LINE_3D::SamePointException);
  EXPECT_NO_THROW(PAR_LINE_3D(PNT_3D(1, 1, 1), PNT_3D(1, 1, 1.001)));
  // The direction is taken from a and b, so an implicit line with both near zero is refused like
  // two coincident points.
  EXPECT_THROW(PAR_LINE_2D(IMP_LINE_2D(5e-8, 0, 1), 0, 0), PAR_LINE_2D::SamePointException);

  // A failed create leaves the line as it was.
  IMP_LINE_2D line(1, 2, 3);
  EXPECT_THROW(line.create(PNT_2D(4, 4), PNT_2D(4, 4)), IMP_LINE_2D::SamePointException);
  double a, b, c;
  line.get(a, b, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
}

TEST(ImpLine, NormalizeFixesTheSign) {
  IMP_LINE_2D line(PNT_2D(0, 0), PNT_2D(1, 0));
  double a, b, c;
  line.get(a, b, c);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, 0);
  // Before this call, points above the line evaluate negative because b is -1. With c = 0 the
  // origin can't decide the sign, and b ends up positive.
  line.normalize();
  line.get(a, b, c);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(line.eval(5, 3), 3);

  // Away from the origin the origin ends on the negative side.
  IMP_LINE_2D far(PNT_2D(0, 2), PNT_2D(4, 2));
  far.normalize();
  EXPECT_EQ(far.eval(0, 0), -2);
  // The normalized coefficients are (0, 1, -2), so eval is a signed distance: 5 - 2 = 3.
  EXPECT_EQ(far.eval(PNT_2D(7, 5)), 3);
}

TEST(ImpLine, ParallelPerpendicularAndSides) {
  IMP_LINE_2D base(0, 1, 0);  // y = 0, positive above
  // The offset goes to the positive side of the base, which gives y = 2.
  IMP_LINE_2D off(base, 2);
  EXPECT_EQ(off.eval(0, 2), 0);
  PNT_2D p;
  // A coincident line and a parallel one both return false; this call does not tell them apart,
  // unlike the codes of PAR_LINE_2D.
  EXPECT_FALSE(base.intersect(base, p));
  EXPECT_FALSE(base.intersect(off, p));

  IMP_LINE_2D perp;
  base.perpend(PNT_2D(3, 7), perp);
  EXPECT_EQ(perp.eval(3, 7), 0);
  EXPECT_TRUE(base.intersect(perp, p));
  EXPECT_EQ(p, PNT_2D(3, 0));

  EXPECT_TRUE(base.sameSide(PNT_2D(1, 1), PNT_2D(-4, 2)));
  EXPECT_FALSE(base.sameSide(PNT_2D(1, 1), PNT_2D(-4, -2)));
  // A point on the line has no side, so the answer is false whatever the other point is.
  EXPECT_FALSE(base.sameSide(PNT_2D(1, 0), PNT_2D(-4, 2)));
}

TEST(Line2D, SegmentIntersectionTolerances) {
  struct Case {
    LINE_2D other;
    bool crosses;
  } cases[] = {
      {LINE_2D(1, -1, 1, 1), true},                  // at the end point, t = 1
      {LINE_2D(1.0000001, -1, 1.0000001, 1), true},  // within 1 + 2e-7
      {LINE_2D(1.000001, -1, 1.000001, 1), false},
      {LINE_2D(0.5, 0, 2, 0), false},  // collinear overlap
      {LINE_2D(0.5, 1, 0.5, 2), false},
  };
  // The segment has length 1 along x, so the x of each vertical line is also the parameter t that
  // is compared with the tolerance.
  LINE_2D seg(0, 0, 1, 0);
  for (const Case& c : cases) {
    // The odd start value shows whether a failed intersection wrote to the point.
    PNT_2D p(-9, -9);
    EXPECT_EQ(seg.intersect(c.other, p), c.crosses);
    EXPECT_EQ(seg.intersect(c.other), c.crosses);
    if (!c.crosses) {
      EXPECT_EQ(p, PNT_2D(-9, -9));
    }
  }
  PNT_2D p;
  ASSERT_TRUE(seg.intersect(LINE_2D(1, -1, 1, 1), p));
  EXPECT_EQ(p, PNT_2D(1, 0));

  // A coordinate within 1e-7 of 0 comes back as exactly 0.
  ASSERT_TRUE(LINE_2D(3e-8, 0, 3e-8, 10).intersect(LINE_2D(-1, 5, 1, 5), p));
  EXPECT_EQ(p, PNT_2D(0, 5));
}

TEST(Line2D, DistanceSignFollowsNormalisation) {
  // The same segment in both directions must give the same signs, because the sign comes from the
  // normalized line y = 1 and not from the direction. The origin is on the negative side.
  for (const LINE_2D& seg : {LINE_2D(0, 1, 1, 1), LINE_2D(1, 1, 0, 1)}) {
    EXPECT_DOUBLE_EQ(seg.dist(PNT_2D(0, 2)), 1);
    EXPECT_DOUBLE_EQ(seg.dist(PNT_2D(0, 0)), -1);
  }
  // A segment of zero length has no line to measure from, so the plain distance to its point is
  // returned: offsets 3 and 4 give 5.
  EXPECT_EQ(LINE_2D(1, 1, 1, 1).dist(PNT_2D(4, 5)), 5);
  RECT_2D box;
  LINE_2D(5, 1, 2, 7).calc_bdry(box);
  EXPECT_EQ(box, RECT_2D(2, 1, 5, 7));
}

TEST(Line, LeftSide) {
  EXPECT_TRUE(LINE_2D(0, 0, 1, 0).ptLeftSide(PNT_2D(0.5, 1)));
  EXPECT_FALSE(LINE_2D(0, 0, 1, 0).ptLeftSide(PNT_2D(0.5, 0)));
  // A vertical 3D segment tests only x, whichever way it runs.
  EXPECT_TRUE(LINE_3D(0, 1, 0, 0, 0, 0).ptLeftSide(PNT_3D(-1, 0.5, 0)));
  EXPECT_TRUE(LINE_3D(0, 0, 0, 0, 1, 0).ptLeftSide(PNT_3D(-1, 0.5, 0)));
  EXPECT_FALSE(LINE_3D(0, 0, 0, 2, 1, 0).ptLeftSide(PNT_3D(1, 0, 0)));
}

TEST(Line3D, TransformsAndMidpoint) {
  LINE_3D l(0, 0, 0, 2, 4, 6);
  PNT_3D mid;
  l.ptMedio(mid);
  EXPECT_EQ(mid, PNT_3D(1, 2, 3));
  l.scale(PNT_3D(0, 0, 0), -1);
  RECT_3D box;
  l.calc_bdry(box);
  // Scaling by -1 sends the end point to (-2, -4, -6), so the box has to order each axis again.
  EXPECT_EQ(box, RECT_3D(-2, -4, -6, 0, 0, 0));
  l.move(PNT_3D(2, 4, 6));
  EXPECT_EQ(l, LINE_3D(2, 4, 6, 0, 0, 0));
  // Equality depends on direction: the same segment with its ends swapped is a different one.
  EXPECT_NE(l, LINE_3D(0, 0, 0, 2, 4, 6));
}

TEST(ParLine2D, IntersectionCodes) {
  PAR_LINE_2D line(0, 0, 1, 0);
  double t1 = 0, t2 = 0;
  // The code is 2 for a crossing, 1 for the same line and 0 for parallel lines. The arguments are
  // a point and a direction: (2, -1) + 0.5 * (0, 2) meets the axis at (2, 0).
  EXPECT_EQ(line.intersect(PAR_LINE_2D(2, -1, 0, 2), t1, t2), 2);
  EXPECT_EQ(t1, 2);
  EXPECT_EQ(t2, 0.5);
  EXPECT_EQ(line.intersect(PAR_LINE_2D(0, 1, 3, 0), t1, t2), 0);
  EXPECT_EQ(line.intersect(PAR_LINE_2D(5, 0, 3, 0), t1, t2), 1);

  double t = 0;
  EXPECT_EQ(line.intersect(IMP_LINE_2D(1, 0, -3), t), 2);  // x = 3
  EXPECT_EQ(t, 3);
  EXPECT_EQ(line.intersect(IMP_LINE_2D(0, 1, 0), t), 1);  // y = 0
  EXPECT_EQ(line.intersect(IMP_LINE_2D(0, 1, -1), t), 0);
}

TEST(ParLine2D, ParametersSidesAndDistance) {
  PAR_LINE_2D line(PNT_2D(1, 1), PNT_2D(3, 2));
  PNT_2D p;
  line.calcPt(1, p);
  EXPECT_EQ(p, PNT_2D(3, 2));
  // The direction is (2, 1), so (5, 3) is (1, 1) plus twice the direction.
  EXPECT_EQ(line.calcParam(PNT_2D(5, 3)), 2);
  // Off the line: the parameter of the orthogonal projection.
  EXPECT_DOUBLE_EQ(line.calcParam(PNT_2D(1, 6)), 1);
  // A direction with a zero component must work too: here only y counts, 3 / 2 = 1.5.
  EXPECT_EQ(PAR_LINE_2D(0, 0, 0, 2).calcParam(PNT_2D(9, 3)), 1.5);
  EXPECT_EQ(PAR_LINE_2D(0, 0, 4, 0).calcParam(PNT_2D(2, 3)), 0.5);

  PAR_LINE_2D ax(0, 0, 2, 0);
  // The distance is positive on the right, and the direction's length of 2 must not scale it: the
  // result is 3, not 6.
  EXPECT_EQ(ax.dist(PNT_2D(5, -3)), 3);  // right of the direction
  EXPECT_EQ(ax.dist(PNT_2D(5, 3)), -3);
  EXPECT_TRUE(ax.sameSide(PNT_2D(1, 1), PNT_2D(7, 2)));
  EXPECT_FALSE(ax.sameSide(PNT_2D(1, 0), PNT_2D(7, 2)));

  // From an implicit line: unit direction (b, -a) through the given point.
  PAR_LINE_2D fromImp(IMP_LINE_2D(0, 2, -4), 1, 2);
  // The coefficients (0, 2) are reduced to the unit direction (1, 0), so t = 3 moves 3 units.
  // Without that the point would be (7, 2).
  fromImp.calcPt(3, p);
  EXPECT_EQ(p, PNT_2D(4, 2));

  PAR_LINE_3D space(LINE_3D(0, 0, 0, 1, 2, 3));
  PNT_3D q;
  space.calcPt(2, q);
  EXPECT_EQ(q, PNT_3D(2, 4, 6));
}

}  // namespace
