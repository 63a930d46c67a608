// The drawing block of the project file: the engine's or the older one.

#include "Disegno.h"

#include <qvr2cden/CVlaxEng.h>

#include "CFileDisVecchio.h"

namespace qvr6file {

void SalvaDisegno(ofpstream& os, CVlaxEng& eng, short version) {
  if (version < kVerDisegnoMotore)
    CFileDisVecchio(eng).Salva(os, version);
  else
    eng.SalvaInFile(os, version);
}

void LeggeDisegno(ifpstream& is, CVlaxEng& eng, short version, bool importa, bool conDisegno) {
  if (version < kVerDisegnoMotore)
    CFileDisVecchio(eng).Legge(is, version, importa, conDisegno);
  else
    eng.LeggeDaFile(is, version);
}

}  // namespace qvr6file
