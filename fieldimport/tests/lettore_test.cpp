// Tests of the line reader, field cutting and unit rules.

#include <gtest/gtest.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/LettoreRighe.h>
#include <qvr5uflc/UnitaConv.h>

#include <cmath>
#include <string>
#include <vector>

#include "FileProva.h"

namespace {

// Checks the layers below the decoders: reading lines from disk, cutting fields out of them, and
// scaling numbers and angles. This helper writes the bytes to a file and collects lines until
// LeggeRiga returns false, so the reader tests compare a complete list and notice lost or extra
// lines. If the file cannot be opened the list is empty. The field and unit tests need no file and
// call the functions directly.
std::vector<std::string> TutteLeRighe(const std::string& byte) {
  CLettoreRighe lettore;
  EXPECT_TRUE(lettore.Apri(prova::Scrivi("righe.txt", byte)));
  std::vector<std::string> righe;
  std::string riga;
  while (lettore.LeggeRiga(riga)) righe.push_back(riga);
  return righe;
}

TEST(LettoreRighe, ReadsLfAndCrlfAlikeAndSkipsEmptyLines) {
  // The blank after "due" must survive, because the reader removes line ends only, and "tre" must
  // be read although no line end follows it.
  const std::string testo = "uno\n\ndue \n\n\ntre";
  const std::vector<std::string> attese = {"uno", "due ", "tre"};
  EXPECT_EQ(TutteLeRighe(testo), attese);
  EXPECT_EQ(TutteLeRighe(prova::ConCRLF(testo)), attese);
}

TEST(LettoreRighe, KeepsLongLinesWholeAndTheLastCharacterOfALastLine) {
  const std::string lunga(300, 'x');
  EXPECT_EQ(TutteLeRighe(lunga + "\nfine"), (std::vector<std::string>{lunga, "fine"}));
}

TEST(LettoreRighe, EndsAtCtrlZAndKeepsALoneCarriageReturn) {
  // The end mark is a separate literal because the "d" of "dopo" is a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(TutteLeRighe("a\r\nb\rc\n\x1A"
                         "dopo\n"),
            (std::vector<std::string>{"a", "b\rc"}));
  // Text before the mark on the same line still counts as a line.
  EXPECT_EQ(TutteLeRighe("a\x1A\n"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(TutteLeRighe("").empty());
}

TEST(LettoreRighe, FailsOnAMissingFileOrAnEmptyPath) {
  CLettoreRighe lettore;
  EXPECT_FALSE(lettore.Apri(""));
  EXPECT_FALSE(lettore.Apri(prova::Fixture("non-esiste.gsi")));
  std::string riga = "prima";
  // A failed read leaves the caller's string as it was.
  EXPECT_FALSE(lettore.LeggeRiga(riga));
  EXPECT_EQ(riga, "prima");
}

TEST(LettoreRighe, OpensDataModelPathsWithBackslashes) {
  std::string modello = prova::Scrivi("barra.txt", "riga\n");
  for (char& c : modello)
    if (c == '/') c = '\\';
  CLettoreRighe lettore;
  ASSERT_TRUE(lettore.Apri(modello));
  std::string riga;
  EXPECT_TRUE(lettore.LeggeRiga(riga));
  EXPECT_EQ(riga, "riga");
}

TEST(LettoreRighe, EstraiCampoNeverReadsBeyondTheLine) {
  const std::string riga = "0123456789";
  // A negative start still uses up length: -3 with length 5 covers positions -3 to 1, so only "01"
  // is left.
  struct Caso {
    long inizio, lunghezza;
    const char* atteso;
  } casi[] = {{0, 3, "012"}, {7, 9, "789"}, {10, 2, ""},
              {25, 8, ""},   {-3, 5, "01"}, {-9, 3, ""},
              {4, 0, ""},    {4, -2, ""},   {0, 1000000, "0123456789"}};
  for (const Caso& c : casi)
    EXPECT_EQ(EstraiCampo(riga, c.inizio, c.lunghezza), c.atteso) << c.inizio << "," << c.lunghezza;
  EXPECT_EQ(UltimiCaratteri(riga, 3), "789");
  EXPECT_EQ(UltimiCaratteri("12", 9), "12");
  EXPECT_EQ(TestoPrimaDi("123d45", 'd'), "123");
  EXPECT_EQ(TestoPrimaDi("12345", 'd'), "12345");
}

TEST(CampiConv, SeparaCampoCutsFromThePositionWithOrWithoutTheRest) {
  // The flag decides what happens when no bar is left. From position 7, false gives "" and stays
  // at 7, while true gives "d" and moves to 8, the end of the text.
  struct Caso {
    std::size_t pos;
    bool interoSenza;
    const char* campo;
    std::size_t dopo;
  } casi[] = {{0, false, "ab", 3}, {3, false, " c ", 7}, {7, false, "", 7}, {7, true, "d", 8},
              {8, true, "", 8},    {8, false, "", 8},    {2, true, "", 3}};
  const std::string testo = "ab| c |d";
  for (const Caso& c : casi) {
    std::size_t pos = c.pos;
    EXPECT_EQ(SeparaCampoDa(testo, pos, '|', c.interoSenza), c.campo) << c.pos;
    EXPECT_EQ(pos, c.dopo) << c.pos;
  }
  // This form shortens the string itself, so a second call without a comma must leave "y" in place
  // until the flag asks for the rest.
  std::string resto = "x,y";
  EXPECT_EQ(SeparaCampoAl(resto, ',', false), "x");
  EXPECT_EQ(SeparaCampoAl(resto, ',', false), "");
  EXPECT_EQ(resto, "y");
  EXPECT_EQ(SeparaCampoAl(resto, ',', true), "y");
  EXPECT_EQ(resto, "");
}

TEST(UnitaConv, ScalesOnlyDefinedValues) {
  EXPECT_EQ(NumeroDiviso("1550", 1000), 1.55);
  EXPECT_EQ(NumeroDiviso("", 1000), VALORE_INDEFINITO);
  EXPECT_EQ(DivisoSeDefinito(VALORE_INDEFINITO, 10000), VALORE_INDEFINITO);
  // Written as a product because 12345 * 0.001 and 12.345 need not be the same double.
  EXPECT_EQ(MoltiplicatoSeDefinito(12345, 0.001), 12345 * 0.001);
  EXPECT_EQ(MoltiplicatoSeDefinito(VALORE_INDEFINITO, 0.001), VALORE_INDEFINITO);
  EXPECT_EQ(ArrotondatoA(12.34567, 10000), 12.3457);
  // Halves go away from zero: -1000.5 becomes -1001.
  EXPECT_EQ(ArrotondatoA(-1.0005, 1000), -1.001);
  EXPECT_EQ(ArrotondatoA(VALORE_INDEFINITO, 1000), VALORE_INDEFINITO);
}

TEST(UnitaConv, AnglesInGon) {
  // 63.66197722844561 is 200 / 3.141592654, not 200 / pi.
  const double mezzoRetto = std::atan(1.0) * 63.66197722844561;
  EXPECT_EQ(AngoloDaRapporto(1.0), mezzoRetto);
  // The divisor is slightly larger than pi, which leaves the angle about 6.5e-9 below 50, just
  // within the tolerance.
  EXPECT_NEAR(mezzoRetto, 50.0, 1e-8);
  // A negative ratio is moved up by 200, giving about 150 and not -50.
  EXPECT_EQ(AngoloDaRapporto(-1.0), -mezzoRetto + 200);
  EXPECT_EQ(ZenitDaComponenti(10, 0), 100);
  EXPECT_EQ(ZenitDaComponenti(10, 10), mezzoRetto);
  EXPECT_EQ(ZenitDaComponenti(10, -10), -mezzoRetto + 200);
  EXPECT_EQ(DistanzaDaComponenti(3, 4), 5);
}

}  // namespace
