// Tests of lane edges: mitred corners, collinear vertices, recomputed curves.

#include <gtest/gtest.h>
#include <qvr5ucsr/CCalcCorsiaStra.h>

#include "StradaProva.h"

namespace {

using prova::strada;

// Checks the lane edge points that CCalcCorsiaStra stores in the ExtD of a road's plan vertices.
// Each test builds a road, sets the vertex types that decide which vertices get edges, runs the
// calculation and reads the vertices back. Index 0 is the left edge at offset -1, index 1 the
// right edge at +1. Corners get the crossing of the two parallels, while plain and added vertices
// stay unset.
struct Spigoli {
  double xs, ys, xd, yd;
};

void controlla(const CSngPrfl* s, int i, Spigoli atteso) {
  SCOPED_TRACE(i);
  const TVrtExtD& e = s->GetVrtAt(i)->ExtD;
  EXPECT_EQ(e.Largh[0], -1.0);
  EXPECT_EQ(e.Largh[1], 1.0);
  EXPECT_NEAR(e.X[0], atteso.xs, 1e-12);
  EXPECT_NEAR(e.Y[0], atteso.ys, 1e-12);
  EXPECT_NEAR(e.X[1], atteso.xd, 1e-12);
  EXPECT_NEAR(e.Y[1], atteso.yd, 1e-12);
}

TEST(LaneEdges, MitredParallelsAtTheVertices) {
  CPrfl set;
  // East 100 m, then north 50 m, then east again.
  const int i = strada(set, {{0, 0}, {100, 0}, {100, 50}, {150, 50}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  for (int k = 1; k < 4; ++k) s->GetVrtAt(k)->Tipo = VRT_PRFL_SPIGOLO;
  // A width unlike the unit offset: the edges still come out 1 m from the axis, and the template
  // must keep its own value.
  s->GetSagomaStra().LarghSx = -4.0;
  CDisPrfl dis(set);
  CCalcCorsiaStra(set, i, dis).SettaSpecificheCorsia();
  EXPECT_TRUE(set.IsModified());
  EXPECT_EQ(s->GetSagomaStra().LarghSx, -4.0);
  // Left is north on an eastward leg, west on a northward one.
  controlla(s, 0, {0, 1, 0, -1});
  // Mitre at (100, 0): the left parallels y = 1 and x = 99 cross at (99, 1), the right ones y = -1
  // and x = 101 at (101, -1).
  controlla(s, 1, {99, 1, 101, -1});
  controlla(s, 2, {99, 51, 101, 49});
  controlla(s, 3, {150, 51, 150, 49});
}

TEST(LaneEdges, CollinearVerticesTakeThePerpendicularOffsets) {
  CPrfl set;
  const int i = strada(set, {{0, 0}, {0, 10}, {0, 30}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  s->GetVrtAt(1)->Tipo = VRT_PRFL_SPIGOLO;
  s->GetVrtAt(2)->Tipo = VRT_PRFL_SPIGOLO;
  CDisPrfl dis(set);
  CCalcCorsiaStra(set, i, dis).SettaSpecificheCorsia();
  // The parallels of two aligned legs coincide and have no single crossing, so the point is the
  // plain offset across the heading.
  controlla(s, 1, {-1, 10, 1, 10});
}

TEST(LaneEdges, PlainAndAddedVerticesChangeNothing) {
  CPrfl set;
  const int i = strada(set, {{0, 0}, {10, 0}, {20, 5}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  s->GetVrtAt(2)->Tipo = VRT_PRFL_AGGIUNTO;
  CDisPrfl dis(set);
  CCalcCorsiaStra(set, i, dis).SettaSpecificheCorsia();
  EXPECT_TRUE(set.IsModified());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s->GetVrtAt(k)->ExtD.X[0], prova::U);
  // An index out of range does nothing.
  CCalcCorsiaStra(set, 5, dis).SettaSpecificheCorsia();
}

TEST(LaneEdges, CurvesAreRecomputedWithTheEdgeData) {
  CPrfl set;
  const int i = strada(set, {{0, 0}, {100, 0}, {200, 100}}, {});
  CSngPrfl* s = set.GetSngPrflAt(i);
  s->GetVrtAt(2)->Tipo = VRT_PRFL_SPIGOLO;
  TDefRaccO def;
  def.Num[0] = 80.0;
  s->SetRaccOrizInVrt(1, def);
  CDisPrfl dis(set);
  CCalcCorsiaStra(set, i, dis).SettaSpecificheCorsia();
  const CRaccOriz* r = s->GetVrtAt(1)->GetRaccOriz();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->IsValido());
  // The road turns from east to north-east, 45 degrees, so the arc is 80 * pi / 4 = 62.83 m.
  EXPECT_NEAR(r->GetLungArco(), 80.0 * 3.14159265358979 / 4.0, 1e-9);
}

}  // namespace
