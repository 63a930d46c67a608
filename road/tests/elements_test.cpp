// Tests of the road elements drawing: chosen elements, layers and cancels.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dgsr/DlgStrada.h>
#include <qvr4dspf/CDisElemStra.h>
#include <qvr5ucsr/CCalcElemStra.h>

#include <map>

#include "DisegnoProva.h"
#include "SezioniProva.h"

namespace {

using prova::TPt;

// A road with two plan vertices and three sections 20 m apart, each with
// its trace points and a template whose points carry plan positions.
class ElementiStrada : public ::testing::Test {
 protected:
  void SetUp() override {
    diselemstra::AzzeraRegistro();
    strada = prova::stradaVuota(set);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}}) {
      TVrtPrfl v;
      v.X = x;
      v.Y = y;
      strada->AddVrt(v);
    }
    for (int k = 0; k < 3; ++k) {
      CSngPrfl* s = prova::sezione(set, strada, 20, {});
      const double x = 20.0 * k;
      const char* nomi[5] = {"Sez.S", "Ciglio.S", "Centro", "Ciglio.D", "Sez.D"};
      const double off[5] = {10, 3.5, 0, -3.5, -10};
      const int p = s->AddProget(true, 0.0, 1, PROGET_SAGOMA);
      for (int j = 0; j < 5; ++j) {
        TVrtPrfl v;
        v.Nome = nomi[j];
        v.X = x;
        v.Y = off[j];
        v.DistProgr = -off[j];
        v.Quota = 100.0;
        s->AddVrt(v);
        // Codes 102, 104, 105, 106, 108; the middle section has no 102.
        TVrtProg q;
        q.Tipo = VRT_PROG_SEMPLICE;
        q.Codice = static_cast<int16_t>(102 + (j == 0 ? 0 : j == 4 ? 6 : j + 1));
        if (k == 1 && j == 0) q.Codice = 0;
        q.Dist = -off[j];
        q.Quota = 100.0;
        q.X = x;
        q.Y = off[j];
        s->AddVrtAdProget(p, q);
      }
    }
  }
  void TearDown() override { dlgstrada::Azzera(); }

  CPrfl set;
  CSngPrfl* strada = nullptr;
  CVlaxEng eng;
};

TEST_F(ElementiStrada, ChosenElementsOnTheirLayers) {
  COpzCalcSez opz = *strada->GetOpzCalcSez();
  opz.DisRagRac = false;
  opz.DisBanchina = false;
  opz.AddScriPrfl = true;
  dlgstrada::SetRisposte(
      nullptr, nullptr,
      [opz](COpzCalcSez& o) {
        o = opz;
        return true;
      },
      nullptr);
  CCalcElemStra(set, 0, eng).ScegliElementi();
  EXPECT_FALSE(strada->GetOpzCalcSez()->DisRagRac);
  EXPECT_TRUE(set.IsModified());
  const auto m = prova::perLayer(eng);
  EXPECT_EQ(m.at(diselemstra::kLayerPtSez), 15);
  EXPECT_EQ(m.at(diselemstra::kLayerTabelle), 9);
  EXPECT_EQ(m.at(diselemstra::kLayerNomiSez), 3);
  EXPECT_EQ(m.at(diselemstra::kLayerCarreggiata), 2);
  // The left slope's end is missing on the middle section: two pieces of
  // one section each are no line; the right side is one.
  EXPECT_EQ(m.at(diselemstra::kLayerScarpata), 1);
  EXPECT_EQ(m.count(diselemstra::kLayerRaggi), 0u);
  EXPECT_EQ(m.count(diselemstra::kLayerBanchina), 0u);
  EXPECT_EQ(strada->GetNuScriFin(), 3);
  const std::vector<std::string> attese = {
      "CDisPtSez::Disegna",       "CDisTabSez::Disegna",         "CDisNomSez::Disegna",
      "CDisNomRac::Disegna",      "CDisIngStra::DisCarreggiata", "CDisIngStra::DisScarpata",
      "CAddScriPrflSez::Aggiungi"};
  std::vector<std::string> chiamate;
  for (const auto& c : diselemstra::GetRegistro()) {
    chiamate.push_back(c.nome);
    EXPECT_EQ(c.indice, 0);
  }
  EXPECT_EQ(chiamate, attese);
}

TEST_F(ElementiStrada, CancelStopsOrSkipsRenaming) {
  dlgstrada::SetRisposte(
      nullptr, nullptr, [](COpzCalcSez&) { return false; }, nullptr);
  CCalcElemStra(set, 0, eng).ScegliElementi();
  EXPECT_TRUE(diselemstra::GetRegistro().empty());
  EXPECT_FALSE(set.IsModified());
  EXPECT_TRUE(prova::perLayer(eng).empty());

  // Renaming asked and cancelled: the names stay, the elements are drawn.
  auto conRinomina = [](COpzCalcSez& o) {
    o.RinominaSez = true;
    return true;
  };
  dlgstrada::SetRisposte(nullptr, nullptr, conRinomina, [](int&, std::string&) { return false; });
  CCalcElemStra(set, 0, eng).ScegliElementi();
  EXPECT_EQ(strada->GetSezioneAt(1)->GetNome(), "S2-A");
  EXPECT_FALSE(diselemstra::GetRegistro().empty());

  // Confirmed: choice 0 numbers them, another keeps the numbers as suffix.
  for (auto [scelta, atteso] : {std::pair{0, "S2-B"}, {1, "B-2"}}) {
    set.SetModifiedFlag(false);
    dlgstrada::SetRisposte(nullptr, nullptr, conRinomina, [scelta](int& c, std::string& nome) {
      EXPECT_EQ(nome, "A");
      c = scelta;
      nome = "B";
      return true;
    });
    CCalcElemStra(set, 0, eng).ScegliElementi();
    EXPECT_EQ(strada->GetSezioneAt(1)->GetNome(), atteso);
    EXPECT_TRUE(set.IsModified());
  }
}

}  // namespace
