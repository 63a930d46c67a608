// Tests of the converter base and the import entry points.

#include <gtest/gtest.h>
#include <qvr4dglc/DlgNomeFileConv.h>
#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/FConvFile.h>

#include <string>

#include "FileProva.h"
#include "LibroProva.h"

namespace {

constexpr double IND = VALORE_INDEFINITO;

// The base's adding operations, open to the tests.
class ConvProva : public CConvGen {
 public:
  using CConvGen::AggiungeJob;
  using CConvGen::AggiungePun;
  using CConvGen::AggiungeSta;
  using CConvGen::CConvGen;
  // Position of the current job in the book, or -1 while the book has none.
  int Job() const { return JobCorr; }
  // Position of the current station within the current job, or -1 when the next point needs a new
  // one.
  int Sta() const { return StaCorr; }
};

class Conv : public ::testing::Test {
 protected:
  // The dialog answer outlives a test, so it goes back to cancelled to keep one test's path out of
  // the next.
  void TearDown() override { prova::Annullato(); }
  CLibCmp libro;
  std::string path = "C:\\DATI\\rilievo.gsi";
};

TEST_F(Conv, PointBeforeAnyStationInAnEmptyBookMakesJobAndStation) {
  ConvProva conv(libro, &path);
  EXPECT_EQ(conv.Job(), -1);
  // This single call has to create three records: an unnamed job, an unnamed station with
  // undefined values, and the point itself.
  conv.AggiungePun("P1", "OR", 1.5, 10, 100, 50);
  prova::LibroUguale(libro, {TDatoConv::Job("", "", "", ""), TDatoConv::Sta("", "", IND, IND, IND),
                             TDatoConv::Pun("P1", "OR", 1.5, 10, 100, 50)});
  // The text "OR" is also turned into its numeric code when the point is added.
  EXPECT_EQ(libro.GetPunAt(0, 0, 0)->GetCodeEgn(), CEgn::CODE_OR);
  EXPECT_EQ(conv.Job(), 0);
  EXPECT_EQ(conv.Sta(), 0);
}

TEST_F(Conv, StationsAndPointsFollowTheBooksLastJobUntilANewOne) {
  libro.AddJob()->SetLabels("A", "", "", "");
  libro.AddJob()->SetLabels("B", "", "", "");
  // This station is put in the book directly and does not become the converter's current one. That
  // is why job B is expected to hold two unnamed stations: this empty one, then the one made for
  // P1.
  libro.AddSta(1);
  ConvProva conv(libro, &path);
  EXPECT_EQ(conv.Job(), 1);
  // No current station yet: the point gets an unnamed station of its own.
  conv.AggiungePun("P1", "", IND, IND, IND, IND);
  conv.AggiungeSta("S1", "ID", 1.55, 20, 1013);
  conv.AggiungePun("P2", "C", 1.6, 5, 99, 300);
  conv.AggiungeJob("C", "l2", "l3", "l4");
  // A new job clears the current station. Otherwise P3 would be filed with a station position that
  // belongs to job B.
  EXPECT_EQ(conv.Sta(), -1);
  conv.AggiungePun("P3", "", IND, IND, IND, IND);
  prova::LibroUguale(
      libro,
      {TDatoConv::Job("A", "", "", ""), TDatoConv::Job("B", "", "", ""),
       TDatoConv::Sta("", "", IND, IND, IND), TDatoConv::Sta("", "", IND, IND, IND),
       TDatoConv::Pun("P1", "", IND, IND, IND, IND), TDatoConv::Sta("S1", "ID", 1.55, 20, 1013),
       TDatoConv::Pun("P2", "C", 1.6, 5, 99, 300), TDatoConv::Job("C", "l2", "l3", "l4"),
       TDatoConv::Sta("", "", IND, IND, IND), TDatoConv::Pun("P3", "", IND, IND, IND, IND)});
}

TEST_F(Conv, EntryFunctionsRefuseWhatTheyCannotConvert) {
  // The content is a valid GSI line, so the refusals below come from the answer given and not from
  // the data.
  const std::string gsi = prova::Scrivi("rilievo.gsi", "110002+00000017 21.324+12345678 \n");
  // Cancelled dialogs.
  prova::Annullato();
  EXPECT_FALSE(FConvFileNoTopcon(libro));
  EXPECT_FALSE(FConvFileDaStrum(libro, 0));
  CCts cts;
  EXPECT_FALSE(FConvFilePregeo(libro, cts));
  // Kinds without a converter, an empty name, a file that is not there.
  for (int tipo : {0, 14, -1}) {
    prova::Risposta(gsi, tipo);
    EXPECT_FALSE(FConvFileNoTopcon(libro)) << tipo;
  }
  prova::Risposta("", 1);
  EXPECT_FALSE(FConvFileNoTopcon(libro));
  prova::Risposta(gsi + ".manca", 1);
  EXPECT_FALSE(FConvFileNoTopcon(libro));
  prova::Risposta(gsi + ".manca");
  EXPECT_FALSE(FConvFilePregeo(libro, cts));
  // Checked once after all the refusals: not one of them may leave a job or a row behind.
  EXPECT_EQ(libro.GetJobArSize(), 0);
  EXPECT_EQ(cts.GetRigArSize(), 0);
}

TEST_F(Conv, InstrumentFilesAreChosenByTheirExtensionInAnyCase) {
  // One accepted header line and one station line, enough to prove that the file was really read.
  const std::string gt7 = "GTS700\nSTN S1,1.5,\n";
  for (const char* nome : {"survey.gt7", "SURVEY.Gt7", "x.GT7"}) {
    // A new book for each name hides the fixture's book, so the count of one station comes from
    // this file alone.
    CLibCmp libro;
    prova::Risposta(prova::Scrivi(nome, gt7));
    EXPECT_TRUE(FConvFileDaStrum(libro, 7)) << nome;
    EXPECT_EQ(GetUltimaOpzDlgNomeFileConv(), 7);
    EXPECT_EQ(libro.GetStaArSize(0), 1) << nome;
  }
  // The same valid content is refused under these names. The second ends in the right letters but
  // has no dot.
  for (const char* nome : {"survey.txt", "t7"}) {
    CLibCmp libro;
    prova::Risposta(prova::Scrivi(nome, gt7));
    EXPECT_FALSE(FConvFileDaStrum(libro, 0)) << nome;
    EXPECT_EQ(libro.GetJobArSize(), 0) << nome;
  }
  // A file that cannot be opened.
  prova::Risposta(prova::Scrivi("x.gt7", gt7) + ".manca.gt7");
  EXPECT_FALSE(FConvFileDaStrum(libro, 0));
}

TEST_F(Conv, AnEmptyFileAddsOnlyTheJobNamedAfterIt) {
  for (int tipo : {1, 2, 3, 5, 8, 12, 13}) {
    CLibCmp libro;
    prova::Risposta(prova::Scrivi("vuoto.gsi", ""), tipo);
    EXPECT_TRUE(FConvFileNoTopcon(libro));
    // The job takes the file name without its folder, whatever kind was chosen.
    prova::LibroUguale(libro, {TDatoConv::Job("vuoto.gsi", "", "", "")});
  }
}

}  // namespace
