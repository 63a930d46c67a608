// Tests of the profile drawing: each removal, and calls without an engine.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dspf/CDisPrfl.h>

namespace {

int conta(const CVlaxEng& eng) {
  int n = 0;
  CVlaxEntIterator it(eng, true);
  while (*(it++) != 0) ++n;
  return n;
}

// A terrain line with a gap in its heights and one project.
CSngPrfl* profilo(CPrfl& set) {
  CSngPrfl* p = set.GetSngPrflAt(set.AggiungeSngPrfl(0));
  for (double q : {10.0, 11.0, 1.7e200, 12.0, 13.0, 1.7e200, 14.0}) {
    TVrtPrfl v;
    v.DistProgr = p->GetNuVrt() * 5.0;
    v.Quota = q;
    p->AddVrt(v);
  }
  const int prog = p->AddProget(true, 0.0, 1, PROGET_LIVELLETTA);
  for (double d : {0.0, 30.0}) {
    TVrtProg v;
    v.Dist = d;
    v.Quota = 12.0;
    p->AddVrtAdProget(prog, v);
  }
  return p;
}

TEST(ProfileDrawing, EachDelRemovesWhatItsAddDrew) {
  CVlaxEng eng;
  CPrfl set;
  CDisPrfl dis(set, eng);
  CSngPrfl* a = profilo(set);
  CSngPrfl* b = profilo(set);
  dis.AddDisSngPrfl(a);
  // Two runs of the terrain line (the lone last vertex draws nothing), the project.
  ASSERT_EQ(dis.GetIdDi(a).size(), 3u);
  EXPECT_EQ(eng.GetLayerNameOfEnt(dis.GetIdDi(a)[0]), CDisPrfl::kLayerTerreno);
  EXPECT_EQ(eng.GetNoVertex(dis.GetIdDi(a)[1]), 2);
  EXPECT_EQ(eng.GetLayerNameOfEnt(dis.GetIdDi(a)[2]), CDisPrfl::kLayerProgetti);
  EXPECT_EQ(eng.GetUserTypeOfEnt(dis.GetIdDi(a)[2]), CDisPrfl::kProgetto);
  EXPECT_EQ(eng.GetUserDataOfEnt(dis.GetIdDi(a)[2]), a);
  double x, y, z;
  ASSERT_TRUE(eng.GetValVertex(dis.GetIdDi(a)[1], 1, x, y, z));
  EXPECT_EQ(x, 20.0);
  EXPECT_EQ(y, 13.0);

  dis.AddDisSngPrfl(b);
  dis.AddDisSngPrfl(a);  // drawn again, not twice
  EXPECT_EQ(conta(eng), 6);
  dis.DelDisSngPrfl(a);
  EXPECT_EQ(conta(eng), 3);
  EXPECT_TRUE(dis.GetIdDi(a).empty());
  dis.DelAllPrfl();
  EXPECT_EQ(conta(eng), 0);
  dis.AddAllPrfl(false);
  EXPECT_EQ(conta(eng), 6);
  ASSERT_EQ(dis.GetRegistro().size(), 6u);
  EXPECT_EQ(dis.GetRegistro()[3].nome, "DelDisSngPrfl");
}

TEST(ProfileDrawing, WithoutEngineOnlyRecords) {
  CPrfl set;
  CDisPrfl dis(set);
  CSngPrfl* a = profilo(set);
  dis.AddDisSngPrfl(a);
  EXPECT_TRUE(dis.GetIdDi(a).empty());
  ASSERT_EQ(dis.GetRegistro().size(), 1u);
  EXPECT_EQ(dis.GetRegistro()[0].prfl, a);
}

}  // namespace
