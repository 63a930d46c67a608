// Tests of stations, detail points, orientation points and the point sets.

#include <fpstream/Quota.h>
#include <qvr3dtlc/CalcDsOr.h>
#include <qvr3dtlc/Ori.h>
#include <qvr3dtlc/Pun.h>
#include <qvr3dtlc/Sta.h>

#include <iterator>
#include <memory>

#include "TestFiles.h"

namespace {

// Serves the tests that use a CCalcDsOr; the others are plain TEST cases on elements built in
// memory. Stations and points refer to each other, through the station pointer of a point and the
// point sets of a station, so several tests turn on which of the two is destroyed first.
class ElementsTest : public FileTest {};

TEST(Sta, NewStationIsUndefinedWithInitialStatuses) {
  CJob* job = reinterpret_cast<CJob*>(0x1000);  // only kept, never used
  CSta s(job);
  EXPECT_EQ(s.GetJob(), job);
  EXPECT_EQ(s.GetTemper(), VALORE_INDEFINITO);
  EXPECT_EQ(s.GetPressi(), VALORE_INDEFINITO);
  EXPECT_EQ(s.GetAltStr(), VALORE_INDEFINITO);
  EXPECT_EQ(s.GetAnCoAz(), VALORE_INDEFINITO);
  EXPECT_EQ(s.GetStCdOr(), 1);
  EXPECT_EQ(s.GetStCdQu(), 1);
  EXPECT_FALSE(s.EstDupp());
  EXPECT_TRUE(s.IsStCdOrInv());
  EXPECT_TRUE(s.IsStCdQuInv());
  EXPECT_TRUE(s.GetPunSetNorEmpty());
  EXPECT_TRUE(s.GetPunSetSpcEmpty());
  EXPECT_EQ(s.IntAgg1, 0);
  EXPECT_EQ(s.IntAgg2, 0);

  s.SetNome("S1");
  s.SetIden("ID");
  s.SetAltStr(1.55);
  s.SetDupp(true);
  s.SetStCdOr(static_cast<TStCdOr>(10));
  s.IntAgg1 = 4;
  // This reset clears measurements, statuses and the added integers but keeps name and identifier.
  // AnnullaTutteLeVar clears the name as well, and even then the job pointer stays.
  s.AnnullaLeVarSta();
  EXPECT_EQ(s.GetNome(), "S1");
  EXPECT_EQ(s.GetIden(), "ID");
  EXPECT_EQ(s.GetAltStr(), VALORE_INDEFINITO);
  EXPECT_FALSE(s.EstDupp());
  EXPECT_EQ(s.GetStCdOr(), 1);
  EXPECT_EQ(s.IntAgg1, 0);
  s.AnnullaTutteLeVar();
  EXPECT_EQ(s.GetNome(), "");
  EXPECT_EQ(s.GetJob(), job);
}

TEST(Sta, StatusTests) {
  CSta s(nullptr);
  // value: OrInv, OrVld, OrFisI
  const struct {
    // Samples sit at the edges of the ranges: 1 and 5 are invalid, 6 and 24 valid, while 0 and 25
    // belong to no group. The third test is no plain range, as 13 and 15 pass but 14 does not.
    int v;
    bool inv, vld, fis;
  } orCases[] = {{0, false, false, false}, {1, true, false, false}, {5, true, false, false},
                 {6, false, true, false},  {10, false, true, true}, {13, false, true, true},
                 {14, false, true, false}, {15, false, true, true}, {24, false, true, false},
                 {25, false, false, false}};
  for (const auto& c : orCases) {
    s.SetStCdOr(static_cast<TStCdOr>(c.v));
    EXPECT_EQ(s.IsStCdOrInv(), c.inv) << c.v;
    EXPECT_EQ(s.IsStCdOrVld(), c.vld) << c.v;
    EXPECT_EQ(s.IsStCdOrFisI(), c.fis) << c.v;
  }
  const struct {
    int v;
    bool inv, vld, fis;
  } quCases[] = {{0, false, false, false}, {2, true, false, false},  {3, false, true, false},
                 {4, false, true, true},   {6, false, true, true},   {7, false, true, false},
                 {12, false, true, false}, {13, false, false, false}};
  for (const auto& c : quCases) {
    s.SetStCdQu(static_cast<TStCdQu>(c.v));
    EXPECT_EQ(s.IsStCdQuInv(), c.inv) << c.v;
    EXPECT_EQ(s.IsStCdQuVld(), c.vld) << c.v;
    EXPECT_EQ(s.IsStCdQuFisI(), c.fis) << c.v;
  }
}

TEST_F(ElementsTest, PolarPointReducesToFaceOne) {
  CSta s(nullptr);
  CPun p(&s);
  CCalcDsOr calc;
  // Angles are in gons, 400 to the circle. A vertical angle of 300 is a face two reading, so it
  // becomes 400 - 300 = 100 and the horizontal one 50 + 200 = 250. CdElPt records the change with
  // 1, and the entered values 300 and 50 stay as they were.
  p.SetDtIntAng(100, 300, 50);
  p.SetAltPri(1.5);
  p.CalcolaDatiRelativi(1.5, calc);
  EXPECT_EQ(p.GetDato1(), 300);
  EXPECT_EQ(p.GetDato2(), 50);
  EXPECT_EQ(p.GetDiIn(), 100);
  EXPECT_EQ(p.GetAngV(), 100);
  EXPECT_EQ(p.GetAngO(), 250);
  EXPECT_EQ(p.GetCdElPt(), 1u);
  // At a vertical angle of 100 the sight is level, so slope and horizontal distance are equal.
  EXPECT_EQ(p.GetDiOr(), 100);
  // The expected value comes from the same calculator, so this checks which arguments are passed,
  // the reduced angle among them, and not the formula.
  EXPECT_EQ(p.GetDfQu(), calc.CalcDisliv(100, 100, 1.5, 1.5));

  // A vertical angle of 95 is already face one: it passes unchanged and CdElPt goes back to 0.
  p.SetDtIntAng(50, 95, 10);
  p.CalcolaDatiRelativi(1.5, calc);
  EXPECT_EQ(p.GetCdElPt(), 0u);
  EXPECT_EQ(p.GetAngV(), 95);
}

TEST_F(ElementsTest, UndefinedPrismHeightGivesUndefinedHeightDifferenceOnly) {
  CPun p(nullptr);
  CCalcDsOr calc;
  p.SetDtIntAng(100, 100, 0);
  p.CalcolaDatiRelativi(1.5, calc);
  // No prism height was set. The undefined value has to carry through to the height difference
  // instead of entering the sum as a number, while the horizontal distance does not need it.
  EXPECT_EQ(p.GetDfQu(), VALORE_INDEFINITO);
  EXPECT_EQ(p.GetDiOr(), 100);
}

TEST_F(ElementsTest, NonPolarInputDerivesNothing) {
  CPun p(nullptr);
  CCalcDsOr calc;
  // Six different values fill the derived members beforehand, so that a write to any of them, even
  // of zero, would be noticed.
  p.SetDiIn(1);
  p.SetAngV(2);
  p.SetAngO(3);
  p.SetDiOr(4);
  p.SetDfQu(5);
  p.SetCdElPt(6);
  for (int kind : {2, 3}) {
    if (kind == 2) p.SetDtIntDsl(100, 300, 50);
    if (kind == 3) p.SetDtIntXyz(100, 300, 50);
    EXPECT_EQ(p.GetTipoDtInt(), kind);
    p.CalcolaDatiRelativi(1.5, calc);
    EXPECT_EQ(p.GetDiIn(), 1);
    EXPECT_EQ(p.GetAngV(), 2);
    EXPECT_EQ(p.GetAngO(), 3);
    EXPECT_EQ(p.GetDiOr(), 4);
    EXPECT_EQ(p.GetDfQu(), 5);
    EXPECT_EQ(p.GetCdElPt(), 6u);
  }
}

TEST(Pun, ResetKeepsStationAndCopiesCarryEverything) {
  CSta s(nullptr);
  CPun p(&s);
  EXPECT_EQ(p.GetTipoDtInt(), 0);
  EXPECT_EQ(p.GetAltPri(), VALORE_INDEFINITO);
  EXPECT_EQ(p.ShortAgg, 1);
  p.SetNome("P7");
  p.SetCode("PO");
  p.SetDtIntAng(1, 2, 3);
  p.SetHasPtDup(true);
  p.IntAgg2 = 9;
  CPun c(p);
  CPun d(nullptr);
  d = p;
  for (const CPun* x : {&c, &d}) {
    EXPECT_EQ(x->GetSta(), &s);
    EXPECT_EQ(x->GetNome(), "P7");
    EXPECT_EQ(x->GetCode(), "PO");
    EXPECT_EQ(x->GetDato2(), 3);
    EXPECT_TRUE(x->GetHasPtDup());
    EXPECT_EQ(x->IntAgg2, 9);
    EXPECT_TRUE(*x == p);
  }
  // This reset drops the measurements and the duplicate flag but keeps name and station; the full
  // reset below also clears the name, still not the station.
  p.AnnullaLeVarPun();
  EXPECT_EQ(p.GetSta(), &s);
  EXPECT_EQ(p.GetTipoDtInt(), 0);
  EXPECT_EQ(p.GetDato2(), VALORE_INDEFINITO);
  EXPECT_FALSE(p.GetHasPtDup());
  EXPECT_EQ(p.IntAgg2, 0);
  EXPECT_EQ(p.GetNome(), "P7");
  p.AnnullaTutteLeVar();
  EXPECT_EQ(p.GetNome(), "");
  EXPECT_EQ(p.GetSta(), &s);
}

TEST(Pun, OrQuPoAndValidityTests) {
  CPun p(nullptr);
  p.SetCoordX(1);
  p.SetCoordY(2);
  // Validity is worked out from the coordinates by this call, so the test repeats it after setting
  // Z. X and Y alone are enough for the XY test but not for XYZ.
  p.CalcolaValiditaXYZ();
  EXPECT_TRUE(p.IsNoORQUPOandValidoXY());
  EXPECT_FALSE(p.IsNoORQUPOandValidoXYZ());
  p.SetCoordZ(3);
  p.CalcolaValiditaXYZ();
  EXPECT_TRUE(p.IsNoORQUPOandValidoXYZ());
  p.SetCode("QU");
  p.CalcolaCodeEgn();
  EXPECT_FALSE(p.IsNoORQUPOandValidoXY());
  EXPECT_FALSE(p.IsNoORQUPOandValidoXYZ());
}

TEST(Ori, DefaultsCopyAndReset) {
  COri o;
  EXPECT_EQ(o.GetAttendib(), 1);
  o.SetNome("O1");
  o.SetComm("campanile");
  o.SetAttendib(3);
  COri c(o);
  EXPECT_EQ(c.GetComm(), "campanile");
  EXPECT_EQ(c.GetAttendib(), 3);
  EXPECT_TRUE(c == o);
  o.AnnullaTutteLeVar();
  EXPECT_EQ(o.GetAttendib(), 1);
  EXPECT_EQ(o.GetComm(), "");
}

TEST(PunSet, EqualNamesStaySideBySide) {
  CSta s(nullptr);
  // The points are declared after the station and so are destroyed before it. The probe never
  // enters a set; it only lends its name to the searches.
  CPun a(&s), b(&s), c(&s), x(&s), probe(&s);
  a.SetNome("10");
  b.SetNome("2");
  c.SetNome("2");
  x.SetNome("B");
  probe.SetNome("2");
  for (CPun* p : {&x, &b, &a, &c}) s.InsInPunSetNor(p);
  auto lo = s.GetPunSetNorLoBo(&probe);
  auto up = s.GetPunSetNorUpBo(&probe);
  ASSERT_NE(lo, s.GetPunSetNorEnd());
  EXPECT_EQ(*lo, &b);  // the first of the two, in insertion order
  IncrPunItr(lo);
  EXPECT_EQ(*lo, &c);
  IncrPunItr(lo);
  EXPECT_EQ(lo, up);
  EXPECT_EQ(*up, &x);
  EXPECT_EQ(*s.GetPunSetNorBegin(), &a);  // byte-wise: "10" < "2" < "B"
  EXPECT_EQ(std::distance(s.GetPunSetNorBegin(), s.GetPunSetNorEnd()), 4);

  // Removal goes by iterator and takes out one entry, so the other point named 2 remains and
  // becomes the lower bound.
  s.TolDaPunSetNor(s.GetPunSetNorLoBo(&probe));
  EXPECT_EQ(*s.GetPunSetNorLoBo(&probe), &c);
  EXPECT_TRUE(s.GetPunSetSpcEmpty());
  s.InsInPunSetSpc(&a);
  EXPECT_FALSE(s.GetPunSetSpcEmpty());
  // Emptying the sets must not delete the points, which live on the stack here.
  s.AzzeraPunSet();
  EXPECT_TRUE(s.GetPunSetNorEmpty());
  EXPECT_TRUE(s.GetPunSetSpcEmpty());
}

TEST(PunSet, DeletedPointLeavesBothSets) {
  CSta s(nullptr);
  CPun keep(&s);
  keep.SetNome("A");
  auto* gone = new CPun(&s);
  gone->SetNome("A");
  s.InsInPunSetNor(&keep);
  s.InsInPunSetNor(gone);
  s.InsInPunSetSpc(gone);
  // The second insertion of the same point is deliberate: its destructor has to remove every
  // entry, or the set would keep a dangling pointer.
  s.InsInPunSetSpc(gone);
  delete gone;
  EXPECT_EQ(std::distance(s.GetPunSetNorBegin(), s.GetPunSetNorEnd()), 1);
  // Both points are named A, so the entry must be removed by address; going by name could take out
  // the wrong one.
  EXPECT_EQ(*s.GetPunSetNorBegin(), &keep);
  EXPECT_TRUE(s.GetPunSetSpcEmpty());

  // An assignment from a point in no set leaves the target in its sets.
  auto* assigned = new CPun(&s);
  assigned->SetNome("A");
  s.InsInPunSetSpc(assigned);
  *assigned = CPun(keep);
  delete assigned;
  EXPECT_TRUE(s.GetPunSetSpcEmpty());

  // Even a point renamed against the rule is found and taken out.
  auto* renamed = new CPun(&s);
  renamed->SetNome("M");
  s.InsInPunSetSpc(renamed);
  // The set is ordered by name, so after this change a search by name may miss the entry. The
  // destructor still has to find it.
  renamed->SetNome("Z");
  delete renamed;
  EXPECT_TRUE(s.GetPunSetSpcEmpty());
}

TEST(PunSet, StationGoneFirstLeavesPointsFree) {
  // The pointer allows the station to go before the point, the reverse of the usual scope order.
  auto s = std::make_unique<CSta>(nullptr);
  CPun p(s.get());
  p.SetNome("P");
  s->InsInPunSetNor(&p);
  s.reset();  // p's destructor must not touch the deleted station
  SUCCEED();
}

}  // namespace
