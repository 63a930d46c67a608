// Reading an .OR3 file: breaklines and the two contour sets.

#include <qvr3dtcl/CCnt.h>
#include <qvr3dtcl/CVnc.h>
#include <qvr6file/CFileORSec.h>

#include <vector>

#include "FileSecondario.h"

using qvr6file::CRecordOR;

namespace {

TCoVrt vertice(const CRecordOR& r) { return {r.Real48(0), r.Real48(6), r.Real48(12)}; }

}  // namespace

// Record 0 holds the count of the records that follow; each group starts
// with a record of its kind: 1 a breakline segment (two end records), 2 and
// 3 a contour of the first or second set (m corner records).
void CFileOR3::Legge(const std::string& name, CVnc& vnc, CCnt& primo, CCnt& secondo) {
  qvr6file::CFileSecondario f(name, kByteRecord);
  CRecordOR r(kByteRecord), a(kByteRecord), b(kByteRecord);
  if (!f.lr.Leggi(0, r)) return;
  const long n = r.U16(2);
  long consumati = 0;
  while (consumati < n && f.lr.Prossimo(r)) {
    const int tipo = r.U16(0);
    const long m = r.U16(4);
    ++consumati;
    if (tipo == 1) {
      if (!f.lr.Prossimo(a) || !f.lr.Prossimo(b)) return;
      vnc.AggiungeVnc(TVrtVnc{{vertice(a), vertice(b)}});
      consumati += 2;
    } else if (tipo == 2 || tipo == 3) {
      std::vector<TCoVrt> corners;
      bool intero = true;
      for (long k = 0; k < m && (intero = f.lr.Prossimo(a)); ++k) corners.push_back(vertice(a));
      (tipo == 2 ? primo : secondo).AggiungeSngCnt(corners);
      if (!intero) return;
      consumati += m;
    }
  }
}
