#pragma once
// Vertical curve insertion: puts (or edits) a vertical curve on the vertex of
// a profile's project nearest a point picked in the profile drawing
// (progressive distance and height, metres, unscaled).

#include <qvr3dtpf/CSngPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

class QVR5UCSR_EXPORT CCalcRaccV {
 public:
  CCalcRaccV(CSngPrfl* prfl, int prog) : prog_(prog), prfl_(prfl) {}
  CCalcRaccV(const CCalcRaccV&) = default;
  CCalcRaccV& operator=(const CCalcRaccV&) = default;
  ~CCalcRaccV() = default;

  // True when a curve was set; false when no vertex can take one, or on
  // cancel (the profile's drawing is then deselected).
  bool CalcRaccVertNearToVrt(double dist, double quota);

 private:
  int prog_;
  CSngPrfl* prfl_;
};
