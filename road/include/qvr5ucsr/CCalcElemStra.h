#pragma once
// Road elements drawing: the user chooses which elements of a road to draw
// (section points, curve radii, section tables and names, curve names,
// carriageway, shoulders, side slopes, the sections' labels on the profile)
// and may rename the sections; the chosen elements are then drawn.

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

class QVR5UCSR_EXPORT CCalcElemStra {
 public:
  CCalcElemStra(CPrfl& prfl, int indice, CVlaxEng& eng);
  CCalcElemStra(const CCalcElemStra&) = default;
  CCalcElemStra& operator=(const CCalcElemStra&) = delete;
  virtual ~CCalcElemStra();

  // The command; nothing on cancel of the elements dialog.
  void ScegliElementi();

 private:
  CSngPrfl* strada_;
  CVlaxEng* eng_;
  CPrfl* prfl_;
  int indice_;
};
