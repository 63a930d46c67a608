// Tests of the SCR decoder: header, groups across blocks, units, angles.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodSCR.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FileProva.h"

namespace {

// Builds small SCR files byte by byte and checks what comes out at each stage of decoding. FileSCR
// makes the bytes; Gruppi stops at the groups the reader cuts, while Dati passes them on to the
// decoder and collects its records. Measurement and angle texts also go straight to
// ConvertiDatiPun and ConversAng. Many expected values are written as products such as 12345 *
// 0.001, because EXPECT_EQ compares doubles exactly and the rounding has to match.
constexpr double IND = VALORE_INDEFINITO;

// An SCR file: the header (block count, model word, unit word, little-endian)
// and the stream cut into 128-byte blocks, the last padded with zero bytes.
std::string FileSCR(const std::string& flusso, uint16_t unita = 0, uint16_t modello = 0,
                    std::optional<int> dichiarati = std::nullopt) {
  std::string dati = flusso;
  // Rounds up to whole blocks: 4 bytes become 128 and 200 become 256, while an empty stream stays
  // empty and is declared as 0 blocks.
  dati.resize((dati.size() + 127) / 128 * 128, '\0');
  // A given count replaces the true one, so a test can make the header disagree with the data
  // behind it.
  const int blocchi = dichiarati.value_or(static_cast<int>(dati.size() / 128));
  std::string testata(128, '\0');
  // Low byte first: 314 (0x013A) is stored as 3A 01.
  auto parola = [&](int pos, uint16_t v) {
    testata[pos] = static_cast<char>(v & 0xFF);
    testata[pos + 1] = static_cast<char>(v >> 8);
  };
  parola(0, static_cast<uint16_t>(blocchi));
  parola(4, modello);
  parola(6, unita);
  return testata + dati;
}

std::vector<std::pair<unsigned char, std::string>> Gruppi(const std::string& byte) {
  CLettoreSCR lettore;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(lettore.Apri(prova::Scrivi("gruppi.scr", byte)));
  std::vector<std::pair<unsigned char, std::string>> gruppi;
  unsigned char lead;
  std::string testo;
  while (lettore.SelezionaUnGruppoCaratteri(lead, testo)) gruppi.emplace_back(lead, testo);
  return gruppi;
}

// The records of a file, as the converter gathers them.
std::vector<TDatoConv> Dati(const std::string& byte) {
  CLettoreSCR lettore;
  EXPECT_TRUE(lettore.Apri(prova::Scrivi("dati.scr", byte)));
  CConvCod conv;
  // The reader must be open by now, since the unit word and the variant come from the header it
  // has read.
  CDecodSCR dec(conv, lettore.GetParolaUnita(), lettore.GetVariante());
  std::vector<TDatoConv> out;
  unsigned char lead;
  std::string testo;
  while (lettore.SelezionaUnGruppoCaratteri(lead, testo))
    for (TDatoConv& d : dec.RicevutaGruppo(lead, testo)) out.push_back(d);
  // The last record is still pending when the groups run out; without this call, made after the
  // loop, it would be lost.
  for (TDatoConv& d : dec.Fine()) out.push_back(d);
  return out;
}

using Gruppo = std::pair<unsigned char, std::string>;

TEST(SCR, HeaderIsReadLittleEndian) {
  CLettoreSCR lettore;
  ASSERT_TRUE(lettore.Apri(prova::Scrivi("h.scr", FileSCR("'S1_", 3, 314))));
  EXPECT_EQ(lettore.GetNumBlocchi(), 1);
  EXPECT_EQ(lettore.GetParolaUnita(), 3);
  EXPECT_TRUE(lettore.GetVariante());
  // Reopening the same reader must replace the earlier header values: model 314 gives the variant
  // with unit word 3 but not with 1. The empty stream also shows that a header alone is enough to
  // open.
  ASSERT_TRUE(lettore.Apri(prova::Scrivi("h.scr", FileSCR("", 1, 314))));
  EXPECT_FALSE(lettore.GetVariante());
}

TEST(SCR, MissingOrShortFilesDoNotOpen) {
  CLettoreSCR lettore;
  EXPECT_FALSE(lettore.Apri(""));
  EXPECT_FALSE(lettore.Apri(prova::Fixture("non-esiste.scr")));
  // One byte short of the 128-byte header.
  EXPECT_FALSE(lettore.Apri(prova::Scrivi("corto.scr", std::string(127, '\0'))));
}

TEST(SCR, BlockCountZeroGivesNothing) {
  EXPECT_TRUE(Gruppi(FileSCR("'S1_", 0, 0, 0)).empty());
  // The cast in FileSCR wraps -5 to 65531, stored as FB FF; such a count must also give no groups.
  EXPECT_TRUE(Gruppi(FileSCR("'S1_", 0, 0, -5)).empty());
}

TEST(SCR, GroupsAreCutAtUnderscoresAcrossBlocks) {
  const std::string lungo = "+" + std::string(150, 'N') + "_";
  // The doubled underscore at the start encloses nothing and gives no group, and the blanks around
  // S1 are trimmed. The long group fills bytes 8 to 159 of the stream, so it runs over the block
  // boundary at 128.
  const auto g = Gruppi(FileSCR("__' S1 _" + lungo + ")1550_"));
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0], Gruppo('\'', "S1"));
  EXPECT_EQ(g[1], Gruppo('+', std::string(150, 'N')));
  EXPECT_EQ(g[2], Gruppo(')', "1550"));
}

TEST(SCR, BackquoteRemovesWhatPrecedesItInTheGroup) {
  EXPECT_EQ(Gruppi(FileSCR("`'S1_")), (std::vector<Gruppo>{{'\'', "S1"}}));
  // Only the text SB goes; the lead read before it stays with the group.
  EXPECT_EQ(Gruppi(FileSCR("'SB`X1_")), (std::vector<Gruppo>{{'\'', "X1"}}));
}

TEST(SCR, AGroupTooLongForTheWorkingTextIsDropped) {
  const std::string troppo = "'" + std::string(400, 'A') + "_";
  EXPECT_EQ(Gruppi(FileSCR(troppo + ")1550_")), (std::vector<Gruppo>{{')', "1550"}}));
}

TEST(SCR, AFileShorterThanItsHeaderSaysEndsWhereItEnds) {
  // The unfinished ")15" has no closing underscore, so it is not given as a group even though the
  // file ends there.
  EXPECT_EQ(Gruppi(FileSCR("'S1_)15", 0, 0, 30000)), (std::vector<Gruppo>{{'\'', "S1"}}));
  std::string troncato = FileSCR("'S1_)1550_", 0, 0, 2);
  // Cuts the block to the 10 bytes of the stream, without padding; a partial block must still
  // yield both of its groups.
  troncato.resize(128 + 10);
  EXPECT_EQ(Gruppi(troncato).size(), 2u);
}

TEST(SCR, LeadTablesCoverTheirCharactersOnly) {
  EXPECT_EQ(TipoRigaSCR('!'), 1);
  EXPECT_EQ(SlotSCR('>'), 3);
  EXPECT_EQ(TipoRigaSCR('A'), 2);
  EXPECT_EQ(SlotSCR('@'), 4);
  EXPECT_EQ(TipoRigaSCR(' '), 3);
  EXPECT_EQ(SlotSCR(' '), 6);
  EXPECT_EQ(SlotSCR('I'), 2);
  EXPECT_EQ(TipoRigaSCR('Z'), 4);
  // Values just outside the used ranges, such as 74 ('J', right after 'I') and 96 (the backquote),
  // and bytes above 127, which must not index a table out of range or as negative numbers.
  for (int c : {0, 97, 74, 96, 128, 129, 200, 255}) {
    EXPECT_EQ(TipoRigaSCR(static_cast<unsigned char>(c)), 0) << c;
  }
  EXPECT_EQ(ModoSCR('?'), 1);
  EXPECT_EQ(ModoSCR('\''), 22);
  EXPECT_EQ(ModoSCR(0xE8), 0);
}

TEST(SCR, StationHeightFollowsTheUnitWord) {
  const auto mm = Dati(FileSCR("'S1_)1550_B ID _%20_&1013_", 0));
  ASSERT_EQ(mm.size(), 1u);
  EXPECT_EQ(mm[0].Tipo, TTipoDatoConv::Sta);
  EXPECT_EQ(mm[0].Testo[0], "S1");
  EXPECT_EQ(mm[0].Testo[1], "ID");
  EXPECT_EQ(mm[0].Alt, 1.55);
  EXPECT_EQ(mm[0].Temper, 20);
  EXPECT_EQ(mm[0].Pressi, 1013);
  // With these unit words the height stays as written, 1550, instead of being divided down to
  // 1.55.
  for (uint16_t unita : {3, 4, 7}) EXPECT_EQ(Dati(FileSCR("'S1_)1550_", unita))[0].Alt, 1550);
}

TEST(SCR, MeasurementGroupInGonAndMetresOrFeet) {
  const TMisuraSCR m = ConvertiDatiPun("?12345m1000000+2500000g");
  EXPECT_EQ(m.DistInc, 12345 * 0.001);
  EXPECT_EQ(m.Zenit, 1000000 * 0.0001);
  EXPECT_EQ(m.Direz, 2500000 * 0.0001);
  EXPECT_EQ(ConvertiDatiPun("?12345f1000000+2500000g").DistInc, 12345 * 0.001 * 0.3048);
  // The "(" lead carries one more decimal in each part, so 123456 is 12.3456. The "-" before the
  // direction only separates it from the zenith: the result is +250, not -250.
  const TMisuraSCR fine = ConvertiDatiPun("(123456m10000000-25000000g");
  EXPECT_EQ(fine.DistInc, 123456 * 0.0001);
  EXPECT_EQ(fine.Zenit, 10000000 * 0.00001);
  EXPECT_EQ(fine.Direz, 25000000 * 0.00001);
}

TEST(SCR, MeasurementModesReadTheirParts) {
  // Mode 3: a horizontal distance brought to the slope.
  const TMisuraSCR r = ConvertiDatiPun("R10000m500000+0g");
  EXPECT_EQ(r.DistInc, 10.0 / std::sin(50 * PI_CONV / 200));
  const TMisuraSCR r2 = ConvertiDatiPun("R10000m3500000+0g");
  // 350 gon is folded to 400 - 350 = 50 before the sine is taken; the sine of 350 gon is negative
  // and would give a negative distance.
  EXPECT_EQ(r2.DistInc, 10.0 / std::sin((400 - 350.0) * PI_CONV / 200));
  // Mode 2: angles only, a further signed piece ends the direction.
  const TMisuraSCR a = ConvertiDatiPun("<1000000+2500000+77g");
  EXPECT_EQ(a.DistInc, IND);
  EXPECT_EQ(a.Zenit, 100);
  EXPECT_EQ(a.Direz, 250);
  EXPECT_EQ(ConvertiDatiPun("a1234567g").Direz, 1234567 * 0.0001);
  EXPECT_EQ(ConvertiDatiPun("b1234567g").Zenit, 1234567 * 0.0001);
  EXPECT_EQ(ConvertiDatiPun("c5000m").DistInc, 5.0);
  const TMisuraSCR nulla = ConvertiDatiPun("d5000m1+2g");
  EXPECT_EQ(nulla.DistInc, IND);
  EXPECT_EQ(nulla.Zenit, IND);
  // Without a unit letter to close it the distance is not accepted; likewise, in the last case
  // below, a zenith with no sign after it.
  EXPECT_EQ(ConvertiDatiPun("?12345").DistInc, IND);
  EXPECT_EQ(ConvertiDatiPun("").Direz, IND);
  EXPECT_EQ(ConvertiDatiPun("?1m2000").Zenit, IND);
}

TEST(SCR, SexagesimalAnglesToGon) {
  // Read as sign, 0090 degrees, 00 minutes, 0 seconds; dividing degrees by 0.9 gives gon, so 90
  // becomes 100.
  EXPECT_DOUBLE_EQ(ConversAng("+0090000"), 100);
  // Sign (or a filler), degrees, two digits of minutes, one of seconds.
  EXPECT_DOUBLE_EQ(ConversAng("-0090300"), -(90 + 30.0 / 60) / 0.9);
  EXPECT_DOUBLE_EQ(ConversAng("00045005"), (45 + 5.0 / 3600) / 0.9);
  // The parts are taken from the right end, so a lone digit counts as seconds.
  EXPECT_EQ(ConversAng("7"), 7.0 / 3600 / 0.9);
  // A part without a number leaves the angle undefined.
  for (const char* testo : {"", "x", "+009000x", "+0090x00", "+x090000", "-"})
    EXPECT_EQ(ConversAng(testo), IND) << testo;
}

TEST(SCR, AnAngleWithoutANumberStaysUndefined) {
  // A direction (mode 11) and a zenith (mode 12) in degrees with no digit.
  const std::vector<TDatoConv> direz = Dati(FileSCR("'S_+P_ ad_"));
  ASSERT_EQ(direz.size(), 2u);
  EXPECT_EQ(direz[1].Direz, IND);
  const std::vector<TDatoConv> zenit = Dati(FileSCR("'S_+P_ bxd_"));
  ASSERT_EQ(zenit.size(), 2u);
  EXPECT_EQ(zenit[1].Zenit, IND);
}

TEST(SCR, AVerticalSightingGivesNoSlopeDistance) {
  // Mode 3 at zenith 0, -0, 200 and 400 (in gon and in degrees).
  for (const char* gruppo :
       {"R10000m0+0g", "R10000m-0+0g", "R10000m2000000+0g", "R10000m4000000+0g",
        "R10000m+0000000+0000000d", "R10000m+1800000+0000000d"}) {
    const TMisuraSCR m = ConvertiDatiPun(gruppo);
    // The slope distance divides by the sine of the zenith. At 200 gon that sine is about 1e-16 in
    // floating point, not 0, so a check for exact zero would let a huge distance through. The
    // angle itself must survive.
    EXPECT_EQ(m.DistInc, IND) << gruppo;
    EXPECT_NE(m.Zenit, IND) << gruppo;
  }
}

TEST(SCR, DegreeDirectionStopsAtItsUnitLetter) {
  const TMisuraSCR m = ConvertiDatiPun("?12345m+0090000+00180000d");
  EXPECT_DOUBLE_EQ(m.Zenit, 100);
  // The text handed over must end before the "d": taken as the last character it would stand in
  // the seconds place and leave the angle undefined.
  EXPECT_EQ(m.Direz, ConversAng("00180000"));
  EXPECT_DOUBLE_EQ(m.Direz, 200);
  EXPECT_DOUBLE_EQ(ConvertiDatiPun("<+0090000+00180000d").Direz, 200);
}

TEST(SCR, PointsGatherTheirSlotsAndMeasurements) {
  // The second measurement finds its slot already filled, so it closes P1's record and opens one
  // that has no name.
  const auto d = Dati(FileSCR("+P1_*C1_,1500_ ?12345m1000000+2500000g_ ?2000m1000000+1000000g_"));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Testo[0], "P1");
  EXPECT_EQ(d[0].Testo[1], "C1");
  EXPECT_EQ(d[0].Alt, 1.5);
  EXPECT_EQ(d[0].DistInc, 12345 * 0.001);
  EXPECT_EQ(d[0].Direz, 250);
  EXPECT_EQ(d[1].Testo[0], "");
  EXPECT_EQ(d[1].DistInc, 2.0);
  // Slots of text stand in for the values a measurement does not give.
  const auto t = Dati(FileSCR("+P2_I12.5_H99_G300_"));
  ASSERT_EQ(t.size(), 1u);
  // Values from text slots are taken as written, with no scaling by 0.001 or 0.0001.
  EXPECT_EQ(t[0].DistInc, 12.5);
  EXPECT_EQ(t[0].Zenit, 99);
  EXPECT_EQ(t[0].Direz, 300);
}

TEST(SCR, RecordsChangeOnAnotherKindOrARepeatedSlot) {
  // The four job leads share one record, and the "W" group opens none of its own, which leaves
  // five.
  const auto d = Dati(FileSCR("!LAVORO_\"B_#C_$D_'S1_+P1_+P2_WX_+P3_"));
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].Tipo, TTipoDatoConv::Job);
  EXPECT_EQ(d[0].Testo[3], "D");
  EXPECT_EQ(d[1].Testo[0], "S1");
  EXPECT_EQ(d[2].Testo[0], "P1");
  EXPECT_EQ(d[3].Testo[0], "P2");
  EXPECT_EQ(d[4].Testo[0], "P3");
}

TEST(SCR, VariantStartsAPointAtEveryName) {
  CConvCod conv;
  for (bool variante : {true, false}) {
    CDecodSCR dec(conv, 0, variante);
    std::vector<TDatoConv> out = dec.RicevutaGruppo('*', "C1");
    // This call also feeds the decoder, and Fine below depends on it. With the variant the name
    // closes the record holding C1; otherwise P1 joins that record and keeps the code.
    EXPECT_EQ(dec.RicevutaGruppo('+', "P1").size(), variante ? 1u : 0u);
    out = dec.Fine();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Testo[1], variante ? "" : "C1");
  }
}

TEST(SCR, BinaryGarbageEndsCleanly) {
  std::string rumore;
  uint32_t x = 12345;
  for (int i = 0; i < 128 * 40; ++i) {
    // Unsigned arithmetic wraps, so the fixed seed gives the same 5120 bytes on every run. The top
    // byte is used because the low bits of such a generator repeat quickly.
    x = x * 1103515245u + 12345u;
    rumore += static_cast<char>(x >> 24);
  }
  const auto d = Dati(FileSCR(rumore));
  EXPECT_LT(d.size(), 5000u);
}

}  // namespace
