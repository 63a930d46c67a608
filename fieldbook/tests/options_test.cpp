// Tests of the tolerances, further settings and book options.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/OpzElaToll.h>
#include <qvr3dtlc/OpzElaVarie.h>
#include <qvr3dtlc/OpzLibCmp.h>

#include "TestFiles.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The three option classes share one pattern: built-in defaults, then values from the ini file
// where these are kept there, and a block whose content depends on the version. Tests on files
// write blocks in sequence and read them back in the same order, as each reader starts where the
// previous one stopped.
class OptionsTest : public FileTest {};

TEST_F(OptionsTest, TolerancesDefaultsDivisorsAndWriteBack) {
  COpzElaToll t;
  EXPECT_TRUE(t.RicAutoOr);
  EXPECT_FALSE(t.CalcTolle);
  const double expected[14] = {0.01, 0.000001, 0.003, 6000, 0.01, 0.005, 0.005,
                               0.5,  0.05,     0.05,  1.0,  5.0,  0.01,  0.000001};
  // The order must match the expected values above, since the loop pairs them by position.
  const double got[14] = {t.TlfPtDpDs, t.TlpPtDpDs, t.TlfPtDpAn, t.TolPoliDs, t.TolPoliAn,
                          t.TlfPoliQu, t.TlpPoliQu, t.TolCalcCs, t.TolCalcCp, t.TolCalcQu,
                          t.AltMinPri, t.AltMaxPri, t.TlfPtDpQu, t.TlpPtDpQu};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(got[i], expected[i]) << i;

  // The ini file holds scaled numbers, and the divisor depends on the key: 20 becomes 0.02 (by
  // 1000), 3 becomes 0.03 (by 100). Writing multiplies back, so 0.000002 is stored as 2 (by a
  // million), and 6000 stays as it is.
  writeIni("[OPZ-ELA]\r\nTlfPtDpDs=20\r\nCalcTolle=1\r\nTolPoliAn=3\r\n");
  COpzElaToll u;
  EXPECT_EQ(u.TlfPtDpDs, 0.02);
  EXPECT_EQ(u.TolPoliAn, 0.03);
  EXPECT_TRUE(u.CalcTolle);
  u.TlpPtDpQu = 0.000002;
  u.SetInIni();
  CIniFile ini;
  EXPECT_EQ(ini.GetDouble("OPZ-ELA", "TlfPtDpDs", 0), 20.0);
  EXPECT_EQ(ini.GetDouble("OPZ-ELA", "TlpPtDpQu", 0), 2.0);
  EXPECT_EQ(ini.GetDouble("OPZ-ELA", "TolPoliDs", 0), 6000.0);
  COpzElaToll w;
  EXPECT_EQ(w.TlpPtDpQu, 0.000002);
  // The reset returns to the built-in 0.01, although the ini file still holds 20.
  w.RisettaOpz();
  EXPECT_EQ(w.TlfPtDpDs, 0.01);
  EXPECT_FALSE(w.CalcTolle);
}

TEST_F(OptionsTest, TolerancesBlockBeforeAndFrom661) {
  COpzElaToll t;
  t.CalcTolle = true;
  t.TolCalcQu = 0.07;
  t.AltMaxPri = 2.5;
  t.TlpPtDpQu = 3e-6;
  {
    ofpstream os(bin.c_str());
    t.SalvaInFile(os, 660);
    t.SalvaInFile(os, 661);
  }
  // Both versions take 8 + 14 * 8 = 120 bytes, so the size does not tell them apart.
  ASSERT_EQ(blockBytes().size(), 2u * (8 + 14 * 8));
  ifpstream is(bin.c_str());
  COpzElaToll old, now;
  old.LeggeDaFile(is, true, 660);
  EXPECT_TRUE(old.CalcTolle);
  EXPECT_EQ(old.TolCalcQu, 0.07);
  // The 660 block does not carry this value: the 2.5 set in the writer is lost and the default 5
  // stays. From 661 it is kept.
  EXPECT_EQ(old.AltMaxPri, 5.0);
  EXPECT_EQ(old.TlpPtDpQu, 0.000001);
  now.LeggeDaFile(is, true, 661);
  EXPECT_EQ(now.AltMaxPri, 2.5);
  EXPECT_EQ(now.TlpPtDpQu, 3e-6);
  EXPECT_TRUE(is.good());
}

TEST_F(OptionsTest, FurtherOptionsOnlyFrom661) {
  COpzElaVarie v;
  const int32_t defaults[13] = {0, 0, 2, 0, 2, 1, 1, 1, 2, 1, 1, 0, 1};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(v.OpzInt[i], defaults[i]);
  EXPECT_EQ(v.OpzReal[0], 0.001);
  EXPECT_EQ(v.OpzReal[4], 1000.0);
  EXPECT_EQ(v.OpzIntAgg, 10);
  EXPECT_FALSE(v.OpzFlag);

  v.OpzInt[12] = -4;
  v.OpzReal[3] = 0.25;
  v.OpzIntAgg = 11;
  v.OpzFlag = true;
  {
    ofpstream os(bin.c_str());
    v.SalvaInFile(os, 660);
    os << int16_t(5);
    v.SalvaInFile(os, 661);
  }
  // Version 660 writes nothing, which leaves the 2 bytes of the marker and one block of 100.
  EXPECT_EQ(blockBytes().size(), 2u + 100u);
  ifpstream is(bin.c_str());
  COpzElaVarie r;
  r.LeggeDaFile(is, true, 660);  // reads nothing
  int16_t mark = 0;
  is >> mark;
  EXPECT_EQ(mark, 5);
  r.LeggeDaFile(is, true, 661);
  EXPECT_EQ(r.OpzInt[12], -4);
  EXPECT_EQ(r.OpzReal[3], 0.25);
  EXPECT_EQ(r.OpzIntAgg, 11);
  EXPECT_TRUE(r.OpzFlag);
}

TEST_F(OptionsTest, FurtherOptionsFlagIsTrueOnlyForOne) {
  Bytes b = {0x3A, 1, 1, 0, 0};
  // Five head bytes and 96 zero bytes lead up to the flag, the last four bytes of the block.
  b.resize(5 + 96, 0);
  b.insert(b.end(), {2, 0, 0, 0});
  writeBin(b);
  ifpstream is(bin.c_str());
  COpzElaVarie r;
  // Set beforehand, so that false can only come from the file. A stored 2 does not count as true
  // here.
  r.OpzFlag = true;
  r.LeggeDaFile(is, true, 690);
  EXPECT_FALSE(r.OpzFlag);
  EXPECT_EQ(r.OpzInt[2], 0);
}

TEST_F(OptionsTest, BookOptionsIniAndStorageOrder) {
  COpzLibCmp a;
  EXPECT_EQ(a.CdElab, 0);
  EXPECT_TRUE(a.File2Do3D);
  EXPECT_FALSE(a.WriFilSto);
  writeIni("[OPZ-VARIE]\nFile2Do3D=0\nWriFilSto=1\n");
  COpzLibCmp b;
  EXPECT_FALSE(b.File2Do3D);
  EXPECT_TRUE(b.WriFilSto);
  b.File2Do3D = true;
  b.SetInIni();
  // The fallback is false, so a true result must have been read from the file.
  EXPECT_TRUE(CIniFile().GetBool("OPZ-VARIE", "File2Do3D", false));

  COpzLibCmp c;
  c.CdElab = 3;
  c.File2Do3D = true;
  c.WriFilSto = true;
  c.FlagAgg3 = true;
  c.ShiftMod = false;
  {
    ofpstream os(bin.c_str());
    c.SalvaInFile(os, 690);
  }
  // A two-byte CdElab is followed by six four-byte flags, 26 bytes in all. FlagAgg3 is the fifth
  // flag and ShiftMod the last.
  EXPECT_EQ(blockBytes(),
            (Bytes{3, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(OptionsTest, BookOptionsFlagsReadTrueAboveZero) {
  // After the head and CdElab the flags are 0, 5, -1, 0, 0 and 2. Values above zero read as true,
  // so 5 and 2 do and -1 does not, unlike the flag of the further options, where 2 is false.
  writeBin({0x3A, 1,    1,    0, 0, 1, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0xFF,
            0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0});
  ifpstream is(bin.c_str());
  COpzLibCmp c;
  c.FlagAgg1 = true;
  c.LeggeDaFile(is, true, 613);
  EXPECT_EQ(c.CdElab, 1);
  EXPECT_FALSE(c.File2Do3D);
  EXPECT_TRUE(c.WriFilSto);
  EXPECT_FALSE(c.FlagAgg1);
  EXPECT_FALSE(c.FlagAgg2);
  EXPECT_FALSE(c.FlagAgg3);
  EXPECT_TRUE(c.ShiftMod);
}

// Each reader with apply false leaves the members and consumes exactly what
// the writer of the same version wrote.
TEST_F(OptionsTest, ReadWithoutApplyConsumesTheBlock) {
  for (short version : {613, 660, 661, 690}) {
    COpzElaToll t;
    // One member in each writer differs from its default, so a reader that applied the block would
    // be caught.
    t.TolPoliDs = 1;
    COpzElaVarie v;
    v.OpzIntAgg = 1;
    COpzLibCmp l;
    l.CdElab = 1;
    {
      ofpstream os(bin.c_str());
      t.SalvaInFile(os, version);
      v.SalvaInFile(os, version);
      l.SalvaInFile(os, version);
      // The three blocks lie back to back, so a wrong length in any reader shifts the position and
      // this value no longer comes out.
      os << int32_t(0x5A5A5A5A);
    }
    ifpstream is(bin.c_str());
    COpzElaToll t2;
    COpzElaVarie v2;
    COpzLibCmp l2;
    t2.LeggeDaFile(is, false, version);
    v2.LeggeDaFile(is, false, version);
    l2.LeggeDaFile(is, false, version);
    int32_t tail = 0;
    is >> tail;
    EXPECT_EQ(tail, 0x5A5A5A5A) << version;
    EXPECT_EQ(t2.TolPoliDs, 6000) << version;
    EXPECT_EQ(v2.OpzIntAgg, 10) << version;
    EXPECT_EQ(l2.CdElab, 0) << version;
  }
}

}  // namespace
