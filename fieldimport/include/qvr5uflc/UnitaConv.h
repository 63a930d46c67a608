#pragma once
// The number and unit rules that every converter shares: the undefined value,
// scaling of raw instrument units, rounding and angles in gon.

#include <fpstream/Quota.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

// pi as the converters' formulas use it.
inline constexpr double PI_CONV = 3.141592654;
// 200 / pi: radians to gon.
inline constexpr double GON_PER_RADIANTE = 63.66197722844561;

// A defined value divided by `divisore`; an undefined one stays as it is.
QVR5UFLC_EXPORT double DivisoSeDefinito(double valore, double divisore);
// A defined value multiplied by `fattore`; an undefined one stays as it is.
QVR5UFLC_EXPORT double MoltiplicatoSeDefinito(double valore, double fattore);
// The number at the start of a field (DoubleDaString), divided by `divisore`
// when defined.
QVR5UFLC_EXPORT double NumeroDiviso(const std::string& campo, double divisore);
// A defined value rounded to 1 / `fattore` (times `fattore`, nearest integer,
// divided back); an undefined one stays.
QVR5UFLC_EXPORT double ArrotondatoA(double valore, double fattore);

// The arctangent of a ratio in gon, 200 added when negative.
QVR5UFLC_EXPORT double AngoloDaRapporto(double rapporto);
// The zenith angle in gon of a sight with horizontal distance `h` and height
// difference `v`: 100 when v is 0.
QVR5UFLC_EXPORT double ZenitDaComponenti(double h, double v);
// The slope distance of a sight with horizontal distance `h` and height
// difference `v`.
QVR5UFLC_EXPORT double DistanzaDaComponenti(double h, double v);
