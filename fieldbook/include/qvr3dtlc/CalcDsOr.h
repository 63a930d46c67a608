#pragma once
// Reduction of polar observations: slope distance and zenith angle to
// horizontal distance and height difference, and face II to face I.
// Angles in gon (zenith 0 up, 100 horizontal), lengths in metres.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>

// The reduction settings (ini section "CALC-DSOR", keys as the member names).
// File block: SferRifr and RiduGeoi as int32 0/1 (read true when > 0), then
// IndcRifr, RaggTerr, QuotMedi as doubles: 32 bytes in every version.
class QVR3DTLC_EXPORT CCalcDsOr {
 public:
  // Reads the settings from the ini file.
  CCalcDsOr();
  CCalcDsOr(const CCalcDsOr&) = default;
  CCalcDsOr& operator=(const CCalcDsOr&) = default;

  void GetDaIni();
  void SetInIni() const;

  void SalvaInFile(ofpstream& os, short version) const;
  // With apply false, or when the block is cut short, the members stay.
  void LeggeDaFile(ifpstream& is, bool apply, short version);

  // Horizontal distance of slope distance D at zenith V; 1.7e200 when D or V
  // is undefined. Face II is not turned (callers turn first).
  double CalcDistOr(double D, double V) const;
  // Height difference from the station's ground point to the target's:
  // D cos(V) plus the curvature and refraction term, plus the instrument
  // height, minus the prism height; 1.7e200 when any argument is undefined.
  double CalcDisliv(double D, double V, double hStr, double hPri) const;

  bool SferRifr = false;        // correct for earth curvature and refraction
  bool RiduGeoi = false;        // reduce to the reference surface (with SferRifr)
  double IndcRifr = 0.14;       // refraction coefficient k
  double RaggTerr = 6372500.0;  // earth radius R, metres
  double QuotMedi = 0.0;        // mean height H of the survey, metres
};

// Turns a face-II observation (V from 200 on, defined) into face I in place:
// V = 400 - V and, when defined, Hz = Hz - 200; returns 1 when it turned, else
// 0. Hz is always brought into [0, 400) (an undefined Hz stays undefined).
QVR3DTLC_EXPORT uint32_t CalcoloDrittoOCap(double& V, double& Hz);
