// Tests of the string helpers: numbers, trimming, case, names, rounding.

#include <gtest/gtest.h>
#include <qvr0util/Stringhe.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// Runs the string helpers over tables of texts and values, with most weight on where a number
// ends, what counts as no number, and what happens at the limits of each integer type. The
// in-place functions work on copies, so each result is compared with an untouched expectation.
// Reading stops at the first character that cannot continue the number: "1000000+2500000g" gives
// 1000000, and "1e" drops its unfinished exponent.
TEST(Stringhe, DoubleDaStringReadsTheLeadingNumber) {
  struct Caso {
    const char* testo;
    double atteso;
  } casi[] = {
      {"12.5", 12.5},
      {"  -3", -3.0},
      {"\t+0.25", 0.25},
      {"1.5e3", 1500.0},
      {"12345m", 12345.0},
      {"1000000+2500000g", 1000000.0},
      {"7.52x", 7.52},
      {".5", 0.5},
      {"-0", 0.0},
      {"1e", 1.0},
      {"00012345 ", 12345.0},
  };
  for (const Caso& c : casi) EXPECT_EQ(DoubleDaString(c.testo), c.atteso) << c.testo;
}

TEST(Stringhe, DoubleDaStringGivesUndefinedWithoutANumber) {
  // A sign or a point without a digit is no number, and neither are the words that C's strtod
  // would accept.
  for (const char* testo : {"", "   ", "abc", "-", "+", ".", "inf", "nan", "m12"})
    EXPECT_EQ(DoubleDaString(testo), 1.7e200) << testo;
  EXPECT_EQ(DoubleDaString("0x1A"), 0.0);  // decimal only: the "0" before the "x"
}

TEST(Stringhe, IntDaStringClampsToSixteenBits) {
  EXPECT_EQ(IntDaString("42"), 42);
  EXPECT_EQ(IntDaString(" -7abc"), -7);
  // The fraction is cut, not rounded, because the integer ends at the point.
  EXPECT_EQ(IntDaString("12.9"), 12);
  EXPECT_EQ(IntDaString(""), 0);
  EXPECT_EQ(IntDaString("x1"), 0);
  EXPECT_EQ(IntDaString("40000"), 32767);
  // This value is beyond 32 bits as well, and must still end at the lower limit.
  EXPECT_EQ(IntDaString("-99999999999"), -32768);
}

TEST(Stringhe, StringDaDoubleFormatsOrGivesEmptyForUndefined) {
  // Twelve blanks and three digits make up the width of 15.
  EXPECT_EQ(StringDaDouble(123.0, 15, 0), "            123");
  EXPECT_EQ(StringDaDouble(-1.25, 0, 2), "-1.25");
  EXPECT_EQ(StringDaDouble(2.5, 15, 0), "              2");  // printf rounds half to even
  EXPECT_EQ(StringDaDouble(1.7e200, 15, 0), "");
  // The threshold itself is already undefined.
  EXPECT_EQ(StringDaDouble(8.5e199, 15, 0), "");
}

TEST(Stringhe, TrimsRemoveBlanksAndTabs) {
  // b and c take their copies before any trim runs, so all three start from the same text.
  std::string a = " \t ab c\t ", b = a, c = a;
  StringTrimLeft(a);
  StringTrimRight(b);
  StringTrimBoth(c);
  EXPECT_EQ(a, "ab c\t ");
  EXPECT_EQ(b, " \t ab c");
  EXPECT_EQ(c, "ab c");
  // With nothing but blanks, the right trim empties the text and the left trim must cope with
  // that.
  std::string vuoto = " \t";
  StringTrimBoth(vuoto);
  EXPECT_EQ(vuoto, "");
}

TEST(Stringhe, StringToUpperChangesAsciiOnly) {
  // The escape stands at the end of the literal because a hexadecimal escape takes in every hex
  // digit that follows it.
  std::string s = "survey.gt7 \xe8";
  StringToUpper(s);
  EXPECT_EQ(s, "SURVEY.GT7 \xe8");
}

TEST(Stringhe, EstraiIlNomeFileKeepsTheNameWithExtension) {
  struct Caso {
    const char* path;
    const char* nome;
  } casi[] = {{"C:\\DATI\\rilievo.gsi", "rilievo.gsi"},
              {"/home/u/a.b/rilievo", "rilievo"},
              {"dir\\sub/x.GT7", "x.GT7"},
              {"solo.txt", "solo.txt"},
              {"fine\\", ""}};
  for (const Caso& c : casi) {
    std::string p = c.path;
    EstraiIlNomeFile(p);
    EXPECT_EQ(p, c.nome);
  }
}

TEST(Stringhe, LongRoundRoundsHalfAwayFromZeroAndClamps) {
  // Halves go away from zero here, whereas StringDaDouble gives "2" for the same 2.5.
  EXPECT_EQ(LongRound(2.5), 3);
  EXPECT_EQ(LongRound(-2.5), -3);
  EXPECT_EQ(LongRound(2.4999), 2);
  EXPECT_EQ(LongRound(123450.0), 123450);
  EXPECT_EQ(LongRound(1e300), LONG_MAX);
  EXPECT_EQ(LongRound(-1e300), LONG_MIN);
  EXPECT_EQ(LongRound(std::nan("")), 0);
}

TEST(Stringhe, UgualeAUsesARelativeTolerance) {
  EXPECT_TRUE(UgualeA(7.52, 7.52));
  // The difference is about 7.5e-12, well inside the tolerance of about 7.5e-9; in the next line
  // it is 1e-4.
  EXPECT_TRUE(UgualeA(7.52, 7.52 * (1 + 1e-12)));
  EXPECT_FALSE(UgualeA(7.52, 7.5201));
  EXPECT_TRUE(UgualeA(0.0, 0.0));
  // Against zero the tolerance is a billionth of the other value, so no non-zero value this size
  // can equal it.
  EXPECT_FALSE(UgualeA(0.0, 1e-300));
}

}  // namespace
