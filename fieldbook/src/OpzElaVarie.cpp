// Further computation settings and their file block.

#include <qvr3dtlc/OpzElaVarie.h>

// These defaults are fixed in the code; no ini file is consulted.
COpzElaVarie::COpzElaVarie()
    : OpzInt{0, 0, 2, 0, 2, 1, 1, 1, 2, 1, 1, 0, 1},
      OpzReal{0.001, 0.02, 0.02, 0.002, 1000},
      OpzIntAgg(10),
      OpzFlag(false) {}

void COpzElaVarie::SalvaInFile(ofpstream& os, short version) const {
  if (version <= 660) return;
  for (int32_t v : OpzInt) os << v;
  for (double v : OpzReal) os << v;
  os << OpzIntAgg << OpzFlag;
}

// For a version before 661 nothing is read and the current settings stay. Otherwise the values
// arrive in the order SalvaInFile wrote them, into a copy that is taken over whole or not at all.
void COpzElaVarie::LeggeDaFile(ifpstream& is, bool apply, short version) {
  if (version < 661) return;
  COpzElaVarie r(*this);
  for (int32_t& v : r.OpzInt) is >> v;
  for (double& v : r.OpzReal) is >> v;
  is >> r.OpzIntAgg >> r.OpzFlag;
  if (apply && !is.fail()) *this = r;
}
