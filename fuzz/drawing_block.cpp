// Fuzz target of the CAD engine's drawing-block reader: the bytes follow the
// file's 5-byte signature in a temporary file read by CVlaxEng::LeggeDaFile
// into an engine that holds one point. A block that fails the stream must
// leave that drawing as it was; one that reads must write back a block that
// reads again to as many entities.

#include <fpstream/FpStream.h>
#include <qvr2cden/CVlaxEng.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileTemp.h"

namespace {

const fuzzfile::FileTemp kIngresso("drawing_block_fuzz", ".in");
const fuzzfile::FileTemp kUscita("drawing_block_fuzz", ".out");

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
  kIngresso.Scrivi(data, size, FP_FIRMA);
  CVlaxEng eng;
  eng.AddEntToList(eng.CreatePoint(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, 0, 0, 0));
  bool letto;
  {
    ifpstream in(kIngresso.Nome.c_str());
    letto = eng.LeggeDaFile(in, 690);
    Verifica(letto == !in.fail(), "the result and the stream disagree");
  }
  if (!letto) {
    Verifica(Entita(eng) == 1 && eng.GetNoLayers() == 1 && eng.GetDimensText() == 2.0,
             "a faulty block changed the drawing");
    return 0;
  }
  {
    ofpstream out(kUscita.Nome.c_str());
    eng.SalvaInFile(out, 690);
  }
  CVlaxEng di_nuovo;
  ifpstream in(kUscita.Nome.c_str());
  Verifica(di_nuovo.LeggeDaFile(in, 690), "a written block does not read back");
  Verifica(Entita(di_nuovo) == Entita(eng), "a written block reads back other entities");
  return 0;
}
