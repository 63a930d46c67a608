#include "Disegno.h"

#include <fpstream/FpStream.h>
#include <qvr2cden/CVlaxEng.h>

#include <cstdint>

namespace qvr6file {

// An empty block: the engine has no drawing block yet.
void SalvaDisegno(ofpstream& os, CVlaxEng& /*eng*/, short /*version*/) { os << int32_t(0); }

void LeggeDisegno(ifpstream& is, CVlaxEng& /*eng*/, short /*version*/, bool /*importa*/,
                  bool /*conDisegno*/) {
  int32_t n = -1;
  is >> n;
  if (n != 0) is.setstate(std::ios_base::failbit);
}

}  // namespace qvr6file
