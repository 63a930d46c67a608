// Fuzz target of the older main file reader: the bytes are an .OR1 file in
// the layout of version 495, read by CFileOR1 into a fresh project. Besides
// the sanitizers it checks that the imported project can be saved.

#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileOR1.h>
#include <qvr6file/CFileTarvelDati.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileTemp.h"

namespace {

const fuzzfile::FileTemp kIngresso("or1_main_fuzz", ".or1");
const fuzzfile::FileTemp kUscita("or1_main_fuzz", ".jx1");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  kIngresso.Scrivi(data, size);
  CTarvelDati dati;
  CFileOR1(&dati).LeggeFilePrincipale(kIngresso.Nome);
  if (!CFileTarvelDati(&dati).SalvaFileJX1(kUscita.Nome.c_str())) {
    std::fprintf(stderr, "or1_main_fuzz: an imported project could not be saved\n");
    std::abort();
  }
  return 0;
}
