// Reading an .OR2 file: the cadastral record's heading, rows and vertices.

#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileORSec.h>

#include <algorithm>
#include <vector>

#include "FileSecondario.h"

using qvr6file::CRecordOR;

// Record 0: row count R, name count N and the heading; record 1: the
// surveyor; rows from record 2; the vertex names, nine of 9 bytes per
// record, from record R + 2. A name number outside the names read gives
// the empty name.
void CFileOR2::Legge(const std::string& name, CTarvelDati* dati) {
  qvr6file::CFileSecondario f(name, kByteRecord);
  CRecordOR r0(kByteRecord), r1(kByteRecord);
  if (!f.lr.Leggi(0, r0)) return;
  CCts& cts = dati->GetCts();
  const long R = r0.U16(0), N = r0.U16(2);
  cts.SetGior(r0.TestoZ(4, 2));
  cts.SetMese(r0.TestoZ(6, 2));
  cts.SetAnno(r0.TestoZ(8, 2));
  cts.SetProt(r0.TestoZ(10, 6));
  cts.SetCdCm(r0.TestoZ(16, 5));
  cts.SetFogl(r0.TestoZ(21, 4));
  cts.SetMapp(r0.TestoZ(25, 55));
  if (!f.lr.Leggi(1, r1)) return;
  const bool v490 = r1.U16(44) == 490 && r1.U16(46) == 490;
  cts.SetTcnC(r1.TestoZ(0, 20));
  cts.SetQual(r1.TestoZ(20, 2));
  cts.SetProv(r1.TestoZ(22, 2));
  cts.SetTcnN(v490 ? r1.TestoZ(24, 20) : std::string());

  std::vector<std::string> nomi;
  CRecordOR r(kByteRecord);
  for (long k = 0; k < N; ++k) {
    if (k % 9 == 0 && !f.lr.Leggi(R + 2 + k / 9, r)) break;
    nomi.push_back(r.TestoZ(9 * int(k % 9), 9));
  }

  long vertici = 0;
  for (long i = 0; i < R && f.lr.Leggi(2 + i, r); ++i) {
    cts.AddRig(CRig());
    CRig& rig = *cts.GetRigAt(cts.GetRigArSize() - 1);
    rig.SetTipoRiga(static_cast<char>(r.U8(0)));
    rig.SetDatoRea1(r.Real48(23));
    rig.SetDatoRea2(r.Real48(29));
    rig.SetLblNome1(r.TestoZ(5, 9));
    rig.SetLblNome2(r.TestoZ(14, 9));
    rig.SetLblMater(r.TestoZ(35, 40));
    rig.SetDatoInt1(r.I16(1));
    rig.SetDatoInt2(r.I16(3));
    if (rig.GetTipoRiga() != '3' && rig.GetTipoRiga() != '7') continue;
    // A row names at most as many vertices as the file has names.
    const long n = std::min<long>({rig.GetDatoInt1(), N, kMaxVertici - vertici});
    if (n <= 0) continue;
    rig.VrtArReserve(int(n));
    for (long v = 0; v < n; ++v) {
      const long k = rig.GetDatoInt2() + v - 1;
      CCtsVrt vrt;
      vrt.Nome = k >= 0 && k < long(nomi.size()) ? nomi[std::size_t(k)] : std::string();
      vrt.Colore = v490 ? static_cast<char>(r.U8(5)) : 'N';
      vrt.TpLinea = v490 ? static_cast<char>(r.U8(14)) : 'C';
      rig.AddVrt(vrt);
    }
    vertici += n;
  }
}
