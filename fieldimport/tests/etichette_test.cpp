// Tests of the Geodimeter label decoder and of MM2 and MMT records.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodEtichette.h>
#include <qvr5uflc/DecodMM2.h>

#include "DatiProva.h"

namespace {

using prova::IND;

// Each call builds its own decoder, so no pending record passes between cases. The file name given
// here becomes the job's name when the lines bring no job.
std::vector<TDatoConv> Etichette(const std::vector<std::string>& righe) {
  CConvCod conv;
  CDecodEtichette dec(conv, "rilievo.gdm");
  return prova::Decodifica(dec, righe);
}

TEST(Etichette, StationLabelAddsTheJobNamedAfterTheFile) {
  // Label 7 ends up as the direction, 8 as the zenith and 9 as the slope distance. No label
  // follows the point, so it comes out only through Fine.
  const auto d =
      Etichette({"2=ST1", "3=1.55", "5=101", "6=1.3", "7=123.4567", "8=98.7654", "9=45.678"});
  ASSERT_EQ(d.size(), 3u);
  prova::AttesoJob(d[0], "rilievo.gdm", "", "", "");
  prova::AttesaSta(d[1], "ST1", "", 1.55);
  prova::AttesoPun(d[2], "101", "", 1.3, 45.678, 98.7654, 123.4567);
}

TEST(Etichette, DerivedPointsAreAddedByTheNextPointLabel) {
  for (const char* dopo : {"5=X", "9=1", "21=1", "91=1", "92=1", "93=1", "94=1"}) {
    SCOPED_TRACE(dopo);
    // Label 93 opens a point derived from 101, so the height 1.2 that follows belongs to the
    // derived point and 101 keeps an undefined height. The last label varies, and each one must
    // release the derived point.
    const auto d = Etichette({"5=101", "4=MURO", "9=10", "93=x", "6=1.2", dopo});
    // Some of the closing labels leave a further record of their own, so only a minimum is
    // required.
    ASSERT_GE(d.size(), 2u);
    prova::AttesoPun(d[0], "101", "MURO", IND, 10, IND, IND);
    EXPECT_EQ(d[1].Testo[0], "CM-101");
    EXPECT_EQ(d[1].Testo[1], "qi");
    EXPECT_EQ(d[1].Alt, 1.2);
  }
}

TEST(Etichette, PendingStationAndPointAreAddedAtTheEndOfTheFile) {
  const auto d = Etichette({"2=ST1", "3=1.5", "62=R1", "7=100", "62=R2"});
  ASSERT_EQ(d.size(), 3u);
  prova::AttesaSta(d[1], "ST1", "", 1.5);
  // Label 62 does not add the pending point: the last name stands.
  prova::AttesoPun(d[2], "R2", "", IND, IND, IND, 100);
  // A job only pending is not added.
  EXPECT_TRUE(Etichette({"50=JOB2", "51=DATE", "x=1", "no label"}).empty());
}

TEST(Etichette, DirectionLabelKeepsHeightAndCode) {
  // The second label 21 releases the first point and starts another with the same name, height and
  // code. The zenith 99 is not carried over, so the second point has none.
  const auto d = Etichette({"5=R1", "4=C", "6=1.5", "8=99", "21=200", "21=300"});
  ASSERT_EQ(d.size(), 2u);
  prova::AttesoPun(d[0], "R1", "C", 1.5, IND, 99, 200);
  prova::AttesoPun(d[1], "R1", "C", 1.5, IND, IND, 300);
}

TEST(Etichette, JobLabelsAddTheJobAtLabel53) {
  // The job is released by label 53, so the station after it does not add a second job named after
  // the file.
  const auto d = Etichette({"50=JOB2", "51=DATE", "53=OPER", "2=S1"});
  ASSERT_EQ(d.size(), 2u);
  prova::AttesoJob(d[0], "JOB2", "OPER", "", "DATE");
}

TEST(MM2, FieldsNeedTheirSeparator) {
  CConvCod conv;
  // The name starts after the first three characters, so "xx" is skipped. Blanks around the code
  // are trimmed, and a distance of 0 becomes undefined.
  const auto p = DecodRigaMM2(
      "Pxx101\x1D CODE \x1D"
      "1.5\x1D"
      "123.4567\x1D"
      "98.7654\x1D"
      "0\x1D",
      conv);
  ASSERT_TRUE(p);
  prova::AttesoPun(*p, "101", "CODE", 1.5, IND, 98.7654, 123.4567);
  // The height 1.5 has no separator after it, so it is not read as a field and stays undefined.
  const auto s = DecodRigaMM2(
      "S  S1\x1D"
      "ID\x1D"
      "1.5",
      conv);
  ASSERT_TRUE(s);
  prova::AttesaSta(*s, "S1", "ID", IND);
  prova::AttesoJob(*DecodRigaMM2("L", conv), "", "", "", "");
  EXPECT_FALSE(DecodRigaMM2("l  x\x1D", conv));
  EXPECT_FALSE(DecodRigaMM2("", conv));
}

TEST(MMT, SlotKeysWriteWhateverRecordIsPending) {
  CConvCod conv;
  CDecodMMT dec(conv);
  // Values before the first record are lost.
  const auto d = prova::Decodifica(dec, {"DIS        5000", "LAV        J1", "H-S        9",
                                         "DIS        7", "NUM        P1", "ZEN", "ZEN ab"});
  ASSERT_EQ(d.size(), 2u);
  prova::AttesoJob(d[0], "J1", "", "9", "");
  prova::AttesoPun(d[1], "P1", "", IND, IND, IND, IND);
}

}  // namespace
