// A road with curves, reports and drawn elements, written to DXF and read back.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dgsr/DlgStrada.h>
#include <qvr4dspf/CDisElemStra.h>
#include <qvr5ucsr/CCalcElemStra.h>
#include <qvr5ucsr/CCalcRaccO.h>
#include <qvr5ucsr/CCalcRaccV.h>
#include <qvr5ucsr/CCalcSezStra.h>
#include <qvr5ucsr/CCalcVolCass.h>
#include <qvr5ucsr/CCalcVolStra.h>

#include <cmath>
#include <map>

#include "DisegnoProva.h"
#include "SezioniProva.h"
#include "StradaProva.h"

namespace {

// Takes one road through a whole chain: curves inserted by scripted dialog answers, sections
// computed, two reports compared with stored texts, elements drawn and passed through DXF. Each
// stage reads what the one before left in the profile set, so the order is fixed: the curves
// change the plan and grade line the sections follow, and reports and elements read the sections.
// All drawing lands in one engine, whose entity counts per layer are the reference for the file
// read back. The scripted answers are shared state, reset after the last dialog.
double terreno(double x, double y) {
  return 100.0 + 0.02 * x + 0.05 * y + 2.0 * std::sin(x / 30.0);
}

// A road over a rolling terrain: a spiral curve and a vertical curve are
// inserted, the sections computed, both reports printed and every element
// drawn; the drawing goes through DXF with its elements on their layers.
TEST(CurvesVolumesEndToEnd, ReportsAndElementsSurviveDXF) {
  prova::CartellaReport cartella;
  CSagomaStra t = prova::Ambiente::base();
  t.ConFossoScavo = true;
  t.BanchinaSx = t.BanchinaDx = 1.0;
  t.CassSx = t.CassDx = 3.0;
  t.ProfCass = 0.4;
  prova::Ambiente ambiente(t);
  CDtm dtm;
  prova::pianoTin(dtm, -100, -100, 400, 300, 25, terreno);
  CPrfl set;
  // The plan measures 150 + 180.3 = 330.3 m before the curve shortens it, so a grade line reaching
  // 400 gives a height at every station.
  const int i =
      prova::strada(set, {{0, 0}, {150, 0}, {250, 150}}, {{0, 101}, {160, 106}, {400, 102}});
  CSngPrfl* strada = set.GetSngPrflAt(i);
  strada->SetOpzCalcSez(prova::opzioni(20.0));
  CVlaxEng eng;
  CDisPrfl dis(set, eng);

  TDefRaccO spirale;
  spirale.TipoIngr = spirale.TipoUsc = RACC_TRANS_CLOTOIDE;
  // Num[0] is the arc's radius, Num[1] and Num[2] the lengths of the entry and exit spirals.
  spirale.Num[0] = 80.0;
  spirale.Num[1] = spirale.Num[2] = 25.0;
  // Both answers are installed at once and must stay in place until the vertical curve below has
  // been asked for.
  dlgstrada::SetRisposte(
      [spirale](TDefRaccO& d, const dlgstrada::TPunti&) {
        d = spirale;
        return true;
      },
      [](TDefRaccV& d, const dlgstrada::TPunti&) {
        d = {RACC_V_LUNGHEZZA, 60.0};
        return true;
      },
      nullptr, nullptr);
  // The picked point lies 2.24 m from the corner at (150, 0).
  CCalcRaccO(dtm, set, i, dis).CalcRaccCircVrtNearTo(149, 2);
  ASSERT_NE(strada->GetVrtAt(1), nullptr);
  int derivati = 0, curve = 0;
  for (int k = 0; k < strada->GetNuVrt(); ++k) {
    derivati += strada->GetVrtAt(k)->Tipo == VRT_PRFL_AGGIUNTO;
    curve += strada->GetVrtAt(k)->Tipo == VRT_PRFL_RACCORDO;
  }
  EXPECT_EQ(curve, 1);
  EXPECT_GT(derivati, 10);
  ASSERT_TRUE(CCalcRaccV(strada, 0).CalcRaccVertNearToVrt(160, 106));

  CCalcSezStra sezioni(dtm, set, i, eng, dis);
  ASSERT_TRUE(sezioni.VerificaInit());
  sezioni.CalcolaSezioni();
  ASSERT_GT(strada->GetNuSezioni(), 15);

  // Drops earlier prints, so that index 0 is the first report run below and index 1 the second.
  CFileOutTmp::AzzeraStampe();
  CCalcVolStra(nullptr, strada).EffettuaCalcolo();
  CCalcVolCass(nullptr, strada).EffettuaCalcolo();
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 2u);
  EXPECT_EQ(stampe[0].testo, prova::leggiDati("strada_volstra.txt"));
  EXPECT_EQ(stampe[1].testo, prova::leggiDati("strada_cassonetto.txt"));

  COpzCalcSez tutto = *strada->GetOpzCalcSez();
  tutto.AddScriPrfl = true;
  dlgstrada::SetRisposte(
      nullptr, nullptr,
      [tutto](COpzCalcSez& o) {
        o = tutto;
        return true;
      },
      nullptr);
  CCalcElemStra(set, i, eng).ScegliElementi();
  dlgstrada::Azzera();
  const auto disegnati = prova::perLayer(eng);
  const int n = strada->GetNuSezioni();
  EXPECT_EQ(disegnati.at(diselemstra::kLayerPtSez), 5 * n);
  EXPECT_EQ(disegnati.at(diselemstra::kLayerRaggi), 1);
  EXPECT_EQ(disegnati.at(diselemstra::kLayerTabelle), 3 * n);
  EXPECT_EQ(disegnati.at(diselemstra::kLayerNomiSez), n);
  EXPECT_EQ(disegnati.at(diselemstra::kLayerNomiRac), 1);
  EXPECT_EQ(disegnati.at(diselemstra::kLayerCarreggiata), 2);
  EXPECT_EQ(disegnati.at(diselemstra::kLayerBanchina), 2);
  // A slope line breaks where a section lacks its slope end, so a side may give several pieces and
  // the count has just a lower bound.
  EXPECT_GE(disegnati.at(diselemstra::kLayerScarpata), 2);
  EXPECT_EQ(strada->GetNuScriFin(), n);
  EXPECT_EQ(strada->GetVrtAt(0)->Nome, "");

  CVlaxEng letto;
  prova::viaDXF(eng, letto, "elementi");
  EXPECT_EQ(prova::perLayer(letto), disegnati);
}

}  // namespace
