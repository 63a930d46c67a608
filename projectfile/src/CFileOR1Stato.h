#pragma once
// What the parts of an .OR1 reading share: the records, the header and
// settings records, and where each group of records begins.

#include <qvr6file/CFileOR1.h>

struct CFileOR1::TStato {
  explicit TStato(qvr6file::CLettoreRecord& l) : lr(l) {}

  qvr6file::CLettoreRecord& lr;
  qvr6file::CRecordOR r[6];  // header and settings records
  long J = 0, S = 0, P = 0, O = 0, D = 0, F = 0;
  long primoJob = 6, primaSta = 0, primoPun = 0, primaOri = 0, primoDis = 0, primaCrn = 0;
  double altTesto = 0.0;  // text height of settings record 1

  const qvr6file::CRecordOR& r1() const { return r[1]; }
  const qvr6file::CRecordOR& r2() const { return r[2]; }
  const qvr6file::CRecordOR& r3() const { return r[3]; }
};
