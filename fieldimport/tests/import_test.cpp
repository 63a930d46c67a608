// Files imported end to end through the entry functions: each fixture is a
// station with a few observations and the field book it must give.

#include <gtest/gtest.h>
#include <qvr5uflc/FConvFile.h>
#include <qvr5uflc/UnitaConv.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FileProva.h"
#include "LibroProva.h"

namespace {

// Imports a survey file as a user would and compares the whole resulting field book, row by row,
// with the expected one. Each test writes its bytes to disk, hands the path over through
// prova::Risposta and then calls an entry function, which takes no path itself; the order of those
// two steps therefore matters. Text formats run once per variant from Varianti against one
// expected book, so line ends, empty lines and the end mark must not change the result. SCR files
// are binary and are built by FileSCR instead.
constexpr double IND = VALORE_INDEFINITO;

// The fixture as it stands, with CR LF line ends, and with an empty line and
// a 0x1A end of file followed by bytes that are not read.
std::vector<std::string> Varianti(const std::string& fixture) {
  // The empty line goes in after the first line. In a text without a line end, npos + 1 wraps to 0
  // and it would go in front.
  const std::string testo = prova::Leggi(prova::Fixture(fixture));
  std::string vuote = testo;
  vuote.insert(vuote.find('\n') + 1, "\n");
  // The end mark is a literal of its own because a hex escape takes every hex digit that follows:
  // "\x1A1" would be a single escape. The tail has the shape of a GSI line, so reading past the
  // mark could show up as an extra row.
  return {testo, prova::ConCRLF(testo), prova::ConCRLF(vuote) + "\x1A" + "1+99 21.324+1 \n"};
}

class Import : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has left the test body early, so the next test does not depend on the
  // last file handed to Risposta.
  void TearDown() override { prova::Annullato(); }
};

TEST_F(Import, GsiWordFile) {
  for (const std::string& byte : Varianti("rilievo.gsi")) {
    CLibCmp libro;
    // Type 1 goes with the word format and type 3, below, with the block format. The file name
    // must stay as it is, since it becomes the name of the job.
    prova::Risposta(prova::Scrivi("rilievo.gsi", byte), 1);
    ASSERT_TRUE(FConvFileNoTopcon(libro));
    prova::LibroUguale(libro, {TDatoConv::Job("rilievo.gsi", "", "", ""),
                               TDatoConv::Sta("1", "A1", 1.55, IND, IND),
                               TDatoConv::Pun("17", "", 1.5, 12.345, 98.76543, 123.45678),
                               TDatoConv::Pun("18", "12", 1.6, 25.4321, 100, 200),
                               TDatoConv::Pun("19", "", IND, IND, -90, 399.99999)});
  }
}

TEST_F(Import, GsiBlockFile) {
  for (const std::string& byte : Varianti("rilievo.gsb")) {
    CLibCmp libro;
    // A job already in the book must stay untouched: the import appends its own, so the expected
    // rows begin with this empty one.
    libro.AddJob();
    prova::Risposta(prova::Scrivi("rilievo.gsb", byte), 3);
    ASSERT_TRUE(FConvFileNoTopcon(libro));
    // The code block of code 5 adds nothing; -500 sets the target height to 0.
    prova::LibroUguale(libro,
                       {TDatoConv::Job("", "", "", ""), TDatoConv::Job("rilievo.gsb", "", "", ""),
                        TDatoConv::Sta("5", "", 1.5, IND, IND),
                        TDatoConv::Pun("17", "", 1.6, 12.345, 98.76543, 123.45678),
                        TDatoConv::Pun("18", "", 0, IND, 100, 200)});
  }
}

TEST_F(Import, Gt7File) {
  // Splits a slope distance of 50 at zenith 95 gon into horizontal and vertical parts and joins
  // them again. The result is 50 except for rounding, so the expected value for *P1 is computed by
  // the same steps and not written as 50.
  const double a = 95 * PI_CONV / 200;
  const double h = std::sin(a) * 50 + 0;
  const double v = std::cos(a) * 50 + 0;
  const double dist = std::sqrt(h * h + v * v + 0 * 0);
  for (const std::string& byte : Varianti("rilievo.gt7")) {
    CLibCmp libro;
    prova::Risposta(prova::Scrivi("rilievo.gt7", byte));
    ASSERT_TRUE(FConvFileDaStrum(libro, 0));
    prova::LibroUguale(libro, {TDatoConv::Job("DATA\\SITE1", "ROSSI", "GTS-7", "12-03-2024"),
                               TDatoConv::Sta("S1", "BASE", 1.55, IND, IND),
                               TDatoConv::Pun("S2", "", 1.6, IND, 100, 0),
                               TDatoConv::Pun("P1", "CODE", 1.5, 50, 95, 100),
                               TDatoConv::Pun("*P1", "CODE", 1.5, dist, 95, 100)});
  }
}

TEST_F(Import, Gt7FileWithoutItsHeadingAddsNothing) {
  CLibCmp libro;
  // The STN line would give a station under a known heading. An unknown heading is not a failure:
  // the call returns true and adds no job.
  prova::Risposta(prova::Scrivi("altro.gt7", "XX HEADER\nSTN S1,1.55,BASE\n"));
  EXPECT_TRUE(FConvFileDaStrum(libro, 0));
  EXPECT_EQ(libro.GetJobArSize(), 0);
}

// An SCR file: the header block, then the stream in 128-byte blocks padded
// with zero bytes.
std::string FileSCR(const std::string& flusso, uint16_t unita, int16_t blocchi = -1) {
  // Rounds up to whole blocks: 1 to 128 bytes make one block, 129 make two, an empty stream none.
  // A negative blocchi means that the header announces this real count; another value lets the
  // header disagree with the data.
  const std::size_t n = (flusso.size() + 127) / 128;
  if (blocchi < 0) blocchi = static_cast<int16_t>(n);
  std::string byte(128, '\0');
  // Both header numbers are stored low byte first: 300 blocks would be 0x2C, 0x01.
  byte[0] = static_cast<char>(blocchi & 0xFF);
  byte[1] = static_cast<char>((blocchi >> 8) & 0xFF);
  byte[6] = static_cast<char>(unita & 0xFF);
  byte[7] = static_cast<char>(unita >> 8);
  byte += flusso;
  byte.resize(128 * (n + 1), '\0');
  return byte;
}

// P1 has a code and a target height and P2 has neither, so P2 must come out with an empty code and
// an undefined height, not with those of P1.
const std::string flussoSCR =
    "!JOB1_'S1_(ID_)1550_+P1_*C1_,1500_ ?12345m1000000+2500000g_+P2_ ?2000m500000+1000000g_";

TEST_F(Import, ScrFile) {
  // The unit changes the heights only: 1550 becomes 1.55 with unit 0 and stays 1550 with unit 3,
  // while the distance 12345 is scaled by 0.001 in both cases.
  struct Caso {
    uint16_t unita;
    double hStr, hPri;
  } casi[] = {{0, 1.55, 1.5}, {3, 1550, 1500}};
  for (const Caso& c : casi) {
    CLibCmp libro;
    prova::Risposta(prova::Scrivi("rilievo.scr", FileSCR(flussoSCR, c.unita)));
    ASSERT_TRUE(FConvFileDaStrum(libro, 0));
    prova::LibroUguale(
        libro,
        {TDatoConv::Job("JOB1", "", "", ""), TDatoConv::Sta("S1", "ID", c.hStr, IND, IND),
         TDatoConv::Pun("P1", "C1", c.hPri, 12345 * 0.001, 1000000 * 0.0001, 2500000 * 0.0001),
         TDatoConv::Pun("P2", "", IND, 2000 * 0.001, 500000 * 0.0001, 1000000 * 0.0001)});
  }
}

TEST_F(Import, ScrHeaderAlone) {
  CLibCmp libro;
  // Exactly 128 bytes with a count of 0 is a valid file with nothing in it; one byte less is no
  // complete header and the import fails.
  prova::Risposta(prova::Scrivi("vuoto.scr", FileSCR("", 0)));
  EXPECT_TRUE(FConvFileDaStrum(libro, 0));
  EXPECT_EQ(libro.GetJobArSize(), 0);
  prova::Risposta(prova::Scrivi("corto.scr", std::string(127, '\0')));
  EXPECT_FALSE(FConvFileDaStrum(libro, 0));
}

TEST_F(Import, CadastralBooklet) {
  for (const std::string& byte : Varianti("libretto.dat")) {
    CLibCmp libro;
    CCts cts;
    prova::Risposta(prova::Scrivi("libretto.dat", byte));
    ASSERT_TRUE(FConvFilePregeo(libro, cts));
    prova::LibroUguale(libro,
                       {TDatoConv::Job("", "", "", ""), TDatoConv::Sta("S1", "ST", 0, IND, IND),
                        TDatoConv::Pun("P1", "X", 0, 45.67, 100, 123.4567)});
    // The known point goes to the book's own list of coordinates and not among the station's
    // observations.
    ASSERT_EQ(libro.GetOriArSize(), 1);
    const COri* ori = libro.GetOriAt(0);
    EXPECT_EQ(ori->GetNome(), "100");
    EXPECT_EQ(ori->GetCoordY(), 5040000.12);
    EXPECT_EQ(ori->GetCoordX(), 1500000.34);
    EXPECT_EQ(ori->GetAttendib(), 1);
    EXPECT_EQ(ori->GetComm(), "TRIG");
    EXPECT_TRUE(ori->EstValidoXY());

    EXPECT_EQ(cts.GetGior() + cts.GetMese() + cts.GetAnno(), "150301");
    EXPECT_EQ(cts.GetTcnC(), "AAA");
    EXPECT_EQ(cts.GetQual(), "G");
    EXPECT_EQ(cts.GetProv(), "MI");
    std::string tipi;
    for (int i = 0; i < cts.GetRigArSize(); ++i) tipi += cts.GetRigAt(i)->GetTipoRiga();
    // The row "S" comes first and links the record to job 1; stations and observations leave no
    // row here.
    EXPECT_EQ(tipi, "S7345689");
    EXPECT_EQ(cts.GetRigAt(0)->GetDatoInt1(), 1);
    EXPECT_EQ(cts.GetRigAt(2)->GetVrtArSize(), 4);
  }
}

TEST_F(Import, BookletJobsFollowTheBook) {
  // The third job of the book is linked as number 3.
  CLibCmp libro;
  libro.AddJob();
  libro.AddJob();
  CCts cts;
  // The heading creates the third job and its row "S", which counts jobs from 1, while the book's
  // own indices count from 0: number 3 is index 2.
  prova::Risposta(prova::Scrivi("b.dat", "0|010101|||||X|||\n1|S1|ST|\n1|S2||\n"));
  ASSERT_TRUE(FConvFilePregeo(libro, cts));
  ASSERT_EQ(cts.GetRigArSize(), 1);
  EXPECT_EQ(cts.GetRigAt(0)->GetTipoRiga(), 'S');
  EXPECT_EQ(cts.GetRigAt(0)->GetDatoInt1(), 3);
  EXPECT_EQ(libro.GetStaArSize(2), 2);

  // Without a heading, stations go to the book's last job with no row "S";
  // in an empty book stations and points are ignored.
  prova::Risposta(prova::Scrivi("c.dat", "1|S3||\n2|P1|1|2|X|\n"));
  // A fresh record, so the row "S" of the first import cannot hide one added by mistake.
  CCts cts2;
  ASSERT_TRUE(FConvFilePregeo(libro, cts2));
  EXPECT_EQ(cts2.GetRigArSize(), 0);
  EXPECT_EQ(libro.GetStaArSize(2), 3);
  // S3 is the third station of the third job, hence the indices 2, 2, and the point that follows
  // it belongs to it.
  EXPECT_EQ(libro.GetPunArSize(2, 2), 1);
  CLibCmp vuoto;
  ASSERT_TRUE(FConvFilePregeo(vuoto, cts2));
  EXPECT_EQ(vuoto.GetJobArSize(), 0);
}

}  // namespace
