// Calibration numbers: the affine fit, the grid's projective maps, the
// nearest-square fallback and the transformation of the last packet.

#include <gtest/gtest.h>
#include <platform/Serial.h>

#include <cmath>

#include "CalibrationAccess.h"
#include "DigitTestSupport.h"

namespace {

using Punto = CDigitCalibrazione::Punto;
using namespace digit_test;

// A calibrated tablet answers through IsCalibrato only with a type and limits.
TDataDigit scelto() {
  // Type and port also suit TransformLastPacket below, which maps COM3 to memory and sends model-8
  // reports.
  TDataDigit data = record(8, 3);
  data.LimitiDef = 1;
  return data;
}

// Three points determine an affine map and 7 or 21 overdetermine it. As they all obey the same
// map, the fit must return each of them without a residue beyond rounding.
TEST(Calibration, ScatteredPointsOfAnAffineMapAreFittedExactly) {
  auto east = [](double x, double y) { return 1000 + 0.01 * x - 0.002 * y; };
  auto north = [](double x, double y) { return 5000 + 0.003 * x + 0.0099 * y; };
  for (int count : {3, 7, 21}) {
    std::vector<Punto> points;
    for (int k = 0; k < count; ++k) {
      // The remainder terms keep the points off a common line: k = 0, 1, 2 give (100, 250), (548,
      // 354) and (996, 432). All values are whole, so the casts to int below lose nothing.
      double x = 100 + 37 * k + (k % 3) * 411, y = 250 + 91 * (k % 5) + 13 * k * (k % 2);
      points.push_back({x, y, east(x, y), north(x, y)});
    }
    CDigit digit(scelto());
    ASSERT_TRUE(CDigitCalibrazione::puntiSparsi(digit, points)) << count;
    EXPECT_TRUE(digit.IsCalibrato());
    // Both kinds of calibration answer IsCalibrato; this second query tells a grid from an affine
    // fit.
    EXPECT_FALSE(digit.IsCalibratoGriglia());
    for (const Punto& p : points) {
      double e = 0, n = 0;
      ASSERT_TRUE(
          digit.CalcoloCoordTrasfCalibrFine(static_cast<int>(p.x), static_cast<int>(p.y), e, n));
      EXPECT_NEAR(e, p.east, 1e-8);
      EXPECT_NEAR(n, p.north, 1e-8);
    }
  }
}

TEST(Calibration, CollinearOrCoincidentScatteredPointsGiveNoCalibration) {
  // Points on a diagonal, one point three times, and four points on a vertical line. None of them
  // spans the plane, so the affine coefficients are not determined, however many points there are.
  const std::vector<std::vector<Punto>> cases = {
      {{0, 0, 1, 1}, {10, 10, 2, 2}, {20, 20, 3, 3}},
      {{5, 7, 1, 1}, {5, 7, 2, 2}, {5, 7, 3, 3}},
      {{100, 0, 1, 1}, {100, 50, 2, 2}, {100, 90, 3, 3}, {100, 400, 3, 3}},
  };
  for (const auto& points : cases) {
    CDigit digit(scelto());
    EXPECT_FALSE(CDigitCalibrazione::puntiSparsi(digit, points));
    EXPECT_FALSE(digit.IsCalibrato());
    // The -7 shows that a failed transformation leaves its outputs alone.
    double e = -7, n = -7;
    EXPECT_FALSE(digit.CalcoloCoordTrasfCalibrFine(1, 1, e, n));
    EXPECT_EQ(e, -7);
  }
}

TEST(Calibration, GaussJordanSolvesWithFullPivotingAndFindsSingularSystems) {
  std::vector<double> s;
  // The matrix is given row by row and starts with a zero on the diagonal, so elimination without
  // pivoting would divide by zero. Substituting the result into the three equations also checks
  // that exchanged columns were put back in the order of the unknowns; here it is 1.6, 1.4, 2.2.
  ASSERT_TRUE(CDigitCalibrazione::solve({0, 2, 1, 1, 1, 0, 3, 0, 1}, {5, 3, 7}, s));
  EXPECT_NEAR(2 * s[1] + s[2], 5, 1e-12);
  EXPECT_NEAR(s[0] + s[1], 3, 1e-12);
  EXPECT_NEAR(3 * s[0] + s[2], 7, 1e-12);
  // The second row is twice the first, so one step of elimination leaves no pivot. The zero matrix
  // below has none from the start.
  EXPECT_FALSE(CDigitCalibrazione::solve({1, 2, 2, 4}, {1, 2}, s));
  EXPECT_FALSE(CDigitCalibrazione::solve({0, 0, 0, 0}, {0, 0}, s));
}

// Squares of 1000 counts onto 10 m squares; the second square east is
// stretched so that it has a map of its own.
std::pair<int, int> twoSquares(double east, double north) {
  // The position is first counted in squares. East 1015 is i = 1.5, past the first square, so x =
  // 1000 + 2000 * 0.5 = 2000; north 5005 gives y = 500.
  const double i = (east - 1000) / 10, j = (north - 5000) / 10;
  const int x = static_cast<int>(i <= 1 ? 1000 * i : 1000 + 2000 * (i - 1));
  return {x, static_cast<int>(1000 * j)};
}

TEST(Calibration, GridSquaresHaveTheirOwnMapsAndOutsidePointsTheNearest) {
  CDigit digit(scelto());
  ASSERT_TRUE(CDigitCalibrazione::griglia(digit, 2, 1, 1000, 5000, 10, 10, twoSquares));
  EXPECT_TRUE(digit.IsCalibratoGriglia());
  struct Case {
    int x, y;
    double east, north;
  };
  // Outside points extend the map of the nearest square. At x = 4000 the second square, with 200
  // counts to the metre, gives 1010 + 3000 / 200 = 1025, where the first square's map would give
  // 1040.
  const Case cases[] = {
      {500, 500, 1005, 5005},     // first square
      {2000, 500, 1015, 5005},    // second square, stretched twice
      {1000, 1000, 1010, 5010},   // shared node
      {4000, 500, 1025, 5005},    // beyond the east end: the second square's map
      {-1000, -1000, 990, 4990},  // beyond the west end: the first square's map
  };
  for (const Case& c : cases) {
    double e = 0, n = 0;
    ASSERT_TRUE(digit.CalcoloCoordTrasfCalibrFine(c.x, c.y, e, n));
    EXPECT_NEAR(e, c.east, 1e-6) << c.x << "," << c.y;
    EXPECT_NEAR(n, c.north, 1e-6) << c.x << "," << c.y;
  }
}

TEST(Calibration, AProjectiveSquareIsExactAndCurvedGridNodesAreReproduced) {
  // One square, a true projective map of the tablet.
  auto projective = [](double east, double north) {
    const double u = east - 200, v = north - 300;
    // This divisor makes the map projective rather than affine. It is 1 at the first corner and
    // 1.02 at the opposite one, where u and v are both 100.
    const double w = 1 + 0.0004 * u - 0.0002 * v;
    return std::pair<int, int>(static_cast<int>(std::lround((900 * u + 30 * v) / w)),
                               static_cast<int>(std::lround((-20 * u + 950 * v) / w)));
  };
  CDigit one(scelto());
  ASSERT_TRUE(CDigitCalibrazione::griglia(one, 1, 1, 200, 300, 100, 100, projective));
  // Corners are checked because the counts passed here are the same rounded ones the grid was
  // built from, so rounding causes no error.
  for (auto [e0, n0] : {std::pair{200.0, 300.0}, {300.0, 400.0}, {200.0, 400.0}}) {
    auto [x, y] = projective(e0, n0);
    double e = 0, n = 0;
    ASSERT_TRUE(one.CalcoloCoordTrasfCalibrFine(x, y, e, n));
    EXPECT_NEAR(e, e0, 1e-6);
    EXPECT_NEAR(n, n0, 1e-6);
  }

  auto curved = [](double east, double north) {
    const double u = east - 1000, v = north - 2000;
    return std::pair<int, int>(static_cast<int>(100 * u + 0.02 * v * v),
                               static_cast<int>(100 * v - 0.015 * u * u + 0.01 * u * v));
  };
  CDigit grid(scelto());
  // 21 by 21 squares have 22 by 22 nodes, which is why both loops below include 21. An inner node
  // belongs to four squares, and whichever is chosen must give its coordinates back.
  ASSERT_TRUE(CDigitCalibrazione::griglia(grid, 21, 21, 1000, 2000, 10, 10, curved));
  for (int i = 0; i <= 21; ++i) {
    for (int j = 0; j <= 21; ++j) {
      auto [x, y] = curved(1000 + 10 * i, 2000 + 10 * j);
      double e = 0, n = 0;
      ASSERT_TRUE(grid.CalcoloCoordTrasfCalibrFine(x, y, e, n));
      EXPECT_NEAR(e, 1000 + 10 * i, 1e-6) << i << "," << j;
      EXPECT_NEAR(n, 2000 + 10 * j, 1e-6) << i << "," << j;
    }
  }
}

TEST(Calibration, TheGridSearchAnswersAsThePlainScan) {
  auto curved = [](double east, double north) {
    return std::pair<int, int>(static_cast<int>(100 * east + 0.3 * north * north),
                               static_cast<int>(100 * north - 0.2 * east * east));
  };
  CDigit grid(scelto());
  ASSERT_TRUE(CDigitCalibrazione::griglia(grid, 21, 21, 0, 0, 1, 1, curved));
  // A fixed seed repeats the same points on each run, so a failure can be reproduced.
  uint32_t seed = 12345;
  // The product wraps modulo 2^32, and the shift keeps the upper 12 bits. Results run from -1000
  // to 3095, so points fall both inside the grid, about 2200 counts wide, and outside it.
  auto next = [&] { return static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 20) - 1000; };
  for (int k = 0; k < 4000; ++k) {
    const int x = next(), y = next();
    double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    ASSERT_TRUE(grid.CalcoloCoordTrasfCalibrFine(x, y, e1, n1));
    CDigitCalibrazione::scansione(grid, x, y, e2, n2);
    // The comparison is exact on purpose: a tolerance could hide that the search and the scan
    // chose different squares whose maps nearly agree.
    ASSERT_EQ(e1, e2) << x << "," << y;
    ASSERT_EQ(n1, n2) << x << "," << y;
  }
}

TEST(Calibration, AGridSquareWithThreeCornersInLineFails) {
  // Every node lands on y = 0, and nodes that differ in north alone share the same counts. No
  // projective map can separate them.
  auto flat = [](double east, double) { return std::pair<int, int>(int(east), 0); };
  CDigit digit(scelto());
  EXPECT_FALSE(CDigitCalibrazione::griglia(digit, 1, 1, 0, 0, 10, 10, flat));
  EXPECT_FALSE(digit.IsCalibrato());
}

TEST(Calibration, CalibratedAreaWidensTheGridByAQuarterInterval) {
  struct Case {
    double interval, east1, east2;
  };
  // The quarter is cut to a whole number towards zero. For 10 it is 2, giving 998 and 1052; for 3
  // it is 0; for -9 it is -2, so the start moves up to 1002 and the end down to 953.
  for (const Case& c : {Case{10, 998, 1052}, Case{3, 1000, 1015}, Case{-9, 1002, 953}}) {
    CDigit digit(scelto());
    ASSERT_TRUE(
        CDigitCalibrazione::griglia(digit, 5, 1, 1000, 0, c.interval, 10, [&](double e, double n) {
          // Dividing by the interval makes the counts run from 0 to 500 for any interval, even a
          // negative one, so the squares stay regular.
          return std::pair<int, int>(int(100 * (e - 1000) / c.interval), int(10 * n));
        }));
    double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    ASSERT_TRUE(digit.GetSoloAreaCalibrata(e1, n1, e2, n2));
    EXPECT_EQ(e1, c.east1);
    EXPECT_EQ(e2, c.east2);
    EXPECT_EQ(n1, -2);
    EXPECT_EQ(n2, 12);
  }
  CDigit affine(scelto());
  // These points make the identity map. An affine fit has no grid whose area could be given, so
  // the call fails and e1 stays 5.
  ASSERT_TRUE(CDigitCalibrazione::puntiSparsi(affine, {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}}));
  double e1 = 5, n1 = 5, e2 = 5, n2 = 5;
  EXPECT_FALSE(affine.GetSoloAreaCalibrata(e1, n1, e2, n2));
  EXPECT_EQ(e1, 5);
  // The limits map through the affine fit.
  TDataDigit data = scelto();
  data.LimInfX = 10, data.LimInfY = 20, data.LimSupX = 300, data.LimSupY = 400;
  // Setting the record after the fit must keep the calibration. Under the identity map the limits
  // come out as they went in: 10 for the lower x and 400 for the upper y.
  affine.SetDataDigit(data);
  ASSERT_TRUE(affine.GetMaxAreaCalibrata(e1, n1, e2, n2));
  EXPECT_DOUBLE_EQ(e1, 10);
  EXPECT_DOUBLE_EQ(n2, 400);
}

class TransformLastPacket : public ::testing::Test {
 protected:
  void SetUp() override { memory = platform::mapComPortToMemory(3); }
  // The link is destroyed first so that the reader has ended before its shared state is cleared
  // and the port map is reset.
  void TearDown() override {
    commDestroy();
    clearDigitInput();
    platform::resetComPortMap();
  }
  std::shared_ptr<platform::MemoryPort> memory;
  platform::FakeTickCount clock{0, 50};
};

TEST_F(TransformLastPacket, GivesTheLastDecodedPacketAndItsPress) {
  CDigit digit(scelto());
  double e = -1, n = -1;
  int button = -5;
  // Without a calibration or a packet the call fails, and neither the coordinates nor the button
  // are written.
  EXPECT_FALSE(digit.TrasformaCoordDigit(e, n, button));
  EXPECT_EQ(e, -1);
  EXPECT_EQ(button, -5);

  ASSERT_TRUE(CDigitCalibrazione::puntiSparsi(
      digit, {{0, 0, 100, 200}, {1000, 0, 110, 200}, {0, 1000, 100, 210}}));
  ASSERT_TRUE(digit.Init(nullptr));
  digit.SendInitString();
  Recorder receiver;
  digit.SetCommNotificationTo(&receiver);
  memory->push(numonics(500, 300, 1));
  // The notification shows that the packet was decoded. Asking earlier could find no position yet.
  ASSERT_TRUE(receiver.waitFor(1));
  digit.StopCommNotification();
  ASSERT_TRUE(digit.TrasformaCoordDigit(e, n, button));
  EXPECT_DOUBLE_EQ(e, 105);
  EXPECT_DOUBLE_EQ(n, 203);
  EXPECT_EQ(button, 1);

  // A read that decodes nothing keeps the position; no new press.
  digit.SetCommNotificationTo(&receiver);
  // Fifteen bytes are as long as a report, but none has the high bit that numonics sets in its
  // first byte, so they bring no notification. The wait for two events counts the earlier press
  // and the report at (200, 100).
  memory->push(std::string(15, '\x01'));
  memory->push(numonics(200, 100, 0));
  ASSERT_TRUE(receiver.waitFor(2));
  const size_t before = memory->delivered();
  memory->push(std::string(15, '\x01'));
  // A chunk that decodes to nothing sends no event, so the port's own count of delivered chunks is
  // the only sign that it was read.
  ASSERT_TRUE(memory->waitDelivered(before + 1, 5000));
  digit.StopCommNotification();
  ASSERT_TRUE(digit.TrasformaCoordDigit(e, n, button));
  EXPECT_DOUBLE_EQ(e, 102);
  EXPECT_DOUBLE_EQ(n, 201);
  // The position stays at (200, 100), which is 102 and 201, while the earlier press of button 1 is
  // not given again: -1 stands for no press.
  EXPECT_EQ(button, -1);
}

}  // namespace
