// Rounding with either tie-breaking and the quadratic equation solvers.

#include <vlaxcore/Numeric.h>

#include <cmath>

int iround(double x) { return static_cast<int>(std::floor(x + 0.5)); }

double fround(double x) { return std::floor(x + 0.5); }

int iround_down(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

double fround_down(double x) { return std::ceil(x - 0.5); }

namespace {

// The codes of a degenerate equation whose quadratic coefficient is 0.
int degenerate(double c) { return c == 0.0 ? -2 : -1; }

// The root of the sum that avoids cancellation: -b + sqrt(d) or -b - sqrt(d).
double stableSum(double b, double d) { return b <= 0.0 ? -b + std::sqrt(d) : -b - std::sqrt(d); }

}  // namespace

int risolvi(double a, double b, double c, double& x1, double& x2) {
  if (a == 0.0) {
    if (b == 0.0) return degenerate(c);
    x1 = -c / b;
    return 1;
  }
  double d = b * b - 4.0 * a * c;
  if (d < 0.0) return 0;
  if (d == 0.0) {
    x2 = -b / (2.0 * a);
    x1 = x2;
    return 2;
  }
  double q = stableSum(b, d);
  x1 = q / (2.0 * a);
  x2 = 2.0 * c / q;
  return 2;
}

int risolvi_2(double a, double b, double c, double& x1, double& x2) {
  if (a == 0.0) {
    if (b == 0.0) return degenerate(c);
    x1 = -c / (2.0 * b);
    return 1;
  }
  double d = b * b - a * c;
  if (d < 0.0) return 0;
  if (d == 0.0) {
    x2 = -b / a;
    x1 = x2;
    return 2;
  }
  double q = stableSum(b, d);
  x1 = q / a;
  x2 = c / q;
  return 2;
}
