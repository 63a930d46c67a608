#pragma once
// Distance along a road's plan alignment: the progressive of the foot of the
// perpendicular from a plan point onto the axis, the nearest foot winning.
// Curves are followed on the chords of their samples.

#include <qvr3dtpf/CSngPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

class QVR5UCSR_EXPORT CCalcDistSuStra {
 public:
  explicit CCalcDistSuStra(CSngPrfl* strada);
  CCalcDistSuStra& operator=(const CCalcDistSuStra&) = default;
  ~CCalcDistSuStra() = default;

  // The progressive (m) of the nearest perpendicular foot from (x, y), the
  // earlier one along the axis on a tie; 1.7e200 when no perpendicular falls
  // on the alignment.
  double CalcolaDistanza(double x, double y);

 private:
  void tratto(double x1, double y1, double x2, double y2);
  void arco();
  void clotoideIngresso();
  void clotoideUscita();
  void campioni(int side);

  CSngPrfl* strada_;
  double progr_ = 0.0;
  double risultato_ = 1.7e200;
  double migliore_ = 1.7e200;
  double x_ = 0.0;
  double y_ = 0.0;
  CRaccOriz* racc_ = nullptr;
};
