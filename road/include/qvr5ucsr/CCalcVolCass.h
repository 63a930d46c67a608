#pragma once
// Road-bed volumes of a road: for every cross section the width, thickness at
// the axis and area of its road bed (its second project, under the template),
// and between consecutive sections the plan surface and the volume, with
// running totals. The report is written to "rpt\Text.jxt" (106 columns) and
// printed.

#include <platform/Types.h>
#include <qvr3dtpf/CSngPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

class CFileOutTmp;

class QVR5UCSR_EXPORT CCalcVolCass {
 public:
  // Opens the report; messages and printing go to the window.
  CCalcVolCass(platform::HWND wnd, CSngPrfl* strada);
  // One report per object: a copy would free it twice.
  CCalcVolCass(const CCalcVolCass&) = delete;
  CCalcVolCass& operator=(const CCalcVolCass&) = delete;
  ~CCalcVolCass();

  // Computes, writes and prints the report; nothing when the report could
  // not be opened or was already printed. The report is closed and deleted
  // on every path.
  void EffettuaCalcolo();

 private:
  void CalcolaValori();
  void CalcAreeeSezione(int ordinale);

  platform::HWND wnd_;
  CFileOutTmp* report_;
  CSngPrfl* strada_;
  CSngPrfl* sez_ = nullptr;
  double totSuperficie_ = 0.0;
  double totVolume_ = 0.0;
  double larghezza_ = 0.0;
  double area_ = 0.0;
  double altezza_ = 0.0;
  double larghPrec_ = 0.0;
  double areaPrec_ = 0.0;
  double progrPrec_ = 0.0;
};
