// Tests of the volume reports: the fixture layouts, a volume and refusals.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr5ucsr/CCalcVolCass.h>
#include <qvr5ucsr/CCalcVolStra.h>

#include <fstream>
#include <functional>

#include "SezioniProva.h"

namespace {

using prova::TPt;
constexpr double U = 1.7e200;

// A template line at constant height above the terrain over [-5, 5].
std::vector<TPt> piatta(double diff) { return {{-5, 100, diff}, {5, 100, diff}}; }

// The cut and fill fixture: every case of the layout in one road.
void stradaScavoRiporto(CPrfl& set, CSngPrfl* s) {
  // 1: fill 7.6 with the road bed under the carriageway (3.6 between -3 and 3).
  prova::sezione(set, s, 0, {{-5, 100, 1}, {-3, 100, 1}, {3, 100, 1}, {5, 100, 1}},
                 {{-3, 100, 1}, {-2.999999999, 99.6, 0.6}, {2.999999999, 99.6, 0.6}, {3, 100, 1}});
  // 2: fill 14 (both fill); 3: cut -10 (zero passage).
  prova::sezione(set, s, 20, piatta(1.4));
  prova::sezione(set, s, 20, piatta(-1));
  // 4: cut then fill, split at 1; section 3 is split there too.
  prova::sezione(set, s, 20, {{-5, 100, -1}, {-1, 100, -1}, {1, 100, 1}, {5, 100, 1}});
  // 5: no template: padded with section 4's blocks at area 0.
  prova::sezione(set, s, 20, {});
  // 6: two fill blocks apart; 7: fill turning to cut right after the break
  // that section 6 puts at -1: the blocks cannot be matched.
  prova::sezione(set, s, 20, {{-5, 100, 1}, {-1, 100, 1}, {0, 100, U}, {1, 100, 1}, {5, 100, 1}});
  prova::sezione(set, s, 20, {{-5, 100, 1}, {0, 100, 1}, {0.5, 100, -1}, {5, 100, -1}});
  // 8 and 9: blocks at either end, padded on the other section.
  prova::sezione(set, s, 20, {{-5, 100, 1}, {-1, 100, 1}, {1, 100, U}, {5, 100, U}});
  prova::sezione(set, s, 20, {{-5, 100, U}, {-1, 100, U}, {1, 100, 1}, {5, 100, 1}});
  // 10 and 11: a zero passage whose half areas are ties (-0.0625, 0.0625).
  prova::sezione(set, s, 20, {{0, 100, -0.125}, {1, 100, -0.125}});
  prova::sezione(set, s, 20, {{0, 100, 0.125}, {1, 100, 0.125}});
}

TEST(CutFillReport, LayoutMatchesFixture) {
  prova::CartellaReport cartella;
  CPrfl set;
  CSngPrfl* s = prova::stradaVuota(set);
  stradaScavoRiporto(set, s);
  int finestra = 0;
  auto* wnd = reinterpret_cast<platform::HWND>(&finestra);
  CCalcVolStra calc(wnd, s);
  calc.EffettuaCalcolo();
  const auto stampe = CFileOutTmp::GetStampe();
  ASSERT_EQ(stampe.size(), 1u);
  EXPECT_EQ(stampe[0].owner, static_cast<void*>(wnd));
  EXPECT_EQ(stampe[0].tipo, "volstra");
  EXPECT_EQ(stampe[0].titolo, "");
  EXPECT_EQ(stampe[0].testo, prova::leggiDati("volstra_scavo_riporto.txt"));
  // Printed once: a second call has no report left.
  calc.EffettuaCalcolo();
  EXPECT_EQ(CFileOutTmp::GetStampe().size(), 1u);
}

TEST(CutFillReport, TwoFillSectionsGiveAverageEndVolume) {
  prova::CartellaReport cartella;
  CPrfl set;
  CSngPrfl* s = prova::stradaVuota(set);
  prova::sezione(set, s, 0, piatta(1.0));
  prova::sezione(set, s, 20, piatta(1.4));
  CCalcVolStra(nullptr, s).EffettuaCalcolo();
  const std::string t = prova::ultimaStampa();
  // Mean area 12, volume 240, Q 240 compensated as fill, S under NEGATIVA.
  EXPECT_NE(t.find("    2r" + std::string(16, ' ') + "14.000" + std::string(16, ' ') + "12.000" +
                   "      20.00" + std::string(15, ' ') + "240.000" + std::string(15, ' ') +
                   "240.000" + std::string(15, ' ') + "240.000\n"),
            std::string::npos)
      << t;
}

// Warnings and reports that cannot run: nothing is printed, and the next
// report still opens the file.
TEST(VolumeReports, RefuseWithoutSectionsOrFile) {
  prova::CartellaReport cartella;
  platform::clearMessageBoxLog();
  CPrfl set;
  CSngPrfl* s = prova::stradaVuota(set);
  CCalcVolStra(nullptr, s).EffettuaCalcolo();
  CCalcVolCass(nullptr, s).EffettuaCalcolo();
  CSngPrfl* nonStrada = set.GetSngPrflAt(set.AggiungeSngPrfl(0));
  CCalcVolStra(nullptr, nonStrada).EffettuaCalcolo();
  const auto box = platform::messageBoxLog();
  ASSERT_EQ(box.size(), 3u);
  const char* testo =
      "Per il profilo selezionato non sono state create le sezioni !\n\nImpossibile continuare !";
  EXPECT_EQ(box[0].text, testo);
  EXPECT_EQ(box[0].caption, "CALCOLO VOLUMI STRADA");
  EXPECT_EQ(box[1].caption, "CALCOLO VOLUMI CASSONETTO STRADA");
  EXPECT_EQ(box[0].type, platform::MB_OK | platform::MB_ICONWARNING);
  EXPECT_TRUE(CFileOutTmp::GetStampe().empty());

  prova::sezione(set, s, 0, piatta(1.0));
  prova::sezione(set, s, 20, piatta(1.0));
  CFileOutTmp::SetAperturaImpossibile(true);
  CCalcVolStra(nullptr, s).EffettuaCalcolo();
  CCalcVolCass(nullptr, s).EffettuaCalcolo();
  CFileOutTmp::SetAperturaImpossibile(false);
  EXPECT_TRUE(CFileOutTmp::GetStampe().empty());
  EXPECT_EQ(platform::messageBoxLog().size(), 3u);

  // A report left unrun closes its file: two reports in turn both print.
  { CCalcVolStra nonEseguito(nullptr, s); }
  CCalcVolStra(nullptr, s).EffettuaCalcolo();
  CCalcVolCass(nullptr, s).EffettuaCalcolo();
  EXPECT_EQ(CFileOutTmp::GetStampe().size(), 2u);
}

TEST(RoadBedReport, LayoutMatchesFixture) {
  prova::CartellaReport cartella;
  CPrfl set;
  CSngPrfl* s = prova::stradaVuota(set);
  // Road bed 8 wide and 0.3 thick: area 2.4.
  const std::vector<TPt> sagoma = {
      {-5, 100, 0}, {-4, 100, 0}, {0, 100, 0, 105}, {4, 100, 0}, {5, 100, 0}};
  const std::vector<TPt> cass = {{-4, 100, 0},
                                 {-3.999999999, 99.7, 0},
                                 {0, 99.7, 0, 105},
                                 {3.999999999, 99.7, 0},
                                 {4, 100, 0}};
  prova::sezione(set, s, 0, sagoma, cass);
  prova::sezione(set, s, 20, sagoma, cass);
  // No road bed, then no project at all: they measure 0.
  prova::sezione(set, s, 20, sagoma);
  prova::sezione(set, s, 12.345, {});
  CCalcVolCass(nullptr, s).EffettuaCalcolo();
  EXPECT_EQ(prova::ultimaStampa(), prova::leggiDati("volstra_cassonetto.txt"));
}

}  // namespace
