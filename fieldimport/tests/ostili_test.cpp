// Tests that decoders and converters end cleanly on hostile files.

#include <gtest/gtest.h>
#include <qvr5uflc/DecodGSI.h>
#include <qvr5uflc/DecodGT7.h>
#include <qvr5uflc/DecodPregeo.h>
#include <qvr5uflc/FConvFile.h>
#include <qvr5uflc/LettoreRighe.h>

#include <cstdint>
#include <string>

#include "FileProva.h"
#include "LibroProva.h"

namespace {

// Bytes of a fixed pseudo-random sequence, with the separators the text
// formats look for mixed in.
std::string Rumore(std::size_t n, uint32_t seme) {
  // The array also holds a closing zero byte, which the sizeof - 1 below keeps out of the choice.
  const char speciali[] = "|+-_ ,\n\r.0123456789mdgf\\";
  std::string byte;
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same bytes on every platform.
    // The upper half is used because the low bits of such a generator repeat after a short period.
    seme = seme * 1103515245u + 12345u;
    const uint32_t r = seme >> 16;
    // About one byte in three is a separator: r = 3 gives '_', r = 4 gives byte 4.
    byte += r % 3 == 0 ? speciali[r % (sizeof speciali - 1)] : static_cast<char>(r & 0xFF);
  }
  return byte;
}

TEST(FileOstili, TextDecodersEndCleanlyOnGarbage) {
  // Several seeds, because a 0x1A in the noise ends the reading early and leaves the rest of that
  // file untried.
  for (uint32_t seme : {1u, 7u, 42u}) {
    const std::string path = prova::Scrivi("rumore.txt", Rumore(20000, seme));
    CConvCod conv;
    CLettoreRighe lettore;
    ASSERT_TRUE(lettore.Apri(path));
    CDecodGSIBlocchi blocchi(conv);
    CDecodGT7 gt7(conv);
    std::string riga;
    // Results are not compared: the test passes if each call returns and the loops come to an end.
    while (lettore.LeggeRiga(riga)) {
      DecodRigaGSI(riga, conv);
      blocchi.ConvertiRiga(riga);
      gt7.ConvertiRiga(riga);
      // Noise hardly ever begins with a key word, so the prefix makes sure that the offset branch
      // also meets garbage.
      gt7.ConvertiRiga("OFFSET " + riga);
      // This loop ends only if each cut shortens the text, even when no separator is left.
      TRigaGT7 campi(riga);
      while (!campi.Campi.empty()) campi.SeparaCampo();
    }
    gt7.Fine();

    CCts cts;
    CLettorePregeo pregeo;
    ASSERT_TRUE(pregeo.Apri(path));
    // The decoder and the loop below share one reader and thus one position in the file.
    CDecodPregeo dec(cts, pregeo);
    CRigaPregeo r;
    while (pregeo.LeggeUnaRigaPregeo(r)) {
      switch (r.GetCifra()) {
        case '0':
          dec.ConversioneRiga0(r);
          break;
        case '3':
        case '7':
          dec.ConversioneRiga3o7(r.GetCifra(), r);
          break;
        case '9':
          dec.ConversioneRiga9(r);
          break;
        // Digits without a case of their own go through the fixed fields of record 5, so no line
        // of noise is left out.
        default:
          dec.ConversioneRiga5(r);
          break;
      }
    }
  }
}

TEST(FileOstili, TruncatedRecordsReadAsEmptyFields) {
  CCts cts;
  CLettorePregeo pregeo;
  // The count announces 32767 vertices, but only A is closed by a bar; B is not taken as a field,
  // which leaves one vertex.
  ASSERT_TRUE(pregeo.Apri(prova::Scrivi("tronco.dat", "7|32767|A|B")));
  CDecodPregeo dec(cts, pregeo);
  CRigaPregeo r;
  ASSERT_TRUE(pregeo.LeggeUnaRigaPregeo(r));
  dec.ConversioneRiga3o7('7', r);
  ASSERT_EQ(cts.GetRigArSize(), 1);
  EXPECT_EQ(cts.GetRigAt(0)->GetVrtArSize(), 1);
}

// Every converter, run through its entry function over garbage, over
// truncated records and over counts far beyond the file, ends with what it
// could read.
TEST(FileOstili, ConvertersEndCleanlyOnHostileFiles) {
  std::string scr(128, '\0');
  scr[0] = '\xFF';
  scr[1] = '\x7F';  // 32767 blocks announced
  const std::string rumore = Rumore(20000, 3);
  // A number of 100000 digits is far beyond the range of a double, so conversions meet overflow as
  // well as length.
  const std::string lunga(100000, '7');
  // tipo also selects the entry function: positive values are GSI types, 0 is an instrument file
  // and -1 a cadastral booklet.
  struct Caso {
    const char* nome;
    int tipo;
    std::string byte;
  } casi[] = {
      {"r.gsi", 1, rumore},
      {"r.gsb", 3, rumore},
      {"l.gsi", 1, "1+" + lunga + " 21.324+" + lunga + " 71....+" + lunga},
      {"l.gsb", 3, "41    -9999" + lunga + "\n11" + lunga},
      {"r.gt7", 0, "GTS700\n" + rumore},
      {"o.gt7", 0, "GTS700\nOFFSET 1,2,3\nOFFSET x\nSD ,,\nOFFSET 0,1,0\nFS\nOFFSET 1e308,0,1e308"},
      {"r.scr", 0, scr + rumore},
      {"g.scr", 0, scr + " ?" + lunga + "_" + lunga + "m" + lunga},
      {"r.dat", -1, rumore},
      {"n.dat", -1, "0|\n1|S|\n7|32767|A|\n3|-5|A|\n3|30000|\n9|||||7.52|"},
  };
  for (const Caso& c : casi) {
    CLibCmp libro;
    CCts cts;
    prova::Risposta(prova::Scrivi(c.nome, c.byte), c.tipo);
    const bool esito = c.tipo > 0    ? FConvFileNoTopcon(libro)
                       : c.tipo == 0 ? FConvFileDaStrum(libro, 0)
                                     : FConvFilePregeo(libro, cts);
    // Damaged content is not a failure, so the result must be true; what was read is not checked.
    EXPECT_TRUE(esito) << c.nome;
  }
  // This test has no fixture class with a TearDown, so it clears the answer itself.
  prova::Annullato();
}

}  // namespace
