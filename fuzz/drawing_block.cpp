// Fuzz target of the CAD engine's drawing-block reader: the bytes follow the
// file's 5-byte signature in a temporary file read by CVlaxEng::LeggeDaFile
// into an engine that holds one point. A block that fails the stream must
// leave that drawing as it was; one that reads must write back a block that
// reads again to as many entities.

#include <fpstream/FpStream.h>
#include <qvr2cden/CVlaxEng.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string NomeTemp(const char* tag) {
  return (std::filesystem::temp_directory_path() /
          ("drawing_block_fuzz_" + std::to_string(getpid()) + tag))
      .string();
}

const std::string kIngresso = NomeTemp(".in");
const std::string kUscita = NomeTemp(".out");

const struct Pulizia {
  ~Pulizia() {
    std::remove(kIngresso.c_str());
    std::remove(kUscita.c_str());
  }
} kPulizia;

void Verifica(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "drawing_block_fuzz: %s\n", what);
    std::abort();
  }
}

int Entita(const CVlaxEng& eng) {
  int n = 0;
  CVlaxEntIterator it(eng, true);
  while (*(it++) != 0) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  {
    std::ofstream out(kIngresso, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(FP_FIRMA), sizeof FP_FIRMA);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CVlaxEng eng;
  eng.AddEntToList(eng.CreatePoint(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, 0, 0, 0));
  bool letto;
  {
    ifpstream in(kIngresso.c_str());
    letto = eng.LeggeDaFile(in, 690);
    Verifica(letto == !in.fail(), "the result and the stream disagree");
  }
  if (!letto) {
    Verifica(Entita(eng) == 1 && eng.GetNoLayers() == 1 && eng.GetDimensText() == 2.0,
             "a faulty block changed the drawing");
    return 0;
  }
  {
    ofpstream out(kUscita.c_str());
    eng.SalvaInFile(out, 690);
  }
  CVlaxEng di_nuovo;
  ifpstream in(kUscita.c_str());
  Verifica(di_nuovo.LeggeDaFile(in, 690), "a written block does not read back");
  Verifica(Entita(di_nuovo) == Entita(eng), "a written block reads back other entities");
  return 0;
}
