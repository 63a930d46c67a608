// Tests of the common-points file: its name, reading and bad files.

#include <qvr1inif/ProgDir.h>
#include <qvr3dtlc/LibCmp.h>
#include <sys/stat.h>

#include <filesystem>

#include "TestFiles.h"

namespace {

// Builds common-points files byte by byte, so the reader is checked against a layout spelled out
// here and not against a writer from the same library.
class CommonPtsTest : public FileTest {
 protected:
  // A common-points file of version v with the named points.
  void writeJxc(short v, const std::vector<std::string>& nomi, std::size_t cut = 0) {
    ExpectedBytes b = {0x3A, 1, 1, 0, 0};
    b.text("JXC").i16(v).i32(int32_t(nomi.size()));
    for (const auto& n : nomi) {
      b.text(n).text("comm").f64(1).f64(2).f64(3);
      for (int i = 0; i < 6; ++i) b.f32(0);
      // From 603 a record also carries a validity byte and a four-byte code, so a record of
      // version 602 is five bytes shorter.
      if (v >= 603) b.u8(3).i32(0);
      b.i16(4);
    }
    // The cut counts from the end, so a larger one reaches further forward: into the record, the
    // count, then the mark. It must not exceed the file size, or the unsigned subtraction wraps.
    b.resize(b.size() - cut);
    writeBin(b);
  }
  std::vector<std::string> nomiOcm(const CLibCmp& b) {
    std::vector<std::string> n;
    for (int i = 0; i < b.GetOcmArSize(); ++i) n.push_back(b.GetOcmAt(i)->GetNome());
    return n;
  }
};

TEST_F(CommonPtsTest, NameComesFromTheIniFile) {
  const std::string prog = std::string(CProgDir::GetProgDir()) + "/CommonPtFile.jxc";
  EXPECT_EQ(CLibCmp().GetNomeFileOcm(), prog);
  writeIni("[PERSIST]\r\nLastStoredFile=C:\\lavori\\rilievo.jx1\r\n");
  CLibCmp b;
  EXPECT_EQ(b.GetNomeFileOcm(), "C:\\lavori\\CommonPtFile.jxc");
  // Writing the ini leaves the name b already holds; a book constructed afterwards takes the new
  // one, which then wins over the folder of LastStoredFile.
  b.SetNomeFileOcmInIni("D:\\comuni\\Punti.jxc");
  EXPECT_EQ(b.GetNomeFileOcmDaIni(), "D:\\comuni\\Punti.jxc");
  EXPECT_EQ(b.GetNomeFileOcm(), "C:\\lavori\\CommonPtFile.jxc");
  EXPECT_EQ(CLibCmp().GetNomeFileOcm(), "D:\\comuni\\Punti.jxc");
  b.SetNomeFileOcm(nullptr);
  EXPECT_EQ(b.GetNomeFileOcm(), "");
}

TEST_F(CommonPtsTest, ReadingReplacesTheCommonPoints) {
  writeJxc(690, {"A", "B"});
  CLibCmp b;
  b.AddOcm()->SetNome("vecchio");
  b.SetNomeFileOcm(bin.c_str());
  b.LeggeOcmDaFile();
  EXPECT_EQ(nomiOcm(b), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(b.GetOcmAt(1)->GetAttendib(), 4);
  EXPECT_TRUE(b.GetOcmAt(1)->EstValidoXYZ());
  EXPECT_EQ(b.GetVerFile(), 690);
  // Reading again must replace and not append: the count stays 2 instead of growing to 4.
  b.LeggeOcmDaFile();
  EXPECT_EQ(b.GetOcmArSize(), 2);
  EXPECT_EQ(b.GetOriArSize(), 0);

  writeJxc(602, {"C"});  // no validity byte and code: computed
  b.LeggeOcmDaFile();
  EXPECT_EQ(nomiOcm(b), (std::vector<std::string>{"C"}));
  EXPECT_TRUE(b.GetOcmAt(0)->EstValidoXYZ());
}

TEST_F(CommonPtsTest, BadFilesLeaveTheCommonPoints) {
  CLibCmp b;
  b.AddOcm()->SetNome("resta");
  const std::string fifo = bin + ".fifo";
  // A blocking open of a pipe without a writer waits forever, so a reader that opened it that way
  // would hang here rather than fail.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string dir = bin + ".dir";
  std::filesystem::create_directory(dir);
  const struct {
    const char* caso;
    std::string nome;
    std::size_t cut;
  } casi[] = {
      {"missing", bin + ".manca", 0},
      {"empty name", "", 0},
      {"fifo", fifo, 0},
      {"folder", dir, 0},
      {"truncated", bin, 3},
      {"record cut short", bin, 65},
      {"count cut short", bin, 69},
      {"mark cut short", bin, 78},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    writeJxc(690, {"X"}, c.cut);
    b.SetNomeFileOcm(c.nome.c_str());
    b.LeggeOcmDaFile();
    EXPECT_EQ(nomiOcm(b), (std::vector<std::string>{"resta"}));
  }
  EXPECT_FALSE(std::filesystem::exists(bin + ".manca"));
  std::filesystem::remove(fifo);
  std::filesystem::remove(dir);
}

TEST_F(CommonPtsTest, HugeCountIsRefused) {
  ExpectedBytes b = {0x3A, 1, 1, 0, 0};
  // The count promises INT32_MAX records but a single text follows. The reader has to give up
  // without dropping the one point already in the list.
  writeBin(b.text("JXC").i16(690).i32(INT32_MAX).text("A"));
  CLibCmp lib;
  lib.AddOcm();
  lib.SetNomeFileOcm(bin.c_str());
  lib.LeggeOcmDaFile();
  EXPECT_EQ(lib.GetOcmArSize(), 1);
}

}  // namespace
