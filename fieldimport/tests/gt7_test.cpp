// Tests of the GT7 decoder: families, fields, jobs, targets and offsets.

#include <gtest/gtest.h>
#include <qvr0util/Angoli.h>
#include <qvr5uflc/DecodGT7.h>
#include <qvr5uflc/LettoreRighe.h>

#include <cmath>
#include <string>
#include <vector>

#include "DatiProva.h"
#include "FileProva.h"

namespace {

constexpr double IND = VALORE_INDEFINITO;

// Takes lines without the family header, which is checked apart by IntestazioneGT7. Fine is called
// at the end, so a record still pending is included.
std::vector<TDatoConv> Converti(const std::vector<std::string>& righe) {
  CConvCod conv;
  CDecodGT7 dec(conv);
  return prova::Decodifica(dec, righe);
}

TEST(GT7, OnlyFilesOfTheKnownFamiliesAreRead) {
  EXPECT_TRUE(IntestazioneGT7("GTS700 x"));
  EXPECT_TRUE(IntestazioneGT7("APA"));
  EXPECT_TRUE(IntestazioneGT7("QV"));
  EXPECT_FALSE(IntestazioneGT7("JOB SITE"));
  // The family must stand at the very start of the line, so one leading blank is enough to refuse
  // it.
  EXPECT_FALSE(IntestazioneGT7(" GTS"));
  EXPECT_FALSE(IntestazioneGT7(""));
}

TEST(GT7, FieldsAreCutAtCommasUntrimmed) {
  // The blanks between the keyword and the first field are skipped and those at the end of the
  // line are dropped, but a blank after a comma stays in its field.
  TRigaGT7 riga("FS   P1, 1.5,,CODE  ");
  EXPECT_EQ(riga.Chiave, "FS");
  EXPECT_EQ(riga.SeparaCampo(), "P1");
  EXPECT_EQ(riga.SeparaCampo(), " 1.5");
  EXPECT_EQ(riga.SeparaCampo(), "");
  EXPECT_EQ(riga.SeparaCampo(), "CODE");
  // Asking for more fields than the line holds gives empty text, so short lines need no separate
  // check.
  EXPECT_EQ(riga.SeparaCampo(), "");
  EXPECT_EQ(TRigaGT7("OFFSET").Chiave, "OFFSET");
}

TEST(GT7, JobLinesFormOneJobInLabelOrder) {
  // The date is the second line but goes to the fourth label, so the order of the lines does not
  // matter. The drive "C:\" is removed from the job name.
  const auto d = Converti({"JOB C:\\DATA\\SITE1", "DATE 2024", "NAME ROSSI", "INST GTS", "STN S1"});
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Tipo, TTipoDatoConv::Job);
  EXPECT_EQ(d[0].Testo[0], "DATA\\SITE1");
  EXPECT_EQ(d[0].Testo[1], "ROSSI");
  EXPECT_EQ(d[0].Testo[2], "GTS");
  EXPECT_EQ(d[0].Testo[3], "2024");
  EXPECT_EQ(d[1].Tipo, TTipoDatoConv::Sta);
  // A repeated job keyword starts a new job.
  EXPECT_EQ(Converti({"JOB A", "JOB B"}).size(), 2u);
}

TEST(GT7, ObservationLinesCompleteTheTargetBeforeThem) {
  // BS supplies name and height, and HV completes that same point with its angles. The point is
  // then closed, so SD finds no target waiting and makes an unnamed one.
  const auto d = Converti({"STN S1,1.55,BASE", "BS S2,1.60", "HV 0.5,100", "SD 10,99,20"});
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].Testo[0], "S1");
  EXPECT_EQ(d[0].Testo[1], "BASE");
  EXPECT_EQ(d[0].Alt, 1.55);
  EXPECT_EQ(d[1].Testo[0], "S2");
  EXPECT_EQ(d[1].Alt, 1.6);
  EXPECT_EQ(d[1].Direz, 0.5);
  EXPECT_EQ(d[1].Zenit, 100);
  EXPECT_EQ(d[1].DistInc, IND);
  EXPECT_EQ(d[2].Testo[0], "");
  EXPECT_EQ(d[2].DistInc, 20);
}

TEST(GT7, OffsetAddsTheCorrectedLastPoint) {
  // Even a zero offset adds a second point, marked with an asterisk before its name.
  const auto zero = Converti({"FS P1,1.5,CODE", "SD 100,95,50", "OFFSET 0,0,0"});
  ASSERT_EQ(zero.size(), 2u);
  EXPECT_EQ(zero[0].Testo[1], "CODE");
  EXPECT_EQ(zero[1].Testo[0], "*P1");
  EXPECT_EQ(zero[1].Testo[1], "CODE");
  EXPECT_EQ(zero[1].Alt, 1.5);
  EXPECT_EQ(zero[1].Direz, 100);
  EXPECT_EQ(zero[1].Zenit, 95);
  // Converts the zenith from gon to radians, with 200 gon equal to half a turn.
  const double a = 95 * PI_CONV / 200;
  // Written with the same steps as the decoder instead of a plain 50, because the comparison is
  // exact and the detour through sine and cosine may change the last digits.
  EXPECT_EQ(zero[1].DistInc,
            std::sqrt(std::pow(std::sin(a) * 50, 2) + std::pow(std::cos(a) * 50, 2)));

  // The three offsets act along the sight, across it and upwards. Here h is about 49.846 + 1 =
  // 50.846 and v about 3.923 + 0.5 = 4.423, which gives a zenith near 94.476, a direction near
  // 392.503 and a distance near 51.077.
  const auto d = Converti({"FS P1,1.5,CODE", "SD 390,95,50", "OFFSET 1,2,0.5", "OFFSET 0,0,0"});
  ASSERT_EQ(d.size(), 3u);
  const double h = std::sin(a) * 50 + 1;
  const double v = std::cos(a) * 50 + 0.5;
  EXPECT_EQ(d[1].DistInc, std::sqrt(h * h + v * v + 2 * 2));
  EXPECT_EQ(d[1].Zenit, 100 - std::atan(v / h) * 200 / PI_CONV);
  EXPECT_EQ(d[1].Direz, LimiteAng0_400(std::atan(2 / h) * 200 / PI_CONV + 390));
  EXPECT_LT(d[1].Direz, 400);
  // A second offset corrects the corrected point.
  EXPECT_EQ(d[2].Testo[0], "**P1");
  EXPECT_EQ(d[2].Direz, d[1].Direz);
}

TEST(GT7, OffsetOfAZenithBeyond200MirrorsTheNewZenith) {
  // At 300 gon the sine is -1, so h is -10 and v is about 1. The plain formula gives about
  // 106.345, and taking it from 400 gives 293.655, which keeps the sight on the side beyond 200.
  const auto d = Converti({"FS P1", "SD 0,300,10", "OFFSET 0,0,1"});
  ASSERT_EQ(d.size(), 2u);
  const double a = 300 * PI_CONV / 200;
  const double h = std::sin(a) * 10;
  const double v = std::cos(a) * 10 + 1;
  EXPECT_EQ(d[1].Zenit, 400 - (100 - std::atan(v / h) * 200 / PI_CONV));
}

TEST(GT7, OffsetWithoutAValidPointOrNumbersAddsNothing) {
  EXPECT_TRUE(Converti({"OFFSET 1,2,3"}).empty());
  // The point has a name and height but no readings, so it is kept and no corrected copy is made.
  EXPECT_EQ(Converti({"BS P1,1.5", "OFFSET 1,2,3"}).size(), 1u);
  // One offset is not a number and the third is missing, so the line is ignored as a whole.
  EXPECT_EQ(Converti({"SD 100,95,50", "OFFSET 1,x"}).size(), 1u);
}

TEST(GT7, OffsetOnAZeroHorizontalBaseIsNeverNaN) {
  // Zenith 100 gives sin(a) == 1, so an offset of -10 brings h to 0.
  const auto kept = Converti({"SD 50,100,10", "OFFSET -10,0,0"});
  ASSERT_EQ(kept.size(), 2u);
  // With nothing left along or across the sight there is no angle to compute, so the old zenith
  // and direction stay.
  EXPECT_EQ(kept[1].Zenit, 100);
  EXPECT_EQ(kept[1].Direz, 50);
  const auto across = Converti({"SD 50,100,10", "OFFSET -10,3,0"});
  ASSERT_EQ(across.size(), 2u);
  // With h at 0 the sideways offset points at a right angle to the old sight: 100 gon more than 50
  // gives 150.
  EXPECT_EQ(across[1].Direz, LimiteAng0_400(std::atan2(3.0, 0.0) * 200 / PI_CONV + 50));
  EXPECT_FALSE(std::isnan(across[1].DistInc));
}

TEST(GT7, FixtureReadsTheSameWithLfAndCrlf) {
  const std::string testo = prova::Leggi(prova::Fixture("rilievo.gt7"));
  for (const std::string& byte : {testo, prova::ConCRLF(testo)}) {
    CLettoreRighe lettore;
    ASSERT_TRUE(lettore.Apri(prova::Scrivi("rilievo.gt7", byte)));
    std::string riga;
    // The header line is read and checked first, and only the lines after it go to the decoder.
    ASSERT_TRUE(lettore.LeggeRiga(riga));
    ASSERT_TRUE(IntestazioneGT7(riga));
    std::vector<std::string> righe;
    while (lettore.LeggeRiga(riga)) righe.push_back(riga);
    const auto d = Converti(righe);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].Testo[0], "DATA\\SITE1");
    EXPECT_EQ(d[0].Testo[3], "12-03-2024");
    EXPECT_EQ(d[1].Testo[0], "S1");
    EXPECT_EQ(d[2].Testo[0], "S2");
    EXPECT_EQ(d[2].Zenit, 100);
    EXPECT_EQ(d[3].Testo[0], "P1");
    // The offset leaves the measured point as it was and puts its result in a record of its own.
    EXPECT_EQ(d[3].DistInc, 50);
    EXPECT_EQ(d[4].Testo[0], "*P1");
  }
}

}  // namespace
