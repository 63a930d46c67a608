// Fuzz target of the SCR field-file converter: the bytes go to a temporary
// file that CConvFileSCR reads into a new field book. Besides the sanitizers,
// every height, temperature, pressure, distance and angle it stores must be
// a finite number (a value not given is the undefined value, which is).

#include <qvr3dtlc/LibCmp.h>
#include <qvr5uflc/ConvFileSCR.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileTemp.h"

namespace {

const fuzzfile::FileTemp kFile("scr_import_fuzz", ".scr");

void Controlla(double valore, const char* cosa) {
  if (std::isfinite(valore)) return;
  std::fprintf(stderr, "scr_import_fuzz: %s stored as %g\n", cosa, valore);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  kFile.Scrivi(data, size);
  CLibCmp libro;
  std::string path = kFile.Nome;
  CConvFileSCR(libro, &path).Esegui();
  for (int j = 0; j < libro.GetJobArSize(); ++j) {
    for (int k = 0; k < libro.GetStaArSize(j); ++k) {
      const CSta* s = libro.GetStaAt(j, k);
      Controlla(s->GetAltStr(), "instrument height");
      Controlla(s->GetTemper(), "temperature");
      Controlla(s->GetPressi(), "pressure");
      for (int m = 0; m < libro.GetPunArSize(j, k); ++m) {
        const CPun* p = libro.GetPunAt(j, k, m);
        Controlla(p->GetAltPri(), "target height");
        Controlla(p->GetDato0(), "slope distance");
        Controlla(p->GetDato1(), "zenith");
        Controlla(p->GetDato2(), "direction");
      }
    }
  }
  return 0;
}
