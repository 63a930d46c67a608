#pragma once
// Change of the spline tension of contour lines.

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr4dscl/CDisDtm.h>
#include <qvr5uccl/qvr5uccl_export.h>

#include <vector>

// Refits contour lines with a tension the user gives; a zero tension is
// refused with a message. The model, its drawing and the engine must outlive
// the object.
class QVR5UCCL_EXPORT CModTensCvLv {
 public:
  CModTensCvLv(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int unused);
  ~CModTensCvLv() {}

  // Every line; the new tension becomes the option and the model is marked
  // modified.
  void ModifTensTutteSpline();
  // The lines drawn as the given entities; ids that draw no line of the model
  // are skipped. The option and the modified mark stay.
  void ModifTensSplineSelz(std::vector<int>& ids);

 private:
  bool ChiedeTensione(double& t);

  CDtm& dtm_;
  CDisDtm& dis_;
  CCvLv* cvLv_;
  COpzCvLv* opzCvLv_;
  CVlaxEng& eng_;
  int unused_;
};
