// Reading an .OR6 file: the longitudinal profiles and their settings.

#include <qvr3dtpf/CPrfl.h>
#include <qvr6file/CFileORSec.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FileSecondario.h"

using qvr6file::ColoreOR;
using qvr6file::CRecordOR;

namespace {

using qvr6file::CLettoreRecord;

// A text whose length is in the byte at `lun`, from `off`; clamped to the
// record, empty for a negative length.
std::string testoLungo(const CRecordOR& r, int lun, int off) { return r.Testo(off, r.I8(lun)); }

// A final text or a comment: its type, its distance and height as floats at
// 2 and 6, and its text.
template <class T>
T marca(const CRecordOR& r, int tipo, int lun, int off) {
  T m;
  m.Tipo = int16_t(tipo);
  m.Dist = r.Float48(2);
  m.Quota = r.Float48(6);
  m.Testo = testoLungo(r, lun, off);
  return m;
}

// The final text's type as the profile keeps it; -1 for one that is left out.
int tipoScriFin(int t, int versione) {
  if (versione == 8)
    t = t == 100 ? 9 : t == 101 ? 10 : t - 41;
  else
    t = t == 100 ? 9 : t == 101 ? 70 : t == 102 ? 71 : t == 103 ? 10 : t;
  return t == 9 || t == 10 || (t >= 70 && t <= 79) ? t : -1;
}

struct TProgetto {
  bool flag = true;
  double valore = 0.0;
  int16_t codice = 1;
  long vertici = 0;
};

// The settings records of one profile, from the reader's current record;
// false when one is not whole. Where they go in TOpzSngPrfl:
//   Reali   0-3 general, 4-9 counts record, 10-17 its successor, 18-21 the
//           last record, 22-25 the projects' values;
//   Interi  0-3 general bytes, 4-30 the switches-and-values record, 31-40
//           the ten integers before the colours, 41-43 the record of eight
//           floats, 44-47 project codes, 48-51 project flags;
//   Car, Interr, Byte, Colori, Voci: their records as they stand.
class CImpostazioni {
 public:
  CImpostazioni(CLettoreRecord& lr, CSngPrfl& p, int versione)
      : lr_(lr), p_(p), o_(p.GetOpzSngPrfl()), s_(versione) {}

  bool Legge();

  long V = 0, P = 0, F = 0, H = 0, A = 0, C = 0;
  TProgetto prog[4];

 private:
  bool prossimo() { return lr_.Prossimo(r_); }

  CLettoreRecord& lr_;
  CSngPrfl& p_;
  TOpzSngPrfl& o_;
  int s_;
  CRecordOR r_{CFileOR6::kByteRecord};
};

bool CImpostazioni::Legge() {
  if (!prossimo()) return false;
  o_.Reali[0] = std::round(100.0 * r_.Real48(1)) / 100.0;
  o_.Reali[1] = r_.Real48(7);
  o_.Reali[2] = r_.Float48(13);
  o_.Reali[3] = r_.Float48(17);
  o_.Interi[0] = r_.U8(0);
  for (int i = 0; i < 3; ++i) o_.Interi[std::size_t(1 + i)] = r_.U8(21 + i);

  if (!prossimo()) return false;
  for (int k = 0; k < 40; ++k) o_.Car[std::size_t(k)] = int16_t(r_.I8(k) - 1);
  if (!prossimo()) return false;
  for (int k = 1; k <= 80; ++k) o_.Interr[std::size_t(k - 1)] = (r_.U8(k / 8) >> (k % 8)) & 1;
  if (!prossimo()) return false;
  for (int k = 0; k < 40; ++k) o_.Byte[std::size_t(k)] = r_.U8(k);

  const int titoli = s_ == 8 ? 5 : 1;
  for (int t = 0; t < titoli; ++t) {
    if (!prossimo()) return false;
    p_.SetTitolo(2 * t, r_.Testo(0, 20));
    p_.SetTitolo(2 * t + 1, r_.Testo(20, 20));
  }

  if (!prossimo()) return false;
  std::size_t i = 4;
  auto intero = [&](int v) { o_.Interi[i++] = int16_t(v); };
  intero(r_.I8(0));
  intero(r_.I16(1));
  intero(r_.I16(3));
  for (int k = 5; k <= 8; ++k) intero(r_.I8(k));
  for (int k : {9, 11, 13}) intero(r_.I16(k));
  for (int k = 15; k <= 21; ++k) intero(r_.U8(k));
  intero(r_.I16(23));
  intero(r_.I16(25));
  for (int k = 27; k <= 33; ++k) intero(r_.I8(k));
  intero(r_.I16(34));

  if (!prossimo()) return false;
  for (int k = 0; k < 10; ++k) {
    o_.Interi[std::size_t(31 + k)] = r_.I16(2 * k);
    o_.Colori[std::size_t(k)] = ColoreOR(r_.U8(20 + k));
  }
  const int voci = s_ == 8 ? 2 : 1;
  for (int v = 0; v < voci; ++v) {
    if (!prossimo()) return false;
    for (int e = 0; e < 20; ++e) {
      o_.Voci[std::size_t(40 * v + 2 * e)] = int16_t(r_.U8(2 * e) - 1);
      o_.Voci[std::size_t(40 * v + 2 * e + 1)] = r_.U8(2 * e + 1);
    }
  }

  if (!prossimo()) return false;
  for (int k = 0; k < 6; ++k) o_.Reali[std::size_t(4 + k)] = r_.Float48(4 * k);
  V = r_.U16(24);
  P = std::min<long>(r_.U8(26), 4);
  for (int q = 0; q < 4; ++q) prog[q].vertici = r_.U16(27 + 2 * q);
  F = r_.U16(35);
  H = r_.U8(37);
  A = r_.U8(38);
  C = r_.U8(39);

  if (!prossimo()) return false;
  o_.Interi[41] = r_.I16(0);
  o_.Interi[42] = r_.U8(2) != 0;
  for (int k = 0; k < 8; ++k) o_.Reali[std::size_t(10 + k)] = r_.Float48(3 + 4 * k);
  o_.Interi[43] = r_.I16(35);

  if (!prossimo()) return false;
  for (int k = 0; k < 4; ++k) o_.Reali[std::size_t(18 + k)] = r_.Float48(4 * k);
  for (int q = 0; q < 4; ++q) {
    TProgetto& pr = prog[q];
    pr.valore = r_.Float48(16 + 4 * q);
    pr.codice = s_ < 7 ? (pr.valore != 0.0 ? 3 : 1) : r_.U8(32 + q);
    pr.flag = (r_.U8(36) >> (q + 1)) & 1;
    o_.Reali[std::size_t(22 + q)] = pr.valore;
    o_.Interi[std::size_t(44 + q)] = pr.codice;
    o_.Interi[std::size_t(48 + q)] = pr.flag;
  }
  return true;
}

// The data records of a profile after its settings; false at the first
// record that is not whole.
bool leggeDati(CLettoreRecord& lr, CSngPrfl& p, const CImpostazioni& imp, int versione) {
  CRecordOR r(CFileOR6::kByteRecord);
  for (long i = 0; i < imp.V; ++i) {
    if (!lr.Prossimo(r)) return false;
    TVrtPrfl v;
    v.Nome = r.Testo(14, 20);
    v.Tipo = r.I8(1);
    v.X = r.Real48(2);
    v.Y = r.Real48(8);
    v.DistProgr = r.Float48(34);
    v.Quota = r.Float48(38);
    p.AddVrt(v);
  }
  for (long q = 0; q < imp.P; ++q) {
    const TProgetto& pr = imp.prog[q];
    const int idx = p.AddProget(pr.flag, pr.valore, pr.codice, 0);
    for (long i = 0; i < pr.vertici; ++i) {
      if (!lr.Prossimo(r)) return false;
      TVrtProg v;
      v.Tipo = r.I8(1);
      v.Dist = r.Float48(2);
      v.Quota = r.Float48(6);
      v.DiffQuota = r.Float48(10);
      if (idx >= 0) p.AddVrtAdProget(idx, v);
    }
  }
  for (long i = 0; i < imp.F; ++i) {
    if (!lr.Prossimo(r)) return false;
    const int tipo = tipoScriFin(r.I8(1), versione);
    if (tipo < 0) continue;
    TScriFin s = marca<TScriFin>(r, tipo, 12, 13);
    s.Dato1 = r.I8(10);
    s.Dato2 = r.I8(11);
    p.AddScriFin(s);
  }
  for (long i = 0; i < imp.H; ++i) {
    if (!lr.Prossimo(r)) return false;
    p.AddSaltQuo(TSaltQuo{r.Float48(2), r.Float48(6), r.Real48(10)});
  }
  for (long i = 0; i < imp.A; ++i) {
    if (!lr.Prossimo(r)) return false;
    p.SetTitoloAgg(int(i), testoLungo(r, 2, 3));
  }
  for (long i = 0; i < imp.C; ++i) {
    if (!lr.Prossimo(r)) return false;
    p.AddComment(marca<TComment>(r, r.I8(1), 10, 11));
  }
  return true;
}

}  // namespace

// Record 0: file version (below 6 nothing is read) and profile count n;
// records 1 to n point to each profile's first record, the last profile
// first.
void CFileOR6::Legge(const std::string& name, CPrfl& prfl) {
  qvr6file::CFileSecondario f(name, kByteRecord);
  CRecordOR r(kByteRecord);
  if (!f.lr.Leggi(0, r) || r.U16(0) < 6) return;
  const long n = std::min<long>(r.U16(2), f.lr.NuRecord() - 1);
  // Profiles of a damaged file that point to the same records do not read
  // them over and over.
  f.lr.SetLimiteLetture(2 * f.lr.NuRecord());
  for (long i = n; i >= 1; --i) {
    if (!f.lr.Leggi(i, r)) break;
    const int idx = prfl.AggiungeSngPrfl(0);
    if (idx < 0) break;
    CSngPrfl& p = *prfl.GetSngPrflAt(idx);
    p.SetNome(std::to_string(idx + 1));
    const long primo = r.U16(0);
    const int s = r.U16(26) == r.U16(28) && r.U16(26) >= 6 && r.U16(26) <= 8 ? r.U16(26) : 5;
    if (primo >= f.lr.NuRecord()) continue;  // outside the file: the profile stays empty
    f.lr.VaiA(primo);
    CImpostazioni imp(f.lr, p, s);
    if (imp.Legge()) leggeDati(f.lr, p, imp, s);
  }
}
