// Fuzz target of the older main file reader: the bytes are an .OR1 file in
// the layout of version 495, read by CFileOR1 into a fresh project. Besides
// the sanitizers it checks that the imported project can be saved.

#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileOR1.h>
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
          ("or1_main_fuzz_" + std::to_string(getpid()) + tag))
      .string();
}

const std::string kIngresso = NomeTemp(".or1");
const std::string kUscita = NomeTemp(".jx1");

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
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CTarvelDati dati;
  CFileOR1(&dati).LeggeFilePrincipale(kIngresso);
  if (!CFileTarvelDati(&dati).SalvaFileJX1(kUscita.c_str())) {
    std::fprintf(stderr, "or1_main_fuzz: an imported project could not be saved\n");
    std::abort();
  }
  return 0;
}
