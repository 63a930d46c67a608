// Tests of the standard IFile: opening, lines, shared copies, write failures.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vlaxcore/IFile.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Checks CFileStdLib on real files: what it refuses to open, how it cuts lines into pieces, how
// copies share one stream, and when a failed write is reported. Each test works in a directory
// that SetUp makes and TearDown removes, using write() to prepare a file without going through the
// class under test.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = ::testing::TempDir() + "dxf_file_test_" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
  }
  void TearDown() override {
    // rmdir removes only an empty directory, so a test that makes a file under another name must
    // have it removed here too.
    std::remove(path("a.txt").c_str());
    std::remove(path("fifo").c_str());
    ::rmdir(dir.c_str());
  }
  std::string path(const char* name) const { return dir + "/" + name; }
  void write(const char* name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a test opens it.
    std::ofstream(path(name), std::ios::binary) << text;
  }

  std::string dir;
};

TEST_F(FileTest, OpenRefusesWhatIsNotARegularFileForReading) {
  // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
  // the test instead of failing.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  for (const std::string& name : {path("missing.txt"), dir, path("fifo")}) {
    CFileStdLib file(name.c_str(), IFile::kRead);
    EXPECT_THROW(file.open(), IFile::IFileNotFound) << name;
    EXPECT_FALSE(file.isOpened());
  }
  write("a.txt", "x\n");
  // The file exists, so only the unknown mode 3 can be the reason for the refusal.
  CFileStdLib badMode(path("a.txt").c_str(), 3);
  EXPECT_THROW(badMode.open(), IFile::IFileNotFound);
}

TEST_F(FileTest, ReadLnKeepsTheNewlineGivesLongLinesInPiecesAndEndsInEOF) {
  write("a.txt", "abcdef\nxy");
  CFileStdLib file(path("a.txt").c_str(), IFile::kRead);
  file.open();
  // Five bytes hold four characters and the closing NUL, hence "abcd" first and "ef" with its
  // newline next.
  char buffer[5];
  file.readLn(buffer, 5);
  EXPECT_STREQ(buffer, "abcd");
  file.readLn(buffer, 5);
  EXPECT_STREQ(buffer, "ef\n");
  file.readLn(buffer, 5);
  EXPECT_STREQ(buffer, "xy");
  // The last line without a newline is still given whole; the end is reported only by the call
  // after it.
  EXPECT_THROW(file.readLn(buffer, 5), IFile::IFileEOF);
  EXPECT_THROW(file.read(buffer, 5), IFile::IFileEOF);
  file.close();
}

TEST_F(FileTest, LinesAndBytesComeInFileOrderAcrossTheReadBuffer) {
  // Lines of every length from 0 to 700 bytes, well past one read block,
  // with CRLF ends and a NUL byte; readLn with a small buffer gives them
  // back in pieces, then read() goes on where readLn stopped.
  std::string text;
  for (int i = 0; text.size() < 600000; ++i) {
    text += std::string(static_cast<std::size_t>(i % 701), static_cast<char>('a' + i % 26));
    text += i % 3 == 0 ? "\r\n" : "\n";
  }
  // The NUL falls inside a line, so the length of a piece cannot be measured with strlen and is
  // worked out from the text below.
  text[1234] = '\0';
  const std::string rest = "tail without newline";
  write("a.txt", text + rest);
  CFileStdLib file(path("a.txt").c_str(), IFile::kRead);
  file.open();
  std::string back;
  char buffer[64];
  while (back.size() < text.size()) {
    file.readLn(buffer, sizeof buffer);
    // A piece is 63 bytes, or fewer if the newline comes sooner. A line of 70 bytes and its
    // newline come back as 63 and then 8.
    const std::size_t n =
        back.size() + 63 <= text.size() && text.find('\n', back.size()) >= back.size() + 63
            ? 63
            : text.find('\n', back.size()) - back.size() + 1;
    back.append(buffer, n);
  }
  EXPECT_TRUE(back == text);
  // Zeroed so that the 20 bytes read are followed by a NUL when the array is made into a string.
  char tail[64] = {};
  EXPECT_EQ(file.read(tail, sizeof tail), static_cast<long>(rest.size()));
  EXPECT_EQ(std::string(tail), rest);
  EXPECT_THROW(file.read(tail, sizeof tail), IFile::IFileEOF);
  file.close();
}

TEST_F(FileTest, CopiesShareTheStreamAndCloseOnce) {
  write("a.txt", "one\ntwo\n");
  CFileStdLib file(path("a.txt").c_str(), IFile::kRead);
  file.close();  // never opened
  file.open();
  // Copied while open, so both objects move the same position: the copy reads the first line and
  // the original the second.
  CFileStdLib copy(file);
  char buffer[16];
  copy.readLn(buffer, 16);
  EXPECT_STREQ(buffer, "one\n");
  file.readLn(buffer, 16);
  EXPECT_STREQ(buffer, "two\n");
  copy.close();
  EXPECT_FALSE(file.isOpened());
  // The copy has already closed the shared stream; a second close must do nothing.
  file.close();
  file.open();  // opened again after the close
  // Eight bytes are the whole file, so reopening starts from the beginning.
  EXPECT_EQ(file.read(buffer, 16), 8);
  file.close();
}

TEST_F(FileTest, WrittenLinesReadBack) {
  CFileStdLib out(path("a.txt").c_str(), IFile::kWrite);
  out.open();
  out.writeLn("  0\n");
  EXPECT_EQ(out.write("EOF\n", 4), 4);
  out.close();
  CFileStdLib in(path("a.txt").c_str(), IFile::kRead);
  in.open();
  char buffer[16];
  EXPECT_EQ(in.read(buffer, 16), 8);
  EXPECT_EQ(std::string(buffer, 8), "  0\nEOF\n");
  in.close();
  // A file open for reading is not written, nor one open for writing read.
  in.open();
  EXPECT_THROW(in.writeLn("x\n"), IFile::IFileDiskFull);
  EXPECT_THROW(in.write("x", 1), IFile::IFileDiskFull);
  // The refused writes must not have harmed the reading or moved its position.
  EXPECT_EQ(in.read(buffer, 4), 4);
  in.close();
  out.open();
  EXPECT_THROW(out.readLn(buffer, 16), IFile::IFileIOError);
  EXPECT_THROW(out.read(buffer, 16), IFile::IFileIOError);
  out.close();
  // The last copy to go closes a file left open, with what was written.
  {
    CFileStdLib open(path("a.txt").c_str(), IFile::kWrite);
    open.open();
    open.writeLn("left open\n");
  }
  in.open();
  EXPECT_EQ(in.read(buffer, 16), 10);
  EXPECT_EQ(std::string(buffer, 10), "left open\n");
  in.close();
}

TEST_F(FileTest, FullDiskIsReportedAtTheLatestByClose) {
  // Every write to this device fails for lack of space; systems without it skip the test.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  CFileStdLib file("/dev/full", IFile::kWrite);
  file.open();
  // The short line is only buffered, so the error first shows when close writes it out.
  file.writeLn("0\nSECTION\n");
  try {
    file.close();
    FAIL() << "close did not report the full disk";
  } catch (IFile::IFileIOError&) {
  }
  EXPECT_FALSE(file.isOpened());
  // The failed close has already let go of the file, so closing again must not throw.
  file.close();

  CFileStdLib big("/dev/full", IFile::kWrite);
  big.open();
  // A mebibyte is too much to be held back in the buffer, so writeLn itself meets the error, and
  // close reports it once more.
  const std::string line(1 << 20, 'x');
  EXPECT_THROW(big.writeLn(line.c_str()), IFile::IFileDiskFull);
  EXPECT_THROW(big.close(), IFile::IFileDiskFull);
}

}  // namespace
