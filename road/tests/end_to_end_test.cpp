// The sections of a road drawn into the engine, written to DXF and read back.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <cmath>
#include <map>
#include <string>

#include "DisegnoProva.h"
#include "StradaProva.h"

namespace {

double piano(double x, double y) { return 100.0 + 0.02 * x + 0.05 * y; }

// Sections of a road with one spiral curve over a tilted plane, drawn into
// the engine's drawing, written as DXF and read into a new engine.
TEST(SectionsEndToEnd, SectionsSurviveDXF) {
  CSagomaStra t = prova::Ambiente::base();
  t.ConFossoScavo = true;
  t.CassSx = t.CassDx = 3.0;
  t.ProfCass = 0.4;
  prova::Ambiente ambiente(t);
  CDtm dtm;
  prova::pianoTin(dtm, -100, -100, 400, 300, 25, piano);
  CPrfl set;
  const int i = prova::strada(set, {{0, 0}, {150, 0}, {250, 150}}, {{0, 101}, {400, 104}});
  CSngPrfl* strada = set.GetSngPrflAt(i);
  TDefRaccO def;
  def.TipoIngr = RACC_TRANS_CLOTOIDE;
  def.TipoUsc = RACC_TRANS_CLOTOIDE;
  def.Num[0] = 80.0;
  def.Num[1] = 25.0;
  def.Num[2] = 25.0;
  ASSERT_TRUE(strada->SetRaccOrizInVrt(1, def));
  strada->SetOpzCalcSez(prova::opzioni(20.0));

  CVlaxEng eng;
  CDisPrfl dis(set, eng);
  CCalcSezStra calc(dtm, set, i, eng, dis);
  ASSERT_TRUE(calc.VerificaInit());
  calc.CalcolaSezioni();
  const int n = strada->GetNuSezioni();
  ASSERT_GT(n, 10);

  // Every section: its terrain line on the plane, its template and road bed,
  // its entities in the drawing.
  std::map<std::string, int> attesi;
  int etichettate = 0;
  for (int k = 0; k < n; ++k) {
    const CSngPrfl* s = strada->GetSezioneAt(k);
    SCOPED_TRACE(s->GetNome());
    for (int v = 0; v < s->GetNuVrt(); ++v)
      EXPECT_NEAR(s->GetVrtAt(v)->Quota, piano(s->GetVrtAt(v)->X, s->GetVrtAt(v)->Y), 1e-9);
    ASSERT_EQ(s->GetNuProget(), 2);
    etichettate += !s->GetNome2().empty();
    for (int id : dis.GetIdDi(s)) ++attesi[eng.GetLayerNameOfEnt(id)];
  }
  EXPECT_EQ(etichettate, 5);  // K. T. V. T'. K'.

  // Cross slopes: the template's at the spiral's start, one plane falling
  // towards the inside (left) on the arc.
  auto rialzo = [](const CSngPrfl* s, int16_t codice) {
    double asse = 0.0, ciglio = 0.0;
    for (int v = 0; v < s->GetNuVrtDiProg(0); ++v) {
      const TVrtProg* p = s->GetDaProgIlVrt(0, v);
      if (p->Codice == 105) asse = p->Quota;
      if (p->Codice == codice) ciglio = p->Quota;
    }
    return ciglio - asse;
  };
  for (int k = 0; k < n; ++k) {
    const CSngPrfl* s = strada->GetSezioneAt(k);
    if (s->GetNome2() == "K.") {
      EXPECT_NEAR(rialzo(s, 104), -0.0875, 1e-9);
      EXPECT_NEAR(rialzo(s, 106), -0.0875, 1e-9);
    } else if (s->GetNome2() == "V.") {
      EXPECT_NEAR(rialzo(s, 104), -0.0875, 1e-9);
      EXPECT_NEAR(rialzo(s, 106), 0.0875, 1e-9);
    }
  }
  EXPECT_EQ(attesi[CDisPrfl::kLayerTerreno], n);
  EXPECT_EQ(attesi[CDisPrfl::kLayerProgetti], 2 * n);

  CVlaxEng letto;
  prova::viaDXF(eng, letto, "sezioni");

  std::map<std::string, int> trovati;
  int vertici = 0;
  CVlaxEntIterator it(letto, true);
  for (int id = *(it++); id != 0; id = *(it++)) {
    const std::string layer = letto.GetLayerNameOfEnt(id);
    ++trovati[layer];
    if (layer == CDisPrfl::kLayerTerreno && letto.IsPolyline(id)) vertici += letto.GetNoVertex(id);
  }
  EXPECT_EQ(trovati[CDisPrfl::kLayerTerreno], n);
  // The road's grade line besides the sections' projects.
  EXPECT_EQ(trovati[CDisPrfl::kLayerProgetti], 2 * n + 1);
  int attesiVertici = 0;
  for (int k = 0; k < n; ++k) attesiVertici += strada->GetSezioneAt(k)->GetNuVrt();
  EXPECT_EQ(vertici, attesiVertici);
}

}  // namespace
