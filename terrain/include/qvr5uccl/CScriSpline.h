#pragma once
// Height labels along contour lines.

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr4dscl/CDisDtm.h>
#include <qvr5uccl/qvr5uccl_export.h>

// Marks where height labels start along the contour lines (TVrtPol tipoVrt 2
// and posScritta); the drawing writes them. The model, its drawing and the
// engine must outlive the object.
class QVR5UCCL_EXPORT CScriSpline {
 public:
  CScriSpline(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int unused);
  ~CScriSpline() {}

  // The labelling command; false when the options dialog is cancelled.
  bool ScriAutomatiche();

 private:
  bool RichiestaOpzioniAut();
  // True for a level that is a multiple of the index step (within 0.0001);
  // false for every level when the step is 0.
  bool EstQuotaNotevole(double z);
  void AddScriSuCvLv(int line);

  CDtm& dtm_;
  CDisDtm& dis_;
  CCvLv* cvLv_;
  COpzCvLv* opzCvLv_;
  CVlaxEng& eng_;
  int unused_;
  bool soloNotevoli = true;
  bool azzeraTutte = true;
  double primaDistanza = 5.0;
  double interdistanza = 10.0;
};
