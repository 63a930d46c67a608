// Tests of the fixed-column, blank-separated and comma-separated decoders.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodColonne.h>

#include "DatiProva.h"

namespace {

using prova::IND;

std::vector<TDatoConv> Spazi(const std::vector<std::string>& righe) {
  CConvCod conv;
  CDecodSpazi dec(conv);
  std::vector<TDatoConv> out;
  for (const std::string& riga : righe)
    for (TDatoConv& d : dec.ConvertiRiga(riga)) out.push_back(d);
  return out;
}

TEST(Colonne, ShortLinesGiveEmptyColumnsAndOtherTypesNothing) {
  CConvCod conv;
  const auto sta = DecodRigaColonne("1S1", conv);
  ASSERT_TRUE(sta);
  prova::AttesaSta(*sta, "S1", "", IND);
  // Both components are needed for the polar values.
  const auto pun = DecodRigaColonne("2P1                    1.500       100         3", conv);
  ASSERT_TRUE(pun);
  prova::AttesoPun(*pun, "P1", "", 1.5, IND, IND, 100);
  EXPECT_FALSE(DecodRigaColonne("3P1", conv));
  EXPECT_FALSE(DecodRigaColonne(" 1S1", conv));
  EXPECT_FALSE(DecodRigaColonne("", conv));
}

TEST(Spazi, StationGroupWithItsOwnNameAddsNoPoint) {
  const auto d = Spazi({"A1", "1550 1500 A1 0 0 0", "x", "A1", "1550 1500 P7 5 99 12", "y"});
  ASSERT_EQ(d.size(), 3u);
  prova::AttesaSta(d[0], "A1", "", 1.55);
  prova::AttesaSta(d[1], "A1", "", 1.55);
  prova::AttesoPun(d[2], "P7", "", 1.5, 5, 99, 12);
}

TEST(Spazi, ValuesAreCutAtSingleBlanks) {
  // Two blanks give an empty value: the group is a point group of shifted
  // values.
  const auto d = Spazi({"G", "P1  1500 10 100", "CODE "});
  ASSERT_EQ(d.size(), 1u);
  prova::AttesoPun(d[0], "P1", "CODE", IND, 1.5 * 1000, 10, 100);
}

TEST(Spazi, GroupCutShortByTheFileIsDropped) {
  CConvCod conv;
  CDecodSpazi dec(conv);
  EXPECT_TRUE(dec.ConvertiRiga("A1").empty());
  EXPECT_TRUE(dec.ConvertiRiga("1550 1500 P1 1 2 3").empty());
  EXPECT_FALSE(dec.Finito());
  // The lines after "END" are not read, a group's lines are read whatever
  // they hold.
  EXPECT_EQ(Spazi({"END", "S1 1 1 1 1"}).size(), 0u);
  EXPECT_EQ(Spazi({"A", "END", "END", "S1 1 1 1 1"}).size(), 2u);
}

TEST(Virgole, StationChangesAddANewStationFirst) {
  CConvCod conv;
  CDecodVirgole dec(conv);
  EXPECT_EQ(dec.ConvertiRiga("XS1,P1,1,2,3,1.5,1.6,C,").size(), 2u);
  EXPECT_EQ(dec.ConvertiRiga(" XS1 , P2 ,1,2,3,1.5,1.6,C,").size(), 1u);
  EXPECT_EQ(dec.ConvertiRiga("X").size(), 0u);
  // Too few commas: the missing fields are empty.
  const auto d = dec.ConvertiRiga("YS2,P3,4");
  ASSERT_EQ(d.size(), 2u);
  prova::AttesaSta(d[0], "S2", "", IND);
  prova::AttesoPun(d[1], "P3", "", IND, IND, IND, IND);
  // An empty first field is the empty station name of the start.
  EXPECT_EQ(CDecodVirgole(conv).ConvertiRiga(",P1,").size(), 1u);
}

}  // namespace
