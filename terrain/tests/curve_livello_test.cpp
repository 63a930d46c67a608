// Tests of contour lines and their splines: levels, vertices, closing, tension.

#include <qvr2cden/CObjectBuilder.h>

#include <limits>

#include "CurveLivelloFixture.h"

namespace {

// Fixture for whole tracing runs. Each Esegui builds a new CCalcCvLv on the fixture's own dtm, dis
// and eng, so what carries over from one run to the next is the state of those three and the
// dialog answers set beforehand. Livelli reads the heights back in stored order, which lets a test
// compare both the set of levels and their sequence.
class CurveLivello : public CurveLivelloBase {
 protected:
  bool Esegui() {
    CCalcCvLv calc(dtm, dis, eng, 0);
    return calc.Esegui();
  }

  std::vector<double> Livelli() {
    std::vector<double> z;
    for (int i = 0; i < dtm.GetCvLv().GetNuCvLv(); ++i)
      z.push_back(dtm.GetCvLv().GetSngCvLvAt(i)->z);
    return z;
  }

  TSngCvLv& Linea(int i) { return *dtm.GetCvLv().GetSngCvLvAt(i); }
};

// The coordinates are compared exactly, so expected points must be values the interpolation
// reaches without rounding. The size check comes first because ASSERT_EQ leaves this function on a
// mismatch, before the loop could index past the shorter vector; the calling test itself goes on.
void AttesiPunti(const TSngCvLv& l, const std::vector<PuntoXY>& attesi) {
  ASSERT_EQ(l.vrt.size(), attesi.size());
  for (size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_EQ(l.vrt[i]->x, attesi[i].x) << "point " << i;
    EXPECT_EQ(l.vrt[i]->y, attesi[i].y) << "point " << i;
  }
}

// Triangle A(0,0,0) B(0,10,10) C(10,0,0), clockwise: each level between 0
// and 10 crosses sides A-B and B-C.
const std::vector<TCoVrt> kTriangolo = {{0, 0, 0}, {0, 10, 10}, {10, 0, 0}};

// Traces the contours of a model of one triangle, from its first level on.
bool TracciaUnTriangolo(CDtm& d, const std::vector<TCoVrt>& vrt, double equi) {
  for (const TCoVrt& v : vrt) d.GetTri().AggiungeVrt(v);
  d.GetTri().AggiungeTri(0, 1, 2);
  CDisDtm ds(d);
  CVlaxEng eng;
  // The answer is held outside this function, so the lambda takes equi by value. Only the step is
  // overwritten; the index step and the tension stay as the dialog received them.
  dlgcvlv::SetRisposte(
      [=](double& e, double&, double&) {
        e = equi;
        return true;
      },
      {}, {});
  CCalcCvLv calc(d, ds, eng, 0);
  return calc.Esegui();
}

// Level z meets A-B at (0, z) and B-C at (10 - z, z). The line starts on B-C, so index 4, which is
// level 5, runs from (5, 5) to (0, 5). Its one segment is 10 - z long and is recorded on its
// starting point; the last point has no segment after it and carries zeros.
TEST_F(CurveLivello, SingleTriangleGivesTwoPointLinesStartingOnTheSecondCrossedSide) {
  Tin(kTriangolo, {{0, 1, 2}});
  Opzioni(1.0, 5.0, 1.0);
  ASSERT_TRUE(Esegui());
  EXPECT_EQ(Livelli(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  AttesiPunti(Linea(4), {{5, 5}, {0, 5}});
  for (int i = 0; i < 9; ++i) {
    const TSngCvLv& l = Linea(i);
    EXPECT_EQ(l.tension, 1.0);
    EXPECT_EQ(l.vrt[0]->lungSeg, 10.0 - l.z);
    EXPECT_EQ(l.vrt[1]->lungSeg, 0.0);
    EXPECT_EQ(l.vrt[1]->dxMax, 0.0f);
    for (const auto& v : l.vrt) {
      EXPECT_EQ(v->tipoVrt, 1);
      EXPECT_EQ(v->posScritta, -1);
    }
    // This is a lower bound only: a curve through both end points spans at least the chord's 10 -
    // z along x and may reach beyond it. The cast matches dxMax, which is a float.
    EXPECT_GE(l.vrt[0]->dxMax, static_cast<float>(10.0 - l.z));
  }
}

// The first level is the multiple of the step strictly above the lowest vertex, and the highest
// vertex's own height gives no line. With a step of 1, heights from 100 to 103 give 101 and 102,
// and heights from -2.5 to 0.5 give -2, -1 and 0, so the rounding has to go upwards for negative
// heights as well.
TEST_F(CurveLivello, FirstLevelIsTheMultipleAboveTheLowestHeight) {
  struct Caso {
    double zA, zB, zC;
    std::vector<double> livelli;
  };
  const std::vector<Caso> casi = {
      {100.0, 103.0, 101.5, {101, 102}},  // 100 not traced, 103 cuts nothing
      {-2.5, 0.5, -2.5, {-2, -1, 0}},     // below zero too
  };
  for (const Caso& c : casi) {
    CDtm d;
    ASSERT_TRUE(TracciaUnTriangolo(d, {{0, 0, c.zA}, {0, 10, c.zB}, {10, 0, c.zC}}, 1.0));
    std::vector<double> z;
    for (int i = 0; i < d.GetCvLv().GetNuCvLv(); ++i) z.push_back(d.GetCvLv().GetSngCvLvAt(i)->z);
    EXPECT_EQ(z, c.livelli) << c.zA;
  }
}

// Level 5 crosses W-N at (-5, 5) and E-S at (5, -5), and in between passes exactly through V. The
// two triangles it crosses share only that vertex, so the tracer can't get from one to the other
// over a common side. The other two triangles touch the level at V alone and must add no points.
TEST_F(CurveLivello, LevelThroughAVertexContinuesInATriangleBeyondIt) {
  // Fan around V(0,0,5): W(-10,0,0), N(0,10,10), E(10,0,10), S(0,-10,0).
  Tin({{0, 0, 5}, {-10, 0, 0}, {0, 10, 10}, {10, 0, 10}, {0, -10, 0}},
      {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}});
  Opzioni(5.0, 5.0, 1.0);
  ASSERT_TRUE(Esegui());
  ASSERT_EQ(Livelli(), (std::vector<double>{5}));
  AttesiPunti(Linea(0), {{5, -5}, {0, 0}, {-5, 5}});
}

// The ring has four segments of length sqrt(50) and five points, the last repeating the first.
// sigmaP is the tension times the number of segments over the total length, here 2 * 4 / 28.28 =
// 0.283.
TEST_F(CurveLivello, ContourAroundAPeakIsClosedAndFittedAsClosed) {
  // Peak P(0,0,10) with W, N, E, S at height 0.
  Tin({{0, 0, 10}, {-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, -10, 0}},
      {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}});
  Opzioni(5.0, 5.0, 2.0);
  ASSERT_TRUE(Esegui());
  ASSERT_EQ(Livelli(), (std::vector<double>{5}));
  const TSngCvLv& l = Linea(0);
  AttesiPunti(l, {{0, 5}, {5, 0}, {0, -5}, {-5, 0}, {0, 5}});
  EXPECT_EQ(l.vrt[4]->XP, l.vrt[0]->XP);
  EXPECT_EQ(l.vrt[4]->YP, l.vrt[0]->YP);
  EXPECT_DOUBLE_EQ(l.sigmaP, 2.0 * 4 / (4 * std::sqrt(50.0)));
  // Smooth everywhere, the joint of the closing point included, and bulging
  // outward by the same amount on every side.
  for (size_t i = 0; i < 4; ++i) {
    // Point 0 has no incoming segment of its own, so the direction of arrival at the joint is read
    // at point 4, its repetition. The remainder by 2 pi below makes directions on either side of
    // the -pi/pi jump compare as equal.
    const double entra = Direzione(l, i == 0 ? 4 : i, false);
    EXPECT_NEAR(std::remainder(Direzione(l, i, true) - entra, 2 * M_PI), 0.0, 1e-4) << i;
    const PuntoXY m = ValoreSu(l, i, l.vrt[i]->lungSeg / 2);
    // The middle of each chord lies 2.5 * sqrt(2) = 3.54 from the peak and the ring's points lie
    // at 5, so these two bounds require a visible bulge that stays inside the circle through the
    // points.
    EXPECT_GT(std::hypot(m.x, m.y), 2.5 * std::sqrt(2.0) + 0.1) << i;
    EXPECT_LT(std::hypot(m.x, m.y), 5.0) << i;
    const PuntoXY m0 = ValoreSu(l, 0, l.vrt[0]->lungSeg / 2);
    EXPECT_NEAR(std::hypot(m.x, m.y), std::hypot(m0.x, m0.y), 1e-9);
  }
}

// The two crossings are 10 - z apart: 0.0009 at z = 9.9991, which leaves no line, and 0.0011 at z
// = 9.9989, which leaves one. Passing z as the step makes it the only level, since the next
// multiple is close to 20, above the top of the triangle.
TEST_F(CurveLivello, CrossingsCloserThanAMillimetreCollapse) {
  // Level z crosses A-B at (0, z) and B-C at (10 - z, z).
  struct Caso {
    double z;
    int linee;
  };
  for (const Caso c : {Caso{9.9991, 0}, Caso{9.9989, 1}}) {
    CDtm d;
    ASSERT_TRUE(TracciaUnTriangolo(d, kTriangolo, c.z));
    ASSERT_EQ(d.GetCvLv().GetNuCvLv(), c.linee) << c.z;
    if (c.linee) {
      EXPECT_EQ(d.GetCvLv().GetSngCvLvAt(0)->vrt.size(), 2u);
    }
  }
}

// The line at height 3 is there so that the run has something to ask about and to replace. It must
// be gone afterwards: a step of 2 gives 2 to 8, without the top height 10.
TEST_F(CurveLivello, RunReplacesLinesAndRefreshesTheDrawing) {
  Tin(kTriangolo, {{0, 1, 2}});
  LineaDiretta(3.0, {{0, 0}, {1, 1}});
  Opzioni(2.0, 10.0, -1.5);
  ASSERT_TRUE(Esegui());
  ASSERT_EQ(platform::messageBoxLog().size(), 1u);
  const platform::MessageBoxCall m = platform::messageBoxLog()[0];
  EXPECT_EQ(m.text, "Creazione Curve Liv. gi\xe0 eseguita\n\nContinuo ugualmente ?");
  EXPECT_EQ(m.caption, "CREAZIONE CURVE DI LIVELLO");
  EXPECT_EQ(m.type, platform::MB_ICONQUESTION | platform::MB_YESNO);
  EXPECT_EQ(Livelli(), (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().tensione, -1.5);
  EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().passoNotevoli, 10.0);
  // The order matters as much as the calls: both kinds of entity are removed from the drawing
  // before either is added again, and the view is redrawn once.
  EXPECT_EQ(ChiamateDis(),
            (std::vector<std::string>{"DelAllSpez", "DelAllCvLv", "AddAllSpez", "AddAllCvLv"}));
  EXPECT_EQ(eng.GetScreenLog(), (std::vector<std::string>{"RedrawAllView"}));
  EXPECT_TRUE(dtm.IsModified());
  const COpzDtm& o = dtm.GetOpzDtm();
  EXPECT_TRUE(!o.mostraCvLv1 && !o.mostraCvLv2 && o.mostraCvLv3 && o.mostraCvLv4);
  const auto reg = CIntfcProgessCalcTri::GetRegistro();
  // The registry must hold at least four entries before entries 0 and 2 are read below.
  ASSERT_GE(reg.size(), 4u);
  EXPECT_EQ(reg[0].titolo, "Collego il Triangolo");
  EXPECT_EQ(reg[2].titolo, "Calcolo Curva di Quota");
}

// The number of messages tells how far each run got. Without vertices it ends before asking
// anything. The question about existing lines is the first message, and declining it or cancelling
// the dialog adds no other. A zero or negative step, a zero index step or a zero tension adds a
// second one. In every case the old line, the options and the drawing must be untouched.
TEST_F(CurveLivello, StopsEarlyWithoutChangingTheModel) {
  struct Caso {
    const char* nome;
    bool vertici;
    int risposta;
    bool conferma;
    double equi, passo, tens;
    size_t messaggi;
  };
  const std::vector<Caso> casi = {
      {"no vertex", false, platform::IDYES, true, 1, 5, 1, 0},
      {"declined", true, platform::IDNO, true, 1, 5, 1, 1},
      {"cancelled", true, platform::IDYES, false, 1, 5, 1, 1},
      {"zero step", true, platform::IDYES, true, 0, 5, 1, 2},
      {"negative step", true, platform::IDYES, true, -1, 5, 1, 2},
      {"zero index step", true, platform::IDYES, true, 1, 0, 1, 2},
      {"zero tension", true, platform::IDYES, true, 1, 5, 0, 2},
  };
  for (const Caso& c : casi) {
    platform::clearMessageBoxLog();
    CDtm d;
    if (c.vertici) {
      for (const TCoVrt& v : kTriangolo) d.GetTri().AggiungeVrt(v);
      d.GetTri().AggiungeTri(0, 1, 2);
    }
    // This existing line makes the run ask its question, and it is the one that must still be
    // counted at the end.
    d.GetCvLv().NuovoCvLv(7.0, 1.0, 1.0);
    CDisDtm ds(d);
    CVlaxEng e;
    platform::setMessageBoxResponder([&](const platform::MessageBoxCall&) { return c.risposta; });
    dlgcvlv::SetRisposte(
        [&](double& eq, double& p, double& t) {
          eq = c.equi;
          p = c.passo;
          t = c.tens;
          return c.conferma;
        },
        {}, {});
    CObjectBuilder selezione(e);  // a running command, ended only past the first check
    e.SetNewOB(&selezione);
    e.SelectAnEnt(nullptr);
    CCalcCvLv calc(d, ds, e, 0);
    EXPECT_FALSE(calc.Esegui()) << c.nome;
    EXPECT_EQ(d.GetCvLv().GetNuCvLv(), 1) << c.nome;
    EXPECT_EQ(d.GetCvLv().GetOpzCvLv().equidistanza, 1.0) << c.nome;
    EXPECT_TRUE(ds.GetRegistro().empty()) << c.nome;
    EXPECT_FALSE(d.IsModified()) << c.nome;
    EXPECT_EQ(platform::messageBoxLog().size(), c.messaggi) << c.nome;
    // The running command survives only in the case without vertices. The other runs have already
    // ended it by the time they are declined, cancelled or refused.
    EXPECT_EQ(e.IsOperationRunning(), !c.vertici) << c.nome;
    e.StopExecuteCommand();  // before the builder goes
  }
}

// A model with vertices and no triangles is not an early stop: Esegui still returns true, marks
// the model as modified and goes through the refresh up to AddAllCvLv. mostraCvLv2 is set
// beforehand, and mostraCvLv3 must then stay off.
TEST_F(CurveLivello, VerticesWithoutTrianglesGiveNoLineButRefresh) {
  Tin(kTriangolo, {});
  dtm.GetOpzDtm().mostraCvLv2 = true;
  ASSERT_TRUE(Esegui());
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 0);
  EXPECT_TRUE(dtm.IsModified());
  EXPECT_FALSE(dtm.GetOpzDtm().mostraCvLv3);
  EXPECT_EQ(ChiamateDis().back(), "AddAllCvLv");
}

TEST_F(CurveLivello, ProgressShowsEveryTenthLevelTruncated) {
  // Levels 1e10 + 0.5 ... : beyond int on the progress line.
  Tin({{0, 0, 1e10}, {0, 10, 1e10 + 30}, {10, 0, 1e10}}, {{0, 1, 2}});
  // Thirty units of relief at 0.5 give 59 levels, as the 60th is the top vertex. Half steps are
  // still exact in a double at 1e10, but the heights exceed the largest int, so the progress value
  // must be held at that limit.
  Opzioni(0.5, 5.0, 1.0);
  ASSERT_TRUE(Esegui());
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 59);
  std::vector<int> righe;
  for (const auto& c : CIntfcProgessCalcTri::GetRegistro())
    if (c.tipo == CIntfcProgessCalcTri::TChiamata::ScriviRiga) righe.push_back(c.valore);
  EXPECT_EQ(righe, std::vector<int>(5, std::numeric_limits<int>::max()));  // levels 11, 21 .. 51
}

// The level would never advance, so a loop that only compared it with the top height would not
// end. The relief of 160 is ten representable steps, which means that the empty result doesn't
// come from a flat triangle.
TEST_F(CurveLivello, StepLostInRoundingEndsTheLevelLoop) {
  // At 1e17 the doubles are 16 apart: adding 1 leaves the level as it is.
  Tin({{0, 0, 1e17}, {0, 10, 1e17 + 160}, {10, 0, 1e17}}, {{0, 1, 2}});
  Opzioni(1.0, 5.0, 1.0);
  ASSERT_TRUE(Esegui());
  EXPECT_EQ(dtm.GetCvLv().GetNuCvLv(), 0);
}

// Spline fit, through RiCalcoloSpline on lines of known points.

class SplineTensione : public CurveLivelloBase {
 protected:
  // The line is added to the fixture's model, which keeps it, so the returned reference stays
  // usable after calc is gone. Only the spline fit runs here, with no tracing and no dialog.
  TSngCvLv& Rifatta(const std::vector<PuntoXY>& punti, double tensione) {
    TSngCvLv* l = LineaDiretta(50.0, punti);
    CCalcCvLv calc(dtm, dis, eng, 0);
    calc.RiCalcoloSpline(l, tensione);
    return *l;
  }
};

// The magnitude of the tension sets sigmaP: 3 * 1 segment / length 5 = 0.6, while the line keeps
// the sign in tension. With XP and YP at zero the curve is the chord itself, so half of its length
// gives the midpoint (2.5, 4).
TEST_F(SplineTensione, TwoPointsWithNegativeTensionAreAStraightSegment) {
  const TSngCvLv& l = Rifatta({{1, 2}, {4, 6}}, -3.0);
  EXPECT_EQ(l.sigmaP, 3.0 / 5.0);
  EXPECT_EQ(l.tension, -3.0);
  for (const auto& v : l.vrt) {
    EXPECT_EQ(v->XP, 0.0);
    EXPECT_EQ(v->YP, 0.0);
  }
  EXPECT_EQ(l.vrt[0]->lungSeg, 5.0);
  EXPECT_EQ(l.vrt[0]->dxMax, 3.0f);
  EXPECT_EQ(l.vrt[0]->dyMax, 4.0f);
  const PuntoXY m = ValoreSu(l, 0, 2.5);
  EXPECT_DOUBLE_EQ(m.x, 2.5);
  EXPECT_DOUBLE_EQ(m.y, 4.0);
}

// Direction, in degrees, of the parabola through three points, parametrised
// by chord length, at the first of them (or at the last, with fine).
double DirezioneParabola(PuntoXY p0, PuntoXY p1, PuntoXY p2, bool fine) {
  // The weights are the derivatives of the three Lagrange polynomials at parameter 0 or a + b,
  // with the points at 0, a and a + b. For (0,0), (1,1), (2,0) both chords are sqrt(2), and the
  // derivative at the start is (0.707, 1.414), a direction of 63.4 degrees.
  const double a = std::hypot(p1.x - p0.x, p1.y - p0.y);
  const double b = std::hypot(p2.x - p1.x, p2.y - p1.y);
  double k0, k1, k2;
  if (fine) {
    k0 = b / (a * (a + b)), k1 = -(a + b) / (a * b), k2 = (a + 2 * b) / (b * (a + b));
  } else {
    k0 = -(2 * a + b) / (a * (a + b)), k1 = (a + b) / (a * b), k2 = -a / (b * (a + b));
  }
  return std::atan2(k0 * p0.y + k1 * p1.y + k2 * p2.y, k0 * p0.x + k1 * p1.x + k2 * p2.x) * 180 /
         M_PI;
}

// A positive tension fixes both end directions at 0 degrees, along x, whatever its size. A
// negative one takes them from the parabola through the three points nearest each end. The points
// of indietro run towards negative x, so 0 degrees there can't come from the shape of the line.
TEST_F(SplineTensione, EndDirectionsFollowTheSignOfTheTension) {
  const std::vector<PuntoXY> arco = {{0, 0}, {1, 1}, {2, 0}};
  const std::vector<PuntoXY> indietro = {{0, 0}, {-1, 3}, {-3, 4}, {-6, 2}};
  struct Caso {
    const std::vector<PuntoXY>* punti;
    double tensione;
    double inizio, fine;  // degrees
  };
  const double a = std::atan2(2.0, 1.0) * 180 / M_PI;
  const std::vector<Caso> casi = {
      {&arco, 1.0, 0, 0},
      {&arco, 0.5, 0, 0},
      {&indietro, 2.0, 0, 0},
      {&arco, -1.0, a, -a},
      {&indietro, -2.0, DirezioneParabola(indietro[0], indietro[1], indietro[2], false),
       DirezioneParabola(indietro[1], indietro[2], indietro[3], true)},
  };
  for (const Caso& c : casi) {
    CDtm d;
    CDisDtm ds(d);
    d.GetCvLv().NuovoCvLv(1.0, 1.0, 1.0);
    for (const PuntoXY& p : *c.punti) {
      TVrtPol v;
      v.x = p.x;
      v.y = p.y;
      d.GetCvLv().AddVrtAdUlt(v);
    }
    TSngCvLv& l = *d.GetCvLv().GetSngCvLvAt(0);
    CCalcCvLv calc(d, ds, eng, 0);
    calc.RiCalcoloSpline(&l, c.tensione);
    const size_t n = l.vrt.size();
    EXPECT_NEAR(Direzione(l, 0, true) * 180 / M_PI, c.inizio, 1e-3) << c.tensione;
    EXPECT_NEAR(Direzione(l, n - 1, false) * 180 / M_PI, c.fine, 1e-3) << c.tensione;
    // Smooth through the interior points, through every point.
    for (size_t i = 1; i + 1 < n; ++i) {
      EXPECT_NEAR(std::remainder(Direzione(l, i, true) - Direzione(l, i, false), 2 * M_PI), 0.0,
                  1e-4)
          << i;
      // The value at the full length of the previous segment must land on this point, which shows
      // that neighbouring pieces meet.
      const PuntoXY p = ValoreSu(l, i - 1, l.vrt[i - 1]->lungSeg);
      EXPECT_NEAR(p.x, l.vrt[i]->x, 1e-12);
      EXPECT_NEAR(p.y, l.vrt[i]->y, 1e-12);
    }
    EXPECT_EQ(l.vrt[n - 1]->lungSeg, 0.0);
  }
}

// The last x is the smallest positive double, so the open line differs from the closed one by the
// least possible amount. Closing is thus decided by exact equality, without a tolerance. Both
// lengths come to 40, so sigmaP is 0.1 either way.
TEST_F(SplineTensione, ClosedOnlyWhenFirstAndLastPointsAreEqual) {
  const double quasi = std::nextafter(0.0, 1.0);
  const TSngCvLv& chiusa = Rifatta({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1.0);
  EXPECT_EQ(chiusa.vrt[4]->XP, chiusa.vrt[0]->XP);
  EXPECT_EQ(chiusa.vrt[4]->YP, chiusa.vrt[0]->YP);
  EXPECT_DOUBLE_EQ(chiusa.sigmaP, 4.0 / 40.0);
  const TSngCvLv& aperta = Rifatta({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {quasi, 0}}, 1.0);
  EXPECT_NE(aperta.vrt[4]->YP, aperta.vrt[0]->YP);
  EXPECT_DOUBLE_EQ(aperta.sigmaP, 4.0 / 40.0);
  EXPECT_NEAR(Direzione(aperta, 0, true), 0.0, 1e-6);
}

// This is the smallest closed line: out and back, with two distinct points and two segments of 10.
// It must take the closed fit without producing infinities or NaN.
TEST_F(SplineTensione, ThreePointsWithEqualEndsAreClosedOverTwoPoints) {
  const TSngCvLv& l = Rifatta({{0, 0}, {10, 0}, {0, 0}}, 1.0);
  EXPECT_EQ(l.sigmaP, 1.0 * 2 / 20.0);
  EXPECT_EQ(l.vrt[2]->XP, l.vrt[0]->XP);
  EXPECT_EQ(l.vrt[0]->lungSeg, 10.0);
  EXPECT_EQ(l.vrt[1]->lungSeg, 10.0);
  for (const auto& v : l.vrt) EXPECT_TRUE(std::isfinite(v->XP) && std::isfinite(v->YP));
}

TEST_F(SplineTensione, RefitClearsLabelsAndKeepsPointsAndOptions) {
  TSngCvLv* l = LineaDiretta(50.0, {{0, 0}, {3, 1}, {3, 1}, {7, 4}});
  l->vrt[1]->tipoVrt = 2;
  l->vrt[1]->posScritta = 40;
  // The stored option differs from the tension passed below, so the checks show that a refit uses
  // its argument and leaves the option alone.
  dtm.GetCvLv().GetOpzCvLv().tensione = 9.0;
  CCalcCvLv calc(dtm, dis, eng, 0);
  calc.RiCalcoloSpline(l, 2.5);
  EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().tensione, 9.0);
  EXPECT_EQ(l->tension, 2.5);
  EXPECT_EQ(l->vrt[1]->lungSeg, 1e-7);  // coincident points
  const std::vector<PuntoXY> punti = {{0, 0}, {3, 1}, {3, 1}, {7, 4}};
  for (size_t i = 0; i < punti.size(); ++i) {
    EXPECT_EQ(l->vrt[i]->tipoVrt, 1);
    EXPECT_EQ(l->vrt[i]->posScritta, -1);
    EXPECT_EQ(l->vrt[i]->x, punti[i].x);
    EXPECT_EQ(l->vrt[i]->y, punti[i].y);
    EXPECT_TRUE(std::isfinite(l->vrt[i]->XP) && std::isfinite(l->vrt[i]->YP));
  }
  // A line of one point is left as it is.
  TSngCvLv* corta = LineaDiretta(51.0, {{1, 1}});
  corta->vrt[0]->tipoVrt = 2;
  calc.RiCalcoloSpline(corta, 2.5);
  EXPECT_EQ(corta->tension, 1.0);
  EXPECT_EQ(corta->vrt[0]->tipoVrt, 2);
}

// Three segments over 3000, or four over 4000 when closed, both give sigmaP = 2, and with chords
// of 1000 the exponent is 2000. A double overflows a little above e^709. At such a tension the
// curve must stay within 1 of the middle of each chord.
TEST_F(SplineTensione, HighTensionStaysFiniteAndNearThePolyline) {
  // sigmaP * chord is 2000: e to that power overflows.
  for (const bool chiusa : {false, true}) {
    std::vector<PuntoXY> punti = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    if (chiusa) punti.push_back({0, 0});
    const TSngCvLv& l = Rifatta(punti, 2000.0);
    for (size_t i = 0; i + 1 < l.vrt.size(); ++i) {
      ASSERT_TRUE(std::isfinite(l.vrt[i]->XP) && std::isfinite(l.vrt[i]->YP)) << i;
      const PuntoXY m = ValoreSu(l, i, l.vrt[i]->lungSeg / 2);
      const PuntoXY c = {(l.vrt[i]->x + l.vrt[i + 1]->x) / 2, (l.vrt[i]->y + l.vrt[i + 1]->y) / 2};
      EXPECT_LT(std::hypot(m.x - c.x, m.y - c.y), 1.0) << i;
      EXPECT_GT(l.vrt[i]->dxMax + l.vrt[i]->dyMax, 999.0f) << i;
    }
  }
}

// The arguments are the segment length, the distance along it and sigmaP, then the point and its
// two spline parameters for each end. Under high tension what remains is the chord minus the
// interpolated parameters: halfway, x is 5 - (0.3 + 0.1) / 2 = 4.8 and y is 0 - (-0.2 + 0.4) / 2 =
// -0.1.
TEST(TrovaSngValSpline, InterpolatesEndsAndStaysFiniteUnderHighTension) {
  double x = 0, y = 0;
  TrovaSngValSpline(10.0, 0.0, 2.0, 1, 2, 0.3, -0.2, 11, 2, 0.1, 0.4, x, y);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  TrovaSngValSpline(10.0, 10.0, 2.0, 1, 2, 0.3, -0.2, 11, 2, 0.1, 0.4, x, y);
  EXPECT_DOUBLE_EQ(x, 11.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  // sigmaP * len = 1000 overflows e^x: the curve lies on the linear part.
  TrovaSngValSpline(10.0, 5.0, 100.0, 0, 0, 0.3, -0.2, 10, 0, 0.1, 0.4, x, y);
  EXPECT_NEAR(x, 5.0 - 0.2, 1e-9);
  EXPECT_NEAR(y, -0.1, 1e-9);
  // A segment of zero length has no curve to evaluate, and x comes back as the 1.7e200 that marks
  // an undefined value.
  TrovaSngValSpline(0.0, 0.0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, x, y);
  EXPECT_EQ(x, 1.7e200);
}

}  // namespace
