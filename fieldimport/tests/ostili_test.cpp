#include <gtest/gtest.h>
#include <qvr5uflc/DecodGSI.h>
#include <qvr5uflc/DecodGT7.h>
#include <qvr5uflc/DecodPregeo.h>
#include <qvr5uflc/LettoreRighe.h>

#include <cstdint>
#include <string>

#include "FileProva.h"

namespace {

// Bytes of a fixed pseudo-random sequence, with the separators the text
// formats look for mixed in.
std::string Rumore(std::size_t n, uint32_t seme) {
  const char speciali[] = "|+-_ ,\n\r.0123456789mdgf\\";
  std::string byte;
  for (std::size_t i = 0; i < n; ++i) {
    seme = seme * 1103515245u + 12345u;
    const uint32_t r = seme >> 16;
    byte += r % 3 == 0 ? speciali[r % (sizeof speciali - 1)] : static_cast<char>(r & 0xFF);
  }
  return byte;
}

TEST(FileOstili, TextDecodersEndCleanlyOnGarbage) {
  for (uint32_t seme : {1u, 7u, 42u}) {
    const std::string path = prova::Scrivi("rumore.txt", Rumore(20000, seme));
    CConvCod conv;
    CLettoreRighe lettore;
    ASSERT_TRUE(lettore.Apri(path));
    CDecodGSIBlocchi blocchi(conv);
    CDecodGT7 gt7(conv);
    std::string riga;
    while (lettore.LeggeRiga(riga)) {
      DecodRigaGSI(riga, conv);
      blocchi.ConvertiRiga(riga);
      gt7.ConvertiRiga(riga);
      gt7.ConvertiRiga("OFFSET " + riga);
      TRigaGT7 campi(riga);
      while (!campi.Campi.empty()) campi.SeparaCampo();
    }
    gt7.Fine();

    CCts cts;
    CLettorePregeo pregeo;
    ASSERT_TRUE(pregeo.Apri(path));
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
  ASSERT_TRUE(pregeo.Apri(prova::Scrivi("tronco.dat", "7|32767|A|B")));
  CDecodPregeo dec(cts, pregeo);
  CRigaPregeo r;
  ASSERT_TRUE(pregeo.LeggeUnaRigaPregeo(r));
  dec.ConversioneRiga3o7('7', r);
  ASSERT_EQ(cts.GetRigArSize(), 1);
  EXPECT_EQ(cts.GetRigAt(0)->GetVrtArSize(), 1);
}

}  // namespace
