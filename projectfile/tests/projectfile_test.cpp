// Tests of the project file and the common-points file: bytes, order, failures.

#include <fpstream/FpStream.h>
#include <gmock/gmock.h>
#include <platform/MessageBox.h>
#include <qvr6file/CFileTarvelDati.h>

#include "Progetto.h"

namespace {

using ::testing::ElementsAre;

// Every test starts from the same project: SetUp fills dati, and file1 saves or loads it through
// the pointer taken at construction. Tests that open a file mostly do so into a second, empty
// CTarvelDati, so what they find there can only have come from the file.
class JX1 : public ProgettoTest {
 protected:
  void SetUp() override {
    ProgettoTest::SetUp();
    // The logs are reached through free functions, not through the fixture, so entries of an
    // earlier test could still be there; tests that expect an exact number of boxes need an empty
    // start.
    platform::clearMessageBoxLog();
    platform::clearBeepLog();
    riempi(dati);
  }
  CTarvelDati dati;
  // Takes the address of dati, so it must stay declared after it: members are built in declaration
  // order and destroyed in reverse.
  CFileTarvelDati file1{&dati};
};

TEST_F(JX1, FileBeginsWithSignatureMarkAndVersionAndEndsWithZero) {
  dati.SetModifiedFlag(true);
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  EXPECT_FALSE(dati.IsModified());
  const Byte b = leggi(file("a.jx1"));
  // The 14 header bytes and the closing four make 18; a longer file keeps the two ranges compared
  // below valid and apart.
  ASSERT_GT(b.size(), 18u);
  // Five signature bytes, an int32 3 that counts the letters of the mark, the mark itself, then
  // the version with its low byte first: 0xB2 + 0x02 * 256 = 178 + 512 = 690.
  EXPECT_EQ(Byte(b.begin(), b.begin() + 14),
            (Byte{0x3A, 0x01, 0x01, 0x00, 0x00, 3, 0, 0, 0, 'Z', 'Q', 'N', 0xB2, 0x02}));
  EXPECT_EQ(Byte(b.end() - 4, b.end()), (Byte{0, 0, 0, 0}));
}

// The entities of a drawing as kind, layer name and colour, in order.
std::vector<std::string> entita(const CVlaxEng& eng) {
  std::vector<std::string> v;
  CVlaxEntIterator it(eng, true);
  // The postfix increment hands back the current id while moving on, and id 0 ends the walk.
  for (int id = *(it++); id != 0; id = *(it++)) {
    // Entities with a non-zero user type are left out, so the lists and counts in the tests cover
    // plain entities only.
    if (eng.GetUserTypeOfEnt(id) != 0) continue;
    const char* tipo = eng.IsLine(id)     ? "line"
                       : eng.IsCircle(id) ? "circle"
                       : eng.IsText(id)   ? "text"
                                          : "other";
    v.push_back(std::string(tipo) + " " + eng.GetLayerNameOfEnt(id) + " " +
                std::to_string(eng.GetColorOfEnt(id)));
  }
  return v;
}

TEST_F(JX1, SavedOpenedIntoAFreshRootAndSavedAgainGivesTheSameBytes) {
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  CTarvelDati nuovo;
  CFileTarvelDati file2(&nuovo);
  ASSERT_TRUE(file2.LeggeFileJX1(file("a.jx1").c_str()));
  ASSERT_TRUE(file2.SalvaFileJX1(file("b.jx1").c_str()));
  // Only testa and resto are compared byte for byte. The drawing is checked through the reopened
  // project, so a difference in its bytes alone would not fail this test.
  const PartiJX1 a = parti(leggi(file("a.jx1"))), b = parti(leggi(file("b.jx1")));
  EXPECT_EQ(a.testa, b.testa);
  EXPECT_EQ(a.resto, b.resto);
  // The drawing block holds the same entities, tables and state.
  EXPECT_THAT(entita(nuovo.GetVlaxEng()),
              ElementsAre("line RILIEVO 256", "circle RILIEVO 2", "text RILIEVO 256"));
  EXPECT_NE(nuovo.GetVlaxEng().GetLayer("RILIEVO"), 0);
  double w[4] = {};
  nuovo.GetVlaxEng().GetWindowCoord(w[0], w[1], w[2], w[3]);
  EXPECT_THAT(w, ElementsAre(-10.0, -20.0, 110.0, 80.0));
  EXPECT_EQ(nuovo.GetLibCmp().GetPunArSize(0, 0), 1);
  EXPECT_EQ(nuovo.GetLibPnt().GetPtnAt(0, 0)->GetNome(), "CS1");
  EXPECT_EQ(nuovo.GetDtm().GetTri().GetNuTri(), 1);
  EXPECT_EQ(nuovo.GetDtm().GetCntBordi().GetNuVrtDiCnt(0), 6);
}

TEST_F(JX1, OpeningRebuildsTheDisplaysInOrder) {
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  CTarvelDati nuovo;
  std::vector<std::string> log;
  // Three displays write to one shared log, which makes the order between them visible. The
  // terrain and profile displays keep their own logs, so their place in the sequence is not
  // checked.
  nuovo.GetDisLibCmp().SetRegistroComune(&log);
  nuovo.GetDisCrn().SetRegistroComune(&log);
  nuovo.GetDisLibPnt().SetRegistroComune(&log);
  ASSERT_TRUE(CFileTarvelDati(&nuovo).LeggeFileJX1(file("a.jx1").c_str()));
  EXPECT_THAT(log, ElementsAre("CDisLibCmp::CreaTutto(0, 0)", "CDisCrn::AddAllEgrCrn",
                               "CDisLibPnt::AddAllPnt(0, 0)", "CDisLibPnt::CreaLineCodIL(0, 0)"));
  // Stops the test here if the log is empty, since the next line reads element 0.
  ASSERT_FALSE(nuovo.GetDisDtm().GetRegistro().empty());
  EXPECT_EQ(nuovo.GetDisDtm().GetRegistro()[0].nome, "AddAllDtm");
  ASSERT_EQ(nuovo.GetDisPrfl().GetRegistro().size(), 1u);
  EXPECT_EQ(nuovo.GetDisPrfl().GetRegistro()[0].nome, "AddAllPrfl(false)");
}

TEST_F(JX1, SectionsFollowTheFixedOrder) {
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  // scriviJX1 writes the project independently of SalvaFileJX1, with a chosen version and marker.
  // Equal files for 690 and marker 1 therefore pin the order of the sections as well as their
  // content.
  scriviJX1(file("b.jx1"), dati, 690, 1);
  EXPECT_EQ(leggi(file("a.jx1")), leggi(file("b.jx1")));
  scriviJX1(file("c.jx1"), dati, 690, 0);
  const Byte c = leggi(file("c.jx1"));
  // With marker 0 nothing follows the marker but the closing int32, so the last eight bytes are
  // all zero.
  EXPECT_EQ(Byte(c.end() - 8, c.end()), (Byte{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(JX1, VersionRules) {
  struct Caso {
    int16_t version;
    bool letto;
    const char* messaggio;  // null: none
  };
  // The cases sit on both sides of each limit: 690/691 for too new, 672/671 for the refused range,
  // 681/680 for the known-points book. Acceptance is not a single threshold, as 600 opens while
  // 671 does not.
  const Caso casi[] = {
      {690, true, nullptr},
      {681, true, nullptr},
      {680, true, nullptr},
      {672, true, nullptr},
      {671, false, "File JX1 creato con una versione Beta del programma"},
      {691, false,
       "File JX1 creato con una versione del programma\nsuccessiva a quella attualmente "
       "utilizzata"},
      {600, true, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.version);
    scriviJX1(file("v.jx1"), dati, c.version, 1);
    // Emptied for each case, so that the count below covers this one load and not the warnings of
    // earlier versions.
    platform::clearMessageBoxLog();
    CTarvelDati nuovo;
    EXPECT_EQ(CFileTarvelDati(&nuovo).LeggeFileJX1(file("v.jx1").c_str()), c.letto);
    const auto box = platform::messageBoxLog();
    if (c.messaggio) {
      ASSERT_EQ(box.size(), 1u);
      EXPECT_EQ(box[0].text, c.messaggio);
      EXPECT_EQ(box[0].caption, "ERRORE DI LETTURA");
      EXPECT_EQ(box[0].type, platform::MB_ICONWARNING);
    } else {
      EXPECT_TRUE(box.empty());
    }
    // Below 602 the file holds the drawing only; a refused file adds nothing;
    // the known-points book is there above 680.
    const bool libri = c.letto && c.version >= 602;
    EXPECT_EQ(nuovo.GetLibCmp().GetJobArSize(), libri ? 1 : 0);
    EXPECT_EQ(nuovo.GetDtm().GetTri().GetNuTri(), libri ? 1 : 0);
    EXPECT_EQ(nuovo.GetPrfl().GetNuSngPrfl(), libri ? 2 : 0);
    // The condition groups as (libri && version > 680) ? 1 : 0. Version 681 gives 1, while 680
    // gives 0 even though its other books are read.
    EXPECT_EQ(nuovo.GetLibPnt().GetGrpArSize(), libri && c.version > 680 ? 1 : 0);
    // Follows letto and not libri: version 600 brings no books, yet the display is still rebuilt
    // once.
    EXPECT_EQ(nuovo.GetDisLibCmp().GetRegistro().size(), c.letto ? 1u : 0u);
  }
}

TEST_F(JX1, MarkerZeroEndsTheFileAndLeavesTerrainAndKnownPoints) {
  scriviJX1(file("m.jx1"), dati, 690, 0);
  CTarvelDati nuovo;
  // One vertex, one group and one profile are put in beforehand. Counts still at 1 after the load
  // show that these parts were neither emptied nor added to.
  nuovo.GetDtm().GetTri().AggiungeVrt({7, 7, 7});
  nuovo.GetLibPnt().AddGrp();
  nuovo.GetPrfl().AggiungeSngPrfl(0);
  CFileTarvelDati f(&nuovo);
  ASSERT_TRUE(f.LeggeFileJX1(file("m.jx1").c_str()));
  EXPECT_EQ(nuovo.GetLibCmp().GetJobArSize(), 1);
  EXPECT_EQ(nuovo.GetCrn().GetNuCrn(), 1);
  EXPECT_EQ(nuovo.GetCts().GetRigArSize(), 1);
  EXPECT_EQ(nuovo.GetDtm().GetTri().GetNuVrt(), 1);
  EXPECT_EQ(nuovo.GetLibPnt().GetGrpArSize(), 1);
  EXPECT_EQ(nuovo.GetPrfl().GetNuSngPrfl(), 1);
  CTri tri;
  // A file that stops at the marker carries no triangulation, so there is nothing to import and
  // the call fails.
  EXPECT_FALSE(f.ImportaDatiTri(file("m.jx1").c_str(), &tri));
}

TEST_F(JX1, ImportMergesDataAndDrawingOnlyWhenAsked) {
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  for (bool conDati : {false, true}) {
    for (bool conDisegno : {false, true}) {
      SCOPED_TRACE(testing::Message() << conDati << conDisegno);
      CTarvelDati d;
      // From here to the window coordinates, the project is made to differ from the file wherever
      // its own value must survive. Without these changes an import that overwrote them would go
      // unnoticed.
      riempi(d);
      d.GetLibCmp().CalcDsOr.IndcRifr = 0.2;
      d.GetDtm().GetTri().AnnullaTutto();
      d.GetCrn().SetNome(0, "Mia");
      d.GetVlaxEng().SetWindowCoord(0, 0, 1, 1);
      ASSERT_TRUE(CFileTarvelDati(&d).ImportaFileJX1(file("a.jx1"), conDati, conDisegno));
      EXPECT_EQ(d.GetLibCmp().GetJobArSize(), conDati ? 2 : 1);
      EXPECT_EQ(d.GetLibCmp().GetOriArSize(), conDati ? 2 : 1);
      EXPECT_EQ(d.GetLibPnt().GetGrpArSize(), conDati ? 2 : 1);
      // The project and the file hold three entities each, so merging gives 3 + 3 = 6.
      EXPECT_EQ(entita(d.GetVlaxEng()).size(), conDisegno ? 6u : 3u);
      // Options, frames, cadastral record, terrain, profiles and the
      // drawing's settings are the project's own.
      EXPECT_EQ(d.GetLibCmp().CalcDsOr.IndcRifr, 0.2);
      EXPECT_EQ(d.GetCrn().GetCrnAt(0)->Nome, "Mia");
      EXPECT_EQ(d.GetCts().GetRigArSize(), 1);
      EXPECT_EQ(d.GetDtm().GetTri().GetNuVrt(), 0);
      EXPECT_EQ(d.GetPrfl().GetNuSngPrfl(), 2);
      double w[4] = {};
      d.GetVlaxEng().GetWindowCoord(w[0], w[1], w[2], w[3]);
      // The file's window has 110 here; 1.0 shows that the project's own window was kept, even
      // when the drawing is imported.
      EXPECT_EQ(w[2], 1.0);
      // The display is cleared and rebuilt in all four combinations, including the one that
      // imports nothing.
      EXPECT_THAT(d.GetDisLibCmp().GetRegistro(),
                  ElementsAre("CDisLibCmp::AnnullaTutto", "CDisLibCmp::CreaTutto(0, 0)"));
    }
  }
}

TEST_F(JX1, ImportaDatiTriTakesOnlyTheTriangulation) {
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  CTarvelDati d;
  CFileTarvelDati f(&d);
  CTri tri;
  tri.GetOpzTri().usaBordi = true;
  ASSERT_TRUE(f.ImportaDatiTri(file("a.jx1").c_str(), &tri));
  EXPECT_EQ(tri.GetNuVrt(), 3);
  EXPECT_EQ(tri.GetVrtDiTri(0, 1), 2);
  EXPECT_TRUE(tri.GetOpzTri().usaBordi);  // the options are not taken
  // The triangulation goes only into the CTri passed in; the project behind f stays empty and its
  // display is not touched.
  EXPECT_EQ(d.GetLibCmp().GetJobArSize(), 0);
  EXPECT_EQ(d.GetDtm().GetTri().GetNuVrt(), 0);
  EXPECT_TRUE(d.GetDisLibCmp().GetRegistro().empty());

  EXPECT_FALSE(f.ImportaDatiTri(file("assente.jx1").c_str(), &tri));
  EXPECT_THAT(platform::beepLog(), ElementsAre(platform::MB_ICONEXCLAMATION));
  const auto box = platform::messageBoxLog();
  // A single box also shows that the successful import above raised none.
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].text, "Impossibile aprire il file:\n\n" + file("assente.jx1"));
  EXPECT_EQ(box[0].caption, "LETTURA FILE");
}

TEST_F(JX1, TruncatedFileGivesFalseAndRebuildsNothing) {
  ASSERT_TRUE(file1.SalvaFileJX1(file("a.jx1").c_str()));
  const Byte b = leggi(file("a.jx1"));
  // Cut inside the header, the field book, and the last blocks; the final
  // int32 0 is never read, so a file without it still opens.
  for (std::size_t n :
       {std::size_t(3), std::size_t(13), std::size_t(40), b.size() / 2, b.size() - 5}) {
    SCOPED_TRACE(n);
    // The longest cut, size - 5, drops the closing int32 and one byte more, so the last block is a
    // single byte short.
    scrivi(file("t.jx1"), Byte(b.begin(), b.begin() + std::ptrdiff_t(n)));
    CTarvelDati d;
    CFileTarvelDati f(&d);
    EXPECT_FALSE(f.LeggeFileJX1(file("t.jx1").c_str()));
    // Only the display log is checked. The test does not say whether data read before the cut stay
    // in the project, so callers should not rely on either outcome.
    EXPECT_TRUE(d.GetDisLibCmp().GetRegistro().empty());
    EXPECT_FALSE(f.ImportaFileJX1(file("t.jx1"), true, true));
    CTri tri;
    // The triangulation is taken from a file cut after it.
    if (n < b.size() / 2) {
      EXPECT_FALSE(f.ImportaDatiTri(file("t.jx1").c_str(), &tri));
    }
  }
  scrivi(file("t.jx1"), Byte(b.begin(), b.end() - 4));
  CTarvelDati d;
  EXPECT_TRUE(CFileTarvelDati(&d).LeggeFileJX1(file("t.jx1").c_str()));
}

TEST_F(JX1, MissingFilesGiveFalse) {
  EXPECT_FALSE(file1.LeggeFileJX1(file("no.jx1").c_str()));
  EXPECT_FALSE(file1.ImportaFileJX1(file("no.jx1"), true, true));
  EXPECT_FALSE(file1.LeggeFileJXC(file("no.jxc").c_str()));
  // The folder cartella is never created here, so the save has nowhere to write.
  EXPECT_FALSE(file1.SalvaFileJX1(file("cartella/no.jx1").c_str()));
  // These four calls report failure by their result alone, unlike ImportaDatiTri, which also beeps
  // and shows a box for a missing file.
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(JX1, FailedSaveLeavesTheOldFileAndTheModifiedFlag) {
  // The target is a folder that is not empty: the final rename fails.
  const std::string target = file("vecchio");
  std::filesystem::create_directories(target);
  scrivi(target + "/dentro", Byte{1, 2, 3});
  dati.SetModifiedFlag(true);
  EXPECT_FALSE(file1.SalvaFileJX1(target.c_str()));
  EXPECT_FALSE(file1.SalvaFileJX1ZQN(target.c_str()));
  EXPECT_FALSE(file1.SalvaFileJXC(target.c_str()));
  EXPECT_TRUE(dati.IsModified());
  EXPECT_EQ(leggi(target + "/dentro"), (Byte{1, 2, 3}));
  // Nothing is left beside it.
  int file = 0;
  // Counts regular files directly in dir: the target is a folder and its content is not visited,
  // so a leftover temporary file would make the count 1. The local int hides the file() helper
  // from here on.
  for (const auto& e : std::filesystem::directory_iterator(dir)) file += e.is_regular_file();
  EXPECT_EQ(file, 0);
}

TEST_F(JX1, OlderFamilyFileHasTheOlderDrawingBlockAndNoKnownPoints) {
  dati.SetModifiedFlag(true);
  ASSERT_TRUE(file1.SalvaFileJX1ZQN(file("z.jx1").c_str()));
  // Unlike SalvaFileJX1, this save does not clear the modified flag.
  EXPECT_TRUE(dati.IsModified());
  const Byte b = leggi(file("z.jx1"));
  EXPECT_EQ(Byte(b.end() - 4, b.end()), (Byte{0, 0, 0, 0}));
  CTarvelDati nuovo;
  ASSERT_TRUE(CFileTarvelDati(&nuovo).LeggeFileJX1(file("z.jx1").c_str()));
  EXPECT_THAT(entita(nuovo.GetVlaxEng()),
              ElementsAre("line RILIEVO 256", "circle RILIEVO 2", "text RILIEVO 256"));
  EXPECT_EQ(nuovo.GetLibCmp().GetJobArSize(), 1);
  EXPECT_EQ(nuovo.GetDtm().GetTri().GetNuTri(), 1);
  EXPECT_EQ(nuovo.GetPrfl().GetNuSngPrfl(), 2);
  // The saved project has one group, but this format is written as version 613, below the limit
  // for the known-points book.
  EXPECT_EQ(nuovo.GetLibPnt().GetGrpArSize(), 0);
}

TEST_F(JX1, SavingReplacesAnOlderFile) {
  scrivi(file("a.jx1"), Byte(100, 0xEE));
  ASSERT_TRUE(file1.SalvaFileJX1ZQN(file("a.jx1").c_str()));
  const Byte b = leggi(file("a.jx1"));
  EXPECT_EQ(b[0], 0x3A);
  // The version is at offset 12, low byte first: 0x65 + 0x02 * 256 = 101 + 512 = 613.
  EXPECT_EQ(b[12] | (b[13] << 8), 613);
}

TEST_F(JX1, CommonPointsFileIsAppendedAndAnyMarkIsTaken) {
  ASSERT_TRUE(file1.SalvaFileJXC(file("c.jxc").c_str()));
  Byte b = leggi(file("c.jxc"));
  EXPECT_EQ(Byte(b.begin(), b.begin() + 14),
            (Byte{0x3A, 0x01, 0x01, 0x00, 0x00, 3, 0, 0, 0, 'J', 'X', 'C', 0xB2, 0x02}));
  CTarvelDati d;
  CFileTarvelDati f(&d);
  ASSERT_TRUE(f.LeggeFileJXC(file("c.jxc").c_str()));
  // Offset 9 is the first letter of the mark, after five signature bytes and the four of its
  // length.
  b[9] = 'Q';
  poniVersione(b, 500);
  scrivi(file("q.jxc"), b);
  ASSERT_TRUE(f.LeggeFileJXC(file("q.jxc").c_str()));
  // Each load adds one point to the same project, so index 1 is the one from the altered file.
  // Version 500 is accepted here.
  ASSERT_EQ(d.GetLibCmp().GetOriArSize(), 2);
  EXPECT_EQ(d.GetLibCmp().GetOriAt(1)->GetNome(), "O1");
  EXPECT_EQ(d.GetLibCmp().GetOriAt(1)->GetCoordX(), 150.0);
}

TEST_F(JX1, CommonPointsFileOfNewerVersionOrCutShortGivesFalse) {
  ASSERT_TRUE(file1.SalvaFileJXC(file("c.jxc").c_str()));
  const Byte b = leggi(file("c.jxc"));
  Byte nuova = b;
  poniVersione(nuova, 691);
  scrivi(file("n.jxc"), nuova);
  Byte corto(b.begin(), b.end() - 1);
  scrivi(file("k.jxc"), corto);
  Byte negativo(b.begin(), b.begin() + 14);
  // Four 0xFF bytes make an int32 of -1 right after the header, where the file's data begin; the
  // reader must refuse it.
  for (int i = 0; i < 4; ++i) negativo.push_back(0xFF);
  scrivi(file("z.jxc"), negativo);
  CTarvelDati d;
  CFileTarvelDati f(&d);
  for (const char* n : {"n.jxc", "k.jxc", "z.jxc"}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(f.LeggeFileJXC(file(n).c_str()));
    // The three files share one project, so a point left behind by any failed load would show up
    // here, even for the file that lacks only its last byte.
    EXPECT_EQ(d.GetLibCmp().GetOriArSize(), 0);
  }
}

}  // namespace
