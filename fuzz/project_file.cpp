// Fuzz target of the project file reader: the bytes, behind the 5-byte
// signature, are a JX1 file opened by CFileTarvelDati::LeggeFileJX1 into a
// fresh project. Besides the sanitizers it checks that a project that opened
// can be saved again.

#include <fpstream/FpStream.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileTarvelDati.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileTemp.h"

namespace {

const fuzzfile::FileTemp kIngresso("project_file_fuzz", ".jx1");
const fuzzfile::FileTemp kUscita("project_file_fuzz", "_out.jx1");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  kIngresso.Scrivi(data, size, FP_FIRMA);
  CTarvelDati dati;
  CFileTarvelDati file(&dati);
  if (file.LeggeFileJX1(kIngresso.Nome.c_str()) && !file.SalvaFileJX1(kUscita.Nome.c_str())) {
    std::fprintf(stderr, "project_file_fuzz: an opened project could not be saved\n");
    std::abort();
  }
  return 0;
}
