// Tag, column, blank and comma files, listings and reports, booklets, SDR,
// label, MM2 and MMT files imported end to end through the entry functions,
// each fixture with LF and with CR LF line ends.

#include <gtest/gtest.h>
#include <qvr5uflc/FConvFile.h>
#include <qvr5uflc/UnitaConv.h>

#include <string>
#include <vector>

#include "FileProva.h"
#include "LibroProva.h"

namespace {

constexpr double IND = VALORE_INDEFINITO;

// One import case: the file to read, how its converter is chosen, and the whole book it must
// produce.
struct Formato {
  const char* fixture;
  // The kind of the dialog; 0 for a file chosen by its extension.
  int tipo;
  // Listed in book order, each job followed by its stations and each station by its points,
  // because the comparison goes position by position.
  std::vector<TDatoConv> libro;
};

// The values are those stored after conversion: metres, and angles in gon. Where the job carries
// the fixture's own name, the name came from the file and not from a job record. A zenith of
// 40.9666 with a distance of 5 is what a horizontal part of 3 and a vertical part of 4 give: the
// square root of 9 + 16 is 5, and the arctangent of 3 / 4 is 36.87 degrees, or 40.9666 gon.
const Formato formati[] = {
    {"sigle.txt",
     4,
     {TDatoConv::Job("CANTIERE", "", "ROSSI", "12-03-2024"),
      TDatoConv::Sta("1", "BASE", 1.55, IND, IND),
      TDatoConv::Pun("101", "TREE", 1.5, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("102", "", 1.3, 10, 100, 200)}},
    {"sigle_miste.txt",
     6,
     {TDatoConv::Job("TORRE", "", "", ""), TDatoConv::Sta("1", "TORRE", 1.55, IND, IND),
      TDatoConv::Pun("1", "", 1.5, 20.25, 99.5, 100.5),
      TDatoConv::Pun("2", "SPIGOLO", IND, 12, 100, 50)}},
    {"colonne.txt",
     5,
     {TDatoConv::Job("colonne.txt", "", "", ""), TDatoConv::Sta("S1", "BASE", 1.55, IND, IND),
      TDatoConv::Pun("P1", "CODE", 1.5, 5, 40.9666, 123.4568),
      TDatoConv::Pun("P2", "", 1.6, 12.346, 100, 200),
      TDatoConv::Pun("P3", "MURO", 1.3, IND, IND, 50), TDatoConv::Sta("", "", IND, IND, IND)}},
    {"spazi.txt",
     8,
     {TDatoConv::Job("spazi.txt", "", "", ""), TDatoConv::Sta("A1", "", 1.55, IND, IND),
      TDatoConv::Pun("101", "ALBERO", 1.3, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("102", "", 1.5, IND, 100, 50), TDatoConv::Sta("B2", "", 1.6, IND, IND),
      TDatoConv::Pun("R1", "", 1.4, 10, 100, 0)}},
    {"virgole.txt",
     13,
     {TDatoConv::Job("virgole.txt", "", "", ""), TDatoConv::Sta("S1", "", 1.55, IND, IND),
      TDatoConv::Pun("P1", "TREE", 1.5, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("P2", "WALL", 1.6, IND, 100, 200), TDatoConv::Sta("S2", "", 1.6, IND, IND),
      TDatoConv::Pun("P3", "", 1.3, 10, 99, 50)}},
    {"listato.txt",
     2,
     {TDatoConv::Job("listato.txt", "", "", ""), TDatoConv::Sta("S1", "CHIODO", 1.55, IND, IND),
      TDatoConv::Pun("101", "", 1.5, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("102", "", 1.6, IND, 100, 200),
      TDatoConv::Sta("S2", "PICCHETTO", 1.6, IND, IND),
      TDatoConv::Pun("201", "MURO DI CINTA", IND, 20, 99, 10)}},
    {"rapporto.txt",
     12,
     {TDatoConv::Job("rapporto.txt", "", "", ""), TDatoConv::Sta("S1", "", 1.55, IND, IND),
      TDatoConv::Pun("P1", "CODE", 1.5, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("P2", "WALL", 1.6, 10, 100, 200), TDatoConv::Sta("S2", "", 1.7, IND, IND),
      TDatoConv::Pun("P3", "", 1.3, 5, 40.9666, 50)}},
    {"libretto7.txt",
     7,
     {TDatoConv::Job("CANTIERE", "", "", ""), TDatoConv::Sta("S1", "CHIODO", 0, IND, IND),
      TDatoConv::Pun("P1", "CODE", 0, 45.21, 100, 123.456),
      TDatoConv::Pun("P2", "MURO", 0, IND, 100, 200)}},
    {"libretto7.pre",
     7,
     {TDatoConv::Job("LAVORO", "", "", ""), TDatoConv::Sta("S1", "", 1.55, IND, IND),
      TDatoConv::Pun("P1", "CODE", 1.6, 45.21, 99.876, 123.456),
      TDatoConv::Sta("S2", "", 1.4, IND, IND)}},
    {"rilievo.sdr",
     9,
     {TDatoConv::Job("CANTIERE1", "", "", "12-03-2024 10:00"),
      TDatoConv::Sta("S001", "BASE", 1.55, IND, IND),
      TDatoConv::Pun("0101", "TREE", 1.5, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("0102", "", 1.3, IND, 100, 200)}},
    {"rilievo16.sdr",
     10,
     {TDatoConv::Job("CANTIERE2", "", "", "14-03-2024"),
      TDatoConv::Sta("STAZIONE-LUNGA", "PILASTRO", 1.55, IND, IND),
      TDatoConv::Pun("0101", "TREE", 1.5, 45.678, 98.7654, 123.4567),
      TDatoConv::Sta("STAZ-CORTA", "", IND, IND, IND),
      TDatoConv::Sta("S002", "CHIODO", 1.6, IND, IND)}},
    {"etichette.txt",
     11,
     {TDatoConv::Job("CANTIERE", "ROSSI", "", "12-03-2024"),
      TDatoConv::Sta("ST1", "", 1.55, IND, IND),
      TDatoConv::Pun("101", "", 1.3, 45.678, 98.7654, 123.4567),
      TDatoConv::Pun("CB-101", "qi", IND, IND, IND, IND),
      TDatoConv::Pun("R1", "", IND, IND, IND, 200), TDatoConv::Pun("102", "", 1.5, IND, IND, 10)}},
    {"rilievo.mm2",
     0,
     {TDatoConv::Job("CANTIERE", "ROSSI", "GTS", "12-03-2024"),
      TDatoConv::Sta("S1", "BASE", 1.55, 20, 1013),
      TDatoConv::Pun("101", "CODE", 1.5, IND, 98.7654, 123.4567),
      TDatoConv::Pun("102", "MURO", 1.3, IND, 100, 200)}},
    {"rilievo.mmt",
     0,
     {TDatoConv::Job("CANTIERE", "ROSSI", "", "12-03-2024"),
      TDatoConv::Sta("S1", "BASE", 1.55, 20, 1013),
      TDatoConv::Pun("101", "TREE", 1.3, 45.678, 98.7654, 123.4567)}},
};

class Formati : public ::testing::Test {
 protected:
  // Importa leaves its path as the answer to later dialogs, so it is withdrawn after each test.
  void TearDown() override { prova::Annullato(); }
};

// The answer must be set before the entry function runs, since that function asks the dialog for
// its file. Kind 0 goes to the function that looks at the extension, any other kind to the one
// that uses the kind in the answer.
bool Importa(CLibCmp& libro, const Formato& f, const std::string& path) {
  prova::Risposta(path, f.tipo);
  return f.tipo == 0 ? FConvFileDaStrum(libro, 0) : FConvFileNoTopcon(libro);
}

TEST_F(Formati, EveryFixtureFillsTheFieldBookWithLfAndCrlf) {
  for (const Formato& f : formati) {
    SCOPED_TRACE(f.fixture);
    const std::string testo = prova::Leggi(prova::Fixture(f.fixture));
    // Leggi gives an empty string for a file it cannot open, so a missing fixture is stopped here
    // with a plain failure.
    ASSERT_FALSE(testo.empty());
    for (const std::string& byte : {testo, prova::ConCRLF(testo)}) {
      CLibCmp libro;
      // The copy keeps the fixture's name because the name matters twice: its extension can choose
      // the converter, and it can become the job's name.
      ASSERT_TRUE(Importa(libro, f, prova::Scrivi(f.fixture, byte)));
      prova::LibroUguale(libro, f.libro);
    }
  }
}

TEST_F(Formati, TruncatedAndScrambledFilesEndCleanly) {
  for (const Formato& f : formati) {
    SCOPED_TRACE(f.fixture);
    const std::string testo = prova::Leggi(prova::Fixture(f.fixture));
    // Reversed text keeps the format's characters but breaks the order of its fields and lines.
    std::string rovescio(testo.rbegin(), testo.rend());
    // Starts with an empty file and grows by three bytes, so cuts fall inside names, numbers and
    // separators as well as between lines. Each round writes over the same temporary file, which
    // is emptied when opened.
    for (std::size_t n = 0; n <= testo.size(); n += 3) {
      CLibCmp libro;
      ASSERT_TRUE(Importa(libro, f, prova::Scrivi(f.fixture, testo.substr(0, n))));
      // A cut file may give at most one record more than the complete one. Contenuto also checks
      // on the way that each stored point is of the angle type.
      EXPECT_LE(prova::Contenuto(libro).size(), f.libro.size() + 1) << n;
      CLibCmp altro;
      // For reversed text only a normal return is required, since no particular content can be
      // expected from it.
      ASSERT_TRUE(Importa(altro, f, prova::Scrivi(f.fixture, rovescio.substr(0, n))));
    }
  }
}

TEST_F(Formati, AFileThatCannotBeOpenedAddsNothing) {
  for (const Formato& f : formati) {
    SCOPED_TRACE(f.fixture);
    CLibCmp libro;
    // The fixture's name is added again at the end so that the missing path keeps its extension,
    // as in "rilievo.mm2.mancarilievo.mm2". A file chosen by extension then still reaches its
    // converter and fails at opening.
    EXPECT_FALSE(Importa(libro, f, prova::Scrivi(f.fixture, "") + ".manca" + f.fixture));
    // The job named after the file must not be added before the file is known to open.
    EXPECT_EQ(libro.GetJobArSize(), 0);
  }
}

TEST_F(Formati, RecordsWithoutJobsGoToTheBooksLastJob) {
  // The SDR, booklet and MM2 files name no job after the file: without a job
  // record their stations go to the last job of the book.
  CLibCmp libro;
  // Two jobs are needed to tell the last one from the first, which must stay empty.
  libro.AddJob();
  libro.AddJob();
  // The height 1 is written as \x31 because a plain 1 straight after \x1D would be taken as
  // another digit of that escape.
  prova::Risposta(prova::Scrivi("senza.mm2", "S  S9\x1D\x1D\x31\x1D\x1D\x1D\n"));
  ASSERT_TRUE(FConvFileDaStrum(libro, 0));
  // The point has no station line before it, and S9 came from an earlier import. The new import
  // does not continue that station, so P1 is expected under an unnamed one.
  prova::Risposta(prova::Scrivi("senza.txt", "|2|P1|X|10|20|C|\n"), 7);
  ASSERT_TRUE(FConvFileNoTopcon(libro));
  prova::LibroUguale(libro,
                     {TDatoConv::Job("", "", "", ""), TDatoConv::Job("", "", "", ""),
                      TDatoConv::Sta("S9", "", 1, IND, IND), TDatoConv::Sta("", "", IND, IND, IND),
                      TDatoConv::Pun("P1", "C", 0, 20, 100, 10)});
}

TEST_F(Formati, Mm2AndMmtFilesAreChosenByTheirExtensionInAnyCase) {
  // An MM2 station line that MMT files ignore, an MMT point line that MM2
  // files ignore.
  const std::string byte = "S  S1\x1D\nNUM        P1\n";
  for (const char* nome : {"survey.mm2", "SURVEY.Mm2"}) {
    CLibCmp libro;
    prova::Risposta(prova::Scrivi(nome, byte));
    EXPECT_TRUE(FConvFileDaStrum(libro, 0)) << nome;
    // Only the station line counts here, and since the file has no job record the empty book gets
    // an unnamed job to hold it.
    prova::LibroUguale(libro,
                       {TDatoConv::Job("", "", "", ""), TDatoConv::Sta("S1", "", IND, IND, IND)});
  }
  for (const char* nome : {"x.MMT", "y.mmt"}) {
    CLibCmp libro;
    prova::Risposta(prova::Scrivi(nome, byte));
    EXPECT_TRUE(FConvFileDaStrum(libro, 0)) << nome;
    // Only the point line counts here, so both the job and the station above it have to be created
    // unnamed.
    prova::LibroUguale(libro,
                       {TDatoConv::Job("", "", "", ""), TDatoConv::Sta("", "", IND, IND, IND),
                        TDatoConv::Pun("P1", "", IND, IND, IND, IND)});
  }
}

}  // namespace
