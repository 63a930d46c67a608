// Tests of the display options: defaults, ini sections and old blocks.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/OpzListDisEtp.h>

#include "TestFiles.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Display options are kept per element group, each with its own ini section, and are stored in a
// block whose layout depends on the file version. The tests write such blocks with SalvaInFile,
// then compare the raw bytes or read them back into a new list.
class DisplayTest : public FileTest {};

TEST_F(DisplayTest, NewListWithoutIniHasTheSetDefaults) {
  COpzListDisEtp l;
  const struct {
    COpzDisEgn* set;
    const char* section;
    const char* title;
    int16_t visSimb, colour, tipo;
  } cases[] = {
      {&l.GetOpzSta(), "DIS-STA-ETP", "Stazioni", 1, 5, 3},
      {&l.GetOpzPun(), "DIS-PUN-ETP", "Punti Dettaglio", 1, 3, 1},
      {&l.GetOpzPunOR(), "DIS-PUN-OR-ETP", "Punti Dett. OR", 0, 3, 1},
      {&l.GetOpzPunPO(), "DIS-PUN-PO-ETP", "Punti Dett. PO", 0, 3, 1},
      {&l.GetOpzOri(), "DIS-ORI-ETP", "Punti di Orientamento", 0, 4, 6},
  };
  // The running index also pins the order behind GetOpz: stations are 0, orientation points 4.
  int i = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(l.GetOpz(i++), c.set);
    EXPECT_EQ(c.set->GetSezione(), c.section);
    EXPECT_EQ(c.set->Titolo, c.title);
    EXPECT_EQ(c.set->VisSimb, c.visSimb) << c.section;
    // One expected colour serves all four colour members, since a new set starts with the same
    // colour for symbol, name, description and height.
    for (int16_t col : {c.set->ColSimb, c.set->ColNome, c.set->ColDesc, c.set->ColQuot})
      EXPECT_EQ(col, c.colour) << c.section;
    EXPECT_EQ(c.set->TipoSimb, c.tipo) << c.section;
  }
  EXPECT_EQ(l.GetSezione(), "DIS-ETP");
  EXPECT_EQ(l.NumDec, 3);
}

TEST_F(DisplayTest, SetsReadTheirSectionsResetAndWriteBack) {
  writeIni(
      "[DIS-ETP]\nNumDec=2\n[DIS-STA-ETP]\nColNome=12\nTipoSimb=4\nVisSimb=0\n"
      "[DIS-PUN-OR-ETP]\nVisSimb=1\n[DIS-ORI-ETP]\nVisSimb=1\nColSimb=9\n");
  COpzListDisEtp l;
  EXPECT_EQ(l.NumDec, 2);
  EXPECT_EQ(l.GetOpzSta().ColNome, 12);
  // The section gives no ColSimb, so the built-in 5 stays although ColNome beside it was changed
  // to 12.
  EXPECT_EQ(l.GetOpzSta().ColSimb, 5);
  EXPECT_EQ(l.GetOpzSta().TipoSimb, 4);
  EXPECT_EQ(l.GetOpzPunOR().VisSimb, 1);
  EXPECT_EQ(l.GetOpzPunPO().VisSimb, 0);
  EXPECT_EQ(l.GetOpzOri().VisSimb, 1);
  EXPECT_EQ(l.GetOpzOri().ColSimb, 9);

  // The reset goes back to the built-in values, not to those in the ini file: ColNome returns from
  // 12 to 5 while the file still says 12.
  l.GetOpzSta().RisettaOpz();
  EXPECT_EQ(l.GetOpzSta().ColNome, 5);
  EXPECT_EQ(l.GetOpzSta().TipoSimb, 3);

  l.GetOpzPunPO().ColDesc = 8;
  l.GetOpzPunPO().SetInIni();
  l.NumDec = 4;
  l.SetInIni();
  // A new list reads the ini file in its constructor, so it shows what both SetInIni calls stored.
  COpzListDisEtp m;
  EXPECT_EQ(m.GetOpzPunPO().ColDesc, 8);
  EXPECT_EQ(m.NumDec, 4);
}

COpzListDisEtp& fill(COpzListDisEtp& l) {
  l.ColList = 2;
  l.NumDec = 4;
  COpzDisEgn& sta = l.GetOpzSta();
  sta.VisSimb = 1;
  sta.ColSimb = 6;
  sta.VisNome = 1;
  sta.VisDesc = 0;
  // Any nonzero flag counts as shown: this 5 is stored as 1 in the old block and reads back as 1.
  sta.VisQuot = 5;
  COpzDisEgn& pun = l.GetOpzPun();
  pun.VisSimb = 1;
  pun.ColSimb = 11;
  pun.VisNome = 0;
  pun.VisDesc = 1;
  pun.VisQuot = 1;
  pun.AltSimb = 1.25;
  // This separate name colour and the 13 given to the OR points below have no place in the old
  // block. They tell the tests which layout was used.
  pun.ColNome = 99;
  COpzDisEgn& ori = l.GetOpzOri();
  ori.VisSimb = 1;
  ori.ColSimb = 4;
  ori.VisNome = 1;
  ori.VisDesc = 1;
  ori.VisQuot = 0;
  l.GetOpzPunOR().ColSimb = 13;
  return l;
}

TEST_F(DisplayTest, OldBlockGoldenBytesAt661) {
  COpzListDisEtp l;
  {
    // The inner scope destroys the stream, which closes the file, before the bytes are read back.
    ofpstream os(bin.c_str());
    fill(l).SalvaInFile(os, 661);
  }
  // Each group takes 16 bytes: two-byte VisSimb and ColSimb, then four-byte flags for name,
  // description and height. With three groups, 2 bytes of list colour, 8 of symbol height and 1
  // digit the block has 59 bytes.
  const Bytes expected = {
      0x01, 0x00, 0x06, 0x00, 1,    0,    0,    0,    0, 0, 0, 0, 1, 0, 0, 0,  // stations
      0x01, 0x00, 0x0B, 0x00, 0,    0,    0,    0,    1, 0, 0, 0, 1, 0, 0, 0,  // points
      0x01, 0x00, 0x04, 0x00, 1,    0,    0,    0,    1, 0, 0, 0, 0, 0, 0, 0,  // orientation points
      0x02, 0x00,                                                              // list colour
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF4, 0x3F,                          // 1.25
      '4',                                                                     // decimals
  };
  EXPECT_EQ(blockBytes(), expected);
}

TEST_F(DisplayTest, OldBlockRoundTripAt613) {
  COpzListDisEtp l;
  {
    ofpstream os(bin.c_str());
    fill(l).SalvaInFile(os, 613);
  }
  EXPECT_EQ(blockBytes().size(), 16u * 3 + 2 + 8);  // no decimals byte
  ifpstream is(bin.c_str());
  COpzListDisEtp r;
  r.LeggeDaFile(is, true, 613);
  EXPECT_TRUE(is.good());
  const COpzDisEgn& sta = r.GetOpzSta();
  EXPECT_EQ(sta.VisSimb, 1);
  EXPECT_EQ(sta.VisQuot, 1);
  EXPECT_EQ(sta.VisDesc, 0);
  // The old block has one colour per group and one height for the whole list, so the reader
  // spreads them: 6 reaches every station colour checked here, 1.25 the text heights of all
  // groups.
  EXPECT_EQ(sta.ColQuot, 6);
  EXPECT_EQ(sta.TipoSimb, 3);
  EXPECT_EQ(sta.AltNome, 1.25);
  const COpzDisEgn& pun = r.GetOpzPun();
  EXPECT_EQ(pun.VisSimb, 1);
  EXPECT_EQ(pun.TipoSimb, 0);  // VisSimb 1 stores no symbol type
  EXPECT_EQ(pun.ColNome, 11);
  EXPECT_EQ(pun.VisNome, 0);
  EXPECT_EQ(pun.AltQuot, 1.25);
  // The OR and PO points have no group of their own in the old block. They inherit colour, flags
  // and height from the detail points, hence 11 and not the 13 set by fill, but their symbols stay
  // hidden.
  for (const COpzDisEgn* g : {&r.GetOpzPunOR(), &r.GetOpzPunPO()}) {
    EXPECT_EQ(g->VisSimb, 0);
    EXPECT_EQ(g->ColSimb, 11);
    EXPECT_EQ(g->VisDesc, 1);
    EXPECT_EQ(g->TipoSimb, 0);
    EXPECT_EQ(g->AltDesc, 1.25);
  }
  const COpzDisEgn& ori = r.GetOpzOri();
  EXPECT_EQ(ori.VisSimb, 1);
  EXPECT_EQ(ori.ColDesc, 4);
  EXPECT_EQ(ori.VisQuot, 0);
  EXPECT_EQ(ori.TipoSimb, 6);
  EXPECT_EQ(r.ColList, 2);
  EXPECT_EQ(r.NumDec, 3);  // not stored before 661
}

TEST_F(DisplayTest, OldPointSymbolTwoGivesTypeOne) {
  COpzListDisEtp l;
  // For detail points the old VisSimb also encodes the symbol type: 1 comes back as type 0, and 2
  // as VisSimb 1 with type 1.
  l.GetOpzPun().VisSimb = 2;
  {
    ofpstream os(bin.c_str());
    l.SalvaInFile(os, 680);
  }
  ifpstream is(bin.c_str());
  COpzListDisEtp r;
  r.LeggeDaFile(is, true, 680);
  EXPECT_EQ(r.GetOpzPun().VisSimb, 1);
  EXPECT_EQ(r.GetOpzPun().TipoSimb, 1);
  EXPECT_EQ(r.GetOpzPunOR().TipoSimb, 1);
  EXPECT_EQ(r.NumDec, 3);
}

// Sizes at each boundary, and apply false consumes the block and keeps all.
TEST_F(DisplayTest, BlockBoundariesRoundTrip) {
  // The size changes twice: 661 adds the decimals digit (58 to 59 bytes), and 681 brings the newer
  // block of 254 bytes.
  const struct {
    short version;
    std::size_t bytes;
  } cases[] = {{660, 58}, {661, 59}, {680, 59}, {681, 4 + 5 * 50}, {690, 4 + 5 * 50}};
  for (const auto& c : cases) {
    COpzListDisEtp l;
    fill(l);
    {
      ofpstream os(bin.c_str());
      l.SalvaInFile(os, c.version);
      // A known value right behind the block shows whether the reader stopped exactly at its end;
      // it accounts for the 2 extra bytes in the size check.
      os << int16_t(0x7777);
    }
    EXPECT_EQ(blockBytes().size(), c.bytes + 2) << c.version;
    ifpstream is(bin.c_str());
    COpzListDisEtp kept;
    kept.LeggeDaFile(is, false, c.version);
    int16_t tail = 0;
    is >> tail;
    EXPECT_EQ(tail, 0x7777) << c.version;
    // The defaults 3 and 7 differ from the 11 and 2 that fill stored, so any applied value would
    // show.
    EXPECT_EQ(kept.GetOpzPun().ColSimb, 3) << c.version;
    EXPECT_EQ(kept.ColList, 7) << c.version;

    ifpstream again(bin.c_str());
    COpzListDisEtp r;
    r.LeggeDaFile(again, true, c.version);
    EXPECT_EQ(r.GetOpzPun().ColSimb, 11) << c.version;
    EXPECT_EQ(r.NumDec, c.version > 660 ? 4 : 3) << c.version;
    // Only the newer block keeps the separate colours and the further groups.
    EXPECT_EQ(r.GetOpzPun().ColNome, c.version > 680 ? 99 : 11) << c.version;
    EXPECT_EQ(r.GetOpzPunOR().ColSimb, c.version > 680 ? 13 : 11) << c.version;
  }
}

TEST_F(DisplayTest, CutOldBlockChangesNothing) {
  COpzListDisEtp l;
  {
    ofpstream os(bin.c_str());
    fill(l).SalvaInFile(os, 661);
  }
  Bytes b = binBytes();
  // Dropping 3 bytes removes the digit and the last 2 bytes of the height, while the groups and
  // list colour are still complete. The reader must therefore take in the whole block before it
  // changes a member.
  b.resize(b.size() - 3);
  writeBin(b);
  ifpstream is(bin.c_str());
  COpzListDisEtp r;
  r.LeggeDaFile(is, true, 661);
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(r.GetOpzPun().ColSimb, 3);
  EXPECT_EQ(r.ColList, 7);
}

}  // namespace
