// Tests of the stored results: matching, updating, rebinding, blocks.

#include <qvr3dtlc/LibCmp.h>

#include "TestFiles.h"

namespace {

// Each test fills a book with Riempi and drives its result memories (CMemEdSta, CMemOrSta,
// CMemRoTra). Records hold pointers into the book, so the expected values come from GetStaAt and
// GetPunAt of that same book.
class ResultsTest : public FileTest {
 protected:
  // Two jobs of two stations of two points.
  static void Riempi(CLibCmp& b) {
    // The valid indices are 0 and 1 at each level; index 2 is absent until a test adds it.
    for (int j = 0; j < 2; ++j) {
      b.AddJob();
      for (int k = 0; k < 2; ++k) {
        b.AddSta(j);
        for (int m = 0; m < 2; ++m) b.AddPun(j, k);
      }
    }
  }
};

TEST_F(ResultsTest, EdStaComparesByStationAndUpdatesValues) {
  CLibCmp b;
  Riempi(b);
  CMemEdSta& ed = b.GetMemEdSta();
  // The 5 is a marker: ConfrontoOr overwrites it with -1 on a miss, whereas CMemOrSta's Confronto
  // leaves its index alone.
  int i = 5;
  TInfEdStaOr r{b.GetStaAt(1, 0), {1, 2, 3}};
  EXPECT_FALSE(ed.ConfrontoOr(r, i));
  EXPECT_EQ(i, -1);
  // A miss here appends the record and still returns false; i receives the new index, 0.
  EXPECT_FALSE(ed.ConfrontaEtAggOr(r, i));
  EXPECT_EQ(i, 0);
  // Val takes no part in the match, so the changed record finds entry 0 and overwrites it instead
  // of adding a second one.
  r.Val[2] = 9;
  EXPECT_TRUE(ed.ConfrontaEtAggOr(r, i));
  EXPECT_EQ(i, 0);
  EXPECT_EQ(ed.GetInfStaOr(0)->Val[2], 9);
  EXPECT_EQ(ed.GetNuArInfOr(), 1);

  TInfEdStaQu q{b.GetStaAt(0, 1), 1.5};
  EXPECT_FALSE(ed.ConfrontaEtAggQu(q, i));
  q.Val = 2.5;
  EXPECT_TRUE(ed.ConfrontaEtAggQu(q, i));
  EXPECT_EQ(ed.GetInfStaQu(0)->Val, 2.5);
  EXPECT_EQ(ed.GetInfStaQu(1), nullptr);
  // Index 3 lies beyond the single record, so the count must stay at 1.
  ed.DelInfStaQu(3);
  EXPECT_EQ(ed.GetNuArInfQu(), 1);
  ed.DelInfStaQu(0);
  EXPECT_EQ(ed.GetNuArInfQu(), 0);
}

TEST_F(ResultsTest, OrStaMatchesStationAndPointsInOrder) {
  CLibCmp b;
  Riempi(b);
  CMemOrSta& os = b.GetMemOrSta();
  CPun* p0 = b.GetPunAt(0, 0, 0);
  CPun* p1 = b.GetPunAt(0, 0, 1);
  TInfOrSta r;
  r.Sta = b.GetStaAt(0, 0);
  r.ArComb = {{{p0, p1, nullptr}, 1}, {{p1, p0, p0}, 2}};
  int i = 7;
  EXPECT_FALSE(os.ConfrontaEtAgg(r, i));
  EXPECT_EQ(i, 0);
  TInfOrSta altro = r;
  // Order counts in the match: {p1, p0, null} is not {p0, p1, null}, although the points are the
  // same.
  std::swap(altro.ArComb[0].Pun[0], altro.ArComb[0].Pun[1]);
  i = 7;
  EXPECT_FALSE(os.Confronto(altro, i));
  EXPECT_EQ(i, 7);
  // Info is not compared, so both combinations still match and their stored values are replaced.
  r.ArComb[0].Info = 10;
  r.ArComb[1].Info = 20;
  EXPECT_TRUE(os.ConfrontaEtAgg(r, i));
  EXPECT_EQ(os.GetCombPerSta(0, 1)->Info, 20);
  EXPECT_EQ(os.GetNuArInf(), 1);

  // Two combinations exist, so the new one gets index 2. The next two calls name records that do
  // not exist: they return -1 and must not create one.
  EXPECT_EQ(os.AddCombPerSta(0, {{p0, p0, p0}, 3}), 2);
  EXPECT_EQ(os.AddCombPerSta(1, {}), -1);
  EXPECT_EQ(os.AddCombPerSta(-1, {}), -1);
  EXPECT_EQ(os.GetNuArInf(), 1);
  EXPECT_EQ(os.GetNuCombPerSta(0), 3);
  EXPECT_EQ(os.GetNuCombPerSta(1), 0);
  EXPECT_EQ(os.GetCombPerSta(0, 3), nullptr);
  os.DelCombPerSta(0);
  EXPECT_EQ(os.GetNuCombPerSta(0), 0);
  os.DelInfSta(0);
  EXPECT_EQ(os.GetInfSta(0), nullptr);
}

TEST_F(ResultsTest, RoTraUpdateGrowsIterationsOrReplacesTheTail) {
  CLibCmp b;
  Riempi(b);
  CMemRoTra& rt = b.GetMemRoTra();
  TInfSngRt r;
  r.ArSta = {b.GetStaAt(0, 0)};
  r.Info = 1;
  rt.AddArInf();
  // Only iteration 0 exists, so storing at iteration 3 grows the list to 4 and leaves iteration 1
  // empty.
  rt.ConfrontaEtAgg(3, 0, r);
  ASSERT_EQ(rt.GetNuArInf(), 4);
  EXPECT_EQ(rt.GetNuInfPerIter(1), 0);
  EXPECT_EQ(rt.GetNuInfPerIter(3), 1);

  // Four records that do not match: record 0 stays, r follows it.
  for (int n = 0; n < 4; ++n) {
    TInfSngRt x;
    x.ArSta = {b.GetStaAt(1, n % 2)};
    x.Info = 100 + n;
    rt.GetInfRtPerIter(0)->push_back(x);
  }
  // Record 1 is of job 1 and r of job 0, so records 1 to 3 are dropped and r is appended: the Info
  // values 100, 101, 102, 103 become 100, 1.
  rt.ConfrontaEtAgg(0, 1, r);
  ASSERT_EQ(rt.GetNuInfPerIter(0), 2);
  EXPECT_EQ(rt.GetInfSngRt(0, 0)->Info, 100);
  EXPECT_EQ(rt.GetInfSngRt(0, 1)->Info, 1);

  // A match hands the stored integers and flags back to r.
  TInfPtRt e{7, b.GetStaAt(0, 0), b.GetPunAt(0, 0, 1), 4, true};
  rt.GetInfSngRt(0, 1)->ArPtRt.push_back(e);
  rt.GetInfSngRt(0, 1)->Flag = true;
  TInfSngRt q = r;
  // Station and point equal those of the stored entry; the differing integers and flag do not
  // prevent the match.
  q.ArPtRt.push_back({0, e.Sta, e.Pun, 0, false});
  q.Info = 55;
  EXPECT_TRUE(rt.Confronto(0, 1, q));
  // On a match the data flows from the store to the caller, the reverse of CMemEdSta: q.Info goes
  // from 55 to 1 and Cod from 0 to 4. The entry's own Info stays 0 although 7 is stored.
  rt.ConfrontaEtAgg(0, 1, q);
  EXPECT_EQ(q.Info, 1);
  EXPECT_TRUE(q.Flag);
  EXPECT_EQ(q.ArPtRt[0].Cod, 4);
  EXPECT_TRUE(q.ArPtRt[0].Flag);
  EXPECT_EQ(q.ArPtRt[0].Info, 0);
  EXPECT_EQ(rt.GetNuInfPerIter(0), 2);

  EXPECT_FALSE(rt.Confronto(9, 0, q));
  // Negative indices are ignored: no iteration is added and the count stays 4.
  rt.ConfrontaEtAgg(-1, 0, q);
  rt.ConfrontaEtAgg(0, -1, q);
  EXPECT_EQ(rt.GetNuArInf(), 4);
  rt.DelInfSng(0, 0);
  EXPECT_EQ(rt.GetNuInfPerIter(0), 1);
  // Emptying an iteration keeps its slot, so the others keep their numbers; DelArInf below removes
  // the slots too.
  rt.DelInfPerIter(0);
  EXPECT_EQ(rt.GetNuInfPerIter(0), 0);
  EXPECT_EQ(rt.GetNuArInf(), 4);
  EXPECT_EQ(rt.GetInfRtPerIter(4), nullptr);
  rt.DelArInf();
  EXPECT_EQ(rt.GetNuArInf(), 0);
}

TEST_F(ResultsTest, AssignmentRebindsToTheTargetBook) {
  CLibCmp a, b;
  Riempi(a);
  Riempi(b);
  CSta* fuori = a.AddSta(0);  // station 2 of job 0: none such in b
  a.GetMemEdSta().AddArInfOr({a.GetStaAt(1, 1), {1, 2, 3}});
  a.GetMemEdSta().AddArInfQu({fuori, 4});
  TInfOrSta o;
  o.Sta = a.GetStaAt(0, 1);
  o.ArComb = {{{a.GetPunAt(1, 0, 1), nullptr, a.GetPunAt(0, 1, 0)}, 6}};
  a.GetMemOrSta().AddArInf(o);
  TInfSngRt r;
  // `fuori` sits between two stations that b also has, so dropping it shows as a shift: station
  // (1, 1) moves from index 2 to index 1.
  r.ArSta = {a.GetStaAt(0, 0), fuori, a.GetStaAt(1, 1)};
  r.Pun = a.GetPunAt(1, 1, 1);
  r.ArPtRt = {{1, fuori, a.GetPunAt(0, 0, 0), 2, true}};
  a.GetMemRoTra().ConfrontaEtAgg(0, 0, r);

  // Assignment translates pointers by their position in the book. An element without a counterpart
  // in b becomes null, except in ArSta, where its entry is dropped.
  b.GetMemEdSta() = a.GetMemEdSta();
  b.GetMemOrSta() = a.GetMemOrSta();
  b.GetMemRoTra() = a.GetMemRoTra();
  EXPECT_EQ(b.GetMemEdSta().GetInfStaOr(0)->Sta, b.GetStaAt(1, 1));
  EXPECT_EQ(b.GetMemEdSta().GetInfStaOr(0)->Val[1], 2);
  EXPECT_EQ(b.GetMemEdSta().GetInfStaQu(0)->Sta, nullptr);
  const TInfOrSta* bo = b.GetMemOrSta().GetInfSta(0);
  EXPECT_EQ(bo->Sta, b.GetStaAt(0, 1));
  EXPECT_EQ(bo->ArComb[0].Pun[0], b.GetPunAt(1, 0, 1));
  EXPECT_EQ(bo->ArComb[0].Pun[2], b.GetPunAt(0, 1, 0));
  const TInfSngRt* br = b.GetMemRoTra().GetInfSngRt(0, 0);
  ASSERT_EQ(br->ArSta.size(), 2u);
  EXPECT_EQ(br->ArSta[1], b.GetStaAt(1, 1));
  EXPECT_EQ(br->Pun, b.GetPunAt(1, 1, 1));
  EXPECT_EQ(br->ArPtRt[0].Sta, nullptr);
  EXPECT_EQ(br->ArPtRt[0].Pun, b.GetPunAt(0, 0, 0));

  // A copy keeps the book it was bound to.
  CMemEdSta copia(a.GetMemEdSta());
  EXPECT_EQ(copia.GetInfStaOr(0)->Sta, a.GetStaAt(1, 1));
  // Self-assignment must not lose the records.
  b.GetMemEdSta() = b.GetMemEdSta();
  EXPECT_EQ(b.GetMemEdSta().GetNuArInfOr(), 1);
}

TEST_F(ResultsTest, DeletingElementsClearsTheirRecords) {
  CLibCmp b;
  Riempi(b);
  CPun* p = b.GetPunAt(1, 0, 1);
  TInfOrSta o;
  o.Sta = b.GetStaAt(1, 0);
  o.ArComb = {{{p, b.GetPunAt(0, 0, 0), p}, 1}};
  b.GetMemOrSta().AddArInf(o);
  TInfSngRt r;
  r.ArSta = {b.GetStaAt(0, 0), b.GetStaAt(1, 0)};
  r.Pun = p;
  r.ArPtRt = {{1, b.GetStaAt(1, 0), p, 2, true}};
  b.GetMemRoTra().ConfrontaEtAgg(0, 0, r);

  // Deleting an element makes the book clear the references in its result memories; the records
  // stay, with null in place of the pointer.
  b.DelPunAt(1, 0, 1);
  EXPECT_EQ(b.GetMemOrSta().GetCombPerSta(0, 0)->Pun[0], nullptr);
  EXPECT_EQ(b.GetMemOrSta().GetCombPerSta(0, 0)->Pun[1], b.GetPunAt(0, 0, 0));
  EXPECT_EQ(b.GetMemRoTra().GetInfSngRt(0, 0)->Pun, nullptr);
  b.DelJobAt(1);
  EXPECT_EQ(b.GetMemOrSta().GetInfSta(0)->Sta, nullptr);
  const TInfSngRt* s = b.GetMemRoTra().GetInfSngRt(0, 0);
  EXPECT_EQ(s->ArSta[0], b.GetStaAt(0, 0));
  // Unlike assignment, deletion keeps the ArSta entry as null, so the positions do not shift.
  EXPECT_EQ(s->ArSta[1], nullptr);
  EXPECT_EQ(s->ArPtRt[0].Sta, nullptr);

  // Written with -1 in every place of the deleted elements.
  {
    // The inner scope closes the stream before the bytes are read back.
    ofpstream os(bin.c_str());
    b.GetMemRoTra().SalvaInFile(os, 690);
  }
  // One iteration, one record, two stations: (0, 0) and the deleted one as (-1, -1).
  ExpectedBytes e;
  e.i32(1).i32(1).i32(2).i32(0).i32(0).i32(-1).i32(-1);
  // The record's point as three indices, its Info and Flag, both zero, and the number of ArPtRt
  // entries.
  e.i32(-1).i32(-1).i32(-1).i32(0).i32(0).i32(1);
  // The entry: 1, station, point, then Cod in sixteen bits and the flag as a 32-bit 1.
  e.i32(1).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1).i16(2).i32(1);
  EXPECT_TRUE(SameBytes(blockBytes(), e));
}

TEST_F(ResultsTest, BlocksBeforeVersion661AreEmptyButStillClear) {
  CLibCmp b;
  Riempi(b);
  b.GetMemEdSta().AddArInfOr({b.GetStaAt(0, 0), {}});
  b.GetMemOrSta().AddArInf({b.GetStaAt(0, 0), {}});
  b.GetMemRoTra().AddArInf();
  {
    ofpstream os(bin.c_str());
    b.GetMemEdSta().SalvaInFile(os, 660);
    b.GetMemOrSta().SalvaInFile(os, 660);
    b.GetMemRoTra().SalvaInFile(os, 660);
  }
  EXPECT_TRUE(blockBytes().empty());
  ifpstream is(bin.c_str());
  // False leaves the existing record in place; true clears the memory even though version 660 has
  // no bytes to read.
  b.GetMemEdSta().LeggeDaFile(is, false, 660);
  EXPECT_EQ(b.GetMemEdSta().GetNuArInfOr(), 1);
  b.GetMemEdSta().LeggeDaFile(is, true, 660);
  b.GetMemOrSta().LeggeDaFile(is, true, 660);
  b.GetMemRoTra().LeggeDaFile(is, true, 660);
  EXPECT_EQ(b.GetMemEdSta().GetNuArInfOr(), 0);
  EXPECT_EQ(b.GetMemOrSta().GetNuArInf(), 0);
  EXPECT_EQ(b.GetMemRoTra().GetNuArInf(), 0);
}

TEST_F(ResultsTest, BlocksRoundTripAndUnknownIndicesReadAsNull) {
  CLibCmp b;
  Riempi(b);
  TInfSngRt r;
  r.ArSta = {b.GetStaAt(1, 1), b.GetStaAt(0, 0)};
  r.Pun = b.GetPunAt(0, 1, 1);
  r.Info = -3;
  r.Flag = true;
  r.ArPtRt = {{8, b.GetStaAt(0, 1), b.GetPunAt(1, 1, 0), -2, true}};
  // Storing straight into iteration 1 creates an empty iteration 0, which must survive the round
  // trip.
  b.GetMemRoTra().ConfrontaEtAgg(1, 0, r);
  {
    ofpstream os(bin.c_str());
    b.GetMemRoTra().SalvaInFile(os, 690);
    // An orientation record with indices beyond the book.
    os << int32_t(1) << int32_t(5) << int32_t(0) << int32_t(1) << int32_t(0) << int32_t(9)
       << int32_t(0) << int32_t(0) << int32_t(0) << int32_t(0) << int32_t(0) << int32_t(0)
       << int32_t(0) << int32_t(4);
  }
  ifpstream is(bin.c_str());
  CMemRoTra rt(&b);
  rt.LeggeDaFile(is, true, 690);
  CMemOrSta ors(&b);
  // This read starts where the CMemRoTra block ended, so the values below come out right only if
  // that block was consumed exactly.
  ors.LeggeDaFile(is, true, 690);
  ASSERT_FALSE(is.fail());
  ASSERT_EQ(rt.GetNuArInf(), 2);
  EXPECT_EQ(rt.GetNuInfPerIter(0), 0);
  const TInfSngRt* s = rt.GetInfSngRt(1, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ArSta, r.ArSta);
  EXPECT_EQ(s->Pun, r.Pun);
  EXPECT_EQ(s->Info, -3);
  EXPECT_TRUE(s->Flag);
  EXPECT_EQ(s->ArPtRt[0].Pun, b.GetPunAt(1, 1, 0));
  EXPECT_EQ(s->ArPtRt[0].Cod, -2);
  ASSERT_EQ(ors.GetNuArInf(), 1);
  // Station (5, 0) and point (0, 9, 0) are not in the book: they read as null without failing the
  // stream, and the point after them still resolves.
  EXPECT_EQ(ors.GetInfSta(0)->Sta, nullptr);
  EXPECT_EQ(ors.GetCombPerSta(0, 0)->Pun[0], nullptr);
  EXPECT_EQ(ors.GetCombPerSta(0, 0)->Pun[1], b.GetPunAt(0, 0, 0));
  EXPECT_EQ(ors.GetCombPerSta(0, 0)->Info, 4);
}

}  // namespace
