// Angles in gon within [-200, 200), azimuths, and east and north offsets.

#include <qvr0util/Angoli.h>

#include <cmath>
#include <numbers>

namespace {
// Converts between map offsets and azimuths in gon, working in radians inside and leaving the
// reduction to a full circle to LimiteAng0_400, whose threshold for undefined values is repeated
// here.
constexpr double kSogliaIndefinito = 8.5e199;
constexpr double kGonPerRad = 200.0 / std::numbers::pi;
}  // namespace

double LimiteAng200_200(double angle) {
  if (std::isnan(angle) || angle >= kSogliaIndefinito) return angle;
  const double r = LimiteAng0_400(angle);
  // The upper half circle moves down by one turn: 350 becomes -50, and 200 itself becomes -200.
  return r >= 200.0 ? r - 400.0 : r;
}

double AngoloDaAsseRifer(double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return 0.0;
  // East goes first into atan2, which makes the angle start at north and grow clockwise; due west
  // (-1, 0) gives -100 gon, brought to 300.
  return LimiteAng0_400(std::atan2(dx, dy) * kGonPerRad);
}

double CalcCoordEst(double distance, double azimuth) {
  return distance * std::sin(azimuth / kGonPerRad);
}

double CalcCoordNord(double distance, double azimuth) {
  return distance * std::cos(azimuth / kGonPerRad);
}
