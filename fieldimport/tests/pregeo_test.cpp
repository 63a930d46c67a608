// Tests of the cadastral booklet decoder: fields, headings and rows.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodPregeo.h>

#include <string>
#include <vector>

#include "FileProva.h"

namespace {

// Tests the booklet decoder from the cutting of one line up to whole files. A record line is used
// up from both ends: SeparaCampo takes fields from the front, while the colour and trailing-field
// calls shorten it from the back, so the order of calls decides what is left. Whole files go
// through PregeoCts, which reads records one by one, sends each to the method for its digit and
// then inspects the rows gathered in the cadastral record.
CRigaPregeo Riga(const std::string& testo) { return CRigaPregeo(testo, testo[0]); }

TEST(Pregeo, FieldsEndAtBarsAndAreNotTrimmed) {
  // "coda" has no closing bar and is therefore never returned; once the fields are used up,
  // further calls keep giving "".
  CRigaPregeo r = Riga("2|P1| 12 ||coda");
  EXPECT_EQ(r.GetCifra(), '2');
  EXPECT_EQ(r.SeparaCampo(), "P1");
  EXPECT_EQ(r.SeparaCampo(), " 12 ");
  EXPECT_EQ(r.SeparaCampo(), "");
  EXPECT_EQ(r.SeparaCampo(), "");
  EXPECT_EQ(r.SeparaCampo(), "");
  EXPECT_EQ(Riga("1|").SeparaCampo(), "");
}

TEST(Pregeo, ColourAndLineTypeLettersEndTheLine) {
  // A pair is cut off only if both letters are valid, a bar closes it and another field precedes
  // it. Otherwise the defaults N and C are given and the text stays: in "7|RT|" it is the name of
  // a vertex.
  struct Caso {
    const char* riga;
    char colore, tipo;
    std::vector<std::string> campiDopo;
  } casi[] = {{"7|A|RT|", 'R', 'T', {"A"}},       {"7|A|pd|", 'p', 'd', {"A"}},
              {"7|A|NX|", 'N', 'C', {"A", "NX"}}, {"7|A|PC|", 'N', 'C', {"A", "PC"}},
              {"7|RT|", 'N', 'C', {"RT"}},        {"7|A|RT", 'N', 'C', {"A"}}};
  for (const Caso& c : casi) {
    CRigaPregeo r = Riga(c.riga);
    // The marks show that both values are written even when no pair is found.
    char colore = '?', tipo = '?';
    r.SeparaColoreTpLinea(colore, tipo);
    EXPECT_EQ(colore, c.colore) << c.riga;
    EXPECT_EQ(tipo, c.tipo) << c.riga;
    for (const std::string& campo : c.campiDopo) EXPECT_EQ(r.SeparaCampo(), campo) << c.riga;
    EXPECT_EQ(r.SeparaCampo(), "") << c.riga;
  }
}

TEST(Pregeo, TrailingFieldsOfARecord7) {
  CRigaPregeo r = Riga("7|2|A|B|L1||MATER|");
  // The count has to be read first, because the trailing fields are looked for after that many
  // vertices.
  EXPECT_EQ(r.SeparaCampo(), "2");
  std::string finali[3];
  ASSERT_TRUE(r.SeparaCampiFinaliRiga7(2, finali));
  // The trailing fields come back from the last to the first, so index 0 is the end of the line
  // and index 2 the field next to the vertices.
  EXPECT_EQ(finali[0], "MATER");
  EXPECT_EQ(finali[1], "");
  EXPECT_EQ(finali[2], "L1");
  EXPECT_EQ(r.SeparaCampo(), "A");
  EXPECT_EQ(r.SeparaCampo(), "B");
  EXPECT_EQ(r.SeparaCampo(), "");
  // Two vertices and two fields leave nothing over, so the call reports false.
  CRigaPregeo corta = Riga("7|2|A|B|");
  corta.SeparaCampo();
  EXPECT_FALSE(corta.SeparaCampiFinaliRiga7(2, finali));
  // With few fields the cut never reaches before the read position.
  CRigaPregeo pochi = Riga("7|0|X|Y|");
  EXPECT_EQ(pochi.SeparaCampo(), "0");
  // With a count of 0, X and Y are both trailing fields and the third stays empty.
  ASSERT_TRUE(pochi.SeparaCampiFinaliRiga7(0, finali));
  EXPECT_EQ(finali[0], "Y");
  EXPECT_EQ(finali[1], "X");
  EXPECT_EQ(finali[2], "");
  EXPECT_EQ(pochi.SeparaCampo(), "");
}

// The reader, the record and the list of digits are members, so a second Converti in the same test
// adds to what the first one left.
class PregeoCts : public ::testing::Test {
 protected:
  // Runs the booklet's lines through the record rows of the cadastral record.
  void Converti(const std::string& byte) {
    // This ASSERT leaves only the helper: the calling test goes on, with nothing converted.
    ASSERT_TRUE(lettore.Apri(prova::Scrivi("libretto.dat", byte)));
    CDecodPregeo dec(cts, lettore);
    CRigaPregeo riga;
    // The decoder holds the same reader, so both advance through the file together.
    while (lettore.LeggeUnaRigaPregeo(riga)) {
      // Notes the digit of each record read, also of those that add no row.
      cifre += riga.GetCifra();
      switch (riga.GetCifra()) {
        case '0':
          dec.ConversioneRiga0(riga);
          break;
        case '3':
        case '7':
          dec.ConversioneRiga3o7(riga.GetCifra(), riga);
          break;
        case '4':
          dec.ConversioneRiga4(riga);
          break;
        case '5':
          dec.ConversioneRiga5(riga);
          break;
        case '6':
          dec.ConversioneRiga6(riga);
          break;
        case '8':
          dec.AggiungeRiga8();
          break;
        case '9':
          dec.ConversioneRiga9(riga);
          break;
        // Records 1 and 2 end here: stations and observations belong to the field book.
        default:
          break;
      }
    }
  }
  // One string checks number, kind and order of the rows at once.
  std::string Tipi() {
    std::string tipi;
    for (int i = 0; i < cts.GetRigArSize(); ++i) tipi += cts.GetRigAt(i)->GetTipoRiga();
    return tipi;
  }
  std::vector<std::string> Vertici(int i) {
    std::vector<std::string> nomi;
    // The index must be below the number of rows, so tests assert Tipi before calling this.
    CRig* rig = cts.GetRigAt(i);
    for (int v = 0; v < rig->GetVrtArSize(); ++v) nomi.push_back(rig->GetVrtAt(v)->Nome);
    return nomi;
  }
  CLettorePregeo lettore;
  CCts cts;
  std::string cifre;
};

TEST_F(PregeoCts, FixtureFillsTheRecordWithLfAndCrlf) {
  const std::string testo = prova::Leggi(prova::Fixture("libretto.dat"));
  for (const std::string& byte : {testo, prova::ConCRLF(testo)}) {
    // Without a new record the second pass would add its seven rows to those of the first.
    cts = CCts();
    cifre.clear();
    Converti(byte);
    EXPECT_EQ(cifre,
              "01273456"
              "89");
    EXPECT_EQ(cts.GetGior(), "15");
    EXPECT_EQ(cts.GetMese(), "03");
    EXPECT_EQ(cts.GetAnno(), "01");
    EXPECT_EQ(cts.GetProt(), "P123");
    EXPECT_EQ(cts.GetCdCm(), "A944");
    EXPECT_EQ(cts.GetFogl(), "12");
    EXPECT_EQ(cts.GetMapp(), "345");
    EXPECT_EQ(cts.GetTcnC(), "AAA");
    EXPECT_EQ(cts.GetTcnN(), "BBB");
    EXPECT_EQ(cts.GetQual(), "G");
    EXPECT_EQ(cts.GetProv(), "MI");
    // Ten records give seven rows, since 0, 1 and 2 add none.
    ASSERT_EQ(Tipi(), "7345689");
    CRig* sette = cts.GetRigAt(0);
    EXPECT_EQ(sette->GetLblNome1(), "L1");
    EXPECT_EQ(sette->GetLblNome2(), "L2");
    EXPECT_EQ(sette->GetLblMater(), "MAT");
    EXPECT_EQ(sette->GetDatoInt1(), 1);
    EXPECT_EQ(Vertici(0), (std::vector<std::string>{"A", "B", "C"}));
    // The colour and line type at the end of the line are found on the last vertex, here the third
    // of three.
    EXPECT_EQ(sette->GetVrtAt(2)->Colore, 'R');
    EXPECT_EQ(sette->GetVrtAt(2)->TpLinea, 'T');
    EXPECT_EQ(Vertici(1), (std::vector<std::string>{"V1", "V2", "V3", "V4"}));
    EXPECT_EQ(cts.GetRigAt(1)->GetVrtAt(3)->Colore, 'R');
    EXPECT_EQ(cts.GetRigAt(2)->GetLblNome2(), "N2");
    EXPECT_EQ(cts.GetRigAt(2)->GetDatoRea2(), 12.5);
    EXPECT_EQ(cts.GetRigAt(3)->GetDatoRea1(), 1.25);
    EXPECT_EQ(cts.GetRigAt(3)->GetLblMater(), "FERRO");
    EXPECT_EQ(cts.GetRigAt(4)->GetLblMater(), "LEGNO");
    CRig* nove = cts.GetRigAt(6);
    EXPECT_EQ(nove->GetDatoRea1(), 12.5);
    EXPECT_EQ(nove->GetDatoInt1(), 3);
    EXPECT_EQ(nove->GetDatoInt2(), 0);
    EXPECT_EQ(nove->GetLblNome1(), "NOTE");
    EXPECT_EQ(nove->GetDatoRea2(), 7.52);
    EXPECT_EQ(nove->GetLblNome2(), "NOME2");
    EXPECT_EQ(nove->GetLblMater(), "MATER");
  }
}

TEST_F(PregeoCts, HeadingTitlesAndProvinces) {
  // Set beforehand to show that a title not in the list leaves the old value in place.
  cts.SetQual("X");
  // Four digits of date fill day and month and leave the year empty; a name without a blank goes
  // whole into the first part.
  Converti("0|1503|P|C|F|M|SOLO|ASTRONAUTA|Roma|\n");
  EXPECT_EQ(cts.GetGior(), "15");
  EXPECT_EQ(cts.GetMese(), "03");
  EXPECT_EQ(cts.GetAnno(), "");
  EXPECT_EQ(cts.GetTcnC(), "SOLO");
  EXPECT_EQ(cts.GetTcnN(), "");
  EXPECT_EQ(cts.GetQual(), "X");
  EXPECT_EQ(cts.GetProv(), "RM");
  // The second heading goes into the same record: an unknown province clears the RM set before,
  // unlike an unknown title.
  Converti("0|||||||DOTTORE IN AGRARIA|ZZZ|\n");
  EXPECT_EQ(cts.GetQual(), "DA");
  EXPECT_EQ(cts.GetProv(), "");
}

TEST_F(PregeoCts, OlderBookletsReadTheMaterialSixth) {
  // With 7.50 in the fifth field the material is the sixth and there is no second name, while the
  // 7.52 of the fixture has both.
  Converti("9|1|||N|7.50|MATER|ALTRO|\n");
  EXPECT_EQ(cts.GetRigAt(0)->GetLblMater(), "MATER");
  EXPECT_EQ(cts.GetRigAt(0)->GetLblNome2(), "");
}

TEST_F(PregeoCts, LinesBeforeTheFirstRecordAndShortLinesAreSkipped) {
  // "testo" comes before any record and "6" is too short, so both are skipped. "continua|B|" has
  // no digit and takes the 6 of the record before it; its first two characters are passed over as
  // if they were digit and bar, which leaves "ntinua".
  Converti("testo\n6\n6|A|\ncontinua|B|\n\n");
  EXPECT_EQ(cifre, "66");
  ASSERT_EQ(Tipi(), "66");
  EXPECT_EQ(cts.GetRigAt(1)->GetLblMater(), "ntinua");
}

TEST_F(PregeoCts, VertexCountsThatLieEndCleanly) {
  // A negative count gives a row without vertices, and one that is too large stops where the
  // fields end.
  Converti("3|-5|A|\n3|32767|A|B|\n");
  ASSERT_EQ(Tipi(), "33");
  EXPECT_TRUE(Vertici(0).empty());
  EXPECT_EQ(Vertici(1), (std::vector<std::string>{"A", "B"}));
}

TEST_F(PregeoCts, RowsSAndEightLinkJobsAndKnownPoints) {
  // The empty file only gives the decoder a reader; the rows are added by direct calls.
  ASSERT_TRUE(lettore.Apri(prova::Scrivi("vuoto.dat", "")));
  CDecodPregeo dec(cts, lettore);
  dec.AggiungeRigaS(3);
  dec.AggiungeRiga8();
  dec.AggiungeRiga8();
  // The second request for a row 8 adds nothing.
  ASSERT_EQ(Tipi(), "S8");
  EXPECT_EQ(cts.GetRigAt(0)->GetDatoInt1(), 3);
}

}  // namespace
