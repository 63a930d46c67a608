#pragma once
// Tolerances and angle rules shared by the geometry sources (not installed).

#include <cmath>
#include <numbers>

namespace geom {

inline constexpr double kEps = 1e-7;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;  // 6.283185307179586

// The margin of a bound: eps * |b| + eps.
inline double margin(double b) { return kEps * std::fabs(b) + kEps; }
// a is tolerantly at least b.
inline bool atLeast(double a, double b) { return a >= b - margin(b); }
// a is tolerantly at most b.
inline bool atMost(double a, double b) { return a <= b + margin(b); }
inline bool nearZero(double v) { return std::fabs(v) <= kEps; }

// Brings an angle into [0, 2*pi], 2*pi kept, by adding or subtracting whole
// turns one at a time. Angles beyond a thousand turns (or not finite) are
// first reduced with fmod so the loops always end.
inline double normalizeAngle(double a) {
  if (!(std::fabs(a) <= 1024.0 * kTwoPi)) a = std::fmod(a, kTwoPi);
  while (a < 0.0) a += kTwoPi;
  while (a > kTwoPi) a -= kTwoPi;
  return a;
}

}  // namespace geom
