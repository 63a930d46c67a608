// Tests of the survey listing and instrument report decoders.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodListato.h>

#include "DatiProva.h"

namespace {

using prova::IND;

// Feeds lines to a listing decoder or a report decoder and gathers the rows they give, none or
// several per line. Both decoders are new for each call and keep state between its lines, such as
// the current columns, heights and station, so the order of the lines is part of each test and
// nothing passes from one call to the next.
std::vector<TDatoConv> Righe(const std::vector<std::string>& righe, bool rapporto = false) {
  CConvCod conv;
  CDecodListato listato(conv);
  CDecodRapporto report(conv);
  std::vector<TDatoConv> out;
  for (const std::string& riga : righe)
    for (TDatoConv& d : rapporto ? report.ConvertiRiga(riga) : listato.ConvertiRiga(riga))
      out.push_back(d);
  return out;
}

TEST(Listato, DefaultColumnsAreNameDirectionZenithDistanceAndHeight) {
  // The expected values run height, distance, zenith, direction, the reverse of the columns; the
  // trailing 5 and 6 are ignored.
  const auto d = Righe({"7 1 2 3 4 5 6"});
  ASSERT_EQ(d.size(), 1u);
  prova::AttesoPun(d[0], "7", "", 4, 3, 2, 1);
}

TEST(Listato, HeaderSetsTheColumnsAndTheDescriptionTakesTheRest) {
  // The value under "pp" is skipped and the description keeps its inner blanks. The second header
  // replaces the first entirely, so in "1 2 3" the distance is now the last value.
  const auto d = Righe({" Di   V   Hz   pp   Pt   Descrizione", "10 99 12  PP  101 MURO  NORD",
                        " Hz   V   Di ", "1 2 3"});
  ASSERT_EQ(d.size(), 2u);
  prova::AttesoPun(d[0], "101", "MURO  NORD", IND, 10, 99, 12);
  // A header without a point-name column leaves the points unnamed.
  prova::AttesoPun(d[1], "", "", IND, 3, 2, 1);
}

TEST(Listato, LinesThatAreNotDataAreIgnored) {
  // A data line needs a first word made only of digits and at least one value after it, which "12"
  // lacks.
  for (const char* riga : {"P12 1 2 3", "12", "", "12a 1 2", "-- 1 2", " Pag. 1 2"})
    EXPECT_TRUE(Righe({riga}).empty()) << riga;
}

TEST(Listato, StationHeadingWithoutItsTextsAddsAnUnnamedStation) {
  // One blank before the name is not enough: S1 is lost, while S2 after two blanks is read.
  const auto d = Righe({"Stazione S1", "Stazione  S2 H.Str.: 1.5", "StazioneH.Str.: 1.5"});
  ASSERT_EQ(d.size(), 3u);
  prova::AttesaSta(d[0], "", "", IND);
  prova::AttesaSta(d[1], "S2", "", IND);
  prova::AttesaSta(d[2], "", "", IND);
}

TEST(Rapporto, CommaLinesAddAStationOnlyWhenItChanges) {
  // The last field chooses how the seventh is used: with M1 the 99 is the zenith itself, with M3
  // the 0 is a height difference, so 10 and 0 give zenith 100 and distance 10. Five lines give six
  // rows because S1 is added once.
  const auto d = Righe({"S1,1.5,1.6,P1,10,20,99,C1,M1", "S1,1.5,1.6,P2,10,20,99,C2,M1",
                        "S1,1.5,1.6,P3,10,20,0,C3,M3", "S1,1.5,1.6,P4,x,20,99,C4,M1",
                        "S1,1.5,1.6,P5,10,20,99,C5,M2"},
                       true);
  ASSERT_EQ(d.size(), 6u);
  prova::AttesaSta(d[0], "S1", "", 1.5);
  prova::AttesoPun(d[1], "P1", "C1", 1.6, 10, 99, 20);
  prova::AttesoPun(d[2], "P2", "C2", 1.6, 10, 99, 20);
  prova::AttesoPun(d[3], "P3", "C3", 1.6, 10, 100, 20);
  // An undefined component or another mode leaves zenith and distance
  // undefined.
  prova::AttesoPun(d[4], "P4", "C4", 1.6, IND, IND, 20);
  prova::AttesoPun(d[5], "P5", "C5", 1.6, IND, IND, 20);
}

TEST(Rapporto, OnlyMeasurementAndCommaLinesAdd) {
  // Lines beginning with two blanks and holding no key add nothing, also
  // after a point.
  const auto d = Righe({"S1,1.5,1.6,P1,10,20,99,C1,M1", "  nota", "  ", "MEASURE/ S1", "x HD y",
                        "INPUT VALUES PRISM"},
                       true);
  // The station and the point of the first line.
  EXPECT_EQ(d.size(), 2u);
}

TEST(Rapporto, InputValuesSetTheHeightsOfLaterLines) {
  // Dots and blanks before the numbers are skipped. ih goes to the station and th to the point,
  // although the measurement line holds neither.
  const auto d =
      Righe({"INPUT VALUES/PR th=..  1.234    ih:     2.5", "  1 S1 P1 C SD 10 a 20 b 99"}, true);
  ASSERT_EQ(d.size(), 2u);
  prova::AttesaSta(d[0], "S1", "", 2.5);
  prova::AttesoPun(d[1], "P1", "C", 1.234, 10, 99, 20);
}

}  // namespace
