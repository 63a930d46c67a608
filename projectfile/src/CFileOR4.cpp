// Reading an .OR4 file: the triangulation.

#include <qvr3dtcl/CTri.h>
#include <qvr6file/CFileORSec.h>

#include "FileSecondario.h"

using qvr6file::CRecordOR;

// Record 0: vertex count V and triangle count T; records 1 to 3 are not
// used; then V vertex records and the triangles, three per record, as
// vertex numbers from 1. A triangle naming a vertex that was not read is
// left out.
void CFileOR4::Legge(const std::string& name, CTri& tri) {
  qvr6file::CFileSecondario f(name, kByteRecord);
  CRecordOR r(kByteRecord);
  if (!f.lr.Leggi(0, r)) return;
  const long V = r.U16(2), T = r.U16(4);
  const int base = tri.GetNuVrt();
  long letti = 0;
  for (; letti < V && f.lr.Leggi(4 + letti, r); ++letti)
    tri.AggiungeVrt({r.Real48(0), r.Real48(6), r.Real48(12)});
  if (letti < V) return;
  for (long t = 0; t < T; ++t) {
    const int p = int(t % 3);
    if (p == 0 && !f.lr.Leggi(4 + V + t / 3, r)) return;
    const long a = r.U16(6 * p), b = r.U16(6 * p + 2), c = r.U16(6 * p + 4);
    if (a < 1 || b < 1 || c < 1 || a > V || b > V || c > V) continue;
    tri.AggiungeTri(base + int(c) - 1, base + int(b) - 1, base + int(a) - 1);
    tri.OrdSensOrarTri(tri.GetNuTri() - 1);
  }
}
