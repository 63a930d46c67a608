// Finding a drawn point in the book, and showing coordinates.
#include <gmock/gmock.h>
#include <qvr6uglc/CObjBuildFindPunTopog.h>

#include <numbers>

#include "Libretto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Trova = Libretto;

// The receiver sits on S3, the station of P-D, and knows the engine, so on arrival of the
// notification it records whether the builder was already given back. The find must therefore end
// first and notify after; turned round, operazioneFinita would be false.
TEST_F(Trova, NotifiesThePointsStationOnceAfterTheOperationEnded) {
  Ricevitore stazione(&eng);
  S3->SetNotifyTarget(&stazione);
  (new CObjBuildFindPunTopog(eng, lib, dis))->Esegui();
  EXPECT_EQ(eng.GetScreenLog().back(),
            "help Selezione Pt. Topografico da trovare nel Libretto di Campagna");
  // A station is no point: nothing picked, the operation goes on.
  utente.pick(IdDi(S1));
  EXPECT_TRUE(eng.IsOperationRunning());
  utente.pick(IdDi(PD));
  EXPECT_FALSE(eng.IsOperationRunning());
  ASSERT_EQ(stazione.ricevute.size(), 1u);
  const auto& n = stazione.ricevute[0];
  EXPECT_EQ(n.sorgente, S3);
  EXPECT_EQ(n.codice, 7);
  EXPECT_EQ(n.param, 1);
  // Job 1 and station 0 are the indices of S3 in the book.
  EXPECT_EQ(n.job, 1);
  EXPECT_EQ(n.sta, 0);
  EXPECT_EQ(n.pun, 100);
  EXPECT_TRUE(n.operazioneFinita);
  EXPECT_THAT(libro.ricevute, IsEmpty());
  EXPECT_FALSE(lib.IsModified());
  // S3 lives in the fixture and outlasts the local receiver, so the pointer is cleared before the
  // receiver is destroyed.
  S3->SetNotifyTarget(nullptr);
}

TEST_F(Trova, EndedWithoutAPickSendsNothing) {
  Ricevitore stazione;
  S1->SetNotifyTarget(&stazione);
  (new CObjBuildFindPunTopog(eng, lib, dis))->Esegui();
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_THAT(stazione.ricevute, IsEmpty());
  S1->SetNotifyTarget(nullptr);
}

class MostraCoord : public Libretto {
 protected:
  // Returning the id lets an entity be created, listed and entered in the table in one expression.
  int Lista(int id) {
    eng.AddEntToList(id);
    return id;
  }
  // The dialogs are expected to report this layer name back.
  int Layer() {
    return eng.SetOrAddLayer("RILIEVO", eng.GetLineTypeContinuous(), 3, true, false, false);
  }
  int Lt() { return eng.GetLineTypeByLayer(); }
};

TEST_F(MostraCoord, ShowsEachKindWithItsValues) {
  const int layer = Layer();
  const double pi = std::numbers::pi;
  CBloccoPuntoConNome nomi(eng);
  const int nominato = Lista(nomi.CreaInserimentoBlocco(layer, Lt(), 256, 7, 8, 9, "N1", 1.0));
  const int vuoto = eng.DefineBlock("VUOTO", 0, 0, 0, {});
  const int poli = Lista(eng.CreatePolyline(layer, Lt(), 256, 0, 0, 0));
  eng.AddVertex(poli, 0, 0, 1);
  eng.AddVertex(poli, 3, 4, 2);
  // The first line gives horizontal length 5, azimuth atan2(3, 4) = 40.97 gon, height difference
  // 12 and slope length 13. With an undefined end height (1.7e200) the last two are undefined as
  // well. Drawing angles run counterclockwise from east in radians, shown ones clockwise from
  // north in gon: the arc from 0 to pi / 2 shows 100 and 0, and the text turned by pi shows 300.
  const struct {
    int id;
    const char* dialogo;  // "" for none
    std::vector<double> valori;
    const char* testo;
  } casi[] = {
      {IdDi(S1), "FMostraStaTop", {100, 200, 10}, ""},
      {IdDi(O1), "", {}, ""},
      {Lista(eng.CreatePoint(layer, Lt(), 256, 1, 2, 3)),
       "FMostraCoordPuntiGrafici",
       {1, 2, 3},
       ""},
      {Lista(eng.CreateLine(layer, Lt(), 256, 0, 0, 1, 3, 4, 13)),
       "FMostraCoordLineeGrafiche",
       {0, 0, 1, 3, 4, 13, 5, 40.96655293982205, 12, 13},
       ""},
      {Lista(eng.CreateLine(layer, Lt(), 256, 0, 0, 1, 0, -2, 1.7e200)),
       "FMostraCoordLineeGrafiche",
       {0, 0, 1, 0, -2, 1.7e200, 2, 200, 1.7e200, 1.7e200},
       ""},
      {Lista(eng.CreateArc(layer, Lt(), 256, 5, 5, 0, 2, 0, pi / 2)),
       "FMostraCoordArchiGrafici",
       {5, 5, 0, 2, 100, 0},
       ""},
      {Lista(eng.CreateCircle(layer, Lt(), 256, 5, 6, 7, 3)),
       "FMostraCoordCerchiGrafici",
       {5, 6, 7, 3},
       ""},
      {Lista(eng.CreateText(layer, Lt(), 256, 1, 1, 0, "QUOTA", 0, 2.5, 0, 1, pi, 0)),
       "FMostraCoordTestiGrafici",
       {1, 1, 0, 2.5, 300},
       "QUOTA"},
      {poli, "FMostraCoordPolilineGrafiche", {0, 0, 1, 3, 4, 2}, ""},
      {nominato, "FMostraCoordPuntiGrafici", {7, 8, 9}, "N1"},
      {Lista(eng.CreateInsert(layer, Lt(), 256, vuoto, 1, 1, 1, 1, 1, 1, 0)), "", {}, ""},
  };
  (new CObjBuildShowCoord(eng, lib, dis))->Esegui();
  EXPECT_EQ(eng.GetScreenLog().back(), "help <20186>");
  for (const auto& c : casi) {
    SCOPED_TRACE(c.dialogo);
    DglcAzzera();
    MostraCoordAzzera();
    ASSERT_NE(c.id, 0);
    utente.pick(c.id);
    // Shown entities are not kept selected, so one running operation serves the whole table.
    EXPECT_THAT(Selezionate(), IsEmpty());
    std::vector<std::string> mostrati;
    std::vector<double> valori;
    std::string testo, layerMostrato;
    // Dialogs are recorded in two registries. Both feed mostrati, so a second dialog from either
    // one fails the comparison with a single name.
    for (const auto& r : DglcRegistro()) {
      mostrati.push_back(r.Nome);
      valori = r.Valori;
    }
    for (const auto& r : MostraCoordRegistro()) {
      mostrati.push_back(r.Dialogo);
      valori = r.Valori;
      testo = r.Testo;
      layerMostrato = r.Layer;
    }
    if (*c.dialogo == '\0') {
      EXPECT_THAT(mostrati, IsEmpty());
      continue;
    }
    EXPECT_THAT(mostrati, ElementsAre(c.dialogo));
    // This has to stop the test on a mismatch, because the loop below indexes c.valori by the size
    // of valori.
    ASSERT_EQ(valori.size(), c.valori.size());
    // Angles from radians go through a factor a little short of 200/pi.
    for (std::size_t i = 0; i < valori.size(); ++i) EXPECT_NEAR(valori[i], c.valori[i], 1e-7) << i;
    EXPECT_EQ(testo, c.testo);
    // The station's dialog is recorded in the other registry, from which no layer is read.
    if (!MostraCoordRegistro().empty()) {
      EXPECT_EQ(layerMostrato, "RILIEVO");
    }
  }
  EXPECT_EQ(eng.GetScreenLog().back(), "help <20187>");
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
}

TEST_F(MostraCoord, ShowsAPointWithItsStation) {
  (new CObjBuildShowCoord(eng, lib, dis))->Esegui();
  // P-C belongs to S2, whose name is expected as the third text.
  utente.pick(IdDi(PC));
  const auto r = Chiamate("FMostraPunTop");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_THAT(r[0].Testi, ElementsAre("P-C", "", "S2"));
  EXPECT_THAT(r[0].Valori, ElementsAre(300, 250, 21));
  // A point gone from the book shows nothing.
  const int id = IdDi(PA);
  // Deleting from the book leaves the entity drawn, so its id can still be picked.
  lib.DelPunAt(0, 0, 0);
  DglcAzzera();
  utente.pick(id);
  EXPECT_THAT(DglcRegistro(), IsEmpty());
  utente.escape();
  EXPECT_THAT(libro.ricevute, IsEmpty());
}

}  // namespace
