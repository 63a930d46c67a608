#pragma once
// Values as the DXF writer puts them in a file: always ones that the
// reader accepts, never a number that is not finite.

#include <vlaxcore/Angles.h>

#include <algorithm>
#include <cmath>

namespace dxfo {

// Radians to degrees: the factor of DXF files.
constexpr double kRadToDeg = angles::kDxfRadToDeg;

// A width factor in [0.01, 100]; 1 for a value that is not finite.
inline double widthFactor(double factor) {
  if (!std::isfinite(factor)) return 1.0;
  return std::clamp(factor, 0.01, 100.0);
}

// An oblique angle in radians as degrees, reduced modulo 180 into
// (-90, 90] and clamped to [-85, 85]; 0 for a value that is not finite.
inline double obliqueDegrees(double radians) {
  double degrees = radians * kRadToDeg;
  if (!std::isfinite(degrees)) return 0.0;
  degrees = std::fmod(degrees, 180.0);
  if (degrees <= -90.0) degrees += 180.0;
  if (degrees > 90.0) degrees -= 180.0;
  return std::clamp(degrees, -85.0, 85.0);
}

// Heights of a style: 0 for a negative value.
inline double nonNegative(double value) { return value < 0.0 ? 0.0 : value; }

}  // namespace dxfo
