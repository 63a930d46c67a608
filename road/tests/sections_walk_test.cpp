// Tests of the section walk: distances, names, spacing modes, principal points.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr5ucsr/CCalcDistSuStra.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <cmath>
#include <string>
#include <vector>

#include "StradaProva.h"

namespace {

using prova::U;

// Records the notifications of a source.
struct Ascolto : QVRNotifyTarget {
  std::vector<std::pair<int, long>> ricevute;
  // Keeps the code and the parameter alone, then releases the data, which nothing here holds after
  // the call.
  bool OnNotify(QVRNotifySource*, int code, long param, CNotifyData* data) override {
    ricevute.emplace_back(code, param);
    FreeNotifyData(data);
    return true;
  }
};

// A section reduced to what the walk decides: its distance along the road and its principal point
// label, empty for an ordinary station.
struct Sezione {
  double progr;
  std::string etichetta;
};

class SectionWalk : public ::testing::Test {
 protected:
  SectionWalk() {
    prova::pianoTin(dtm_, -300, -300, 500, 300, 100,
                    [](double x, double y) { return 100.0 + 0.01 * x + 0.02 * y; });
  }

  // A road on the plan points with a grade line at 101 over its length.
  int strada(const std::vector<std::pair<double, double>>& punti) {
    // The grade line runs far past any road built here, so every station has a grade height and
    // the question about a missing line does not arise.
    return prova::strada(set_, punti, {{0.0, 101.0}, {10000.0, 101.0}});
  }
  CSngPrfl* road(int i) { return set_.GetSngPrflAt(i); }

  // Returns false when VerificaInit refuses the settings or the dialog is cancelled. True means
  // that the calculation ran, not that it made sections: an undefined template also ends here with
  // true and none.
  bool esegui(int indice, const COpzCalcSez& opz) {
    road(indice)->SetOpzCalcSez(opz);
    CCalcSezStra calc(dtm_, set_, indice, eng_, dis_);
    if (!calc.VerificaInit()) return false;
    calc.CalcolaSezioni();
    return true;
  }

  std::vector<Sezione> sezioni(int indice) {
    std::vector<Sezione> out;
    for (int i = 0; i < road(indice)->GetNuSezioni(); ++i) {
      const CSngPrfl* s = road(indice)->GetSezioneAt(i);
      out.push_back({s->GetDistProgrTot(), s->GetNome2()});
    }
    return out;
  }

  static void confronta(const std::vector<Sezione>& trovate, const std::vector<Sezione>& attese) {
    // A fatal assertion leaves this helper alone, not the calling test; it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(trovate.size(), attese.size());
    for (std::size_t i = 0; i < attese.size(); ++i) {
      EXPECT_NEAR(trovate[i].progr, attese[i].progr, 1e-6) << i;
      EXPECT_EQ(trovate[i].etichetta, attese[i].etichetta) << i;
    }
  }

  prova::Ambiente ambiente_;
  CDtm dtm_;
  CPrfl set_;
  CVlaxEng eng_;
  // Must stay below set_, which its initializer uses: members are built in the order of their
  // declaration.
  CDisPrfl dis_{set_};
};

TEST_F(SectionWalk, StartAndEndDistancesAndTheirFlags) {
  struct Caso {
    const char* nome;
    bool ini, fin;
    double distIni, distFin;
    std::vector<double> attese;
  };
  // Stations lie every 20 m on a 100 m road, and U as end distance means the road's end. An end at
  // 59.995, 5 mm before station 60, still keeps that station; one at 59.99, 10 mm before, loses
  // it. Neither row gets a section at the given end itself. Without the start flag the first
  // station is left out, also when it is moved to 30.
  const Caso casi[] = {
      {"both flags", true, true, 0.0, U, {0, 20, 40, 60, 80, 100}},
      {"no start section", false, true, 0.0, U, {20, 40, 60, 80, 100}},
      {"no end section", true, false, 0.0, U, {0, 20, 40, 60, 80}},
      {"end 0.006 before a station keeps it", true, true, 0.0, 59.995, {0, 20, 40, 60}},
      {"end beyond the tolerance drops it", true, true, 0.0, 59.99, {0, 20, 40}},
      {"start distance is the first station", true, true, 30.0, 70.0, {30, 50, 70}},
      {"a start past the road's start", false, true, 30.0, 70.0, {50, 70}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Empties the set, so that no sections of the previous case are there to be kept or deleted.
    set_.AnnullaTutto();
    const int i = strada({{0, 0}, {100, 0}});
    COpzCalcSez o = prova::opzioni(20.0);
    o.ConSezIni = c.ini;
    o.ConSezFin = c.fin;
    o.DistIni = c.distIni;
    o.DistFin = c.distFin;
    ASSERT_TRUE(esegui(i, o));
    std::vector<Sezione> attese;
    for (double d : c.attese) attese.push_back({d, ""});
    confronta(sezioni(i), attese);
  }
}

TEST_F(SectionWalk, SectionsAreNamedNumberedAndMeasuredFromTheirPredecessor) {
  const int i = strada({{0, 0}, {50, 0}});
  Ascolto ascolto;
  set_.SetNotifyTarget(&ascolto);
  ASSERT_TRUE(esegui(i, prova::opzioni(20.0)));
  // The set outlives this local target, so it is detached before the test returns.
  set_.SetNotifyTarget(nullptr);
  EXPECT_EQ(ascolto.ricevute, (std::vector<std::pair<int, long>>{{7, 3}}));
  ASSERT_EQ(road(i)->GetNuSezioni(), 4);  // 0, 20, 40 and the end at 50
  const CSngPrfl* s = road(i)->GetSezioneAt(3);
  // The number counts from 1 in walking order, and the suffix is the road's name, A.
  EXPECT_EQ(s->GetNome(), "S4-A");
  EXPECT_EQ(s->GetNuIndiceSez(), 4);
  EXPECT_EQ(s->GetPrtStrada(), road(i));
  // The closing section is measured from the station at 40, not by the nominal spacing of 20.
  EXPECT_NEAR(s->GetDistDaSezPrec(), 10.0, 1e-12);
  EXPECT_TRUE(road(i)->IsStrada());
  EXPECT_TRUE(set_.IsModified());
  // The road is erased and redrawn after its sections.
  const auto& reg = dis_.GetRegistro();
  // Guards the index below: size() is unsigned, and size() - 2 would wrap around on a shorter log.
  ASSERT_GE(reg.size(), 2u);
  EXPECT_EQ(reg[reg.size() - 2].nome, "DelDisSngPrfl");
  EXPECT_EQ(reg.back().prfl, road(i));
  EXPECT_EQ(reg[0].prfl, road(i)->GetSezioneAt(0));
}

TEST_F(SectionWalk, SpacingModeTwoRestartsAtEveryElement) {
  // A 30 m straight, then a quarter arc of radius 20 (tangent 20 m).
  for (int modo : {1, 2}) {
    SCOPED_TRACE(modo);
    set_.AnnullaTutto();
    const int i = strada({{0, 0}, {50, 0}, {50, 100}});
    TDefRaccO def;
    def.Num[0] = 20.0;
    road(i)->SetRaccOrizInVrt(1, def);
    COpzCalcSez o = prova::opzioni(20.0);
    // Leaves the arc's own points out, so that the list shows the effect of the spacing alone.
    o.ConPtPrinc = false;
    o.ModoPasso = modo;
    ASSERT_TRUE(esegui(i, o));
    const double arco = 10.0 * M_PI;
    // The arc runs from 30 to 30 + 31.42 = 61.42 and the last straight 80 m further, to 141.42.
    // Mode 2 counts afresh from each of these starts: 0 and 20, then 30 + 20 = 50, then 61.42 + 20
    // and so on, the fourth step falling on the road's end. Mode 1 keeps multiples of 20 up to 140
    // and adds the end.
    std::vector<double> attese =
        modo == 2 ? std::vector<double>{0,
                                        20,
                                        50,
                                        30 + arco + 20,
                                        30 + arco + 40,
                                        30 + arco + 60,
                                        30 + arco + 80}
                  : std::vector<double>{0, 20, 40, 60, 80, 100, 120, 140, 30 + arco + 80};
    std::vector<Sezione> a;
    for (double d : attese) a.push_back({d, ""});
    confronta(sezioni(i), a);
  }
}

TEST_F(SectionWalk, PrincipalPointsOfEachKindOfCurve) {
  struct Caso {
    const char* nome;
    int32_t ingr, usc;
    std::vector<const char*> etichette;
  };
  const Caso casi[] = {
      {"spirals",
       RACC_TRANS_CLOTOIDE,
       RACC_TRANS_CLOTOIDE,
       {"", "K.", "T.", "V.", "T'.", "K'.", ""}},
      {"stretches", RACC_TRANS_TRATTO, RACC_TRANS_TRATTO, {"", "P.", "T.", "V.", "T'.", "P'.", ""}},
      {"arc only", RACC_TRANS_NESSUNA, RACC_TRANS_NESSUNA, {"", "T.", "V.", "T'.", ""}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    set_.AnnullaTutto();
    const int i = strada({{0, 0}, {200, 0}, {300, 150}});
    TDefRaccO def;
    def.TipoIngr = c.ingr;
    def.TipoUsc = c.usc;
    def.Num[0] = 100.0;
    def.Num[1] = 30.0;
    // Unlike the entry length of 30, so that swapped entry and exit would show in the distances.
    def.Num[2] = 20.0;
    road(i)->SetRaccOrizInVrt(1, def);
    // A spacing longer than the road leaves just its start, its end and the curve's principal
    // points.
    ASSERT_TRUE(esegui(i, prova::opzioni(1000.0)));
    const CRaccOriz* r = road(i)->GetVrtAt(1)->GetRaccOriz();
    // The first leg starts at the origin and is straight, so the distance of A from the origin is
    // its distance along the road. The later points follow by adding entry length, arc, exit
    // length and the last straight.
    const double a = std::hypot(r->GetXA(), r->GetYA());
    const double b = a + (c.ingr == RACC_TRANS_NESSUNA ? 0.0 : 30.0);
    const double cc = b + r->GetLungArco();
    const double d = cc + (c.usc == RACC_TRANS_NESSUNA ? 0.0 : 20.0);
    const double fine = d + std::hypot(300 - r->GetXD(), 150 - r->GetYD());
    std::vector<double> progr = {0, a, b, (b + cc) / 2, cc, d, fine};
    // Without transitions A falls on B and D on C, so each pair is a single section.
    if (c.ingr == RACC_TRANS_NESSUNA) progr = {0, b, (b + cc) / 2, cc, fine};
    std::vector<Sezione> attese;
    for (std::size_t k = 0; k < progr.size(); ++k) attese.push_back({progr[k], c.etichette[k]});
    confronta(sezioni(i), attese);
  }
}

// A curve vertex that lost its curve, or whose curve is not valid, is a
// plain corner for the walk and for the distance.
TEST_F(SectionWalk, CurveVertexWithoutCurveIsAPlainCorner) {
  for (bool conCurva : {false, true}) {
    SCOPED_TRACE(conCurva);
    set_.AnnullaTutto();
    const int i = strada({{0, 0}, {60, 0}, {60, 60}});
    if (conCurva) {
      // The two cases reach the same state by different ways: here a definition whose curve is not
      // valid, below a vertex marked as a curve that has none.
      TDefRaccO def;  // no radius: no curve
      road(i)->SetRaccOrizInVrt(1, def);
    } else {
      road(i)->GetVrtAt(1)->Tipo = VRT_PRFL_RACCORDO;
    }
    ASSERT_TRUE(esegui(i, prova::opzioni(25.0)));
    confronta(sezioni(i), {{0, ""}, {25, ""}, {50, ""}, {75, ""}, {100, ""}, {120, ""}});
    // The point lies 2 m beside the second leg, 30 m up it: 60 + 30 = 90.
    EXPECT_NEAR(CCalcDistSuStra(road(i)).CalcolaDistanza(62, 30), 90.0, 1e-9);
  }
}

TEST_F(SectionWalk, OneMiddleSectionPerArcEvenWithAStationThere) {
  const int i = strada({{0, 0}, {200, 0}, {300, 150}});
  TDefRaccO def;
  def.Num[0] = 100.0;
  road(i)->SetRaccOrizInVrt(1, def);
  const CRaccOriz* r = road(i)->GetVrtAt(1)->GetRaccOriz();
  // With no transition the arc starts at B on the first leg, so its middle is the distance of B
  // from the origin plus half the arc.
  const double meta = std::hypot(r->GetXB(), r->GetYB()) + r->GetLungArco() / 2.0;
  // At half a millimetre to either side the station and the arc's middle must merge into one
  // section, which keeps the label; at 0.3 m both exist, and just the middle one is counted as
  // near. The road is not rebuilt between passes: the default message box answer deletes the old
  // sections.
  for (double scarto : {0.0005, -0.0005, 0.3}) {
    SCOPED_TRACE(scarto);
    CSngPrfl* s = road(i);
    COpzCalcSez o = prova::opzioni(7.0);
    o.DistIni = meta + scarto - 7.0 * 5;  // a station falls at meta + scarto
    ASSERT_TRUE(esegui(i, o));
    int medie = 0, vicine = 0;
    for (const Sezione& z : sezioni(i)) {
      medie += z.etichetta == "V.";
      vicine += std::fabs(z.progr - meta) < 0.001;
    }
    EXPECT_EQ(medie, 1);
    EXPECT_EQ(vicine, 1);
    EXPECT_EQ(s->GetNuSezioni() > 0, true);
  }
}

TEST_F(SectionWalk, KeptSectionsAreNumberedOnAndSorted) {
  const int i = strada({{0, 0}, {100, 0}});
  ASSERT_TRUE(esegui(i, prova::opzioni(50.0)));
  ASSERT_EQ(road(i)->GetNuSezioni(), 3);
  // Keep them and add the stations in between.
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDNO; });
  COpzCalcSez o = prova::opzioni(50.0);
  o.DistIni = 25.0;
  o.DistFin = 75.0;
  ASSERT_TRUE(esegui(i, o));
  ASSERT_EQ(road(i)->GetNuSezioni(), 5);
  // The first run named 0, 50 and 100 as S1 to S3. The second goes on with S4 at 25 and S5 at 75,
  // and the list is then ordered by distance, not by number.
  const std::vector<std::string> nomi = {"S1-A", "S4-A", "S2-A", "S5-A", "S3-A"};
  for (int k = 0; k < 5; ++k) {
    const CSngPrfl* s = road(i)->GetSezioneAt(k);
    EXPECT_EQ(s->GetNome(), nomi[static_cast<std::size_t>(k)]);
    EXPECT_NEAR(s->GetDistProgrTot(), 25.0 * k, 1e-9);
    // Holds for the kept sections too: S2 was 50 m from S1 and must now be measured from S4.
    if (k > 0) EXPECT_NEAR(s->GetDistDaSezPrec(), 25.0, 1e-9);
  }
  // Deleting them (yes) starts again from 1.
  platform::setMessageBoxResponder(nullptr);
  ASSERT_TRUE(esegui(i, prova::opzioni(50.0)));
  ASSERT_EQ(road(i)->GetNuSezioni(), 3);
  EXPECT_EQ(road(i)->GetSezioneAt(0)->GetNome(), "S1-A");
  // Sections live in the same set as the road: one road and three sections, with none of the five
  // deleted ones left over.
  EXPECT_EQ(set_.GetNuSngPrfl(), 4);
}

TEST_F(SectionWalk, RefusedSettings) {
  const int i = strada({{0, 0}, {100, 0}});
  auto avvisi = [] {
    int n = 0;
    for (const auto& m : platform::messageBoxLog())
      n += m.caption == "CALCOLO SEZIONI" &&
           (m.type & platform::MB_ICONWARNING) == platform::MB_ICONWARNING;
    return n;
  };
  // A spacing the walk cannot advance by, from the dialog or stored.
  for (double passo : {0.0, 0.005, -20.0, std::nan(""), static_cast<double>(INFINITY)}) {
    SCOPED_TRACE(passo);
    platform::clearMessageBoxLog();
    // First way in: the stored spacing is good and the dialog returns the bad one. The check must
    // refuse it with one warning and leave the stored 20 untouched.
    dlgstraopzcalcsez::SetRisposta([passo](COpzCalcSez& o, double) {
      o.Passo = passo;
      return true;
    });
    EXPECT_FALSE(esegui(i, prova::opzioni(20.0)));
    EXPECT_EQ(avvisi(), 1);
    EXPECT_EQ(road(i)->GetOpzCalcSez()->Passo, 20.0);
    dlgstraopzcalcsez::SetRisposta(nullptr);
    road(i)->SetOpzCalcSez(prova::opzioni(passo));
    // Second way in: the bad spacing is already stored, and the calculation runs without
    // VerificaInit before it, so it has to stop by itself instead of stepping without end.
    CCalcSezStra calc(dtm_, set_, i, eng_, dis_);
    calc.CalcolaSezioni();
    EXPECT_EQ(road(i)->GetNuSezioni(), 0);
  }
  // A template named but not defined.
  platform::clearMessageBoxLog();
  COpzCalcSez o = prova::opzioni(20.0);
  o.NomeSagoma = "T9";
  // The missing template is noticed by the calculation and not by the initial check, hence true
  // with one warning and no sections.
  ASSERT_TRUE(esegui(i, o));
  EXPECT_EQ(road(i)->GetNuSezioni(), 0);
  EXPECT_EQ(avvisi(), 1);
  // No template at all.
  CSagomeAr::SetSagomeDefinite({});
  EXPECT_FALSE(esegui(i, prova::opzioni(20.0)));
  // rfind with position 0 tests for a prefix. The escape is the single-byte code of an accented e,
  // which keeps this source independent of its own encoding.
  EXPECT_EQ(platform::messageBoxLog().back().text.rfind("Non \xe8 ancora stata definita", 0), 0u);
  // Cancel in the dialog.
  CSagomeAr::SetSagomeDefinite({prova::Ambiente::base()});
  // Templates are defined again first, so the refusal comes from the cancel and not from their
  // absence.
  dlgstraopzcalcsez::SetRisposta([](COpzCalcSez&, double) { return false; });
  EXPECT_FALSE(esegui(i, prova::opzioni(20.0)));
  // A road index out of range.
  CCalcSezStra fuori(dtm_, set_, 7, eng_, dis_);
  EXPECT_FALSE(fuori.VerificaInit());
  // Must also return quietly when called after a failed check, with no road to work on.
  fuori.CalcolaSezioni();
}

TEST_F(SectionWalk, WithoutGradeLineTheQuestionDecides) {
  const int i = prova::strada(set_, {{0, 0}, {100, 0}}, {});
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDNO; });
  EXPECT_FALSE(esegui(i, prova::opzioni(50.0)));
  platform::setMessageBoxResponder(nullptr);
  // With the responder removed the default answer goes on, and the sections get their terrain line
  // but no project.
  ASSERT_TRUE(esegui(i, prova::opzioni(50.0)));
  ASSERT_EQ(road(i)->GetNuSezioni(), 3);
  const CSngPrfl* s = road(i)->GetSezioneAt(1);
  EXPECT_EQ(s->GetNuProget(), 0);
  EXPECT_GE(s->GetNuVrt(), 5);
  // The terrain line on the axis, re-based there.
  EXPECT_NEAR(s->GetVrtAt(0)->DistProgr, -10.0, 1e-12);
  EXPECT_NEAR(s->GetVrtAt(s->GetNuVrt() - 1)->DistProgr, 10.0, 1e-12);
}

}  // namespace

namespace {

// A trace of no width gives no terrain line: the station is skipped and no
// profile already in the set is taken for the section.
TEST(SectionWalkSkip, StationsTheSetDoesNotTakeLeaveOtherProfilesAlone) {
  CSagomaStra t = prova::Ambiente::base();
  t.LarghSx = t.LarghDx = 0.0;
  prova::Ambiente ambiente(t);
  CDtm dtm;
  prova::pianoTin(dtm, -100, -100, 200, 100, 50, [](double, double) { return 100.0; });
  CPrfl set;
  const int i = prova::strada(set, {{0, 0}, {100, 0}}, {{0, 101}, {100, 101}});
  // Added after the road, it is the last profile in the set, the one a skipped station would pick
  // up if it took the last entry for its new section.
  CSngPrfl* altro = set.GetSngPrflAt(set.AggiungeSngPrfl(0));
  altro->SetNome("Q");
  COpzCalcSez o = prova::opzioni(20.0);
  // Both the template widths and the extensions must be zero for the trace to have no width.
  o.EstSx = o.EstDx = 0.0;
  set.GetSngPrflAt(i)->SetOpzCalcSez(o);
  CVlaxEng eng;
  CDisPrfl dis(set);
  CCalcSezStra calc(dtm, set, i, eng, dis);
  ASSERT_TRUE(calc.VerificaInit());
  calc.CalcolaSezioni();
  // Still the road and Q: no section was added, and the checks below show that neither was renamed
  // or tied to a road.
  EXPECT_EQ(set.GetNuSngPrfl(), 2);
  EXPECT_EQ(set.GetSngPrflAt(i)->GetNuSezioni(), 0);
  EXPECT_EQ(set.GetSngPrflAt(i)->GetNome(), "A");
  EXPECT_EQ(altro->GetNome(), "Q");
  EXPECT_EQ(altro->GetPrtStrada(), nullptr);
}

}  // namespace
