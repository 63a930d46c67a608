// Tests of the profile model: defaults, profiles, projects and sections.

#include <gtest/gtest.h>
#include <qvr3dtpf/CPrfl.h>

namespace {

// Exercises the profile model through its public calls: record defaults, access by index, copies
// of vertices and the links between a road and its sections. Invalid indices are expected to yield
// null, false, -1, 0 or an empty text. The section test depends on its sequence, since sorting,
// reordering the set and deleting each build on the indices left by the step before.
TEST(ProfileModel, RecordDefaults) {
  TVrtProg v;
  EXPECT_EQ(v.Tipo, 0);
  EXPECT_EQ(v.Codice, 0);
  for (double d : {v.Dist, v.Quota, v.DiffQuota, v.X, v.Y}) EXPECT_EQ(d, 1.7e200);
  EXPECT_EQ(v.Dato, 0);
  TDefRaccO def;
  EXPECT_EQ(def.ConArco, 1);
  EXPECT_EQ(def.Num[1], 0.0);
  EXPECT_EQ(def.Num[0], 1.7e200);
}

TEST(ProfileModel, SetAddsProfilesAndProjectsByIndex) {
  CPrfl set;
  EXPECT_EQ(set.AggiungeSngPrfl(0), 0);
  EXPECT_EQ(set.AggiungeSngPrfl(0), 1);
  CSngPrfl* p = set.GetSngPrflAt(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(set.GetSngPrflAt(2), nullptr);
  EXPECT_EQ(set.GetSngPrflAt(-1), nullptr);

  EXPECT_EQ(p->AddProget(true, 0.0, 1, PROGET_SAGOMA), 0);
  EXPECT_EQ(p->AddProget(false, 2.5, 3, PROGET_CASSONETTO), 1);
  EXPECT_EQ(p->GetProgAt(1)->Tipo, PROGET_CASSONETTO);
  EXPECT_EQ(p->GetProgAt(1)->Codice, 3);
  TVrtProg v;
  v.Dist = 4.0;
  EXPECT_EQ(p->AddVrtAdProget(0, v), 0);
  v.Dist = 1.0;
  EXPECT_TRUE(p->InsVrtAdProget(0, 0, v));
  EXPECT_EQ(p->GetDaProgIlVrt(0, 0)->Dist, 1.0);
  EXPECT_EQ(p->GetDaProgIlVrt(0, 1)->Dist, 4.0);
  EXPECT_EQ(p->AddVrtAdProget(5, v), -1);
  // With two vertices the valid positions are 0 to 2, the last meaning append, so 3 is refused.
  EXPECT_FALSE(p->InsVrtAdProget(0, 3, v));
  EXPECT_EQ(p->GetDaProgIlVrt(0, 2), nullptr);
  EXPECT_EQ(p->GetNuVrtDiProg(7), 0);

  p->SetTitolo(9, "nove");
  // The fixed titles end at index 9; a write beyond them is ignored and reads back empty.
  p->SetTitolo(10, "fuori");
  EXPECT_EQ(p->GetTitolo(9), "nove");
  EXPECT_EQ(p->GetTitolo(10), "");
  p->SetTitoloAgg(2, "due");
  EXPECT_EQ(p->GetNuTitoliAgg(), 3);
  EXPECT_EQ(p->GetTitoloAgg(2), "due");
}

TEST(ProfileModel, VertexCopyOwnsItsOwnCurve) {
  CSngPrfl p;
  for (double x : {0.0, 100.0, 200.0}) {
    TVrtPrfl v;
    v.X = x;
    // The alignment turns 45 degrees to the left at the middle vertex, so a curve is possible
    // there.
    v.Y = x == 200.0 ? 100.0 : 0.0;
    p.AddVrt(v);
  }
  TDefRaccO def;
  def.Num[0] = 50.0;
  ASSERT_TRUE(p.SetRaccOrizInVrt(1, def));
  TVrtPrfl copia = *p.GetVrtAt(1);
  ASSERT_NE(copia.GetRaccOriz(), nullptr);
  EXPECT_NE(copia.GetRaccOriz(), p.GetVrtAt(1)->GetRaccOriz());
  EXPECT_TRUE(copia.GetRaccOriz()->IsValido());
  // Index 3 is one past the last vertex, so no curve is set.
  EXPECT_FALSE(p.SetRaccOrizInVrt(3, def));
  // A type-8 vertex without a curve gives none.
  TVrtPrfl danneggiato;
  danneggiato.Tipo = VRT_PRFL_RACCORDO;
  EXPECT_EQ(danneggiato.GetRaccOriz(), nullptr);
}

TEST(ProfileModel, SectionsSortRecomputeTheirDistancesAndLeaveWithTheirRoad) {
  CPrfl set;
  CSngPrfl* road = set.GetSngPrflAt(set.AggiungeSngPrfl(0));
  road->ForceStrada();
  set.AggiungeSngPrfl(0);  // a second profile, not a section
  for (double d : {40.0, 10.0, 25.0}) {
    CSngPrfl* s = set.GetSngPrflAt(set.AggiungeSngPrfl(1));
    s->SetPrtStrada(road);
    s->SetDistProgrTot(d);
    // A recognisable value, to show which distances the sort recomputes and which it keeps.
    s->SetDistDaSezPrec(99.0);
    road->AddSezione(s);
  }
  road->OrdinaSezioni();
  ASSERT_EQ(road->GetNuSezioni(), 3);
  EXPECT_EQ(road->GetSezioneAt(0)->GetDistProgrTot(), 10.0);
  EXPECT_EQ(road->GetSezioneAt(0)->GetDistDaSezPrec(), 99.0);
  EXPECT_EQ(road->GetSezioneAt(1)->GetDistDaSezPrec(), 15.0);
  EXPECT_EQ(road->GetSezioneAt(2)->GetDistDaSezPrec(), 15.0);

  set.Riordina();
  EXPECT_EQ(set.GetSngPrflAt(0), road);
  // The second profile stays at index 1 and the sections follow in road order, so 2, 3 and 4 hold
  // distances 10, 25 and 40.
  EXPECT_EQ(set.GetSngPrflAt(2), road->GetSezioneAt(0));
  EXPECT_EQ(set.GetSngPrflAt(4), road->GetSezioneAt(2));

  // Deleting from the set must also take the section out of its road's list, which would otherwise
  // keep a dangling pointer.
  set.CancellaSngPrflAt(3);  // the middle section
  EXPECT_EQ(road->GetNuSezioni(), 2);
  set.CancellaSezDiStrada(0);
  EXPECT_EQ(road->GetNuSezioni(), 0);
  // The road and the unrelated second profile remain.
  EXPECT_EQ(set.GetNuSngPrfl(), 2);
}

}  // namespace
