// Tests of the reduction of polar observations and its settings.

#include <fpstream/FpStream.h>
#include <fpstream/Quota.h>
#include <qvr3dtlc/CalcDsOr.h>

#include <cmath>

#include "TestFiles.h"

namespace {

class CalcDsOrTest : public FileTest {};

// The constructor takes its values from the ini file. None exists at first, so the first object
// shows the defaults; RaggTerr is left out of the text below and must keep its default.
TEST_F(CalcDsOrTest, DefaultsWithoutIniAndValuesFromIni) {
  CCalcDsOr a;
  EXPECT_FALSE(a.SferRifr);
  EXPECT_FALSE(a.RiduGeoi);
  EXPECT_EQ(a.IndcRifr, 0.14);
  EXPECT_EQ(a.RaggTerr, 6372500.0);
  EXPECT_EQ(a.QuotMedi, 0.0);

  writeIni("[CALC-DSOR]\r\nSferRifr=1\r\nRiduGeoi=1\r\nIndcRifr=0.13\r\nQuotMedi=850.5\r\n");
  CCalcDsOr b;
  EXPECT_TRUE(b.SferRifr);
  EXPECT_TRUE(b.RiduGeoi);
  EXPECT_EQ(b.IndcRifr, 0.13);
  EXPECT_EQ(b.RaggTerr, 6372500.0);
  EXPECT_EQ(b.QuotMedi, 850.5);

  b.RaggTerr = 6371000.0;
  b.SferRifr = false;
  // Saved before the third object is built, which then reads the changed values from the file.
  b.SetInIni();
  CCalcDsOr c;
  EXPECT_FALSE(c.SferRifr);
  EXPECT_EQ(c.RaggTerr, 6371000.0);
}

// Angles are in gon, 400 to the circle, so 100 is a right angle. The constant 3.141592654 is
// slightly above pi, which makes the cosine there about -2.05e-10.
TEST_F(CalcDsOrTest, PlainReduction) {
  CCalcDsOr calc;
  EXPECT_EQ(calc.CalcDistOr(100, 100), 100.0);
  // 100 times the cosine of the ten-digit right angle, not exactly 0.
  EXPECT_NEAR(calc.CalcDisliv(100, 100, 1.5, 1.5), -2.05e-8, 0.01e-8);
  // The expected value uses the same constant and order of sums as the code, since exact equality
  // depends on the rounding of each step.
  const double dq = 100 * std::cos(100 * 3.141592654 / 200);
  EXPECT_EQ(calc.CalcDisliv(100, 100, 1.5, 1.5), dq + 0.0 + 1.5 - 1.5);
  // Face II is not turned here.
  EXPECT_NEAR(calc.CalcDistOr(100, 300), -100.0, 1e-9);
  // 50 gon is 0.7853981635 radians, and the heights add 1.6 - 2.0 = -0.4.
  EXPECT_NEAR(calc.CalcDisliv(200, 50, 1.6, 2.0), 200 * std::cos(0.7853981635) - 0.4, 1e-12);
}

// One undefined argument is enough to make the result undefined. The marker can be compared for
// equality, so it is not a NaN.
TEST_F(CalcDsOrTest, UndefinedArgumentsGiveUndefined) {
  CCalcDsOr calc;
  EXPECT_EQ(calc.CalcDistOr(VALORE_INDEFINITO, 100), VALORE_INDEFINITO);
  EXPECT_EQ(calc.CalcDistOr(100, VALORE_INDEFINITO), VALORE_INDEFINITO);
  EXPECT_EQ(calc.CalcDisliv(100, 100, 1.5, VALORE_INDEFINITO), VALORE_INDEFINITO);
  EXPECT_EQ(calc.CalcDisliv(100, 100, VALORE_INDEFINITO, 1.5), VALORE_INDEFINITO);
}

TEST_F(CalcDsOrTest, CurvatureRefractionAndGeoidReduction) {
  CCalcDsOr calc;
  calc.SferRifr = true;
  // At 1000 and 98 gon the correction takes about 0.0046 off the horizontal distance and adds
  // about 0.067 to the height difference.
  const double D = 1000, V = 98, k = 0.14, R = 6372500, H = 500;
  const double a = V * 3.141592654 / 200;
  const double dh =
      D * std::sin(a) - std::cos(a) * (D * D) * (std::fabs(std::sin(a)) / R - k / (2 * R));
  const double s = std::fabs(std::sin(a));
  const double dq = D * std::cos(a) + (D * D) * s * (s - k) / (2 * R) + 1.5 - 1.8;
  EXPECT_EQ(calc.CalcDistOr(D, V), dh);
  EXPECT_EQ(calc.CalcDisliv(D, V, 1.5, 1.8), dq);

  // The reduction factor applies to the horizontal distance only.
  calc.RiduGeoi = true;
  calc.QuotMedi = H;
  // The factor is 6372500 / 6373000, which shortens the distance by about 0.078.
  EXPECT_EQ(calc.CalcDistOr(D, V), dh * R / (R + H));
  EXPECT_EQ(calc.CalcDisliv(D, V, 1.5, 1.8), dq);

  // Without SferRifr, RiduGeoi does nothing.
  calc.SferRifr = false;
  EXPECT_EQ(calc.CalcDistOr(D, V), D * std::sin(a));
}

// From 200 upwards the vertical angle v becomes 400 - v and the horizontal one turns by 200: 300
// and 50 give 100 and 250. Exactly 200 is already turned, 199.9999 is not. The horizontal angle is
// brought into the circle in either case, so 410 gives 10 and -20 gives 380, and an undefined
// angle stays undefined while the other is still treated.
TEST(CalcoloDrittoOCap, TurnsFaceTwo) {
  const struct {
    double v, hz;
    uint32_t result;
    double vOut, hzOut;
  } cases[] = {
      {300, 50, 1, 100, 250},
      {200, 10, 1, 200, 210},
      {199.9999, 410, 0, 199.9999, 10},
      {250, VALORE_INDEFINITO, 1, 150, VALORE_INDEFINITO},
      {VALORE_INDEFINITO, 450, 0, VALORE_INDEFINITO, 50},
      {100, -20, 0, 100, 380},
  };
  for (const auto& c : cases) {
    double v = c.v, hz = c.hz;
    EXPECT_EQ(CalcoloDrittoOCap(v, hz), c.result) << c.v << " " << c.hz;
    EXPECT_NEAR(v, c.vOut, 1e-9) << c.v;
    EXPECT_NEAR(hz, c.hzOut, 1e-9) << c.hz;
  }
  // A NaN compares false with any limit, so it is left unturned.
  double v = std::nan(""), hz = 10;
  EXPECT_EQ(CalcoloDrittoOCap(v, hz), 0u);
  EXPECT_TRUE(std::isnan(v));
}

TEST_F(CalcDsOrTest, BlockRoundTripsAndApplyFalseConsumes32Bytes) {
  CCalcDsOr a;
  a.SferRifr = true;
  a.IndcRifr = 0.2;
  a.QuotMedi = 12.5;
  {
    ofpstream os(bin.c_str());
    a.SalvaInFile(os, 690);
    a.SalvaInFile(os, 690);
    os << int16_t(77);
  }
  const auto block = blockBytes();
  // One block is two flags of 4 bytes and three doubles of 8, together 32; two blocks and the
  // int16_t make 66.
  ASSERT_EQ(block.size(), 66u);
  EXPECT_EQ(std::vector<unsigned char>(block.begin(), block.begin() + 8),
            (std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 0, 0}));

  ifpstream is(bin.c_str());
  CCalcDsOr kept, taken;
  // Takes the first block without applying it, so the second object starts exactly at the second
  // block.
  kept.LeggeDaFile(is, false, 690);
  EXPECT_FALSE(kept.SferRifr);
  EXPECT_EQ(kept.IndcRifr, 0.14);
  taken.LeggeDaFile(is, true, 690);
  EXPECT_TRUE(taken.SferRifr);
  EXPECT_FALSE(taken.RiduGeoi);
  EXPECT_EQ(taken.IndcRifr, 0.2);
  EXPECT_EQ(taken.QuotMedi, 12.5);
  int16_t tail = 0;
  is >> tail;
  EXPECT_EQ(tail, 77);
}

TEST_F(CalcDsOrTest, FlagsReadTrueAboveZero) {
  writeBin({0x3A, 1,    1, 0, 0, 2, 0, 0, 0,    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,    0,   0,
            0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0,    0,    0,    0, 0, 0, 0xF0, 0x3F});
  ifpstream is(bin.c_str());
  CCalcDsOr c;
  // Set beforehand, so that false after the read shows the flag was really overwritten.
  c.RiduGeoi = true;
  c.LeggeDaFile(is, true, 613);
  EXPECT_TRUE(c.SferRifr);
  EXPECT_FALSE(c.RiduGeoi);
  EXPECT_EQ(c.RaggTerr, 1.0);
}

}  // namespace
