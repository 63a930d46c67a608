// Unit scaling, rounding and angles in gon shared by the converters.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/UnitaConv.h>

#include <cmath>

// A value that QuotaDefinita rejects passes through unscaled, so a missing reading is still
// recognisable as missing after the unit change.
double DivisoSeDefinito(double valore, double divisore) {
  return QuotaDefinita(valore) ? valore / divisore : valore;
}

double MoltiplicatoSeDefinito(double valore, double fattore) {
  return QuotaDefinita(valore) ? valore * fattore : valore;
}

double NumeroDiviso(const std::string& campo, double divisore) {
  return DivisoSeDefinito(DoubleDaString(campo), divisore);
}

// With a factor of 1000, 12.3456 becomes 12346 / 1000 = 12.346.
double ArrotondatoA(double valore, double fattore) {
  if (!QuotaDefinita(valore)) return valore;
  return static_cast<double>(LongRound(valore * fattore)) / fattore;
}

// The arctangent lies between -100 and 100 gon, so negative results move up by 200: a ratio of -1
// gives -50, then 150.
double AngoloDaRapporto(double rapporto) {
  double angolo = std::atan(rapporto) * GON_PER_RADIANTE;
  if (angolo < 0) angolo += 200;
  return angolo;
}

// A zero vertical part is a level sight, answered first because h / v would divide by zero.
double ZenitDaComponenti(double h, double v) {
  if (v == 0) return 100;
  return AngoloDaRapporto(h / v);
}

double DistanzaDaComponenti(double h, double v) { return std::sqrt(h * h + v * v); }
