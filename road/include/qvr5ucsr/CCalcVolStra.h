#pragma once
// Cut and fill volumes of a road from its cross sections: each section's
// signed areas between the finished line (the template, with the road bed
// under the carriageway) and the terrain, in blocks of cut (negative) and
// fill (positive); consecutive sections have their blocks matched one to
// one and give average-end volumes, split at a zero passage, compensated
// within each pair and summed along the road. The report is written to
// "rpt\Text.jxt" (127 columns) and printed.

#include <platform/Types.h>
#include <qvr3dtpf/CSngPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

#include <vector>

class CFileOutTmp;

// A block of area of a section (m, m²): from and to rounded to 2 decimals,
// the area a sum of rounded pieces, sign +1 fill or -1 cut, part 0 when no
// break split it, else 1, 2, ... for its pieces.
struct TBloccoArea {
  double Da = 0.0;
  double A = 0.0;
  double Area = 0.0;
  int Segno = 1;
  int Parte = 0;
};

class QVR5UCSR_EXPORT CCalcVolStra {
 public:
  // Opens the report; messages and printing go to the window.
  CCalcVolStra(platform::HWND wnd, CSngPrfl* strada);
  // One report per object: a copy would free it twice.
  CCalcVolStra(const CCalcVolStra&) = delete;
  CCalcVolStra& operator=(const CCalcVolStra&) = delete;
  ~CCalcVolStra();

  // Computes, writes and prints the report; nothing when the report could
  // not be opened or was already printed. The report is closed and deleted
  // on every path.
  void EffettuaCalcolo();

 private:
  void TrovaVrtProgAr(int slot);
  void CalcAreeeSezione(int slot);
  void ConsideraArea(int slot, double& area, double& areaArr, double& da, double a, int parte);
  void UguagliaBlocchi(int ordinale);
  void CalcoloVolume(int ordinale);

  // Writing by columns: a value right-aligned to end at a column.
  void campo(double valore, int fine, int decimali);
  void testo(const std::string& t, int fine);
  void spazi(int fine);
  void fineRiga();
  // The label of block r of a slot, for the pair of sections `ordinale`.
  std::string etichetta(int ordinale, int slot, int r) const;
  // Mean area, distance and volume of one side, fill or cut; the volume.
  double tratto(double media, double d, bool riporto);

  platform::HWND wnd_;
  CFileOutTmp* report_;
  CSngPrfl* strada_;
  CSngPrfl* sez_[2] = {nullptr, nullptr};
  double totRiporto_ = 0.0;
  double totScavo_ = 0.0;
  double somma_ = 0.0;
  std::vector<double> dist_;
  std::vector<double> diff_;
  std::vector<TBloccoArea> blocchi_[2];
  std::vector<double> rotture_[2];
  int colonna_ = 0;
};
