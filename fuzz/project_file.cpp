// Fuzz target of the project file reader: the bytes, behind the 5-byte
// signature, are a JX1 file opened by CFileTarvelDati::LeggeFileJX1 into a
// fresh project. Besides the sanitizers it checks that a project that opened
// can be saved again.

#include <fpstream/FpStream.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileTarvelDati.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string NomeTemp(const char* tag) {
  return (std::filesystem::temp_directory_path() /
          ("project_file_fuzz_" + std::to_string(getpid()) + tag))
      .string();
}

const std::string kIngresso = NomeTemp(".jx1");
const std::string kUscita = NomeTemp("_out.jx1");

// Removes the temporary files when the fuzzer ends.
const struct Pulizia {
  ~Pulizia() {
    std::remove(kIngresso.c_str());
    std::remove(kUscita.c_str());
  }
} kPulizia;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  {
    std::ofstream out(kIngresso, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(FP_FIRMA), sizeof FP_FIRMA);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CTarvelDati dati;
  CFileTarvelDati file(&dati);
  if (file.LeggeFileJX1(kIngresso.c_str()) && !file.SalvaFileJX1(kUscita.c_str())) {
    std::fprintf(stderr, "project_file_fuzz: an opened project could not be saved\n");
    std::abort();
  }
  return 0;
}
