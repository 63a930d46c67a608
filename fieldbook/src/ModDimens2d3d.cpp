// Adapting every observation of the book to its 2D or 3D mode.

#include <fpstream/Quota.h>
#include <qvr3dtlc/LibCmp.h>

// 3D book: instrument and prism heights become 0 and zeniths 100 where they
// are not; any change makes every elaboration code 0. 2D book: heights 0,
// every slope observation reduced to a horizontal one (face II turned
// first); the codes of computed results drop to 1, and to 0 when a height or
// zenith was missing.
void CLibCmp::ModDimens2d3d(bool& codesReset, bool& faceTurned) {
  codesReset = false;
  faceTurned = false;
  int16_t& c = OpzLibCmp.CdElab;

  if (OpzLibCmp.File2Do3D) {
    bool cambiato = false;
    for (CJob* job : ArJob)
      for (CSta* s : job->ArSta) {
        if (s->GetAltStr() != 0.0) {
          s->SetAltStr(0.0);
          cambiato = true;
        }
        for (CPun* p : s->ArPun) {
          if (p->GetAltPri() != 0.0) {
            p->SetAltPri(0.0);
            cambiato = true;
          }
          if (p->GetDato1() != 100.0) {
            p->SetDtIntAng(p->GetDato0(), 100.0, p->GetDato2());
            cambiato = true;
          }
        }
      }
    if (cambiato) {
      c = 0;
      for (CJob* job : ArJob) job->CdElab = 0;
      codesReset = true;
    }
    return;
  }

  bool nonValido = false, girato = false;
  for (CJob* job : ArJob)
    for (CSta* s : job->ArSta) {
      if (QuotaIndefinita(s->GetAltStr())) nonValido = true;
      s->SetAltStr(0.0);
      for (CPun* p : s->ArPun) {
        if (QuotaIndefinita(p->GetAltPri())) nonValido = true;
        p->SetAltPri(0.0);
        if (p->GetDato1() == 100.0) continue;
        double v = p->GetDato1(), hz = p->GetDato2();
        const uint32_t t = CalcoloDrittoOCap(v, hz);
        const double dh = CalcDsOr.CalcDistOr(p->GetDato0(), v);
        if (t == 1) girato = true;
        if (QuotaIndefinita(v)) nonValido = true;
        p->SetDtIntAng(dh, 100.0, hz);
      }
    }
  if (c != 0) {
    c = 1;
    for (CJob* job : ArJob)
      if (job->CdElab != 0) job->CdElab = 1;
  }
  if (nonValido) {
    c = 0;
    for (CJob* job : ArJob) job->CdElab = 0;
    codesReset = true;
  }
  if (girato) faceTurned = true;
}
