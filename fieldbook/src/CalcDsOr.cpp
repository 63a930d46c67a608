// Reduction of polar observations, its ini settings and its file block.

#include <fpstream/Quota.h>
#include <qvr0util/Angoli.h>
#include <qvr1inif/IniFile.h>
#include <qvr3dtlc/CalcDsOr.h>

#include <cmath>

namespace {

// GetDaIni and SetInIni share this section and the same key names, which must stay equal for a
// setting to survive a restart.
constexpr const char* kSezione = "CALC-DSOR";

// The reduction's own ten-digit pi.
double inRadianti(double gon) { return gon * 3.141592654 / 200; }

}  // namespace

CCalcDsOr::CCalcDsOr() { GetDaIni(); }

void CCalcDsOr::GetDaIni() {
  const CIniFile ini;
  SferRifr = ini.GetBool(kSezione, "SferRifr", false);
  RiduGeoi = ini.GetBool(kSezione, "RiduGeoi", false);
  IndcRifr = ini.GetDouble(kSezione, "IndcRifr", 0.14);
  RaggTerr = ini.GetDouble(kSezione, "RaggTerr", 6372500.0);
  QuotMedi = ini.GetDouble(kSezione, "QuotMedi", 0.0);
}

void CCalcDsOr::SetInIni() const {
  CIniFile ini;
  ini.WriteBool(kSezione, "SferRifr", SferRifr);
  ini.WriteBool(kSezione, "RiduGeoi", RiduGeoi);
  ini.WriteDouble(kSezione, "IndcRifr", IndcRifr);
  ini.WriteDouble(kSezione, "RaggTerr", RaggTerr);
  ini.WriteDouble(kSezione, "QuotMedi", QuotMedi);
}

void CCalcDsOr::SalvaInFile(ofpstream& os, short /*version*/) const {
  os << int32_t(SferRifr ? 1 : 0) << int32_t(RiduGeoi ? 1 : 0) << IndcRifr << RaggTerr << QuotMedi;
}

void CCalcDsOr::LeggeDaFile(ifpstream& is, bool apply, short /*version*/) {
  // Values go into locals first, so a block read with apply false or cut short moves the stream
  // but leaves the settings whole.
  int32_t sfer = SferRifr, ridu = RiduGeoi;
  double indc = IndcRifr, ragg = RaggTerr, quot = QuotMedi;
  is >> sfer >> ridu >> indc >> ragg >> quot;
  if (!apply || is.fail()) return;
  SferRifr = sfer > 0;
  RiduGeoi = ridu > 0;
  IndcRifr = indc;
  RaggTerr = ragg;
  QuotMedi = quot;
}

double CCalcDsOr::CalcDistOr(double D, double V) const {
  if (!QuotaDefinita(D) || !QuotaDefinita(V)) return VALORE_INDEFINITO;
  const double a = inRadianti(V);
  const double k = IndcRifr, R = RaggTerr, H = QuotMedi;
  double Dh = D * std::sin(a);
  if (SferRifr) {
    // V is a zenith angle, so sin(a) gives the horizontal part of D. At V = 100 gon cos(a) is
    // practically 0 and this correction vanishes.
    Dh = Dh - std::cos(a) * (D * D) * (std::fabs(std::sin(a)) / R - k / (2 * R));
    // The reduction to the mean height takes effect only together with SferRifr. With R = 6372500
    // and H = 1000, a distance of 1000 becomes about 999.843.
    if (RiduGeoi) Dh = Dh * R / (R + H);
  }
  return Dh;
}

double CCalcDsOr::CalcDisliv(double D, double V, double hStr, double hPri) const {
  if (!QuotaDefinita(D) || !QuotaDefinita(V) || !QuotaDefinita(hStr) || !QuotaDefinita(hPri))
    return VALORE_INDEFINITO;
  const double a = inRadianti(V);
  const double k = IndcRifr, R = RaggTerr;
  double c = 0;
  if (SferRifr) {
    const double s = std::fabs(std::sin(a));
    // Curvature and refraction grow with the square of the distance. For D = 1000, V = 100 gon, k
    // = 0.14 and R = 6372500, c is 860000 / 12745000, about 0.067 m.
    c = (D * D) * s * (s - k) / (2 * R);
  }
  return D * std::cos(a) + c + hStr - hPri;
}

uint32_t CalcoloDrittoOCap(double& V, double& Hz) {
  uint32_t girato = 0;
  // An undefined angle is a huge number that also passes V >= 200, hence the second test. V = 300
  // with Hz = 50 becomes V = 100 with Hz = -150, which LimiteAng0_400 then receives, and the
  // result is 1.
  if (V >= 200 && QuotaDefinita(V)) {
    V = 400 - V;
    if (QuotaDefinita(Hz)) Hz = Hz - 200;
    girato = 1;
  }
  Hz = LimiteAng0_400(Hz);
  return girato;
}
