// Tests of the template steps: each kind of side, fill, the road bed below.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <functional>
#include <vector>

#include "StradaProva.h"

namespace {

using prova::U;

// Checks the project vertices a template produces on a single section, with the heights worked out
// by hand. The fixture's sezione() defines one template, builds terrain and road, runs the section
// calculation for one station and returns the section; confronta() then compares a run of its
// vertices. Distances are negative on the left and rise to the right. Codes 104, 105 and 106 are
// left edge, axis and right edge, 102 and 108 the points where the slopes meet the terrain, 103
// the shoulder, and 0 any other point.
struct Vrt {
  int16_t codice;
  double dist, quota;
};

// One section at progressive 50 of an eastward road (left is north) with
// its grade line at `livello`, over a terrain of the given heights with no
// triangle edge near the section.
class TemplateSteps : public ::testing::Test {
 protected:
  // The terrain is one 400 m square around the section, from -200 to 200 each way; either diagonal
  // passes x = 50 at y = 50 or -50, well outside the 10 m trace. A fineLivelletta below 50 ends
  // the grade line before the station. Returns null unless exactly one section was made.
  const CSngPrfl* sezione(const CSagomaStra& sagoma, double livello,
                          const std::function<double(double, double)>& z, double estSx = -10.0,
                          double fineLivelletta = 100.0) {
    CSagomeAr::SetSagomeDefinite({sagoma});
    prova::pianoTin(dtm_, -200, -200, 600, 200, 400, z);
    set_.AnnullaTutto();
    const int i =
        prova::strada(set_, {{0, 0}, {100, 0}}, {{0, livello}, {fineLivelletta, livello}});
    COpzCalcSez o = prova::opzioni(50.0);
    o.EstSx = estSx;
    // Equal start and end distances leave one station, at 50.
    o.DistIni = 50.0;
    o.DistFin = 50.0;
    CSngPrfl* road = set_.GetSngPrflAt(i);
    road->SetOpzCalcSez(o);
    CCalcSezStra calc(dtm_, set_, i, eng_, dis_);
    EXPECT_TRUE(calc.VerificaInit());
    calc.CalcolaSezioni();
    // A function that returns a value cannot use a fatal assertion, so the failure is recorded
    // here and null is returned to the caller.
    EXPECT_EQ(road->GetNuSezioni(), 1);
    return road->GetNuSezioni() == 1 ? road->GetSezioneAt(0) : nullptr;
  }

  static void confronta(const CSngPrfl* s, int prog, int da, const std::vector<Vrt>& attesi) {
    ASSERT_NE(s, nullptr);
    // Further vertices are accepted, so a test that needs the exact number has to check it
    // separately.
    ASSERT_GE(s->GetNuVrtDiProg(prog), da + static_cast<int>(attesi.size()));
    for (std::size_t k = 0; k < attesi.size(); ++k) {
      SCOPED_TRACE(k);
      const TVrtProg* v = s->GetDaProgIlVrt(prog, da + static_cast<int>(k));
      EXPECT_EQ(v->Tipo, VRT_PROG_SEMPLICE);
      EXPECT_EQ(v->Codice, attesi[k].codice);
      EXPECT_NEAR(v->Dist, attesi[k].dist, 1e-9);
      EXPECT_NEAR(v->Quota, attesi[k].quota, 1e-9);
    }
  }

  // The vertices up to the left carriageway edge.
  static int finoAlCiglio(const CSngPrfl* s) {
    // Gives a count, not an index, so the edge itself is included; 0 means that there is no left
    // edge.
    for (int k = 0; k < s->GetNuVrtDiProg(0); ++k)
      if (s->GetDaProgIlVrt(0, k)->Codice == 104) return k + 1;
    return 0;
  }

  static double piano(double, double) { return 100.0; }

  prova::Ambiente ambiente_;
  CDtm dtm_;
  CPrfl set_;
  CVlaxEng eng_;
  CDisPrfl dis_{set_};
};

TEST_F(TemplateSteps, LeftSideOfEachKind) {
  // The carriageway falls 0.0875 m from the axis to its edge at 3.5 m: 102 - 0.0875 = 101.9125.
  const double e = 101.9125, ec = 97.9125;  // edge heights at 102 and 98
  struct Caso {
    const char* nome;
    std::function<void(CSagomaStra&)> modifica;
    double livello;
    std::function<double(double, double)> terreno;
    double estSx;
    std::vector<Vrt> attesi;
  };
  auto fosso = [](CSagomaStra& s) {
    s.ConFossoScavo = true;
    s.Berma[0] = 1.0;
  };
  // Fill falls at 0.667: from 101.9125 to the terrain at 100 it needs 1.9125 / 0.667 = 2.867 m.
  // From 110 it is still at 105.58 when the trace ends at -10, so that point has code 0 and not
  // 102. In cut, ditch side, bottom and other side take 0.5 m each and the berm 1 m, reaching -6;
  // the slope then rises 1 to 1 by 2.0875 m to -8.0875.
  const Caso casi[] = {
      {"fill to the terrain",
       [](CSagomaStra&) {},
       102.0,
       piano,
       -10.0,
       {{102, -3.5 - 1.9125 / 0.667, 100.0}, {104, -3.5, e}}},
      {"fill short of the terrain",
       [](CSagomaStra&) {},
       110.0,
       piano,
       -10.0,
       {{0, -10.0, 109.9125 - 6.5 * 0.667}, {104, -3.5, 109.9125}}},
      {"cut with ditch and berm",
       fosso,
       98.0,
       piano,
       -10.0,
       {{102, -8.0875, 100.0},
        {0, -6.0, ec},
        {0, -5.0, ec},
        {0, -4.5, ec - 0.5},
        {0, -4.0, ec - 0.5},
        {104, -3.5, ec}}},
      {"cut ditch reaching the section's end",
       fosso,
       98.0,
       piano,
       -4.2,
       {{0, -4.2, ec - 0.5}, {0, -4.0, ec - 0.5}, {104, -3.5, ec}}},
      {"cut ditch without side slope",
       [](CSagomaStra& s) {
         s.ConFossoScavo = true;
         // A ditch side without slope cannot be built, so the whole ditch is left out and the cut
         // slope starts at the edge.
         s.PendFosso[0] = 0.0;
       },
       98.0,
       piano,
       -10.0,
       {{102, -3.5 - 2.0875, 100.0}, {104, -3.5, ec}}},
      {"cut not wanted, shoulder",
       [](CSagomaStra& s) {
         // With no cut slope the side ends at the shoulder, below the terrain.
         s.ConScarpataScavo = false;
         s.BanchinaSx = 1.0;
       },
       98.0,
       piano,
       -10.0,
       {{103, -4.5, ec}, {104, -3.5, ec}}},
      {"fill with toe ditch",
       [](CSagomaStra& s) {
         s.ConFossoPiede = true;
         s.Berma[1] = 0.5;
       },
       102.0,
       piano,
       -10.0,
       {{0, -8.8673163418290855 + 0.5, 100.0},
        {0, -7.8673163418290855, 99.5},
        {0, -7.3673163418290855, 99.5},
        {0, -6.8673163418290855, 100.0},
        {102, -6.3673163418290855, 100.0},
        {104, -3.5, e}}},
      // The terrain falls to the left (z = 100 - y): above the edge, below
      // the berm's end, so the fill slope follows the cut ditch, with no toe
      // ditch even when one is wanted.
      {"cut ditch then fill",
       [&](CSagomaStra& s) {
         // At the edge the terrain is 96.5, above 95.5125, which makes it a cut; at the berm's
         // end, 6 m out, it is 94, so a fill slope follows. At -10 that slope is at 92.84 over
         // terrain at 90 and stays unfinished, with code 0.
         fosso(s);
         s.ConFossoPiede = true;
       },
       95.6,
       [](double, double y) { return 100.0 - y; },
       -10.0,
       {{0, -10.0, 95.5125 - 4.0 * 0.667},
        {0, -6.0, 95.5125},
        {0, -5.0, 95.5125},
        {0, -4.5, 95.0125},
        {0, -4.0, 95.0125},
        {104, -3.5, 95.5125}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A fresh copy for each case, so that no change carries over to the next.
    CSagomaStra s = prova::Ambiente::base();
    c.modifica(s);
    const CSngPrfl* sez = sezione(s, c.livello, c.terreno, c.estSx);
    ASSERT_NE(sez, nullptr);
    ASSERT_GE(sez->GetNuProget(), 1);
    EXPECT_EQ(sez->GetProgAt(0)->Tipo, PROGET_SAGOMA);
    // Needed besides confronta(), which would let surplus vertices pass.
    EXPECT_EQ(finoAlCiglio(sez), static_cast<int>(c.attesi.size()));
    confronta(sez, 0, 0, c.attesi);
    // Left to right throughout.
    for (int k = 1; k < sez->GetNuVrtDiProg(0); ++k)
      EXPECT_LE(sez->GetDaProgIlVrt(0, k - 1)->Dist, sez->GetDaProgIlVrt(0, k)->Dist) << k;
  }
}

TEST_F(TemplateSteps, WholeTemplateOnFill) {
  const CSngPrfl* s = sezione(prova::Ambiente::base(), 102.0, piano);
  const double piede = 3.5 + 1.9125 / 0.667;
  confronta(s, 0, 0,
            {{102, -piede, 100.0},
             {104, -3.5, 101.9125},
             {105, 0.0, 102.0},
             {106, 3.5, 101.9125},
             {108, piede, 100.0}});
  EXPECT_EQ(s->GetNuVrtDiProg(0), 5);
  // Plan positions on the trace: north is left.
  EXPECT_NEAR(s->GetDaProgIlVrt(0, 0)->Y, piede, 1e-9);
  EXPECT_NEAR(s->GetDaProgIlVrt(0, 2)->X, 50.0, 1e-9);
  // Template height minus terrain height: 101.9125 - 100, positive on fill.
  EXPECT_NEAR(s->GetDaProgIlVrt(0, 3)->DiffQuota, 1.9125, 1e-9);
  EXPECT_EQ(s->GetNuProget(), 1);  // no road bed by default
}

TEST_F(TemplateSteps, RoadBedBelowTheTemplate) {
  CSagomaStra t = prova::Ambiente::base();
  t.CassSx = 3.0;
  t.CassDx = 3.5;  // on the right edge: the edge is not copied
  t.ProfCass = 0.5;
  const CSngPrfl* s = sezione(t, 102.0, piano);
  ASSERT_EQ(s->GetNuProget(), 2);
  EXPECT_EQ(s->GetProgAt(1)->Tipo, PROGET_CASSONETTO);
  // The bed follows the template 0.5 m lower: at -3 the surface is 102 - 0.075 = 101.925 and the
  // bottom 101.425. Its walls are vertical, each bottom corner standing 1e-9 inside its top so
  // that distances still rise from left to right.
  confronta(s, 1, 0,
            {{0, -3.0, 101.925},
             {0, -3.0 + 1e-9, 101.425},
             {105, 0.0, 101.5},
             {0, 3.5 - 1e-9, 101.4125},
             {0, 3.5, 101.9125}});
  EXPECT_EQ(s->GetNuVrtDiProg(1), 5);

  // No width, no depth and an unset depth each leave the template as the single project.
  for (auto [sx, dx, prof] : {std::tuple{0.0, 0.0, 0.5}, {3.0, 3.0, 0.0}, {3.0, 3.0, U}}) {
    t.CassSx = sx;
    t.CassDx = dx;
    t.ProfCass = prof;
    EXPECT_EQ(sezione(t, 102.0, piano)->GetNuProget(), 1);
  }
}

TEST_F(TemplateSteps, NoGradeHeightNoProject) {
  // The grade line ends at 40, so the station at 50 has no grade height. The section is still made
  // with its five terrain points, but without a project.
  const CSngPrfl* s = sezione(prova::Ambiente::base(), 102.0, piano, -10.0, 40.0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetNuProget(), 0);
  EXPECT_EQ(s->GetNuVrt(), 5);
}

}  // namespace
