// Tests of the ini file: defaults, reading, writing, numbers, refused texts.

#include <gtest/gtest.h>
#include <qvr1inif/IniFile.h>
#include <qvr1inif/ProgDir.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs each test against an ini file of its own, named after the test and set as the file name
// that all CIniFile objects share. Tests either put raw bytes in the file and read them through
// CIniFile, or write through CIniFile and compare the raw bytes, so reading and writing are
// checked apart as well as together. The fixture removes the file before and after each test.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = ::testing::TempDir() + "qvr1inif_" + info->name() + ".ini";
    // A file left by a broken run would supply keys where a test expects defaults.
    std::remove(path.c_str());
    CIniFile::SetFileName(path);
  }
  void TearDown() override {
    std::remove(path.c_str());
    // The name is static state and would outlive this test.
    CIniFile::SetFileName("");
  }
  // Binary mode keeps line ends exactly as given. The temporary stream closes at the end of the
  // statement, so the text is in the file before the next read.
  void writeFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string readFile() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path;
};

TEST_F(IniFileTest, AbsentFileSectionOrKeyGivesDefaults) {
  CIniFile ini;
  EXPECT_TRUE(ini.GetBool("OPZ-ELA", "RicAutoOr", true));
  EXPECT_EQ(ini.GetShort("DIS-STA-ETP", "ColSimb", 5), 5);
  EXPECT_EQ(ini.GetDouble("CALC-DSOR", "RaggTerr", 6372500.0), 6372500.0);
  // The key now exists, but under another section, so it must not be found.
  writeFile("[OTHER]\r\nRaggTerr=1\r\n");
  EXPECT_EQ(ini.GetDouble("CALC-DSOR", "RaggTerr", 6372500.0), 6372500.0);
  char buf[8];
  EXPECT_EQ(ini.GetString("PERSIST", "NomeFileJxc", "x.jxc", buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "x.jxc");
  CIniFile::SetFileName("");
  EXPECT_FALSE(ini.WriteBool("A", "b", true));
}

TEST_F(IniFileTest, ReadsWindowsProfileText) {
  writeFile(
      "; comment\r\n[Calc-DsOr]\r\n  SferRifr = 1 \r\nIndcRifr=0.13\r\nRaggTerr=6.3725e6\r\n"
      "QuotMedi=abc\r\n[PERSIST]\r\nNomeFileJxc=\"C:\\lavori\\p.jxc\"\r\nBig=70000\r\n"
      "Neg=-70000\r\n[CALC-DSOR]\r\nIndcRifr=9\r\n");
  CIniFile ini;
  // Section and key match without regard to case, and the spaces around "SferRifr" and "1" are
  // dropped.
  EXPECT_TRUE(ini.GetBool("CALC-DSOR", "sferrifr", false));
  EXPECT_EQ(ini.GetDouble("CALC-DSOR", "IndcRifr", 0.14), 0.13);  // the first section counts
  EXPECT_EQ(ini.GetDouble("CALC-DSOR", "RaggTerr", 0.0), 6372500.0);
  // A key that is present but holds no number reads as 0, not as the default 5.0.
  EXPECT_EQ(ini.GetDouble("CALC-DSOR", "QuotMedi", 5.0), 0.0);
  // Values outside the range of a short stop at its limits; a plain cast would turn 70000 into
  // 4464.
  EXPECT_EQ(ini.GetShort("PERSIST", "Big", 0), 32767);
  EXPECT_EQ(ini.GetShort("PERSIST", "Neg", 0), -32768);
  char buf[1023];
  // The enclosing quotes are not part of the value: 15 characters remain.
  EXPECT_EQ(ini.GetString("PERSIST", "NomeFileJxc", "", buf, sizeof buf), 15);
  EXPECT_STREQ(buf, "C:\\lavori\\p.jxc");
}

TEST_F(IniFileTest, StringsAreCutToTheCallersBuffer) {
  writeFile("[S]\nK=abcdef\n");
  CIniFile ini;
  char buf[4] = {'x', 'x', 'x', 'x'};
  // The size counts the terminator, so 4 bytes hold three characters.
  EXPECT_EQ(ini.GetString("S", "K", "", buf, 4), 3);
  EXPECT_STREQ(buf, "abc");
  buf[0] = 'z';
  // With size 0 not even a terminator may be written, so the 'z' stays.
  EXPECT_EQ(ini.GetString("S", "K", "", buf, 0), 0);
  EXPECT_EQ(buf[0], 'z');
  EXPECT_EQ(ini.GetString("S", "K", "", buf, 1), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndReadBack) {
  writeFile("; keep me\r\n[OPZ-ELA]\r\nRicAutoOr=0\r\n\r\n[PERSIST]\r\nX=1\r\n");
  // Two objects write in turn, so neither may write back an older copy of the file over the
  // other's change.
  CIniFile first, second;
  EXPECT_TRUE(first.WriteDouble("OPZ-ELA", "TlfPtDpDs", 20.0));
  EXPECT_TRUE(second.WriteBool("opz-ela", "RICAUTOOR", true));
  EXPECT_TRUE(second.WriteDouble("NEW", "TolPoliAn", 0.1));
  EXPECT_TRUE(first.WriteShort("PERSIST", "Col", -3));
  EXPECT_TRUE(first.WriteString("PERSIST", "NomeFileJxc", "C:\\a b\\c.jxc"));
  // A replaced key keeps its place but takes the caller's spelling, while the section header keeps
  // its own. A new key goes after the last filled line of its section, before the blank line, and
  // a new section goes at the end.
  EXPECT_EQ(readFile(),
            "; keep me\r\n[OPZ-ELA]\r\nRICAUTOOR=1\r\nTlfPtDpDs=20\r\n\r\n[PERSIST]\r\nX=1\r\n"
            "Col=-3\r\nNomeFileJxc=C:\\a b\\c.jxc\r\n[NEW]\r\nTolPoliAn=0.1\r\n");
  CIniFile ini;
  EXPECT_EQ(ini.GetDouble("NEW", "TolPoliAn", 0.0), 0.1);
  EXPECT_EQ(ini.GetShort("PERSIST", "Col", 0), -3);
}

TEST_F(IniFileTest, DoublesRoundTripExactly) {
  CIniFile ini;
  // 1.0 / 3.0 needs 17 significant digits to come back equal; the last two values need an
  // exponent.
  for (double v : {0.02, 1.0 / 3.0, 6372500.0, -1e-300, 1.7e200}) {
    ASSERT_TRUE(ini.WriteDouble("N", "v", v));
    EXPECT_EQ(ini.GetDouble("N", "v", 0.0), v);
  }
}

TEST_F(IniFileTest, NumbersIgnoreTheHostLocale) {
  // Copied into a string because later setlocale calls may overwrite the buffer returned here.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) GTEST_SKIP() << "no it_IT locale";
  CIniFile ini;
  ASSERT_TRUE(ini.WriteDouble("N", "v", 0.5));
  // The argument is complete before writeFile empties the file, so the old text is kept.
  writeFile(readFile() + "w=1,5\r\n");
  // Both reads happen under the Italian locale, where strtod would stop at the point and read 0.5
  // as 0.
  const double v = ini.GetDouble("N", "v", 0.0), w = ini.GetDouble("N", "w", 0.0);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(readFile(), "[N]\r\nv=0.5\r\nw=1,5\r\n");
  EXPECT_EQ(v, 0.5);
  EXPECT_EQ(w, 1.0);  // a comma ends the number
}

TEST_F(IniFileTest, RefusesTextThatWouldBreakLines) {
  CIniFile ini;
  // Written as it stands, this value would add a section and a key line of its own.
  EXPECT_FALSE(ini.WriteString("PERSIST", "NomeFileJxc", "a\r\n[OPZ-ELA]\r\nRicAutoOr=0"));
  EXPECT_FALSE(ini.WriteString("PER]SIST", "K", "v"));
  EXPECT_FALSE(ini.WriteString("PERSIST", "K=1", "v"));
  EXPECT_FALSE(ini.WriteString("PERSIST", "", "v"));
  // A refused write must not even create the file.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, LastFileIsFirstNonEmptyKey) {
  writeFile("[PERSIST]\nLastLoadedFile=\nLastStoredFile=C:\\lavori\\rilievo.jx1\n");
  CIniFile ini;
  char buf[1023];
  ini.GetLastFile("PERSIST", "LastLoadedFile", "LastStoredFile", "LastLoadedFile", "LastStoredFile",
                  buf, sizeof buf);
  EXPECT_STREQ(buf, "C:\\lavori\\rilievo.jx1");
  // With none of the four keys present, the path left in the buffer by the call above must be
  // cleared.
  EXPECT_EQ(ini.GetLastFile("PERSIST", "a", "b", "c", "d", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST(ProgDir, IsTheFolderOfTheRunningProgram) {
  const std::string dir = CProgDir::GetProgDir();
  // Stops the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(dir + "/qvr1inif_test"));
}

}  // namespace
