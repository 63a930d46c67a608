// Reading an .OR5 file: the contour lines and their settings.

#include <qvr3dtcl/CCvLv.h>
#include <qvr3dtcl/COpzDtm.h>
#include <qvr6file/CFileORSec.h>

#include "FileSecondario.h"

using qvr6file::CRecordOR;
using qvr6file::FloatDaDouble;

// Record 0: kind 4 or 5 (any other reads nothing), line count and the
// settings; then per line a record and its vertex records.
void CFileOR5::Legge(const std::string& name, CCvLv& cvLv, COpzDtm& opz) {
  qvr6file::CFileSecondario f(name, kByteRecord);
  CRecordOR r(kByteRecord);
  if (!f.lr.Leggi(0, r)) return;
  const int tipo = r.U16(0);
  if (tipo != 4 && tipo != 5) return;
  const long L = r.U16(2);
  const bool t5 = tipo == 5;
  cvLv.SetValori(r.Real48(6), r.Real48(12), r.Real48(18), t5 ? r.Real48(24) : 1.0);
  opz.valoreCvLv = t5 ? r.Real48(30) : 1.0;
  opz.datoCvLv = t5 ? r.I16(36) : 0;

  for (long l = 0; l < L && f.lr.Prossimo(r); ++l) {
    const long m = r.U16(2);
    cvLv.NuovoCvLv(r.Real48(4), r.Real48(10), r.Real48(16));
    for (long k = 0; k < m; ++k) {
      if (!f.lr.Prossimo(r)) return;
      TVrtPol v;
      v.tipoVrt = r.I8(0);
      v.posScritta = r.I8(1);
      v.x = r.Real48(2);
      v.y = r.Real48(8);
      v.XP = r.Real48(14);
      v.YP = r.Real48(20);
      v.lungSeg = r.Real48(26);
      v.dxMax = FloatDaDouble(r.Float48(32));
      v.dyMax = FloatDaDouble(r.Float48(36));
      cvLv.AddVrtAdUlt(v);
    }
  }
}
