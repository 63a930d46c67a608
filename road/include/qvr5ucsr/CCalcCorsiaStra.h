#pragma once
// Lane edges of a road: refreshes the road's template and gives every plan
// vertex of type 4 or 8 the edge points of the axis' parallels at its
// offsets, mitred at the corners, then recomputes every horizontal curve on
// the new edge data.

#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/CDisPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

class QVR5UCSR_EXPORT CCalcCorsiaStra {
 public:
  // A road index out of range leaves the computation with nothing to do.
  CCalcCorsiaStra(CPrfl& prfl, int indice, CDisPrfl& dis);
  CCalcCorsiaStra(const CCalcCorsiaStra&) = default;
  ~CCalcCorsiaStra() = default;

  void SettaSpecificheCorsia();

 private:
  CPrfl* prfl_;
  [[maybe_unused]] int indice_;
  [[maybe_unused]] CDisPrfl* dis_;
  CSngPrfl* strada_;
  CSagomaStra sagoma_;
};
