// Transfer of drawn points into the field book.
#include <fpstream/Quota.h>
#include <gmock/gmock.h>
#include <qvr6uglc/CObjBuildTrasf.h>

#include <cmath>
#include <numbers>

#include "Libretto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Radians to gon, a half turn being 200: pi / 2 gives 100, which is due east when the easting
// difference comes first in atan2.
constexpr double kGon = 200.0 / std::numbers::pi;

// A transfer turns drawn entities into book elements: the tests draw sources, pick them, press the
// right button and answer yes. They then check the new element, its own drawing, whether the
// source is gone, and the notification. Expected observations are worked out from coordinates: the
// azimuth is atan2(dx, dy), the direction is the azimuth less the station's orientation, and the
// zenith is 100 less the elevation angle.
class Trasferisci : public Libretto {
 protected:
  // An insert of a block of that name with a name and a code.
  int Inserto(const char* blocco, double x, double y, double z, const char* nome,
              const char* code) {
    // 0 means that the block is not there yet. Repeated calls with one name, as in the loops
    // below, share a single definition.
    int b = eng.GetBlock(blocco);
    if (b == 0) {
      const int l = eng.GetLayer0(), t = eng.GetLineTypeByLayer();
      // The order NOME, CODICE must match the value list given to CreateInsert.
      b = eng.DefineBlock(blocco, 0, 0, 0,
                          {eng.CreateAttdef(l, t, 256, 0, 0, 0, "NOME", "", 1, 0),
                           eng.CreateAttdef(l, t, 256, 0, 1, 0, "CODICE", "", 1, 0)});
    }
    const int id = eng.CreateInsert(eng.GetLayer0(), eng.GetLineTypeByLayer(), 256, b, x, y, z, 1,
                                    1, 1, 0, {nome, code});
    eng.AddEntToList(id);
    return id;
  }
  int PuntoConNome(double x, double y, double z, const char* nome) {
    CBloccoPuntoConNome b(eng);
    const int id =
        b.CreaInserimentoBlocco(eng.GetLayer0(), eng.GetLineTypeByLayer(), 256, x, y, z, nome, 1.0);
    eng.AddEntToList(id);
    // This type differs from 1, 2 and 3, which drawn stations, points and orientation points
    // carry.
    eng.SetUserTypeOfEnt(id, 0x10 | 10);
    return id;
  }
  bool Vivo(int id) const { return eng.IsPoint(id) || eng.IsInsert(id); }
  // The values of all warnings follow one another, so a comparison with one text and one caption
  // also proves that there was exactly one warning.
  std::vector<double> Avvisi() const {
    std::vector<double> v;
    for (const auto& c : Chiamate("DglcMessageBoxOkExclam"))
      v.insert(v.end(), c.Valori.begin(), c.Valori.end());
    return v;
  }
};

TEST_F(Trasferisci, OrientationPointsFromPointsSurveyingInsertsAndNamedPoints) {
  const int punto = PuntoGrafico(50, 60, 7);
  const int inserto = Inserto("pt_topog", 70, 80, 9, "Q1", "XX");
  const int nominato = PuntoConNome(90, 95, 3, "NP");
  const int altro = Inserto("ALBERO", 1, 1, 1, "A", "B");
  SetRispMessageTrasfEnt(true);
  (new CObjBuildTrasfInOri(eng, lib, dis))->Esegui();
  EXPECT_EQ(eng.GetScreenLog().back(), "help <20170>");
  // The first three are refused. The insert of ALBERO has a name and a code like the accepted one,
  // so these attributes alone do not make a surveying point.
  for (int id : {IdDi(S1), IdDi(O1), altro, punto, inserto, nominato}) utente.pick(id);
  EXPECT_THAT(Selezionate(), ElementsAre(punto, inserto, nominato));
  EXPECT_EQ(eng.GetScreenLog().back(), "help <20171>");
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_THAT(Chiamate("DglcMessageTrasfEnt")[0].Valori, ElementsAre(20202, 20203, 3));
  ASSERT_EQ(lib.GetOriArSize(), 5);
  // A bare point has no name and gets the standard comment, a surveying insert gives name and
  // code, and a named point gives just its name.
  const struct {
    const char *nome, *comm;
    double x, y, z;
  } attesi[] = {{"", "GR - da grafica", 50, 60, 7},
                {"Q1", "XX", 70, 80, 9},
                {"NP", "GR - da grafica", 90, 95, 3}};
  for (int i = 0; i < 3; ++i) {
    const COri& o = *lib.GetOriAt(2 + i);
    EXPECT_EQ(o.GetNome(), attesi[i].nome);
    EXPECT_EQ(o.GetComm(), attesi[i].comm);
    EXPECT_EQ(o.GetCoordX(), attesi[i].x);
    EXPECT_EQ(o.GetCoordY(), attesi[i].y);
    EXPECT_EQ(o.GetCoordZ(), attesi[i].z);
    EXPECT_EQ(o.GetAttendib(), 1);
    EXPECT_TRUE(o.EstValidoXYZ());
    EXPECT_EQ(eng.GetUserTypeOfEnt(IdDi(&o)), 3);
  }
  // The named point stays in the drawing, the others go.
  EXPECT_FALSE(Vivo(punto));
  EXPECT_FALSE(Vivo(inserto));
  EXPECT_TRUE(Vivo(nominato));
  EXPECT_TRUE(Vivo(altro));
  ASSERT_EQ(libro.ricevute.size(), 1u);
  EXPECT_EQ(libro.ricevute[0].codice, 1);
  EXPECT_TRUE(lib.IsModified());
  // The code is unchanged because the book has jobs; the next test covers a book without them.
  EXPECT_EQ(lib.OpzLibCmp.CdElab, 3);
}

TEST_F(Trasferisci, OrientationPointsIntoABookWithoutJobsSetItsElaborationCode) {
  for (bool is3D : {true, false}) {
    SCOPED_TRACE(is3D);
    while (lib.GetJobArSize() > 0) lib.DelJobAt(0);
    lib.OpzLibCmp.File2Do3D = is3D;
    // 0 is neither of the expected results, so the check proves that the transfer set the code: 3
    // for 3D, 1 for 2D.
    lib.OpzLibCmp.CdElab = 0;
    SetRispMessageTrasfEnt(true);
    (new CObjBuildTrasfInOri(eng, lib, dis))->Esegui();
    utente.pick(PuntoGrafico(1, 2, 3));
    utente.rightButton();
    EXPECT_EQ(lib.OpzLibCmp.CdElab, is3D ? 3 : 1);
  }
}

TEST_F(Trasferisci, AnsweringNoTransfersNothing) {
  const int punto = PuntoGrafico(50, 60, 7);
  (new CObjBuildTrasfInOri(eng, lib, dis))->Esegui();
  // No answer is set, so the question counts as a no and the source has to survive.
  utente.pick(punto);
  utente.rightButton();
  EXPECT_EQ(lib.GetOriArSize(), 2);
  EXPECT_TRUE(Vivo(punto));
  EXPECT_THAT(Selezionate(), IsEmpty());
  EXPECT_THAT(libro.ricevute, IsEmpty());
}

TEST_F(Trasferisci, DetailPointsObservedFromThePickedStation) {
  // S2 at (300, 200, 20), instrument 1.5, orientation 50; a target 10 m east.
  const double zen3D = 100.0 - std::atan2(5.0, 10.0) * kGon;
  // A slope observation needs a 3D book, elaboration 3 and a height: 5 m up over 10 m gives zenith
  // 100 - 29.52 = 70.48 and distance sqrt(125) = 11.18. In the other cases the zenith is 100 and
  // the distance the horizontal 10. Under elaboration 3 a missing height or a 2D book brings a
  // warning; elaboration 1 brings none.
  const struct {
    bool is3D;
    int16_t elab;
    double z;
    double zenit, dist;
    bool avviso;
  } casi[] = {
      {true, 3, 25, zen3D, std::sqrt(125.0), false},
      {true, 3, 1.7e200, 100, 10, true},
      {false, 3, 25, 100, 10, true},
      {true, 1, 25, 100, 10, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.elab) + (c.is3D ? " 3D z " : " 2D z ") + std::to_string(c.z));
    DglcAzzera();
    SetRispMessageTrasfEnt(true);
    libro.ricevute.clear();
    lib.OpzLibCmp.File2Do3D = c.is3D;
    lib.OpzLibCmp.CdElab = c.elab;
    const int punto = PuntoGrafico(310, 200, c.z);
    const int inserto = Inserto("PPO_TOPOG", 300, 190, 20, "Q2", "");
    (new CObjBuildTrasfInPun(eng, lib, dis))->Esegui();
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20172>");
    utente.pick(punto);  // not a station: refused
    utente.pick(IdDi(S2));
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20173>");
    utente.pick(punto);
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20174>");
    utente.pick(inserto);
    utente.rightButton();
    EXPECT_THAT(Chiamate("DglcMessageTrasfEnt")[0].Valori, ElementsAre(20202, 20204, 2));
    // S2 keeps the points of earlier cases, so the two new ones are found from the end: n - 2 is
    // the graphic point, n - 1 the insert.
    const int n = lib.GetPunArSize(0, 1);
    ASSERT_GE(n, 3);
    const CPun& p = *lib.GetPunAt(0, 1, n - 2);
    EXPECT_EQ(p.GetNome(), "");
    EXPECT_EQ(p.GetCode(), "GR - da grafica");
    EXPECT_EQ(p.GetAltPri(), 1.5);
    EXPECT_NEAR(p.GetDato2(), 50, 1e-9);
    EXPECT_NEAR(p.GetDato1(), c.zenit, 1e-9);
    EXPECT_NEAR(p.GetDato0(), c.dist, 1e-9);
    EXPECT_EQ(p.GetCoordX(), 310);
    // The height is taken over as drawn, even the undefined 1.7e200.
    EXPECT_EQ(p.GetCoordZ(), c.z);
    // Due south of S2: azimuth 200, direction 150.
    const CPun& q = *lib.GetPunAt(0, 1, n - 1);
    EXPECT_EQ(q.GetNome(), "Q2");
    EXPECT_NEAR(q.GetDato2(), 150, 1e-9);
    EXPECT_EQ(eng.GetUserTypeOfEnt(IdDi(&p)), 2);
    EXPECT_FALSE(Vivo(punto));
    EXPECT_FALSE(Vivo(inserto));
    // The picked station is no point of its own.
    EXPECT_NE(IdDi(S2), 0);
    EXPECT_EQ(libro.ricevute.size(), 1u);
    const std::vector<double> avviso{20206, 20204};
    EXPECT_EQ(Avvisi(), c.avviso ? avviso : std::vector<double>());
  }
}

TEST_F(Trasferisci, DetailPointsOfAStationGoneFromTheBookTransferNothing) {
  SetRispMessageTrasfEnt(true);
  const int punto = PuntoGrafico(310, 200, 25);
  (new CObjBuildTrasfInPun(eng, lib, dis))->Esegui();
  utente.pick(IdDi(S2));
  utente.pick(punto);
  // The station goes between its pick and the right button, so the pick alone cannot be relied on
  // at the end. The operation then ends before asking, although a yes is ready.
  lib.DelStaAt(0, 1);
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_THAT(Chiamate("DglcMessageTrasfEnt"), IsEmpty());
  EXPECT_TRUE(Vivo(punto));
  EXPECT_THAT(libro.ricevute, IsEmpty());
}

TEST_F(Trasferisci, StationsInEachMode) {
  // A code makes the point an insert of a surveying block with that code.
  const struct {
    // Mode 0 makes the station alone, 1 adds observations to and from a picked station, and 2 adds
    // an orientation point.
    int modo;
    bool is3D;
    double z;
    bool senzaJob;
    bool avviso;
    const char* code;
  } casi[] = {
      {0, true, 40, false, false, nullptr}, {2, true, 40, false, false, "QU"},
      {1, true, 40, false, false, nullptr}, {0, true, 1.7e200, false, true, nullptr},
      {1, false, 40, false, false, "XY"},   {0, false, 40, true, false, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE("mode " + std::to_string(c.modo) + (c.is3D ? " 3D" : " 2D") +
                 (c.senzaJob ? " no job" : ""));
    DglcAzzera();
    libro.ricevute.clear();
    // This case has to come after those of mode 1, because it deletes S1, which they pick.
    if (c.senzaJob)
      while (lib.GetJobArSize() > 0) lib.DelJobAt(0);
    lib.OpzLibCmp.File2Do3D = c.is3D;
    lib.OpzLibCmp.CdElab = c.is3D ? 3 : 1;
    SetRispMessageTrasfEnt(true);
    const int modo = c.modo;
    SetRispDlgTipoTrasfSta([modo](int& m) {
      m = modo;
      return true;
    });
    const int oriPrima = lib.GetOriArSize();
    // Without a job there is no station (0, 0) whose points could be counted.
    const int s1Prima = c.senzaJob ? 0 : lib.GetPunArSize(0, 0);
    const int punto =
        c.code ? Inserto("POR_TOPOG", 600, 600, c.z, "N9", c.code) : PuntoGrafico(600, 600, c.z);
    (new CObjBuildTrasfInSta(eng, lib, dis))->Esegui();
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20175>");
    utente.pick(punto);
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20176>");
    utente.rightButton();
    EXPECT_THAT(Chiamate("FDlgTipoTrasfSta")[0].Valori, ElementsAre(0));
    if (c.modo == 1) {
      // Mode 1 does not end at the right button: it needs one more pick, the station to connect
      // with.
      EXPECT_TRUE(eng.IsOperationRunning());
      EXPECT_EQ(eng.GetScreenLog().back(), "help <20177>");
      utente.pick(punto);  // not a station
      EXPECT_TRUE(eng.IsOperationRunning());
      utente.pick(IdDi(S1));
    }
    EXPECT_FALSE(eng.IsOperationRunning());
    EXPECT_THAT(Chiamate("DglcMessageTrasfEnt")[0].Valori, ElementsAre(20202, 20205, 1));
    ASSERT_GE(lib.GetJobArSize(), 1);
    if (c.senzaJob) {
      EXPECT_EQ(lib.GetJobAt(0)->CdElab, c.is3D ? 3 : 1);
      EXPECT_EQ(lib.OpzLibCmp.CdElab, c.is3D ? 3 : 1);
    }
    // The new station is the last of job 0; in the case without jobs, the transfer has to create
    // that job.
    const int k = lib.GetStaArSize(0) - 1;
    const CSta& s = *lib.GetStaAt(0, k);
    EXPECT_EQ(s.GetNome(), c.code ? "N9" : "");
    EXPECT_EQ(s.GetIden(), c.code ? c.code : "GR - da grafica");
    EXPECT_EQ(s.GetCoordX(), 600);
    // Unlike a detail point, a station gets 0 in place of an undefined height.
    EXPECT_EQ(s.GetCoordZ(), QuotaDefinita(c.z) ? c.z : 0.0);
    EXPECT_EQ(s.GetAltStr(), 0);
    EXPECT_EQ(s.GetAnCoAz(), 0);
    EXPECT_EQ(eng.GetUserTypeOfEnt(IdDi(&s)), 1);
    EXPECT_FALSE(Vivo(punto));
    EXPECT_EQ(lib.GetOriArSize(), oriPrima + (c.modo == 2 ? 1 : 0));
    if (c.modo == 2) {
      EXPECT_EQ(lib.GetOriAt(oriPrima)->GetComm(), c.code ? c.code : "GR - da grafica");
      EXPECT_EQ(eng.GetUserTypeOfEnt(IdDi(lib.GetOriAt(oriPrima))), 3);
    }
    if (c.modo == 1) {
      // S1 at (100, 200, 10) observes the new station; it observes S1 back.
      const double d = std::hypot(500.0, 400.0);
      // From S1, dx = 500 and dy = 400 give 57.04 gon. The way back is 200 more, 257.04, but atan2
      // yields -142.96, hence the + 400. The new station lies 30 m higher, so in 3D the zenith is
      // 102.98 back and 97.02 forward; in 2D both are 100.
      ASSERT_EQ(lib.GetPunArSize(0, 0), s1Prima + 1);
      const CPun& avanti = *lib.GetPunAt(0, 0, s1Prima);
      EXPECT_EQ(avanti.GetCode(), "PO - da grafica");
      EXPECT_NEAR(avanti.GetDato2(), std::atan2(500.0, 400.0) * kGon, 1e-9);
      // Observations between the two stations are kept in the book but not drawn.
      EXPECT_EQ(IdDi(&avanti), 0);
      ASSERT_EQ(lib.GetPunArSize(0, k), 1);
      const CPun& indietro = *lib.GetPunAt(0, k, 0);
      EXPECT_EQ(indietro.GetNome(), "S1");
      EXPECT_EQ(indietro.GetCode(), "PO - da grafica");
      EXPECT_EQ(indietro.GetAltPri(), 0);
      EXPECT_NEAR(indietro.GetDato2(), std::atan2(-500.0, -400.0) * kGon + 400, 1e-9);
      const double zen = c.is3D ? 100.0 - std::atan2(-30.0, d) * kGon : 100.0;
      EXPECT_NEAR(indietro.GetDato1(), zen, 1e-9);
      EXPECT_NEAR(avanti.GetDato1(), c.is3D ? 200.0 - zen : 100.0, 1e-9);
      EXPECT_EQ(indietro.GetCoordX(), 100);
      EXPECT_EQ(IdDi(&indietro), 0);
    } else {
      EXPECT_EQ(lib.GetPunArSize(0, k), 0);
    }
    EXPECT_EQ(libro.ricevute.size(), 1u);
    // Here the warning comes just for a 3D book with an undefined height; a 2D book brings none.
    const std::vector<double> avviso{20207, 20205};
    EXPECT_EQ(Avvisi(), c.avviso ? avviso : std::vector<double>());
  }
}

TEST_F(Trasferisci, CancellingTheModeTransfersNothingAndEnds) {
  const int punto = PuntoGrafico(600, 600, 40);
  const int nStazioni = lib.GetStaArSize(0);
  // A yes is ready, but no mode is answered, so the operation has to end before it reaches that
  // question.
  SetRispMessageTrasfEnt(true);
  (new CObjBuildTrasfInSta(eng, lib, dis))->Esegui();
  utente.pick(punto);
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_THAT(Chiamate("DglcMessageTrasfEnt"), IsEmpty());
  EXPECT_EQ(lib.GetStaArSize(0), nStazioni);
  EXPECT_TRUE(Vivo(punto));
  EXPECT_THAT(libro.ricevute, IsEmpty());
}

}  // namespace
