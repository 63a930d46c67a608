// Bringing an angle in gon into [0, 400).

#include <qvr0util/Angoli.h>

#include <cmath>

namespace {
constexpr double kSogliaIndefinito = 8.5e199;
}

double LimiteAng0_400(double angle) {
  if (std::isnan(angle) || angle >= kSogliaIndefinito) return angle;
  double r = std::fmod(angle, 400.0);
  if (r < 0.0) r += 400.0;
  // A tiny negative remainder rounds up to 400 when shifted.
  if (r >= 400.0) r = 0.0;
  return r;
}
