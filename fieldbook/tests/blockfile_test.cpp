// Tests of the book's project-file block across versions and bad blocks.

#include <fpstream/Quota.h>
#include <qvr3dtlc/LibCmp.h>

#include <climits>

#include "TestFiles.h"

namespace {

// Stands in the expected layouts for values that the sample never sets.
constexpr double U = VALORE_INDEFINITO;

class BlockFileTest : public FileTest {
 protected:
  // The inner scope closes the stream, so the bytes are on disk before they are read back. Every
  // call uses the same file: what a later ifpstream on bin reads is the block written last, and
  // the order of calls matters.
  template <class F>
  std::vector<unsigned char> written(F f) {
    {
      ofpstream os(bin.c_str());
      f(os);
    }
    return blockBytes();
  }
  // The first five bytes take the place of the signature, which the reader skips without looking
  // at them.
  void writeBlock(const std::vector<unsigned char>& block) {
    ExpectedBytes b = {0x3A, 1, 1, 0, 0};
    writeBin(b.add(block));
  }
  // The four option blocks as their own classes write them.
  std::vector<unsigned char> optionBytes(CLibCmp& b, short v) {
    // The order of these four calls must be the one in which the book writes its options, since
    // the result is compared with the start of the book's block.
    return written([&](ofpstream& os) {
      b.OpzListDisEtp.SalvaInFile(os, v);
      b.CalcDsOr.SalvaInFile(os, v);
      b.OpzLibCmp.SalvaInFile(os, v);
      b.GetOpzElaToll().SalvaInFile(os, v);
    });
  }
};

// Six consecutive values, so that two exchanged shifts would show. Elemento expects the same run:
// base 1 gives 1 to 6.
void SetShift(CEgn& e, float base) {
  e.SetShiftS1x(base);
  e.SetShiftS1y(base + 1);
  e.SetShiftS2x(base + 2);
  e.SetShiftS2y(base + 3);
  e.SetShiftS3x(base + 4);
  e.SetShiftS3y(base + 5);
}

// One job, one station, one point, one orientation point.
void Campione(CLibCmp& b) {
  CJob* j = b.AddJob();
  j->SetLabels("Rilievo", "A", "B", "C");
  j->CdElab = 3;
  CSta* s = b.AddSta(0);
  s->SetNome("S1");
  s->SetIden("ID1");
  s->SetCoordX(100.5);
  s->SetCoordY(200.25);
  SetShift(*s, 1);
  // Comes after the coordinates it judges. The station has X and Y but no Z, hence the validity
  // byte 0x01 in DatiCampione, against 0x03 for the orientation point, which has all three.
  s->CalcolaValiditaXYZ();
  s->SetTemper(20);
  s->SetPressi(1013);
  s->SetAltStr(1.5);
  s->SetDupp(true);
  CPun* p = b.AddPun(0, 0);
  p->SetNome("P1");
  p->SetCode("OR");
  // Derives the numeric code from the text just set; "OR" is expected as 1.
  p->CalcolaCodeEgn();
  SetShift(*p, -2);
  p->SetDtIntAng(12.5, 99.5, 150);
  p->SetAltPri(1.3);
  p->SetHasPtDup(true);
  COri* o = b.AddOri();
  o->SetNome("O1");
  o->SetComm("c");
  o->SetCoordX(1);
  o->SetCoordY(2);
  o->SetCoordZ(3);
  SetShift(*o, 0);
  o->CalcolaValiditaXYZ();
  o->SetAttendib(2);
  b.SetNomeFileOcm("C:\\lavori\\Comuni.jxc");
}

// The part that stations, points and orientation points share: two texts, three coordinates, six
// shifts, then validity and code. conVldt is false for version 602, which stores neither of the
// last two.
void Elemento(ExpectedBytes& e, const std::string& nome, const std::string& sec, double x, double y,
              double z, float shift, uint8_t vldt, int32_t code, bool conVldt = true) {
  e.text(nome).text(sec).f64(x).f64(y).f64(z);
  for (int i = 0; i < 6; ++i) e.f32(shift + float(i));
  if (conVldt) e.u8(vldt).i32(code);
}

// The jobs, orientation points, stored results (empty) and name of the
// sample book, as version v lays them out.
ExpectedBytes DatiCampione(short v, const std::vector<unsigned char>& varie) {
  ExpectedBytes e;
  e.i32(1).text("Rilievo").text("A").text("B").text("C");
  // The job's own code and flag exist only after version 660; 3 is the CdElab given by Campione.
  if (v > 660) e.i16(3).i32(0);
  e.i32(1);
  Elemento(e, "S1", "ID1", 100.5, 200.25, U, 1, 0x01, 0);
  // The fourth double was never set in the sample, and the 1 is the station's Dupp flag.
  e.f64(20).f64(1013).f64(1.5).f64(U).i32(1);
  if (v > 680) e.f64(U).f64(U).f64(U);
  e.i32(1);
  Elemento(e, "P1", "OR", U, U, U, -2, 0, 1);
  e.f64(12.5).f64(99.5).f64(150).f64(1.3).i32(1);
  e.i32(1);
  Elemento(e, "O1", "c", 1, 2, 3, 0, 0x03, 0);
  e.i16(2);
  // The four zeros are the counts of the empty stored results.
  if (v > 660) e.add(varie).i32(0).i32(0).i32(0).i32(0);
  if (v > 670) e.text("C:\\lavori\\Comuni.jxc");
  return e;
}

// The versions stand on both sides of each layout change: 660 and 661, 670 and 671, 680 and 681. A
// gate moved by one version would fail at one of the pair.
TEST_F(BlockFileTest, BookBlockLayoutAtEachGatedVersion) {
  CLibCmp b;
  Campione(b);
  for (short v : {613, 660, 661, 670, 671, 680, 681, 690}) {
    SCOPED_TRACE(v);
    // Both helper blocks are written to bin before the book's block, which must be the last one
    // there when the file is opened for reading below.
    const auto opts = optionBytes(b, v);
    const auto varie = written([&](ofpstream& os) { b.GetOpzElaVarie().SalvaInFile(os, v); });
    ExpectedBytes atteso;
    atteso.add(opts).add(DatiCampione(v, varie));
    EXPECT_TRUE(SameBytes(written([&](ofpstream& os) { b.SalvaInFile(os, v); }), atteso));
    EXPECT_EQ(b.GetVerFile(), v);

    // Read back into an empty book, the same block comes out again.
    ifpstream is(bin.c_str());
    CLibCmp r;
    r.LeggeDaFile(is, true, true, v);
    ASSERT_FALSE(is.fail());
    // Reaching the end exactly shows that the reader took no fewer bytes than were written; the
    // check on fail before it rules out more.
    EXPECT_EQ(is.peek(), EOF);
    EXPECT_TRUE(SameBytes(written([&](ofpstream& os) { r.SalvaInFile(os, v); }), atteso));
  }
}

TEST_F(BlockFileTest, BookBlockV690ReadsBackEqual) {
  CLibCmp b;
  Campione(b);
  // These settings are given values of their own, so that an option the reader dropped could not
  // pass unnoticed as a default.
  b.CalcDsOr.SferRifr = true;
  b.OpzLibCmp.CdElab = 3;
  b.OpzLibCmp.ShiftMod = true;
  b.GetOpzElaToll().TolCalcQu = 0.25;
  b.GetOpzElaVarie().OpzIntAgg = 77;
  b.OpzListDisEtp.GetOpzPunPO().ColNome = 9;
  b.GetMemEdSta().AddArInfQu({b.GetStaAt(0, 0), 4.5});
  written([&](ofpstream& os) { b.SalvaInFile(os, 690); });

  ifpstream is(bin.c_str());
  CLibCmp r;
  r.LeggeDaFile(is, true, true, 690);
  ASSERT_TRUE(is.good());
  ASSERT_EQ(r.GetJobArSize(), 1);
  std::string l[4];
  r.GetJobAt(0)->GetLabels(l[0], l[1], l[2], l[3]);
  // Joining the four labels checks their content and their order at once.
  EXPECT_EQ(l[0] + l[1] + l[2] + l[3], "RilievoABC");
  EXPECT_EQ(r.GetJobAt(0)->CdElab, 3);
  const CSta* s = r.GetStaAt(0, 0);
  EXPECT_EQ(s->GetIden(), "ID1");
  EXPECT_EQ(s->GetCoordY(), 200.25);
  // The shifts of the station start at 1, so the sixth is 1 + 5 = 6.
  EXPECT_EQ(s->GetShiftS3y(), 6.0f);
  EXPECT_EQ(s->GetAltStr(), 1.5);
  EXPECT_TRUE(s->EstDupp());
  const CPun* p = r.GetPunAt(0, 0, 0);
  EXPECT_EQ(p->GetTipoDtInt(), CPun::DT_ANG);
  EXPECT_EQ(p->GetDato1(), 99.5);
  EXPECT_EQ(p->GetAltPri(), 1.3);
  EXPECT_TRUE(p->GetHasPtDup());
  EXPECT_EQ(p->GetCodeEgn(), 1u);
  EXPECT_EQ(p->GetDiOr(), U);  // derived values are not stored
  EXPECT_EQ(p->GetAngV(), U);
  EXPECT_EQ(r.GetOriAt(0)->GetAttendib(), 2);
  EXPECT_TRUE(r.CalcDsOr.SferRifr);
  EXPECT_EQ(r.OpzLibCmp.CdElab, 3);
  EXPECT_TRUE(r.OpzLibCmp.ShiftMod);
  EXPECT_EQ(r.GetOpzElaToll().TolCalcQu, 0.25);
  EXPECT_EQ(r.GetOpzElaVarie().OpzIntAgg, 77);
  EXPECT_EQ(r.OpzListDisEtp.GetOpzPunPO().ColNome, 9);
  EXPECT_EQ(r.GetNomeFileOcm(), "C:\\lavori\\Comuni.jxc");
  ASSERT_EQ(r.GetMemEdSta().GetNuArInfQu(), 1);
  // The record must point to the station of the book just read, not to the one it was written
  // from.
  EXPECT_EQ(r.GetMemEdSta().GetInfStaQu(0)->Sta, s);
  EXPECT_EQ(r.GetVerFile(), 690);
}

TEST_F(BlockFileTest, Version660JobTakesTheBookCodeAndFlagTrue) {
  CLibCmp b;
  Campione(b);
  // The book's code is made to differ from the job's 3. Version 660 does not store the job's code,
  // so the job read back must show 1.
  b.OpzLibCmp.CdElab = 1;
  written([&](ofpstream& os) { b.SalvaInFile(os, 660); });
  CLibCmp r;
  // A record and a file name are put in beforehand, to see what happens to parts that version 660
  // does not contain: the record goes, the name stays.
  r.GetMemEdSta().AddArInfQu({nullptr, 1.0});
  r.SetNomeFileOcm("resta.jxc");
  {
    ifpstream is(bin.c_str());
    r.LeggeDaFile(is, true, true, 660);
    EXPECT_EQ(is.peek(), EOF);
  }
  EXPECT_EQ(r.GetJobAt(0)->CdElab, 1);
  EXPECT_EQ(r.GetMemEdSta().GetNuArInfQu(), 0);  // emptied though nothing is read
  EXPECT_EQ(r.GetNomeFileOcm(), "resta.jxc");
  // The flag read as true comes out at 690.
  const auto out = written([&](ofpstream& os) { r.SalvaInFile(os, 690); });
  const auto opts = optionBytes(r, 690);
  ExpectedBytes job;
  // The last two values are the code 1 taken from the book and the flag, now 1 where the sample
  // wrote 0.
  job.i32(1).text("Rilievo").text("A").text("B").text("C").i16(1).i32(1);
  // Checked first, because the slice below would otherwise run past the end.
  ASSERT_GE(out.size(), opts.size() + job.size());
  EXPECT_EQ(std::vector<unsigned char>(out.begin() + long(opts.size()),
                                       out.begin() + long(opts.size() + job.size())),
            job);
}

TEST_F(BlockFileTest, Version602ComputesValidityAndCode) {
  CLibCmp b;
  ExpectedBytes e;
  // No jobs and one orientation point follow the options.
  e.add(optionBytes(b, 602)).i32(0).i32(1);
  // With X 5, Y 6 and no Z, the reader must find the point valid in XY but not in XYZ, and must
  // get the code from the text "PO".
  Elemento(e, "Q", "PO", 5, 6, U, 0, 0, 0, false);
  e.i16(1);
  writeBlock(e);
  ifpstream is(bin.c_str());
  b.LeggeDaFile(is, true, true, 602);
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(is.peek(), EOF);
  const COri* o = b.GetOriAt(0);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->EstValidoXY());
  EXPECT_FALSE(o->EstValidoXYZ());
  EXPECT_EQ(o->GetCodeEgn(), uint32_t(CEgn::CODE_PO));
}

TEST_F(BlockFileTest, Version681StationValuesRoundTrip) {
  CLibCmp b;
  ExpectedBytes e;
  e.i32(1).text("J").text("").text("").text("").i16(0).i32(0).i32(1);
  Elemento(e, "S", "", 0, 0, 0, 0, 3, 0);
  // The seven doubles differ from one another, so a value lost or put in another's place would
  // change the block written back.
  e.f64(1).f64(2).f64(3).f64(4).i32(0).f64(7).f64(8).f64(9).i32(0).i32(0);
  ExpectedBytes block;
  block.add(optionBytes(b, 681)).add(e);
  // Uses bin as scratch space, so it has to run before writeBlock puts the real block there.
  const auto rest = written([&](ofpstream& os) {
    b.GetOpzElaVarie().SalvaInFile(os, 681);
    for (int i = 0; i < 4; ++i) os << int32_t(0);
    os << b.GetNomeFileOcm();
  });
  block.add(rest);
  writeBlock(block);
  {
    ifpstream is(bin.c_str());
    b.LeggeDaFile(is, true, true, 681);
    ASSERT_FALSE(is.fail());
  }
  EXPECT_EQ(written([&](ofpstream& os) { b.SalvaInFile(os, 681); }), block);
}

TEST_F(BlockFileTest, DroppedPartsAreConsumedWhole) {
  CLibCmp b;
  Campione(b);
  b.OpzLibCmp.CdElab = 3;
  b.CalcDsOr.QuotMedi = 250;
  written([&](ofpstream& os) {
    b.SalvaInFile(os, 690);
    // A marker right behind the block. It reads back as 4242 only if the parts that are not wanted
    // were consumed to the last byte.
    os << int32_t(4242);
  });
  struct {
    bool opts, data;
  } casi[] = {{false, false}, {false, true}, {true, false}};
  for (const auto& c : casi) {
    CLibCmp r;
    // The job already there makes the count 2 when the data are taken and 1 when they are dropped.
    r.AddJob();
    r.SetNomeFileOcm("vecchio");
    ifpstream is(bin.c_str());
    r.LeggeDaFile(is, c.opts, c.data, 690);
    int32_t marca = 0;
    is >> marca;
    EXPECT_EQ(marca, 4242);
    EXPECT_EQ(r.GetJobArSize(), c.data ? 2 : 1);
    EXPECT_EQ(r.GetOriArSize(), c.data ? 1 : 0);
    EXPECT_EQ(r.CalcDsOr.QuotMedi, c.opts ? 250 : 0);
    EXPECT_EQ(r.OpzLibCmp.CdElab, c.opts ? 3 : 0);
    EXPECT_EQ(r.GetNomeFileOcm(), "C:\\lavori\\Comuni.jxc");  // from 671 on, always
  }
}

TEST_F(BlockFileTest, ReadJobsFollowTheBookOwnAndResultsBindToThem) {
  CLibCmp b;
  Campione(b);
  // A second station, so that the stored record refers to station 1 and an index always read as 0
  // would be noticed.
  b.AddSta(0);
  b.GetMemEdSta().AddArInfOr({b.GetStaAt(0, 1), {1, 2, 3}});
  TInfOrSta o;
  o.Sta = b.GetStaAt(0, 0);
  // The middle point is null and must come back as null, between two that are found again.
  o.ArComb.push_back({{b.GetPunAt(0, 0, 0), nullptr, b.GetPunAt(0, 0, 0)}, 5});
  b.GetMemOrSta().AddArInf(o);
  written([&](ofpstream& os) { b.SalvaInFile(os, 690); });

  CLibCmp r;
  // The reader has two jobs of its own, so job 0 of the file becomes job 2 here. References stored
  // as job 0, station 1 must therefore lead to GetStaAt(2, 1).
  Campione(r);
  r.AddJob();
  ifpstream is(bin.c_str());
  r.LeggeDaFile(is, true, true, 690);
  ASSERT_EQ(r.GetJobArSize(), 3);
  EXPECT_EQ(r.GetStaArSize(2), 2);
  EXPECT_EQ(r.GetMemEdSta().GetInfStaOr(0)->Sta, r.GetStaAt(2, 1));
  const TInfCombPt* c = r.GetMemOrSta().GetCombPerSta(0, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(r.GetMemOrSta().GetInfSta(0)->Sta, r.GetStaAt(2, 0));
  EXPECT_EQ(c->Pun[0], r.GetPunAt(2, 0, 0));
  EXPECT_EQ(c->Pun[1], nullptr);
  EXPECT_EQ(c->Info, 5);
}

TEST_F(BlockFileTest, DeletedStationIsStoredAsMinusOne) {
  CLibCmp b;
  Campione(b);
  b.AddSta(0);
  b.GetMemEdSta().AddArInfQu({b.GetStaAt(0, 1), 2.0});
  b.DelStaAt(0, 1);
  EXPECT_EQ(b.GetMemEdSta().GetInfStaQu(0)->Sta, nullptr);
  b.AddSta(0);  // may take the freed address: still no link to the record
  const auto out = written([&](ofpstream& os) { b.GetMemEdSta().SalvaInFile(os, 690); });
  ExpectedBytes e;
  // An empty list comes first, then one record: both indices are -1 and the value 2.0 is kept
  // although its station is gone.
  e.i32(0).i32(1).i32(-1).i32(-1).f64(2.0);
  EXPECT_EQ(out, e);
  ifpstream is(bin.c_str());
  CMemEdSta r(&b);
  r.LeggeDaFile(is, true, 690);
  ASSERT_EQ(r.GetNuArInfQu(), 1);
  EXPECT_EQ(r.GetInfStaQu(0)->Sta, nullptr);
}

TEST_F(BlockFileTest, OrientationPointsAloneIgnoreTheVersion) {
  CLibCmp b;
  Campione(b);
  // The temporary stream lives to the end of the statement, so the file is closed before the next
  // write.
  b.SalvaInFile(*std::make_unique<ofpstream>(bin.c_str()), 613);  // VerFile 613
  const auto out = written([&](ofpstream& os) { b.SalvaOriInFile(os, 690); });
  // Writing the orientation points alone leaves the book's version as it was, while reading them
  // sets it to 690.
  EXPECT_EQ(b.GetVerFile(), 613);
  ExpectedBytes e;
  e.i32(1);
  Elemento(e, "O1", "c", 1, 2, 3, 0, 0x03, 0);
  e.i16(2);
  EXPECT_EQ(out, e);
  ifpstream is(bin.c_str());
  b.LeggeOriDaFile(is, true, 690);
  EXPECT_EQ(b.GetVerFile(), 690);
  // The point read is added to the one already in the book: 1 + 1 = 2.
  EXPECT_EQ(b.GetOriArSize(), 2);
  EXPECT_EQ(b.GetOriAt(1)->GetComm(), "c");
}

// Every cut of a block fails the stream and adds nothing; what was there
// stays.
TEST_F(BlockFileTest, TruncatedBlockFailsAndAddsNothing) {
  CLibCmp b;
  Campione(b);
  // The second station and the two records below fill the result lists too, so that cuts also fall
  // inside them.
  b.AddSta(0);
  b.GetMemEdSta().AddArInfOr({b.GetStaAt(0, 1), {1, 2, 3}});
  TInfSngRt rt;
  rt.ArSta = {b.GetStaAt(0, 0)};
  rt.ArPtRt.push_back({1, b.GetStaAt(0, 0), b.GetPunAt(0, 0, 0), 2, true});
  b.GetMemRoTra().ConfrontaEtAgg(0, 0, rt);
  const auto full = written([&](ofpstream& os) { b.SalvaInFile(os, 690); });
  // Runs from an empty block to one that lacks only its last byte.
  for (std::size_t n = 0; n < full.size(); ++n) {
    writeBlock(std::vector<unsigned char>(full.begin(), full.begin() + long(n)));
    CLibCmp r;
    // One entry of each kind is there beforehand, so both a loss and a partly added block would
    // change the counts.
    r.AddJob();
    r.AddOri();
    r.GetMemEdSta().AddArInfQu({nullptr, 9});
    r.GetMemRoTra().AddArInf();
    r.SetNomeFileOcm("vecchio");
    ifpstream is(bin.c_str());
    r.LeggeDaFile(is, true, true, 690);
    ASSERT_TRUE(is.fail()) << n;
    ASSERT_EQ(r.GetJobArSize(), 1) << n;
    ASSERT_EQ(r.GetStaArSize(0), 0) << n;
    ASSERT_EQ(r.GetOriArSize(), 1) << n;
    ASSERT_EQ(r.GetMemEdSta().GetNuArInfQu(), 1) << n;
    ASSERT_EQ(r.GetMemEdSta().GetNuArInfOr(), 0) << n;
    ASSERT_EQ(r.GetMemRoTra().GetNuArInf(), 1) << n;
    // The iteration was added empty and must not have received an entry from the block.
    ASSERT_EQ(r.GetMemRoTra().GetNuInfPerIter(0), 0) << n;
    ASSERT_EQ(r.GetNomeFileOcm(), "vecchio") << n;
  }
}

TEST_F(BlockFileTest, HostileCountsAndLengthsFailCleanly) {
  CLibCmp b;
  const auto opts = optionBytes(b, 690);
  // The three prefixes end just before the count under test, so that each case appends its bad
  // value at the right place. Sizes such as INT32_MAX must fail when the data run out, with
  // nothing added to the book.
  ExpectedBytes job;  // one job record without its station count
  job.i32(1).text("J").text("").text("").text("").i16(0).i32(0);
  ExpectedBytes sta = job;  // and one station record without its point count
  sta.i32(1);
  Elemento(sta, "S", "", 0, 0, 0, 0, 0, 0);
  sta.f64(0).f64(0).f64(0).f64(0).i32(0).f64(0).f64(0).f64(0);
  ExpectedBytes vuoto;  // no jobs, no orientation points, the further options
  vuoto.i32(0).i32(0).add(written([&](ofpstream& os) { b.GetOpzElaVarie().SalvaInFile(os, 690); }));
  struct Caso {
    const char* nome;
    ExpectedBytes dati;
  };
  const Caso casi[] = {
      {"negative job count", ExpectedBytes().i32(-1)},
      {"huge job count", ExpectedBytes().i32(INT32_MAX).i32(0)},
      {"huge label length", ExpectedBytes().i32(1).i32(0x7FFFFFF0).text("abc")},
      {"negative label length", ExpectedBytes().i32(1).i32(-3)},
      {"negative station count", ExpectedBytes(job).i32(-5)},
      {"huge station count", ExpectedBytes(job).i32(0x10000000)},
      {"huge point count", ExpectedBytes(sta).i32(INT32_MAX)},
      {"huge orientation count", ExpectedBytes().i32(0).i32(0x01000000).i32(0)},
      {"negative result count", ExpectedBytes(vuoto).i32(-1)},
      {"huge combination count",
       ExpectedBytes(vuoto).i32(0).i32(0).i32(1).i32(0).i32(0).i32(INT32_MAX)},
      {"huge iteration count", ExpectedBytes(vuoto).i32(0).i32(0).i32(0).i32(INT32_MAX)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Built anew for each case, because add changes the object it is called on.
    ExpectedBytes block;
    writeBlock(block.add(opts).add(c.dati));
    CLibCmp r;
    r.AddJob();
    ifpstream is(bin.c_str());
    r.LeggeDaFile(is, true, true, 690);
    EXPECT_TRUE(is.fail());
    // The one job is the reader's own.
    EXPECT_EQ(r.GetJobArSize(), 1);
    EXPECT_EQ(r.GetStaArSize(0), 0);
    EXPECT_EQ(r.GetOriArSize(), 0);
  }
}

}  // namespace
