// Tests of survey elements and of their display options, golden bytes included.

#include <fpstream/Quota.h>
#include <gtest/gtest.h>
#include <qvr1inif/IniFile.h>
#include <qvr2dtgn/Egn.h>
#include <qvr2dtgn/OpzDisEgn.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The running test's name keeps the files of different tests apart. Call it only while a test
// runs, since current_test_info() is null otherwise.
std::string tempPath(const char* ext) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "qvr2dtgn_" + info->name() + ext;
}

// Binary mode keeps the bytes unaltered on platforms that translate line ends. A file that cannot
// be opened gives an empty vector.
std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Egn, NewElementIsEmptyAndUndefined) {
  CEgn e;
  EXPECT_EQ(e.GetNome(), "");
  EXPECT_EQ(e.GetSecScri(), "");
  EXPECT_EQ(e.GetCoordX(), VALORE_INDEFINITO);
  EXPECT_EQ(e.GetCoordY(), VALORE_INDEFINITO);
  EXPECT_EQ(e.GetCoordZ(), VALORE_INDEFINITO);
  EXPECT_EQ(e.GetShiftS3y(), 0.0f);
  EXPECT_EQ(e.GetVldtEgn(), 0);
  EXPECT_EQ(e.GetCodeEgn(), 0u);
  EXPECT_FALSE(e.EstValidoXY());
}

TEST(Egn, ValidityFollowsDefinedCoordinates) {
  const struct {
    double x, y, z;
    bool xy, xyz;
  } cases[] = {
      {1, 2, 3, true, true},
      {1, 2, VALORE_INDEFINITO, true, false},
      {1, VALORE_INDEFINITO, 3, false, false},
      {8.5e199, 2, 3, false, false},
  };
  // The last row sets X to 8.5e199, half of the undefined value 1.7e200: it must already count as
  // undefined, so the check is a threshold and not an equality. The third row has a height but no
  // Y, and both answers are false.
  for (const auto& c : cases) {
    CEgn e;
    e.SetCoordX(c.x);
    e.SetCoordY(c.y);
    e.SetCoordZ(c.z);
    e.CalcolaValiditaXYZ();
    EXPECT_EQ(e.EstValidoXY(), c.xy) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(e.EstValidoXYZ(), c.xyz) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(Egn, CodeComesFromSecondText) {
  const struct {
    const char* text;
    uint32_t code;
  } cases[] = {{"OR", 1}, {"qu12", 2}, {"Po", 4}, {"PT", 0}, {"O", 0}, {"", 0}};
  // "qu12" shows that case and trailing characters do not matter, "PT" that one matching letter is
  // not enough, and "O" and the empty text that fewer than two characters give 0.
  for (const auto& c : cases) {
    CEgn e;
    e.SetSecScri(c.text);
    e.CalcolaCodeEgn();
    EXPECT_EQ(e.GetCodeEgn(), c.code) << c.text;
    EXPECT_EQ(e.EstCodeUgualeA(7), c.code != 0) << c.text;
  }
}

TEST(Egn, CopyCarriesAllDataAndResetClearsIt) {
  CEgn e;
  e.SetNome("P1");
  e.SetSecScri("OR");
  e.SetCoordX(10);
  e.SetCoordY(20);
  e.SetCoordZ(30);
  e.SetShiftS2x(1.5f);
  e.SetVldtEgn(3);
  // CalcolaCodeEgn never yields 9, so finding it in the copies shows that the code is copied as
  // stored and not recomputed from "OR".
  e.SetCodeEgn(9);
  CEgn c(e);
  CEgn d;
  d = e;
  for (const CEgn* x : {&c, &d}) {
    EXPECT_EQ(x->GetNome(), "P1");
    EXPECT_EQ(x->GetSecScri(), "OR");
    EXPECT_EQ(x->GetCoordZ(), 30);
    EXPECT_EQ(x->GetShiftS2x(), 1.5f);
    EXPECT_EQ(x->GetVldtEgn(), 3);
    EXPECT_EQ(x->GetCodeEgn(), 9u);
  }
  e.AnnullaShiftS();
  EXPECT_EQ(e.GetShiftS2x(), 0.0f);
  // Clearing the coordinates must leave the name alone; only the full reset further down empties
  // it.
  e.AnnullaCoor();
  EXPECT_EQ(e.GetCoordX(), VALORE_INDEFINITO);
  EXPECT_EQ(e.GetNome(), "P1");
  e.AnnullaTutteLeVar();
  EXPECT_EQ(e.GetNome(), "");
  EXPECT_EQ(e.GetCodeEgn(), 0u);
}

// Gives each test its own ini and binary file. The ini file name is set through a static call, not
// per object, so it has to be in place before a test reads or writes options.
class OpzDisEgnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini = tempPath(".ini");
    bin = tempPath(".bin");
    // Leftovers of an interrupted run would otherwise feed old values into the test.
    std::remove(ini.c_str());
    std::remove(bin.c_str());
    CIniFile::SetFileName(ini);
  }
  void TearDown() override {
    std::remove(ini.c_str());
    std::remove(bin.c_str());
    // Stops the path of the deleted file from staying set for whatever runs next.
    CIniFile::SetFileName("");
  }
  std::string ini, bin;
};

TEST_F(OpzDisEgnTest, DefaultsIniRoundTripAndOwnSection) {
  COpzDisEgn a("DIS-A");
  EXPECT_EQ(a.VisSimb, 1);
  EXPECT_EQ(a.ColQuot, 7);
  EXPECT_EQ(a.TipoSimb, 0);
  EXPECT_EQ(a.AltQuot, 2.0);
  a.ColNome = 12;
  a.AltDesc = 0.35;
  a.SetInIni();
  COpzDisEgn b("DIS-A");
  // b shares only the section name with a, so the 12 and 0.35 can reach it only through the ini
  // file.
  b.GetDaIni();
  EXPECT_EQ(b.ColNome, 12);
  EXPECT_EQ(b.AltDesc, 0.35);
  b.RisettaOpz();
  EXPECT_EQ(b.ColNome, 7);

  COpzDisEgn c("DIS-C");
  // The assignment brings over the values of a, but c must go on reading and writing under
  // "DIS-C".
  c = a;
  EXPECT_EQ(c.ColNome, 12);
  EXPECT_EQ(c.GetSezione(), "DIS-C");

  COpzListDisEgn list("DIS-L");
  EXPECT_EQ(list.ColList, 7);
  EXPECT_EQ(list.NumDec, 3);
  list.NumDec = 4;
  list.SetInIni();
  COpzListDisEgn other("DIS-L");
  other.GetDaIni();
  EXPECT_EQ(other.NumDec, 4);
  EXPECT_EQ(other.AddOpz(&a), 0);
  EXPECT_EQ(other.AddOpz(&b), 1);
  EXPECT_EQ(other.GetOpz(1), &b);
  EXPECT_EQ(other.GetOpz(2), nullptr);
  EXPECT_EQ(other.GetOpz(-1), nullptr);
}

// The layout is part of the project file from version 681 on: frozen here.
TEST_F(OpzDisEgnTest, BlockV681GoldenBytes) {
  COpzListDisEgn list("L");
  // Two different bytes reveal the byte order: 0x0102 must appear as 02 01. In the same way -1
  // gives FF FF and 256 gives 00 01 below.
  list.ColList = 0x0102;
  list.NumDec = 3;
  COpzDisEgn set("S");
  set.VisSimb = 1;
  set.VisNome = 0;
  set.VisDesc = -1;
  set.VisQuot = 1;
  set.ColSimb = 5;
  set.ColNome = 6;
  set.ColDesc = 7;
  set.ColQuot = 256;
  set.TipoSimb = 3;
  set.AltSimb = 1.0;
  set.AltNome = 2.0;
  set.AltDesc = -2.0;
  set.AltQuot = 0.5;
  {
    // The inner scope destroys the stream, which closes the file before its bytes are compared.
    ofpstream os(bin.c_str());
    list.SalvaInFile(os, 690);
    set.SalvaInFile(os, 690);
  }
  // 59 bytes in all: 5 of signature, which neither SalvaInFile writes itself, 4 for the list and
  // 50 for the set.
  const std::vector<unsigned char> expected = {
      0x3A, 0x01, 0x01, 0x00, 0x00,                    // signature
      0x02, 0x01, 0x03, 0x00,                          // ColList, NumDec
      0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00,  // VisSimb..VisQuot
      0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x00, 0x01,  // ColSimb..ColQuot
      0x03, 0x00,                                      // TipoSimb
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // AltSimb 1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // AltNome 2.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // AltDesc -2.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // AltQuot 0.5
  };
  EXPECT_EQ(fileBytes(bin), expected);

  ifpstream is(bin.c_str());
  COpzListDisEgn list2("L");
  COpzDisEgn set2("S");
  // The blocks carry no tag or length, so they must be read in the order they were written, list
  // first.
  list2.LeggeDaFile(is, true, 690);
  set2.LeggeDaFile(is, true, 690);
  EXPECT_TRUE(is.good());
  EXPECT_EQ(list2.ColList, 0x0102);
  EXPECT_EQ(set2.VisDesc, -1);
  EXPECT_EQ(set2.ColQuot, 256);
  EXPECT_EQ(set2.AltDesc, -2.0);
}

TEST_F(OpzDisEgnTest, ReadWithoutApplyOrFromShortBlockKeepsOptions) {
  COpzDisEgn set("S");
  set.ColSimb = 9;
  {
    ofpstream os(bin.c_str());
    set.SalvaInFile(os, 690);
    // A marker right after the block: reading it back as 1 shows that the skipped read advanced by
    // exactly the 50 bytes written.
    os << int16_t(1);
  }
  COpzDisEgn kept("S");
  ifpstream is(bin.c_str());
  kept.LeggeDaFile(is, false, 690);
  // 7 is the default of kept; 9 would mean that the block was applied in spite of apply being
  // false.
  EXPECT_EQ(kept.ColSimb, 7);
  int16_t tail = 0;
  is >> tail;
  EXPECT_EQ(tail, 1);  // the whole block was consumed

  COpzListDisEgn list("L");
  // Here apply is true, so only the failed stream keeps the defaults 7 and 3 in place.
  list.LeggeDaFile(is, true, 690);  // nothing left
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(list.ColList, 7);
  EXPECT_EQ(list.NumDec, 3);
}

}  // namespace
