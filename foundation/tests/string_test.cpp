// Tests of the byte string: sharing, case rules, numbers, SmartString.

#include <gtest/gtest.h>
#include <vlaxcore/String.h>

#include <cstring>
#include <string>

namespace {

// Two Strings share a representation when they hand out the same pointer.
bool shares(const String& a, const String& b) { return a.c_str() == b.c_str(); }

// An empty String still hands out a valid, terminated text. The conversion to const char* gives
// the same pointer as c_str(), and toChar() gives the terminator.
TEST(String, DefaultIsEmptyAndNeverNull) {
  String s;
  EXPECT_EQ(s.size(), 0);
  ASSERT_NE(s.c_str(), nullptr);
  EXPECT_STREQ(s.c_str(), "");
  EXPECT_EQ(static_cast<const char*>(s), s.c_str());
  EXPECT_EQ(s.toChar(), '\0');
}

TEST(String, CopySharesUntilWritten) {
  String a("abc");
  String b(a);
  EXPECT_TRUE(shares(a, b));

  // Reading through read() or a Cref makes no copy.
  EXPECT_EQ(b.read(1), 'b');
  // Indexing a String that isn't const yields a small Cref object, so a read can be told from a
  // write: turning it into a char leaves the text shared.
  char c = b[1];
  EXPECT_EQ(c, 'b');
  EXPECT_TRUE(shares(a, b));

  // Assigning through the index gives b its own text first, so a keeps "abc".
  b[0] = 'X';
  EXPECT_FALSE(shares(a, b));
  EXPECT_STREQ(a.c_str(), "abc");
  EXPECT_STREQ(b.c_str(), "Xbc");

  String d = a;
  // The caller may write through this pointer, so the text is separated from a before it is handed
  // out.
  d.getBuffer()[2] = 'Z';
  EXPECT_STREQ(a.c_str(), "abc");
  EXPECT_STREQ(d.c_str(), "abZ");

  String e = a;
  e.write(1, 'Q');
  EXPECT_STREQ(a.c_str(), "abc");
  EXPECT_STREQ(e.c_str(), "aQc");
}

TEST(String, AssignmentSharesAndSurvivesSelf) {
  String a("one");
  String b("two");
  b = a;
  EXPECT_TRUE(shares(a, b));
  // Assigning to itself must not release the text before it has been taken over; the reference
  // below does the same without it showing in the source.
  a = a;
  EXPECT_STREQ(a.c_str(), "one");
  String& ref = b;
  b = ref;
  EXPECT_STREQ(b.c_str(), "one");
}

TEST(String, IndexOutsideThrowsRange) {
  String s("abc");
  const String& cs = s;
  // The index 3 equals the size and is already out of range for [], while read(3) below returns
  // the terminator.
  EXPECT_THROW(s[3], String::Range);
  EXPECT_THROW(s[-1], String::Range);
  EXPECT_THROW(cs[3], String::Range);
  EXPECT_THROW(cs.check(-1), String::Range);
  EXPECT_NO_THROW(cs.check(2));
  EXPECT_EQ(cs[2], 'c');
  EXPECT_EQ(s.read(3), '\0');
  EXPECT_THROW(String()[0], String::Range);
}

TEST(String, EqualIgnoresAsciiCaseOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
    bool exact;
  };
  // Only A to Z may be folded. A plain test for a difference of 32 would also match '[' with '{',
  // or the accented letters.
  const Case cases[] = {
      {"ABC", "abc", true, false},
      {"Continuous", "CONTINUOUS", true, false},
      {"abc", "abc", true, true},
      {"abc", "abcd", false, false},
      {"", "", true, true},
      {"[", "{", false, false},  // '[' + 32 is '{': not letters
      {"@", "`", false, false},
      {"\xC0", "\xE0", false, false},  // Windows-1252 A grave / a grave
      {"\xC8", "\xC8", true, true},
      {"\xD7", "\xF7", false, false},
  };
  // Each pair goes through the String and SmartString overloads, which must agree: equal() ignores
  // case, == does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    String a(c.a);
    String b(c.b);
    EXPECT_EQ(a.equal(c.b), c.equal);
    EXPECT_EQ(a.equal(b), c.equal);
    EXPECT_EQ(SmartString(c.a).equal(c.b), c.equal);
    EXPECT_EQ(SmartString(c.a).equal(SmartString(c.b)), c.equal);
    EXPECT_EQ(a == b, c.exact);
    EXPECT_EQ(a != b, !c.exact);
    EXPECT_EQ(a == c.b, c.exact);
    EXPECT_EQ(SmartString(c.a) == c.b, c.exact);
    EXPECT_EQ(SmartString(c.a) != c.b, !c.exact);
  }
}

TEST(String, AssignsNumbersAndCharacters) {
  String s;
  // The suffix u selects the unsigned overload; read as a signed 32-bit int, 4294967295 would come
  // out as -1.
  s = 5u;
  EXPECT_STREQ(s.c_str(), "5");
  s = 4294967295u;
  EXPECT_STREQ(s.c_str(), "4294967295");
  s = -5;
  EXPECT_STREQ(s.c_str(), "-5");
  s = 1.5;
  EXPECT_STREQ(s.c_str(), "1.500000");
  s = 0.0;
  EXPECT_STREQ(s.c_str(), "0.000000");
  s = -0.25;
  EXPECT_STREQ(s.c_str(), "-0.250000");
  s = 'x';
  EXPECT_STREQ(s.c_str(), "x");
  // A NUL character gives an empty string, not a string of length 1.
  s = '\0';
  EXPECT_EQ(s.size(), 0);

  // 309 integer digits, a point and six decimals.
  s = 1e300;
  EXPECT_EQ(s.size(), 301 + 7);
  EXPECT_EQ(s.c_str()[0], '1');
  EXPECT_EQ(std::string(s.c_str()).substr(301), ".000000");
  s = -1.7976931348623157e308;
  // The largest double needs a sign, 309 digits, a point and six decimals: 317 characters, plus
  // the terminator.
  EXPECT_EQ(s.size(), 1 + 309 + 7);
}

TEST(String, AssignTextInsideItself) {
  String s("abcdef");
  // The source points into the text being replaced, so the new text has to be copied before the
  // old one is released.
  s = s.c_str() + 1;
  EXPECT_STREQ(s.c_str(), "bcdef");
  EXPECT_EQ(s.size(), 5);
  s = s.c_str();
  EXPECT_STREQ(s.c_str(), "bcdef");

  // Shared: the copy keeps its text.
  String t(s);
  t = t.c_str() + 2;
  EXPECT_STREQ(t.c_str(), "def");
  EXPECT_STREQ(s.c_str(), "bcdef");
}

TEST(String, AssignCStringDoesNotTouchCopies) {
  String a("abc");
  String b(a);
  b = "xyz";
  EXPECT_STREQ(a.c_str(), "abc");
  EXPECT_STREQ(b.c_str(), "xyz");
  b = "longer";
  EXPECT_STREQ(b.c_str(), "longer");
  EXPECT_EQ(b.size(), 6);
}

TEST(String, SubTakesInclusiveRange) {
  String s("LAYER|NAME");
  // Both ends are included, so the last index is size() - 1, and a last index one below the first
  // gives an empty string.
  EXPECT_EQ(s.sub(0, s.size() - 1), s);
  EXPECT_EQ(s.sub(3, 2).size(), 0);
  EXPECT_STREQ(s.sub(0, 4).c_str(), "LAYER");
  EXPECT_STREQ(s.sub(6, s.size() - 1).c_str(), "NAME");

  // The length follows from the range alone: 4 - 1 + 1 = 4. Only 'b' exists there, and the rest is
  // filled with NUL.
  String past = String("ab").sub(1, 4);
  ASSERT_EQ(past.size(), 4);
  EXPECT_EQ(std::memcmp(past.c_str(), "b\0\0\0\0", 5), 0);

  // This constructor takes the first index, the last index and the text: 2 to 3 is "cd".
  String fromC(2, 3, "abcdef");
  EXPECT_STREQ(fromC.c_str(), "cd");
  String atEnd = String("ab").sub(2, 1);
  EXPECT_EQ(atEnd.size(), 0);
}

TEST(String, UndefinedBytesAreNul) {
  // An unsigned argument is a length, not a number to print. The comparison covers 5 bytes to
  // include the terminator.
  String s(4u);
  ASSERT_EQ(s.size(), 4);
  EXPECT_EQ(std::memcmp(s.c_str(), "\0\0\0\0\0", 5), 0);

  String t("ab");
  String shared(t);
  // Growing a shared string gives it its own text: the first two bytes are kept, the new ones are
  // NUL, and the other holder stays at size 2.
  t.resize(5);
  ASSERT_EQ(t.size(), 5);
  EXPECT_EQ(std::memcmp(t.c_str(), "ab\0\0\0\0", 6), 0);
  EXPECT_STREQ(shared.c_str(), "ab");
  EXPECT_EQ(shared.size(), 2);
}

TEST(String, ResizeKeepsPrefix) {
  String s("abcdef");
  String copy(s);
  s.resize(3);
  EXPECT_STREQ(s.c_str(), "abc");
  EXPECT_EQ(s.size(), 3);
  EXPECT_STREQ(copy.c_str(), "abcdef");
  s.resize(3);
  EXPECT_STREQ(s.c_str(), "abc");
  copy = s;
  // Resizing to the present size is no change, so the text stays shared.
  s.resize(3);
  EXPECT_TRUE(shares(copy, s));
}

TEST(String, AppendAndConcatenate) {
  String a("ab");
  String copy(a);
  // Appending nothing, a null pointer included, must not separate the text from its copy.
  a += "";
  a += static_cast<const char*>(nullptr);
  a += String();
  EXPECT_TRUE(shares(a, copy));

  a += "cd";
  EXPECT_STREQ(a.c_str(), "abcd");
  EXPECT_STREQ(copy.c_str(), "ab");
  // The source is the string's own text, which must remain readable until both halves are written:
  // 4 + 4 = 8.
  a += a;
  EXPECT_STREQ(a.c_str(), "abcdabcd");
  EXPECT_EQ(a.size(), 8);

  String x("x");
  // A char is appended as a character, while 12 and 2.5 below are appended as printed numbers.
  EXPECT_STREQ((String("abc") + 'd').c_str(), "abcd");
  EXPECT_EQ((String("abc") + 'd').size(), 4);
  EXPECT_STREQ((x + 12).c_str(), "x12");
  EXPECT_STREQ((x + -3).c_str(), "x-3");
  EXPECT_STREQ((x + 2.5).c_str(), "x2.500000");
  EXPECT_STREQ((x + "yz").c_str(), "xyz");
  EXPECT_STREQ((x + static_cast<const char*>(nullptr)).c_str(), "x");
  EXPECT_STREQ((x + String("w")).c_str(), "xw");
  EXPECT_STREQ((x + String()).c_str(), "x");
  EXPECT_STREQ(x.c_str(), "x");
  EXPECT_EQ((x + 1e300).size(), 1 + 301 + 7);
}

TEST(String, EmptyReleasesOnlyItsOwnText) {
  String a("abc");
  String b(a);
  // This call clears the string rather than asking whether it is empty; a still holds the shared
  // text.
  b.empty();
  EXPECT_EQ(b.size(), 0);
  EXPECT_STREQ(a.c_str(), "abc");
  a.empty();
  EXPECT_STREQ(a.c_str(), "");
}

TEST(String, ReadsNumbers) {
  // Reading skips leading spaces and stops at the first character that doesn't fit. Without digits
  // the result is 0, so a failed read looks the same as "0".
  EXPECT_EQ(String("12abc").toInt(), 12);
  EXPECT_EQ(String("  -7").toInt(), -7);
  EXPECT_EQ(String("").toInt(), 0);
  EXPECT_EQ(String("1.5e3").toDouble(), 1500.0);
  EXPECT_EQ(String("abc").toDouble(), 0.0);
  EXPECT_EQ(String("Q").toChar(), 'Q');
}

TEST(SmartString, ViewsWithoutCopying) {
  char buffer[] = "SECTION";
  // Only the pointer is kept, so the buffer must outlive the SmartString.
  SmartString s(buffer);
  EXPECT_EQ(s.c_str(), buffer);
  EXPECT_EQ(s.size(), 7);
  EXPECT_EQ(s[1], 'E');
  EXPECT_TRUE(s == "SECTION");
  EXPECT_FALSE(s == "section");
  EXPECT_TRUE(s != "section");
  EXPECT_TRUE(s.equal("section"));
  buffer[3] = '\0';
  // The size is counted from the text at each call, so a NUL written at index 3 shortens it to 3.
  EXPECT_EQ(s.size(), 3);

  SmartString t;
  // Unlike a default String, a default SmartString holds a null pointer.
  EXPECT_EQ(t.c_str(), nullptr);
  t = s;
  EXPECT_EQ(t.c_str(), buffer);
  t = "EOF";
  EXPECT_TRUE(t == "EOF");
}

}  // namespace
