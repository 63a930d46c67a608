// Tests of the undefined height and the binary streams byte for byte.

#include <fpstream/FpStream.h>
#include <fpstream/Quota.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "TestFiles.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Only the element types can be streamed.
template <class T>
concept Scrivibile = requires(ofpstream& o, T v) {
  // False when no overload fits or the choice is ambiguous, which is what the negated asserts
  // below need.
  o << v;
};
template <class T>
concept Leggibile = requires(ifpstream& i, T& v) {
  i >> v;
};
static_assert(Scrivibile<int32_t> && Scrivibile<const char*> && Leggibile<std::string>);
// Element widths in the file are fixed, so a type such as long, whose size differs between
// platforms, must not convert silently.
static_assert(!Scrivibile<long> && !Scrivibile<unsigned> && !Scrivibile<std::string_view>);
static_assert(!Leggibile<long> && !Leggibile<uint32_t> && !Leggibile<uint16_t>);

TEST(Quota, UndefinedValueAndThresholdBits) {
  EXPECT_EQ(std::bit_cast<uint64_t>(VALORE_INDEFINITO), 0x6981C46EB7771399u);
  // Same fraction with an exponent one lower: the threshold is exactly half of the undefined
  // value, 8.5e199.
  EXPECT_EQ(std::bit_cast<uint64_t>(SOGLIA_INDEFINITO), 0x6971C46EB7771399u);
}

TEST(Quota, DefinedAndUndefinedTests) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // At exactly 8.5e199 both tests are false, so neither function can be replaced by the negation
  // of the other. NaN counts as defined.
  const struct {
    double x;
    bool definita, indefinita;
  } cases[] = {
      {0.0, true, false},
      {-1e300, true, false},
      {8.4999e199, true, false},
      {8.5e199, false, false},
      {1.7e200, false, true},
      {nan, true, false},
      {std::numeric_limits<double>::infinity(), false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotaDefinita(c.x), c.definita) << c.x;
    EXPECT_EQ(QuotaIndefinita(c.x), c.indefinita) << c.x;
  }
}

// The tests fill `bin` through ofpstream or as raw bytes with writeBin and read it back. The
// signature takes five bytes, so the first element starts at offset 5.
class FpStreamTest : public FileTest {};

TEST_F(FpStreamTest, ElementsAreLittleEndianByteForByte) {
  {
    ofpstream os(bin.c_str());
    ASSERT_TRUE(os.good());
    os << 1.0 << int32_t(-2) << 1.5f << int16_t(0x1234) << char('A') << true << false
       << std::string("ab") << "" << VALORE_INDEFINITO;
  }
  // Numbers are stored low byte first, so 0x1234 becomes 34 12. A bool takes four bytes; text is a
  // four-byte length followed by its characters, without a terminator.
  const Bytes expected = {
      0x3A, 0x01, 0x01, 0x00, 0x00,                    // signature
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
      0xFE, 0xFF, 0xFF, 0xFF,                          // -2
      0x00, 0x00, 0xC0, 0x3F,                          // 1.5f
      0x34, 0x12,                                      // 0x1234
      0x41,                                            // 'A'
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // true, false
      0x02, 0x00, 0x00, 0x00, 0x61, 0x62,              // "ab"
      0x00, 0x00, 0x00, 0x00,                          // ""
      0x99, 0x13, 0x77, 0xB7, 0x6E, 0xC4, 0x81, 0x69,  // 1.7e200
  };
  EXPECT_EQ(binBytes(), expected);

  ifpstream is(bin.c_str());
  // The targets start with values other than the expected ones, so a read that delivers nothing is
  // noticed.
  double d = 0, u = 0;
  int32_t i = 0;
  float f = 0;
  int16_t s = 0;
  char c = 0;
  bool t = false, n = true;
  std::string ab, empty = "x";
  is >> d >> i >> f >> s >> c >> t >> n >> ab >> empty >> u;
  EXPECT_TRUE(is.good());
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(s, 0x1234);
  EXPECT_EQ(c, 'A');
  EXPECT_TRUE(t);
  EXPECT_FALSE(n);
  EXPECT_EQ(ab, "ab");
  EXPECT_EQ(empty, "");
  EXPECT_EQ(u, VALORE_INDEFINITO);
}

TEST_F(FpStreamTest, BooleanIsTrueOnlyForOne) {
  // The five zeros take the signature's place and are accepted although they differ from it; then
  // come the 32-bit values 2, 1 and -1.
  writeBin({0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  ifpstream is(bin.c_str());
  bool two = true, one = false, minus = true;
  is >> two >> one >> minus;
  EXPECT_FALSE(two);
  EXPECT_TRUE(one);
  EXPECT_FALSE(minus);
}

TEST_F(FpStreamTest, TextIsCutAtNulByte) {
  // The length 3 covers 'a', 0 and 'b'. All three bytes are consumed although only "a" is kept, so
  // the next element reads 7.
  writeBin({0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 7, 0});
  ifpstream is(bin.c_str());
  std::string t;
  int16_t after = 0;
  is >> t >> after;
  EXPECT_EQ(t, "a");
  EXPECT_EQ(after, 7);
}

TEST_F(FpStreamTest, NegativeTextLengthReadsEmptyAndFails) {
  // FB FF FF FF is -5 as a 32-bit length.
  writeBin({0, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 9, 0});
  ifpstream is(bin.c_str());
  std::string t = "old";
  is >> t;
  EXPECT_EQ(t, "");
  EXPECT_TRUE(is.fail());
  // Two more bytes follow in the file, but a failed stream delivers nothing, so next keeps its 1.
  int16_t next = 1;
  is >> next;
  EXPECT_EQ(next, 1);
  // tellg returns -1 on a failed stream, so the state is cleared first. Position 9 is the
  // signature's 5 bytes plus the length's 4.
  is.clear();
  EXPECT_EQ(is.tellg(), std::streampos(9));  // only the four length bytes
}

TEST_F(FpStreamTest, HugeTextLengthFailsWithoutAllocating) {
  // 0x7FFFFFFF bytes announced, 3 present: the reader must not reserve 2 GiB
  // (AddressSanitizer would report it) and leaves the text alone.
  writeBin({0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'});
  ifpstream is(bin.c_str());
  std::string t = "old";
  is >> t;
  EXPECT_TRUE(is.fail());
  // Unlike a negative length, which empties the text, a length beyond the end of the file keeps
  // the old one.
  EXPECT_EQ(t, "old");
}

TEST_F(FpStreamTest, LongTextCrossesReadPieces) {
  const std::string text(200000, 'z');
  {
    ofpstream os(bin.c_str());
    os << text;
  }
  ifpstream is(bin.c_str());
  std::string t;
  is >> t;
  EXPECT_TRUE(is.good());
  EXPECT_EQ(t, text);
}

TEST_F(FpStreamTest, MissingFileFailsAndDeliversNothing) {
  ifpstream is(bin.c_str(), FP_IN | FP_NOCREATE | FP_BINARY, 0);
  EXPECT_EQ(is.rdstate(), std::ios_base::failbit | std::ios_base::badbit);
  int32_t i = 42;
  double d = 2.5;
  std::string s = "keep";
  bool b = true;
  is >> i >> d >> s >> b;
  EXPECT_EQ(i, 42);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(s, "keep");
  EXPECT_TRUE(b);
  // A plain stream looks for the file without going through the class under test.
  std::ifstream probe(bin);
  EXPECT_FALSE(probe.is_open());  // not created
}

TEST_F(FpStreamTest, ShortFilePassesSignatureThenFails) {
  // Three bytes are fewer than the signature, yet opening succeeds and the position is 5; the
  // failure shows at the first element read.
  writeBin({1, 2, 3});
  ifpstream is(bin.c_str());
  EXPECT_FALSE(is.fail());
  EXPECT_EQ(is.tellg(), std::streampos(5));
  int16_t s = 9;
  is >> s;
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(s, 9);
}

TEST_F(FpStreamTest, TruncatedElementLeavesTargetUnchanged) {
  // Only three of the four bytes of an int32_t follow the signature, and the partial value must
  // not reach i.
  writeBin({0, 0, 0, 0, 0, 1, 2, 3});
  ifpstream is(bin.c_str());
  int32_t i = 5;
  is >> i;
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(i, 5);
}

TEST_F(FpStreamTest, OutputOpeningKeepsExistingSignatureAndFailsOnBadPath) {
  writeBin({0x3A, 1, 1, 0, 0, 0xAA});
  {
    ofpstream os(bin.c_str(), FP_OUT | FP_APP | FP_BINARY);
    // Appending to an existing file must not write a second signature: the element lands right
    // after 0xAA, as 02 01.
    os << int16_t(0x0102);
  }
  EXPECT_EQ(binBytes(), (Bytes{0x3A, 1, 1, 0, 0, 0xAA, 0x02, 0x01}));

  // `bin` is a regular file here, so a path that uses it as a directory cannot be opened.
  ofpstream bad((bin + "/missing/dir/x.jx1").c_str());
  EXPECT_EQ(bad.rdstate(), std::ios_base::failbit | std::ios_base::badbit);
  ofpstream nocreate((bin + ".none").c_str(), FP_OUT | FP_NOCREATE | FP_BINARY);
  EXPECT_TRUE(nocreate.fail());
}

}  // namespace
