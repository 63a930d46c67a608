#pragma once
// Tolerances of the computations, with defaults from the ini file.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

// Ini section "OPZ-ELA", keys as the member names. The ini file holds each
// number in its own unit (millimetres, parts per million, 1/10000 or 1/100
// gon); a member holds the ini value divided by its divisor, in metres or gon.
//
// File block (every version): RicAutoOr and CalcTolle as int32 0/1 (read true
// when > 0), then the fourteen doubles in member order. Read with a version
// below 661, the last four doubles are passed over and AltMinPri, AltMaxPri,
// TlfPtDpQu, TlpPtDpQu take 1.0, 5.0, 0.01, 0.000001.
class QVR3DTLC_EXPORT COpzElaToll {
 public:
  // Member defaults, then the ini file.
  COpzElaToll();
  COpzElaToll(const COpzElaToll&) = default;
  COpzElaToll& operator=(const COpzElaToll&) = default;

  // Every member to its default (ini default / divisor).
  void RisettaOpz();
  void GetDaIni();
  void SetInIni() const;

  void SalvaInFile(ofpstream& os, short version) const;
  // With apply false, or when the block is cut short, the members stay.
  void LeggeDaFile(ifpstream& is, bool apply, short version);

  //                     ini default   divisor
  bool RicAutoOr;    // true
  bool CalcTolle;    // false
  double TlfPtDpDs;  // 10           1000
  double TlpPtDpDs;  // 1            1000000
  double TlfPtDpAn;  // 30           10000
  double TolPoliDs;  // 6000         1
  double TolPoliAn;  // 1            100
  double TlfPoliQu;  // 5            1000
  double TlpPoliQu;  // 5            1000
  double TolCalcCs;  // 500          1000
  double TolCalcCp;  // 50           1000
  double TolCalcQu;  // 50           1000
  double AltMinPri;  // 1000         1000
  double AltMaxPri;  // 5000         1000
  double TlfPtDpQu;  // 10           1000
  double TlpPtDpQu;  // 1            1000000
};
