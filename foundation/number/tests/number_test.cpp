// Tests of the number module against the C locale's printf, atoi and atof.

#include "number/Number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs tables of inputs and random texts through the number functions and compares the results
// with snprintf, with literals or with std::from_chars. The scanner tests check the number of
// characters used as well as the value. The tests share only the process-wide locale: snprintf
// takes its decimal point from it, so the test that switches the locale has to put it back.
struct FixedCase {
  double value;
  int precision;
};

std::string printfFixed(double v, int precision) {
  std::string buf(512, '\0');
  // The longest text of the table, DBL_MAX with 90 decimals, has 309 + 1 + 90 = 400 characters, so
  // 512 bytes hold each case and n is the full length.
  int n = std::snprintf(buf.data(), buf.size(), "%.*f", precision, v);
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

TEST(Number, FormatFixedMatchesCLocalePrintf) {
  // The ties 0.125, 2.5 and 3.5 check rounding of exact halves. The last two cases ask for more
  // than 80 decimals, which takes formatFixed off its stack buffer and onto the heap.
  const FixedCase cases[] = {{0.0, 6},        {-0.0, 6},
                             {1.5, 6},        {-2.25, 3},
                             {0.125, 2},      {2.5, 0},
                             {3.5, 0},        {1e300, 6},
                             {-1e-300, 6},    {123456.789, 3},
                             {0.1 + 0.2, 17}, {DBL_MAX, 1},
                             {1.7e200, 6},    {63.66197722844561, 15},
                             {DBL_MAX, 90},   {-1e-300, 120}};
  for (const auto& c : cases) {
    EXPECT_EQ(num::formatFixed(c.value, c.precision), printfFixed(c.value, c.precision))
        << c.value << " %." << c.precision << "f";
  }
  // 1e300 has 301 integer digits; the point and six decimals add 7.
  EXPECT_EQ(num::formatFixed(1e300).size(), 301u + 7u);
}

TEST(Number, FormatIntegers) {
  EXPECT_EQ(num::formatInt(0), "0");
  EXPECT_EQ(num::formatInt(-2147483648LL), "-2147483648");
  EXPECT_EQ(num::formatInt(7, 3), "  7");
  EXPECT_EQ(num::formatInt(42, 6, true), "000042");
  EXPECT_EQ(num::formatInt(-42, 6, true), "-00042");
  EXPECT_EQ(num::formatInt(1234567, 3), "1234567");
  EXPECT_EQ(num::formatHex(0), "0");
  EXPECT_EQ(num::formatHex(0xABCDEF12u), "ABCDEF12");
  EXPECT_EQ(num::formatHex(0x2Fu, false), "2f");
  EXPECT_EQ(num::formatGeneral(0.5), "0.5");
  EXPECT_EQ(num::formatGeneral(1e20), "1e+20");
}

TEST(Number, ParseIntLikeAtoiWithSaturation) {
  struct Case {
    const char* text;
    int32_t value;
    std::size_t used;
  } cases[] = {{"42", 42, 2},
               {"  -17xyz", -17, 5},
               {"+8", 8, 2},
               {"", 0, 0},
               {"abc", 0, 0},
               {"-", 0, 0},
               {"0x1F", 0, 1},
               {"2147483647", 2147483647, 10},
               {"2147483648", 2147483647, 10},
               {"-2147483648", -2147483647 - 1, 11},
               {"-99999999999999999999", -2147483647 - 1, 21},
               {"\t\n 12 34", 12, 5}};
  for (const auto& c : cases) {
    // Starting at -1 shows that scanInt writes 0 even when the text holds no number. The expected
    // count includes leading white space, as in "  -17xyz" with 5.
    int32_t v = -1;
    EXPECT_EQ(num::scanInt(c.text, v), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(num::parseInt(c.text), c.value) << c.text;
  }
}

TEST(Number, ParseDoubleDecimalOnly) {
  struct Case {
    const char* text;
    double value;
    std::size_t used;
  } cases[] = {{"1.5", 1.5, 3},       {"  -0.25m", -0.25, 7},
               {"+3", 3.0, 2},        {".5", 0.5, 2},
               {"5.", 5.0, 2},        {"1e3", 1000.0, 3},
               {"1E-2x", 0.01, 4},    {"2e", 2.0, 1},
               {"2e+", 2.0, 1},       {".", 0.0, 0},
               {"inf", 0.0, 0},       {"nan", 0.0, 0},
               {"-infinity", 0.0, 0}, {"0x10", 0.0, 1},
               {"1,5", 1.0, 1},       {"1.7e200", 1.7e200, 7},
               {"1e999", DBL_MAX, 5}, {"-1e999", -DBL_MAX, 6},
               {"1e-999", 0.0, 6},    {"0.000001e-400", 0.0, 13}};
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(num::scanDouble(c.text, v), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_TRUE(std::isfinite(num::parseDouble(c.text))) << c.text;
  }
}

// Random decimal texts of every length: the value is the correctly rounded
// one of the text, as from_chars reads it.
TEST(Number, ParseDoubleRoundsCorrectly) {
  // The fixed seed makes a failing text come back on every run. It must not be 0, since the shifts
  // and xors below would then give only zeros.
  uint64_t state = 88172645463325252ull;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int n = 0; n < 200000; ++n) {
    std::string text = next() % 4 == 0 ? "-" : "";
    // Up to 17 integer and 24 fraction digits reach both ways of scanDouble: the exact quotient
    // for few digits and from_chars for many.
    const int intDigits = static_cast<int>(next() % 18);
    const int fracDigits = static_cast<int>(next() % 25);
    for (int d = 0; d < intDigits; ++d) text += static_cast<char>('0' + next() % 10);
    if (intDigits == 0) text += '0';
    text += '.';
    for (int d = 0; d < fracDigits; ++d) text += static_cast<char>('0' + next() % 10);
    const std::size_t at = text[0] == '-' ? 1 : 0;
    double expected = 0.0;
    std::from_chars(text.data() + at, text.data() + text.size(), expected);
    if (at == 1) expected = -expected;
    double v = 0.0;
    ASSERT_EQ(num::scanDouble(text, v), text.size()) << text;
    // Comparing the bytes also tells -0.0 from 0.0, which == would take as equal.
    ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text;
  }
}

// The host may run under any locale; an Italian one uses a decimal comma.
TEST(Number, IgnoresTheHostLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The text is copied because a later setlocale call may overwrite what the pointer refers to.
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "it_IT.UTF-8") && !std::setlocale(LC_ALL, "it_IT")) {
    GTEST_SKIP() << "no Italian locale on this machine";
  }
  EXPECT_EQ(num::formatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(num::formatGeneral(0.25), "0.25");
  EXPECT_EQ(num::parseDouble("3.75"), 3.75);
  EXPECT_EQ(num::parseDouble("3,75"), 3.0);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
