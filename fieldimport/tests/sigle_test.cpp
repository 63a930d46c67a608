// Tests of the upper-case and mixed-case two-letter tag decoders.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodSigle.h>

#include <cmath>

#include "DatiProva.h"

namespace {

using prova::IND;

// Runs the lines through a new decoder, so no record or mode carries over between calls. The file
// name matters only to the tests where the job falls back on it.
std::vector<TDatoConv> Sigle(const std::vector<std::string>& righe, bool miste = false) {
  CConvCod conv;
  CDecodSigle dec(conv, miste, "rilievo.txt");
  return prova::Decodifica(dec, righe);
}

TEST(Sigle, PointRecordIsGivenAtTheEndOfTheFile) {
  const auto d =
      Sigle({"PN P101", "IP TREE", "HP 1.500", "AZ 123.4567", "ZN 98.7654", "DT 45.678"});
  ASSERT_EQ(d.size(), 1u);
  // The name loses its leading "P". The last three arguments are distance, zenith and direction,
  // not the order of the input lines.
  prova::AttesoPun(d[0], "101", "TREE", 1.5, 45.678, 98.7654, 123.4567);
}

TEST(Sigle, JobAndStationRecordsFillTheirSlots) {
  const auto d = Sigle({"XX before", "LA SITE", "NS OPER", "DA 2024-01-02", "ST S1", "IS BASE",
                        "HS 1.55", "DA 20", "PN P1", "DT 10"});
  // The line before the first record opens nothing. The first "DA" belongs to the job and is kept
  // as its date text.
  ASSERT_EQ(d.size(), 3u);
  prova::AttesoJob(d[0], "SITE", "", "OPER", "2024-01-02");
  // The station's temperature is the slot a "DA" line fills.
  prova::AttesaSta(d[1], "1", "BASE", 1.55, 20);
  prova::AttesoPun(d[2], "1", "", IND, 10, IND, IND);
}

TEST(Sigle, HeightDifferenceAndHorizontalDistanceGiveThePolarValues) {
  // The zenith is atan(DO / ZH) in gon, plus 200 when ZH is negative: 4 and 3 give about 40.97, -4
  // and 3 about 159.03. A ZH of 0 gives 100 without dividing. The factor is compared exactly, so
  // its digits must match the decoder's.
  struct Caso {
    const char* zh;
    const char* dO;
    double zenit, dist;
  } casi[] = {
      {"ZH 2.000", "DO 0", 0, 2},
      {"ZH 0", "DO 10", 100, 10},
      {"ZH 4", "DO 3", std::atan(3.0 / 4.0) * 63.66197722844561, 5},
      {"ZH -4", "DO 3", std::atan(3.0 / -4.0) * 63.66197722844561 + 200, 5},
      {"ZH 0", "DO 0", 100, IND},
      {"ZH x", "DO 3", IND, IND},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.zh);
    const auto d = Sigle({"PN P1", c.zh, c.dO});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Zenit, c.zenit);
    EXPECT_EQ(d[0].DistInc, c.dist);
  }
}

TEST(Sigle, ModeKeepsItsLastValueFromPointToPoint) {
  const auto d = Sigle({"PN P1", "ZH 0", "DO 5", "PN P2", "ZN 3", "DT 4", "PN P3", "ZN 0", "DO 7"});
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].Zenit, 100);
  EXPECT_EQ(d[1].Zenit, 3);
  EXPECT_EQ(d[1].DistInc, 4);
  // The last slot line sets the mode of the record.
  EXPECT_EQ(d[2].Zenit, 100);
  // "DO" comes last, so the 0 given by "ZN" is taken as a height difference: level sight, zenith
  // 100, distance 7. Read as a zenith it would have stayed 0.
  EXPECT_EQ(d[2].DistInc, 7);
}

TEST(Sigle, CodesAndIdentifiersAreTranslated) {
  CConvCod::SetTabellaCodici({{"TREE", "ALB"}});
  CConvCod::SetTabellaIden({{"BASE", "CH"}});
  const auto d = Sigle({"ST S1", "IS BASE", "PN P1", "IP TREE"});
  // The tables are static and outlast this test, so they are emptied before the first ASSERT,
  // which could leave the test early.
  CConvCod::SetTabellaCodici({});
  CConvCod::SetTabellaIden({});
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Testo[1], "CH");
  EXPECT_EQ(d[1].Testo[1], "ALB");
}

TEST(SigleMiste, JobIsNamedAtTheFirstRecordByTheFirstInLine) {
  const auto d =
      Sigle({"In TOWER", "St S1", "hs 1.5", "Pt P1", "In SPIRE", "Pt P2", "Ip OWN"}, true);
  ASSERT_EQ(d.size(), 4u);
  prova::AttesoJob(d[0], "TOWER", "", "", "");
  prova::AttesaSta(d[1], "1", "TOWER", 1.5);
  // The station has already used up "TOWER", so this point gets no identifier.
  EXPECT_EQ(d[2].Testo[1], "");
  // A later "In" only gives the identifier of the next record.
  EXPECT_EQ(d[3].Testo[1], "OWN");
  EXPECT_EQ(Sigle({"In SPIRE", "Pt P3"}, true)[1].Testo[1], "SPIRE");
}

TEST(SigleMiste, JobTakesTheFileNameWithoutAnInLine) {
  const auto d = Sigle({"Pt P1", "Az 12.5", "Zn 99", "Dt 30", "ZH 1"}, true);
  ASSERT_EQ(d.size(), 2u);
  prova::AttesoJob(d[0], "rilievo.txt", "", "", "");
  EXPECT_EQ(d[1].Direz, 12.5);
  // Even with no lines at all one record comes out.
  EXPECT_EQ(Sigle({}, true).size(), 1u);
}

TEST(SigleMiste, AngleAndDistanceTagsDropAMarkAfterTheTag) {
  // With a third character after the tag the value loses its first one.
  const auto d = Sigle({"Pt P1", "Az*X12.5", "Zn: +99", "Dt 30", "hp=X1.5"}, true);
  ASSERT_EQ(d.size(), 2u);
  // The "*" is the third character and the "X" is the one dropped, leaving 12.5. "Dt 30" has a
  // blank there and loses nothing.
  EXPECT_EQ(d[1].Direz, 12.5);
  EXPECT_EQ(d[1].Zenit, 99);
  EXPECT_EQ(d[1].DistInc, 30);
  // "hp" does not drop the character, so "X1.5" is not a number and the height stays undefined.
  EXPECT_EQ(d[1].Alt, IND);
}

}  // namespace
