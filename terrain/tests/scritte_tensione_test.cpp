// Tests of height labels along contour lines and of the tension change.

#include <platform/Cursor.h>
#include <qvr5uccl/CModTensCvLv.h>
#include <qvr5uccl/CScriSpline.h>

#include <utility>

#include "CurveLivelloFixture.h"

namespace {

// Straight line along x through points at the given abscissae.
std::vector<PuntoXY> SuAsseX(const std::vector<double>& xs) {
  std::vector<PuntoXY> p;
  for (double x : xs) p.push_back({x, 0.0});
  return p;
}

class ScritteCvLv : public CurveLivelloBase {
 protected:
  void SetUp() override {
    CurveLivelloBase::SetUp();
    dtm.GetCvLv().GetOpzCvLv().passoNotevoli = 5.0;
    dtm.GetOpzDtm().altezzaTesto = 1.0;
    dtm.GetOpzDtm().decimali = 2;
  }

  // Only the two flags are answered. The first distance and the interdistance keep the proposed
  // values, 5 and 10, on which the expected positions rely.
  static void OpzioniScritte(bool solo, bool azzera) {
    dlgcvlv::SetRisposte({}, {}, [=](bool& s, bool& a, double&, double&) {
      s = solo;
      a = azzera;
      return true;
    });
  }

  bool Scrivi() {
    CScriSpline scri(dtm, dis, eng, 0);
    return scri.ScriAutomatiche();
  }

  // Point index and posScritta of every label of the line.
  static std::vector<std::pair<int, int>> Scritte(const TSngCvLv& l) {
    std::vector<std::pair<int, int>> s;
    for (size_t j = 0; j < l.vrt.size(); ++j)
      if (l.vrt[j]->tipoVrt == 2) s.push_back({static_cast<int>(j), l.vrt[j]->posScritta});
    return s;
  }
};

// The dialog callback records the proposed values and changes none, so the run uses the defaults.
// With an index step of 5, height 100 is an index contour and 101 is not. 100.00005 must be
// labelled exactly like 100, so the comparison with the multiple has a tolerance.
TEST_F(ScritteCvLv, DefaultsLabelOnlyIndexContours) {
  const std::vector<double> xs = {0, 10, 20, 30};
  TSngCvLv* a = LineaDiretta(100.0, SuAsseX(xs));
  TSngCvLv* b = LineaDiretta(100.00005, SuAsseX(xs));
  TSngCvLv* c = LineaDiretta(101.0, SuAsseX(xs));
  bool s = false, z = false;
  double p = 0, i = 0;
  dlgcvlv::SetRisposte({}, {}, [&](bool& s1, bool& z1, double& p1, double& i1) {
    s = s1, z = z1, p = p1, i = i1;
    return true;
  });
  ASSERT_TRUE(Scrivi());
  EXPECT_TRUE(s && z);
  EXPECT_EQ(p, 5.0);
  EXPECT_EQ(i, 10.0);
  EXPECT_FALSE(Scritte(*a).empty());
  EXPECT_EQ(Scritte(*a), Scritte(*b));
  EXPECT_TRUE(Scritte(*c).empty());
  EXPECT_EQ(ChiamateDis(), (std::vector<std::string>{"DelAllCvLv", "AddAllCvLv"}));
  EXPECT_EQ(eng.GetScreenLog(), (std::vector<std::string>{"RedrawAllView"}));
  EXPECT_TRUE(dtm.IsModified());
}

// A label is stored on the point that ends its interval, which is why the indices start at 1.
// posScritta is the start of the label as a percentage of the interval: (5 - 3.3333) / 10 is about
// 17.
TEST_F(ScritteCvLv, FirstLabelAtFirstDistanceThenEveryInterdistance) {
  // Label "101.00": 6.6667 long; each centred where the run reaches 5, 15,
  // 25 ..., that is 5 into each interval of 10: start 1.6667 = 17 %.
  TSngCvLv* l = LineaDiretta(101.0, SuAsseX({0, 10, 20, 30, 40, 50}));
  OpzioniScritte(false, true);
  ASSERT_TRUE(Scrivi());
  const auto s = Scritte(*l);
  ASSERT_EQ(s.size(), 5u);
  for (size_t k = 0; k < s.size(); ++k) {
    EXPECT_EQ(s[k].first, static_cast<int>(k) + 1);
    EXPECT_NEAR(s[k].second, 17, 1);
  }
}

TEST_F(ScritteCvLv, LabelStartIsKeptInsideItsInterval) {
  dtm.GetOpzDtm().altezzaTesto = 0.6;  // label length 4.00002
  // Interval 0 is 4 long: too short, so the label goes to the start of the
  // next one, centred 1 into it: start -1 becomes 0.
  TSngCvLv* presto = LineaDiretta(101.0, SuAsseX({0, 4, 24}));
  // Centred at 5 of an interval of 6: start 3 becomes 6 - 4 = 2, 33 %.
  TSngCvLv* tardi = LineaDiretta(101.0, SuAsseX({0, 6}));
  OpzioniScritte(false, true);
  ASSERT_TRUE(Scrivi());
  // The distance 15 also falls in the interval from 4 to 24, yet only the first label is expected,
  // since a point has room for a single posScritta.
  EXPECT_EQ(Scritte(*presto), (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_EQ(Scritte(*tardi), (std::vector<std::pair<int, int>>{{1, 33}}));
}

// The label is 6.6667 long, so intervals of 6.5 can't hold it and intervals of 6.7 just can. A
// line left without labels is a normal result and must raise no message.
TEST_F(ScritteCvLv, IntervalsShorterThanTheLabelGetNone) {
  struct Caso {
    double passo;
    bool scritte;
  };
  for (const Caso c : {Caso{6.5, false}, Caso{6.7, true}}) {
    std::vector<double> xs;
    for (int k = 0; k < 8; ++k) xs.push_back(k * c.passo);
    TSngCvLv* l = LineaDiretta(101.0, SuAsseX(xs));
    OpzioniScritte(false, true);
    ASSERT_TRUE(Scrivi());
    EXPECT_EQ(!Scritte(*l).empty(), c.scritte) << c.passo;
    EXPECT_TRUE(platform::messageBoxLog().empty());
  }
}

// Height 102 is not a multiple of 5, so with solo set the line gets no new labels. The label
// placed by hand then disappears or stays according to azzera alone.
TEST_F(ScritteCvLv, OldLabelsOfLinesWithoutLabelsAreClearedOnlyWhenAsked) {
  struct Caso {
    bool solo, azzera;
    bool restano;
  };
  for (const Caso c : {Caso{true, true, false}, Caso{true, false, true}}) {
    TSngCvLv* l = LineaDiretta(102.0, SuAsseX({0, 10, 20, 30}));
    l->vrt[2]->tipoVrt = 2;
    l->vrt[2]->posScritta = 40;
    OpzioniScritte(c.solo, c.azzera);
    ASSERT_TRUE(Scrivi());
    EXPECT_EQ(Scritte(*l), (c.restano ? std::vector<std::pair<int, int>>{{2, 40}}
                                      : std::vector<std::pair<int, int>>{}));
    // Emptying the model leaves the next case with its own line only; l must not be used after
    // this.
    dtm.GetCvLv().AnnullaTutto();
  }
}

TEST_F(ScritteCvLv, CancelChangesNothing) {
  TSngCvLv* l = LineaDiretta(100.0, SuAsseX({0, 10, 20}));
  dlgcvlv::SetRisposte({}, {}, [](bool&, bool&, double&, double&) { return false; });
  EXPECT_FALSE(Scrivi());
  EXPECT_TRUE(Scritte(*l).empty());
  EXPECT_TRUE(dis.GetRegistro().empty());
  EXPECT_FALSE(dtm.IsModified());
  EXPECT_TRUE(eng.GetScreenLog().empty());
}

// Fixture for changes of tension. Each line has two segments of length 5, so sigmaP is the size of
// the tension times 2 / 10. Point 1 of a is marked as a label: a refit turns its tipoVrt back to
// 1, so a value of 2 proves that the line was not refitted.
class TensioneCvLv : public CurveLivelloBase {
 protected:
  void SetUp() override {
    CurveLivelloBase::SetUp();
    dtm.GetCvLv().GetOpzCvLv().tensione = 1.0;
    a = LineaDiretta(5.0, {{0, 0}, {3, 4}, {6, 0}});
    b = LineaDiretta(10.0, {{0, 0}, {4, 3}, {8, 0}});
    a->vrt[1]->tipoVrt = 2;
  }

  static void NuovaTensione(double t, bool conferma = true) {
    dlgcvlv::SetRisposte({},
                         [=](double& v) {
                           v = t;
                           return conferma;
                         },
                         {});
  }

  // A listed entity of the drawing that draws the line.
  int Disegnata(TSngCvLv* linea) {
    // The entity is tied to the line through its user data alone, so the polyline needs no points.
    // It is also added to the entity list, as a selectable entity would be.
    const int id = eng.CreatePolyline(eng.GetLayer0(), eng.GetLineTypeContinuous(), 256, 0, 0, 0);
    eng.SetUserDataOfEnt(id, linea);
    eng.AddEntToList(id);
    return id;
  }

  TSngCvLv* a = nullptr;
  TSngCvLv* b = nullptr;
};

// The dialog must open with the stored tension, and the new one goes both to the option and to
// each line. A YP other than zero at the middle point shows that the spline was computed again.
// The wait cursor must appear once and the previous cursor must be back at the end.
TEST_F(TensioneCvLv, AllLinesTakeTheNewTension) {
  double mostrata = 0.0;
  dlgcvlv::SetRisposte({},
                       [&](double& v) {
                         mostrata = v;
                         v = 3.0;
                         return true;
                       },
                       {});
  CModTensCvLv mod(dtm, dis, eng, 0);
  platform::clearWaitCursorCount();
  const platform::HCURSOR prima = platform::currentCursor();
  mod.ModifTensTutteSpline();
  EXPECT_EQ(platform::waitCursorCount(), 1);
  EXPECT_EQ(platform::currentCursor(), prima);
  EXPECT_EQ(mostrata, 1.0);
  EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().tensione, 3.0);
  for (TSngCvLv* l : {a, b}) {
    EXPECT_EQ(l->tension, 3.0);
    EXPECT_DOUBLE_EQ(l->sigmaP, 3.0 * 2 / 10.0);
    EXPECT_NE(l->vrt[1]->YP, 0.0);
  }
  EXPECT_EQ(a->vrt[1]->tipoVrt, 1);
  EXPECT_TRUE(dtm.IsModified());
  EXPECT_EQ(ChiamateDis(), (std::vector<std::string>{"DelAllCvLv", "AddAllCvLv"}));
  EXPECT_EQ(eng.GetScreenLog(), (std::vector<std::string>{"RedrawAllView"}));
}

TEST_F(TensioneCvLv, CancelOrZeroTensionChangesNothing) {
  struct Caso {
    double t;
    bool conferma;
    size_t messaggi;
  };
  for (const Caso c : {Caso{3.0, false, 0}, Caso{0.0, true, 1}}) {
    platform::clearMessageBoxLog();
    NuovaTensione(c.t, c.conferma);
    CModTensCvLv mod(dtm, dis, eng, 0);
    mod.ModifTensTutteSpline();
    std::vector<int> ids = {Disegnata(a)};
    mod.ModifTensSplineSelz(ids);
    EXPECT_EQ(a->tension, 1.0);
    EXPECT_EQ(a->vrt[1]->tipoVrt, 2);
    EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().tensione, 1.0);
    EXPECT_TRUE(dis.GetRegistro().empty());
    EXPECT_FALSE(dtm.IsModified());
    const auto log = platform::messageBoxLog();
    // Both entry points run in each case, so a refused zero gives two messages and a cancelled
    // dialog none.
    ASSERT_EQ(log.size(), c.messaggi * 2);
    if (c.messaggi) {
      EXPECT_EQ(log[0].text, "La tensione deve essere diversa da zero !");
    }
  }
}

TEST_F(TensioneCvLv, SelectedLinesOnly) {
  std::vector<int> vuota;
  CModTensCvLv mod(dtm, dis, eng, 0);
  // An empty selection ends before the dialog is opened, as the count of zero shows, and nothing
  // is redrawn.
  mod.ModifTensSplineSelz(vuota);
  EXPECT_EQ(dlgcvlv::GetConteggi().newTens, 0);
  EXPECT_TRUE(eng.GetScreenLog().empty());

  TSngCvLv estranea;
  const int idB = Disegnata(b);
  const int idEstranea = Disegnata(&estranea);  // not a line of this model
  NuovaTensione(-2.0);
  // Only idB leads to a line of this model. The id without an entity and the entity whose line
  // belongs elsewhere must be passed over without stopping the rest.
  std::vector<int> ids = {999999, idB, idEstranea};
  mod.ModifTensSplineSelz(ids);
  EXPECT_EQ(b->tension, -2.0);
  EXPECT_DOUBLE_EQ(b->sigmaP, 2.0 * 2 / 10.0);
  EXPECT_EQ(a->tension, 1.0);
  EXPECT_EQ(a->vrt[1]->tipoVrt, 2);
  // Unlike the change for all lines, this one leaves the stored tension and the modified flag as
  // they were, and it redraws just the entity of b instead of all the contour lines.
  EXPECT_EQ(dtm.GetCvLv().GetOpzCvLv().tensione, 1.0);
  EXPECT_FALSE(dtm.IsModified());
  ASSERT_EQ(dis.GetRegistro().size(), 2u);
  EXPECT_EQ(dis.GetRegistro()[0].nome, "DelDisSngCvLv");
  EXPECT_EQ(dis.GetRegistro()[1].nome, "AddDisSngCvLv");
  EXPECT_EQ(dis.GetRegistro()[1].linea, b);
  EXPECT_EQ(eng.GetScreenLog(), (std::vector<std::string>{"RedrawAllView"}));
}

}  // namespace
