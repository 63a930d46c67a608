// Helpers of the splines under tension: exponent, inverse, a point's value.

#include <qvr3dtcl/Spline.h>

#include <cmath>

// Evaluates one interval of a spline under tension as a blend of hyperbolic sines plus a linear
// part. TrovaSngValSpline builds the sines from EsponenteDi and InversoDi, and turns to
// rapportoSinh when they overflow.
long double EsponenteDi(long double x) { return std::exp(static_cast<double>(x)); }

long double InversoDi(long double x) { return 1.0 / static_cast<double>(x); }

namespace {

// sinh(a) / sinh(s) for 0 <= a <= s without overflow.
double rapportoSinh(double a, double s) {
  // Dividing both sines by their growing exponentials leaves exp(a - s), at most 1, times (1 -
  // exp(-2a)) / (1 - exp(-2s)). expm1 keeps the digits of these differences when a is small.
  if (a <= 0.0) return 0.0;
  return std::exp(a - s) * (-std::expm1(-2.0 * a)) / (-std::expm1(-2.0 * s));
}

}  // namespace

void TrovaSngValSpline(double len, double t, double sigmaP, double x1, double y1, double xp1,
                       double yp1, double x2, double y2, double xp2, double yp2, double& X,
                       double& Y) {
  // Set first, so that every path without a finite point leaves this mark in both outputs.
  X = Y = 1.7e200;
  if (!(len > 0.0)) return;
  const double del1 = t;
  const double del2 = len - t;
  // Cline's evaluation on one interval.
  const double exps1 = static_cast<double>(EsponenteDi(sigmaP * del1));
  const double sinhd1 = (exps1 - static_cast<double>(InversoDi(exps1))) * 0.5;
  double exps = static_cast<double>(EsponenteDi(sigmaP * del2));
  const double sinhd2 = (exps - static_cast<double>(InversoDi(exps))) * 0.5;
  // The product of the two exponentials is that of sigmaP * len, which saves a third call. A
  // sigmaP of 0 makes sinhs 0 and x and y NaN, so the mark remains.
  exps = exps1 * exps;
  const double sinhs = (exps - static_cast<double>(InversoDi(exps))) * 0.5;
  double x = (xp2 * sinhd1 + xp1 * sinhd2) / sinhs;
  double y = (yp2 * sinhd1 + yp1 * sinhd2) / sinhs;
  if (!std::isfinite(sinhs)) {
    // Large tension: the same ratios without overflow.
    const double s = std::fabs(sigmaP * len);
    const double c1 = rapportoSinh(std::fabs(sigmaP * del1), s);
    const double c2 = rapportoSinh(std::fabs(sigmaP * del2), s);
    x = xp2 * c1 + xp1 * c2;
    y = yp2 * c1 + yp1 * c2;
  }
  // The linear part makes the curve meet its ends: at t = 0 the sines give xp1 and this adds x1 -
  // xp1, hence x1.
  x += ((x2 - xp2) * del1 + (x1 - xp1) * del2) / len;
  y += ((y2 - yp2) * del1 + (y1 - yp1) * del2) / len;
  if (std::isfinite(x) && std::isfinite(y)) {
    X = x;
    Y = y;
  }
}
