// Tests of the group pair lexer: codes, line ends, comments, long lines.

#include <gtest/gtest.h>
#include <vlaxcore/CFileDXFILexer.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "DxfFixtures.h"

namespace {

// The tests feed group pairs, written as text, to the lexer and check the codes, values, line
// count and exceptions it returns. open() builds a file in memory and a lexer on it, each read()
// takes one pair, and the getters then look at that pair until the next read(). The line count
// covers both lines of a pair and the comments passed over, since later error reports depend on
// it. One test runs a second lexer on a real file beside the one in memory and expects the same
// pairs from both.
class LexerTest : public ::testing::Test {
 protected:
  void open(const std::string& text) {
    // The file is kept in a member because the lexer works on it by reference through all later
    // reads. A second open() in a test replaces both, so nothing is carried over.
    file = std::make_unique<MemoryFile>(text);
    file->open();
    lexer = std::make_unique<CFileDXFILexer>(*file);
  }

  std::unique_ptr<MemoryFile> file;
  std::unique_ptr<CFileDXFILexer> lexer;
};

TEST_F(LexerTest, GroupCodesAreReadAsAtoiDoes) {
  // A code that is no number reads as 0, blanks on either side of 62 do no harm, and 99999999999
  // stops at the largest 32-bit value instead of wrapping.
  open(lines({"  0", "A", "0", "B", "XYZ", "C", " 62 ", "D", "99999999999", "E"}));
  EXPECT_EQ(lexer->read(), 0);
  EXPECT_EQ(lexer->read(), 0);
  EXPECT_EQ(lexer->read(), 0);
  EXPECT_EQ(lexer->read(), 62);
  EXPECT_EQ(lexer->read(), 2147483647);
  EXPECT_STREQ(lexer->getString().c_str(), "E");
}

TEST_F(LexerTest, LineEndsAreRemovedAndLeadingBlanksKept) {
  // The last value ends in a blank, two carriage returns and a newline. Both returns go, but the
  // blank stays because it belongs to the value.
  open("0\r\nSECTION\r\n2\n  HEADER \r\r\n");
  lexer->read();
  EXPECT_STREQ(lexer->getString().c_str(), "SECTION");
  lexer->read();
  EXPECT_EQ(lexer->getGroupValue(), 2);
  EXPECT_STREQ(lexer->getString().c_str(), "  HEADER ");
  EXPECT_EQ(lexer->getLine(), 4);
}

TEST_F(LexerTest, CommentsAreSkippedAndCounted) {
  open(lines({"999", "made by hand", "0", "SECTION", "999", "", "999", "x", "2", "ENTITIES"}));
  EXPECT_EQ(lexer->read(), 0);
  EXPECT_EQ(lexer->getLine(), 4);
  EXPECT_EQ(lexer->read(), 2);
  EXPECT_EQ(lexer->getLine(), 10);
  EXPECT_THROW(lexer->read(), IFile::IFileEOF);
}

TEST_F(LexerTest, ValuesConvertLocaleFree) {
  open(lines({"10", "  1.5", "10", "", "10", "  ", "5", "1A", "5", "1a", "5", "123456789", "70",
              "-40000000000", "40", "1,5"}));
  lexer->read();
  EXPECT_EQ(lexer->getDouble(), 1.5);
  lexer->read();
  // All three conversions run on the same pair: a conversion that throws does not move the lexer
  // on.
  EXPECT_THROW(lexer->getDouble(), CFileDXFILexer::LexerErrorBadFormat);
  EXPECT_THROW(lexer->getInt(), CFileDXFILexer::LexerErrorBadFormat);
  EXPECT_THROW(lexer->getHex(), CFileDXFILexer::LexerErrorBadFormat);
  lexer->read();
  EXPECT_EQ(lexer->getDouble(), 0.0);  // blanks are not empty
  lexer->read();
  EXPECT_EQ(lexer->getHex(), 26);
  lexer->read();
  EXPECT_EQ(lexer->getHex(), 26);
  lexer->read();
  EXPECT_EQ(lexer->getHex(), 0x23456789);  // the ninth digit shifts the first out
  lexer->read();
  // The value is clamped to the smallest 32-bit integer, written as a difference because
  // 2147483648 does not fit an int.
  EXPECT_EQ(lexer->getInt(), -2147483647 - 1);
  lexer->read();
  // Conversion stops at the comma, so "1,5" gives 1.0 whatever the locale's decimal sign.
  EXPECT_EQ(lexer->getDouble(), 1.0);
}

TEST_F(LexerTest, EmptyGroupCodeLineFailsAndIsNotCounted) {
  open(lines({"0", "SECTION", "", "x"}));
  lexer->read();
  EXPECT_THROW(lexer->read(), CFileDXFILexer::LexerError);
  EXPECT_EQ(lexer->getLine(), 2);
}

TEST_F(LexerTest, ALineLongerThanTheBufferIsReadWhole) {
  const std::string value(10000, 'v');
  open(lines({"1", value.c_str(), "0", "EOF"}));
  EXPECT_EQ(lexer->read(), 1);
  EXPECT_EQ(std::string(lexer->getString().c_str()), value);
  EXPECT_EQ(lexer->read(), 0);
  EXPECT_STREQ(lexer->getString().c_str(), "EOF");
  EXPECT_EQ(lexer->getLine(), 4);
}

TEST_F(LexerTest, ALastLineWithoutNewlineAndAnExactlyFullLineAtTheEnd) {
  const std::string full(4095, 'w');
  open(lines({"1", full.c_str(), "0"}) + "EOF");
  lexer->read();
  EXPECT_EQ(std::string(lexer->getString().c_str()), full);
  lexer->read();
  EXPECT_STREQ(lexer->getString().c_str(), "EOF");
  open("1\n" + full);
  lexer->read();
  EXPECT_EQ(std::string(lexer->getString().c_str()), full);
}

TEST_F(LexerTest, AStandardFileGivesThePairsOfAFileReadLineByLine) {
  // Long and short lines, CRLF and LF, comments, a NUL byte in a value, a
  // line longer than the read block and a last line without newline.
  std::string text = lines({"999", "comment", "  0", "SECTION\r", "2", "ENTITIES"});
  for (int i = 0; i < 20000; ++i) {
    text += lines({"8", std::string(static_cast<std::size_t>(i % 97), 'L').c_str(), " 10",
                   i % 2 ? "1.5\r" : "-2.25"});
  }
  text += "1\nA\0B\n1\n" + std::string(700000, 'x') + "\n0\nEOF";
  const std::string name = ::testing::TempDir() + "lexer_test.dxf";
  // Binary mode keeps the mixed line ends as they are. The temporary stream is closed at the end
  // of the statement, so the whole text is on disk before the file is opened for reading.
  std::ofstream(name, std::ios::binary) << text;
  CFileStdLib standard(name.c_str(), IFile::kRead);
  standard.open();
  CFileDXFILexer fromStandard(standard);
  open(text);
  for (;;) {
    long group = 0;
    try {
      group = lexer->read();
    } catch (IFile::IFileEOF&) {
      // Both lexers must reach the end on the same read, or one has seen more pairs than the
      // other.
      EXPECT_THROW(fromStandard.read(), IFile::IFileEOF);
      break;
    }
    ASSERT_EQ(fromStandard.read(), group);
    ASSERT_EQ(fromStandard.getLine(), lexer->getLine());
    ASSERT_STREQ(fromStandard.getString().c_str(), lexer->getString().c_str());
  }
  // Six lines come before the loop, 20000 rounds add four each, and the tail adds four: 6 + 80000
  // + 4. The read that met the end added nothing.
  EXPECT_EQ(lexer->getLine(), 80010);
  standard.close();
  std::remove(name.c_str());
}

TEST_F(LexerTest, ReadingPastTheEndPassesTheFileFailureOn) {
  open(lines({"0"}));
  EXPECT_THROW(lexer->read(), IFile::IFileEOF);
  open(lines({"0", "EOF"}));
  // This has to follow open(), which makes a new MemoryFile and would drop the setting.
  file->ioErrorAfter = 1;
  EXPECT_THROW(lexer->read(), IFile::IFileIOError);
}

}  // namespace
