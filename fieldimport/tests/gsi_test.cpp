// Tests of the GSI word and GSI block decoders.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodGSI.h>
#include <qvr5uflc/LettoreRighe.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DatiProva.h"
#include "FileProva.h"

namespace {

constexpr double IND = VALORE_INDEFINITO;

using prova::AttesaSta;
using prova::AttesoPun;

class GSI : public ::testing::Test {
 protected:
  // With this table an empty code comes out as "NC" and "12" as "DODICI", so a test can tell a
  // translated code from one copied as read.
  void SetUp() override { CConvCod::SetTabellaCodici({{"", "NC"}, {"12", "DODICI"}}); }
  // The table is shared by all converters through a static call, so it is emptied to leave the
  // other tests unaffected.
  void TearDown() override { CConvCod::SetTabellaCodici({}); }
  CConvCod conv;
};

TEST_F(GSI, WordLineGivesAPointWithScaledValues) {
  // The name loses its leading zeros. Angles ending in 4 are divided by 100000, so 12345678 gives
  // 123.45678, and lengths ending in 0 by 1000, so 12345 gives 12.345.
  const TDatoConv d = DecodRigaGSI(
      "110002+00000017 21.324+12345678 22.324+09876543 31..10+00012345 87..10+00001500 ", conv);
  AttesoPun(d, "17", "NC", 1.5, 12.345, 98.76543, 123.45678);
}

TEST_F(GSI, StationLineGivesAStationWithItsIdentifierAsRead) {
  // The table holds a translation for A1, yet the station is expected to keep A1: identifiers in
  // word lines are not looked up.
  CConvCod::SetTabellaIden({{"A1", "TRADOTTO"}});
  const TDatoConv d =
      DecodRigaGSI("410001+00000001 84..10+00001000 88..16+00015505 71....+000000A1 ", conv);
  // Emptied here because TearDown resets only the code table.
  CConvCod::SetTabellaIden({});
  AttesaSta(d, "1", "A1", 1.5505);
}

TEST_F(GSI, WordsWithoutSignBlankOrValueAreUndefined) {
  AttesoPun(DecodRigaGSI("nessuna parola", conv), "", "NC", IND, IND, IND, IND);
  // " 21." has no blank after its value, " 22." no sign, " 31..10" no value.
  const TDatoConv d = DecodRigaGSI("1+5 22.324 00001 31..10+ 21.324+10000000", conv);
  EXPECT_EQ(d.Direz, IND);
  EXPECT_EQ(d.Zenit, IND);
  EXPECT_EQ(d.DistInc, IND);
}

TEST_F(GSI, TextWordsLoseEveryZeroAndDash) {
  // Zeros inside the text go as well as the leading ones, so 00001020 becomes 12 and not 1020.
  EXPECT_EQ(LeggeParolaTestoGSI("x 71....+00001020 ", " 71...."), "12");
  EXPECT_EQ(LeggeParolaTestoGSI("x 71....+0A-0B0 ", " 71...."), "AB");
  // A word that ends the line keeps its last character.
  EXPECT_EQ(LeggeParolaTestoGSI("x 71....+00001023", " 71...."), "123");
  EXPECT_EQ(LeggeParolaTestoGSI("x 71.... 0001023 ", " 71...."), "");
  // The lookup uses the text after its zeros are removed: 00001020 becomes 12, which the table
  // turns into DODICI.
  EXPECT_EQ(DecodRigaGSI("1+1 71....+00001020 ", conv).Testo[1], "DODICI");
}

TEST_F(GSI, ShortOrZeroDistancesBecomeUndefinedAndValuesAreRounded) {
  // One millimetre counts as no distance, just like zero and the negative value below.
  EXPECT_EQ(DecodRigaGSI("1+1 31..10+00000001 ", conv).DistInc, IND);
  EXPECT_EQ(DecodRigaGSI("1+1 31..10+00000000 ", conv).DistInc, IND);
  EXPECT_EQ(DecodRigaGSI("1+1 31..10-00005000 ", conv).DistInc, IND);
  // The ending 6 means tenths of a millimetre: 254325 / 10000 = 25.4325, and the distance keeps
  // the fourth decimal.
  EXPECT_EQ(DecodRigaGSI("1+1 31..06+00254325 ", conv).DistInc, 25.4325);
  // Heights are rounded to the millimetre, so 16005 / 10000 = 1.6005 becomes 1.601.
  EXPECT_EQ(DecodRigaGSI("1+1 87..06+00016005 ", conv).Alt, 1.601);
  // Unlike a distance, a negative angle is kept with its sign.
  EXPECT_EQ(DecodRigaGSI("1+1 22.324-09000000 ", conv).Zenit, -90.0);
}

TEST_F(GSI, WordFileReadsTheSameWithLfAndCrlf) {
  const std::string testo = prova::Leggi(prova::Fixture("rilievo.gsi"));
  for (const std::string& byte : {testo, prova::ConCRLF(testo)}) {
    CLettoreRighe lettore;
    ASSERT_TRUE(lettore.Apri(prova::Scrivi("rilievo.gsi", byte)));
    std::vector<TDatoConv> dati;
    std::string riga;
    while (lettore.LeggeRiga(riga)) dati.push_back(DecodRigaGSI(riga, conv));
    ASSERT_EQ(dati.size(), 4u);
    AttesaSta(dati[0], "1", "A1", 1.55);
    AttesoPun(dati[1], "17", "NC", 1.5, 12.345, 98.76543, 123.45678);
    AttesoPun(dati[2], "18", "DODICI", 1.6, 25.4321, 100, 200);
    AttesoPun(dati[3], "19", "NC", IND, IND, -90, 399.99999);
  }
}

// A line of blanks with texts written at the given columns.
std::string Colonne(std::initializer_list<std::pair<int, std::string>> campi, int lunghezza = 72) {
  // Columns count from 0 and each text overwrites the blanks in place, so later columns do not
  // move as long as the text fits within the line.
  std::string riga(static_cast<std::size_t>(lunghezza), ' ');
  for (const auto& [colonna, testo] : campi) riga.replace(colonna, testo.size(), testo);
  return riga;
}

// Code -9999 marks a station. Its name 5 is read near column 23 and its height near column 63,
// where 1500 gives 1.5.
const std::string staz =
    Colonne({{0, "41"}, {6, "    -9999"}, {23, "       5"}, {63, "     1500"}});
// Carries no target height of its own, so the height of the resulting point shows what the decoder
// remembers from earlier lines.
const std::string mis =
    Colonne({{0, "11"}, {7, "      17"}, {22, "012345678"}, {38, "009876543"}, {54, "000012345"}});

TEST_F(GSI, BlockStationThenMeasurement) {
  CDecodGSIBlocchi dec(conv);
  const auto sta = dec.ConvertiRiga(staz);
  ASSERT_TRUE(sta);
  AttesaSta(*sta, "5", "", 1.5);
  const auto pun = dec.ConvertiRiga(mis);
  ASSERT_TRUE(pun);
  // The height is undefined because no line so far has set a target height. The station's 1.5 is
  // not used for it.
  AttesoPun(*pun, "17", "NC", IND, 12.345, 98.76543, 123.45678);
}

TEST_F(GSI, BlockTargetHeightCarriesOverAndOtherLinesAddNothing) {
  CDecodGSIBlocchi dec(conv);
  // Code -500 adds no record but sets the target height to 0, which is a defined value and differs
  // from the undefined start.
  EXPECT_FALSE(dec.ConvertiRiga(Colonne({{0, "41"}, {6, "     -500"}})));
  EXPECT_EQ(dec.ConvertiRiga(mis)->Alt, 0.0);
  // A code block of another code, and a line of another type, add nothing.
  EXPECT_FALSE(dec.ConvertiRiga(Colonne({{0, "41"}, {6, "        5"}})));
  EXPECT_FALSE(dec.ConvertiRiga("99 riga qualsiasi"));
  EXPECT_EQ(dec.ConvertiRiga(mis)->Alt, 0.0);
  // Code 999 takes the new target height from column 38: 1750 gives 1.75.
  EXPECT_FALSE(dec.ConvertiRiga(Colonne({{0, "41"}, {6, "      999"}, {38, "     1750"}})));
  EXPECT_EQ(dec.ConvertiRiga(mis)->Alt, 1.75);
  // Code 0 takes it from column 63 instead, the place where a station line has its own height:
  // 2000 gives 2.
  EXPECT_FALSE(dec.ConvertiRiga(Colonne({{0, "41"}, {6, "        0"}, {63, "     2000"}})));
  EXPECT_EQ(dec.ConvertiRiga(mis)->Alt, 2.0);
}

TEST_F(GSI, BlockShortLinesReadEmptyColumns) {
  CDecodGSIBlocchi dec(conv);
  const auto pun = dec.ConvertiRiga("11");
  ASSERT_TRUE(pun);
  AttesoPun(*pun, "", "NC", IND, IND, IND, IND);
  // On a short line the last 9 characters are the code itself.
  const auto sta = dec.ConvertiRiga("41    -9999");
  ASSERT_TRUE(sta);
  // The height is read from the end of the line, so here the code itself is taken as a number:
  // -9999 / 1000 = -9.999.
  AttesaSta(*sta, "", "", -9.999);
}

}  // namespace
