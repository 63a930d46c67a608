// Tests of the turn of three points, segment crossings, distances, truncation.

#include <gtest/gtest.h>
#include <qvr0util/Geometria.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kFar = 1.7e200;

TEST(Geometria, TurnIsPositiveClockwiseOnTheMap) {
  struct Case {
    double x1, y1, x2, y2, x3, y3;
    int turn;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 1, 0, 1},      // north, then east: clockwise on the map
      {0, 0, 1, 0, 0, 1, -1},     // east, then north: anticlockwise
      {0, 0, 1, 1, 2, 2, 0},      // aligned, between the ends
      {0, 0, 1, 1, 5, 5, 0},      // aligned, beyond the ends
      {0, 0, 1, 1, -3, -3, 0},    // aligned, before the first
      {0, 5, kFar, 5, 3, 4, 1},   // below a ray towards +x
      {0, 5, kFar, 5, 3, 6, -1},  // above it
      {0, 5, kFar, 5, 1e6, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItrePtSonoInSensoAntiOrar(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.turn)
        << c.x3 << " " << c.y3;
  }
  EXPECT_EQ(ItrePtSonoInSensoAntiOrar(0, 0, 1, 1, std::nan(""), 0), 0);
}

TEST(Geometria, ClockwiseTriangleHoldsItsInsidePoints) {
  // (0,0) (0,4) (4,0) runs clockwise on the map.
  const double tx[] = {0, 0, 4}, ty[] = {0, 4, 0};
  auto inside = [&](double x, double y) {
    for (int e = 0; e < 3; ++e) {
      const int n = (e + 1) % 3;
      if (ItrePtSonoInSensoAntiOrar(tx[e], ty[e], tx[n], ty[n], x, y) < 0) return false;
    }
    return true;
  };
  EXPECT_TRUE(inside(1, 1));
  EXPECT_TRUE(inside(0, 2));  // on a side
  EXPECT_FALSE(inside(3, 3));
  EXPECT_FALSE(inside(-1, 1));
}

TEST(Geometria, OnlyProperCrossingsIntersect) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    bool crosses;
  };
  const Case cases[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, true},        {0, 0, 2, 2, 3, 0, 3, 5, false},  // apart
      {0, 0, 2, 2, 2, 2, 4, 0, false},                                         // touching ends
      {0, 0, 2, 2, 1, 1, 3, 0, false},     // an end on the other segment
      {0, 0, 2, 0, 1, 0, 3, 0, false},     // overlapping on one line
      {0, 0, 4, 0, 1, -1, 2, -3, false},   // the line crosses, the segment does not
      {2, -1, 3, 1, 0, 0, kFar, 0, true},  // a side across a far ray
      {-2, -1, -3, 1, 0, 0, kFar, 0, false}, {1e6, -1, 1e6 + 1, 1, 0, 0, kFar, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntersezLine(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.crosses)
        << c.x1 << " " << c.y1 << " " << c.x3 << " " << c.y3;
    EXPECT_EQ(IntersezLine(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.crosses);
  }
}

}  // namespace

namespace {

TEST(GeometriaStrada, SegmentsMeetingAtTheirEnds) {
  struct {
    const char* nome;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    bool atteso;
  } casi[] = {
      {"proper crossing", 0, 0, 2, 2, 0, 2, 2, 0, true},
      {"end on the other", 0, 0, 2, 0, 1, 0, 1, 5, true},
      {"ends touching", 0, 0, 2, 0, 2, 0, 3, 4, true},
      {"apart", 0, 0, 2, 0, 3, 1, 3, 4, false},
      {"aligned overlapping", 0, 0, 2, 0, 1, 0, 3, 0, false},
      {"aligned apart", 0, 0, 2, 0, 3, 0, 4, 0, false},
      {"on the line beyond the end", 0, 0, 2, 0, 3, 0, 3, 4, false},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(IntersezLineConEstremi(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.atteso)
        << c.nome;
    EXPECT_EQ(IntersezLineConEstremi(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.atteso)
        << c.nome;
  }
}

TEST(GeometriaStrada, DistanceAndTruncation) {
  EXPECT_EQ(Distanza2pt(1, 1, 4, 5), 5.0);
  EXPECT_EQ(LongTrunk(-2.7), -2);
  EXPECT_EQ(LongTrunk(99.99), 99);
  EXPECT_EQ(LongTrunk(1e300), std::numeric_limits<long>::max());
}

}  // namespace
