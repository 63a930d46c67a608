// Tests of the field booklet and SDR decoders.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodLibretto.h>
#include <qvr5uflc/DecodSDR.h>

#include "DatiProva.h"

namespace {

using prova::IND;

TEST(Libretto, LayoutIsChosenByPreAnywhereInThePath) {
  EXPECT_TRUE(LayoutLibrettoPregeo("C:\\Rilievi\\survey.pre"));
  EXPECT_TRUE(LayoutLibrettoPregeo("/dati/x.Pre.bak/f.txt"));
  EXPECT_FALSE(LayoutLibrettoPregeo("survey.txt"));
  EXPECT_FALSE(LayoutLibrettoPregeo("survey_pre"));
}

TEST(Libretto, RecordsOfBothLayouts) {
  CConvCod conv;
  const CDecodLibretto piano(conv, false);
  const CDecodLibretto pregeo(conv, true);
  const auto p = piano.ConvertiRiga("|2|P1|X|123.4560|45.210|CODE|");
  ASSERT_TRUE(p);
  prova::AttesoPun(*p, "P1", "CODE", 0, 45.21, 100, 123.456);
  const auto q = pregeo.ConvertiRiga("|2| P1 |1.60| CODE |123.4560|99.8760|45.210|");
  ASSERT_TRUE(q);
  prova::AttesoPun(*q, "P1", "CODE", 1.6, 45.21, 99.876, 123.456);
  // The plain station's height is 0 whatever its fields hold; the cadastral
  // one has no identifier.
  prova::AttesaSta(*piano.ConvertiRiga("|1|S1|ID|1.55|"), "S1", "ID", 0);
  prova::AttesaSta(*pregeo.ConvertiRiga("|1|S1|ID|1.55|"), "S1", "", 1.55);
  // With no "|" left a field is the whole rest.
  prova::AttesoJob(*piano.ConvertiRiga("|0| LAVORO 1 "), "LAVORO 1", "", "", "");
  prova::AttesaSta(*piano.ConvertiRiga("|1|"), "", "", 0);
}

TEST(Libretto, ShortCommentAndOtherLinesAddNothing) {
  CConvCod conv;
  const CDecodLibretto dec(conv, false);
  for (const char* riga : {"|2", "", "x", "@|2|P1|X|1|2|C|", "|3|P1|", "|9|"})
    EXPECT_FALSE(dec.ConvertiRiga(riga)) << riga;
}

std::vector<TDatoConv> Sdr(const std::vector<std::string>& righe, bool sedici) {
  CConvCod conv;
  CDecodSDR dec(conv, sedici);
  std::vector<TDatoConv> out;
  for (const std::string& riga : righe)
    if (const auto d = dec.ConvertiRiga(riga)) out.push_back(*d);
  return out;
}

TEST(SDR, JobNeedsItsNameBeforeTheTimeStamp) {
  EXPECT_TRUE(Sdr({"13TS 2024"}, false).empty());
  const auto d = Sdr({"10NM  JOB1 ", "13TS 12-03-2024 ", "13TS 13-03-2024"}, false);
  ASSERT_EQ(d.size(), 1u);
  prova::AttesoJob(d[0], "JOB1", "", "", "12-03-2024");
}

TEST(SDR, ShortRecordsReadEmptyFields) {
  for (bool sedici : {false, true}) {
    const auto d = Sdr({"02TP", "09F1", "03NM", "09F1S001P1"}, sedici);
    ASSERT_EQ(d.size(), 3u);
    prova::AttesaSta(d[0], "", "", IND);
    prova::AttesoPun(d[1], "", "", IND, IND, IND, IND);
    prova::AttesoPun(d[2], "P1", "", IND, IND, IND, IND);
  }
}

TEST(SDR, ObservationsOfBothKindsTrimAsTheyCut) {
  // Kind 9 trims the text after the first and second values only.
  const auto d9 = Sdr({"09F1   S0010101  45.678      98.7654     123.4567    TREE  "}, false);
  ASSERT_EQ(d9.size(), 1u);
  prova::AttesoPun(d9[0], "0101", "TREE", IND, 45.678, 98.7654, 123.4567);
  // Kind 10 trims after every value and drops a run of zeros that reaches
  // the next blank.
  const auto d10 = Sdr({"09F1 S001 000 P1  45.678    98.7654   123.4567  CODE"}, true);
  ASSERT_EQ(d10.size(), 1u);
  prova::AttesoPun(d10[0], "P1", "CODE", IND, 45.678, 98.7654, 123.4567);
  // So a distance of 0 written short is dropped and the values move up.
  const auto z = Sdr({"09F1S0010102 0 100 200 C"}, true);
  ASSERT_EQ(z.size(), 1u);
  prova::AttesoPun(z[0], "0102", "", IND, 100, IND, IND);
}

}  // namespace
