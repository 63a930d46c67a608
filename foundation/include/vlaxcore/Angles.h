#pragma once
// The factors between degrees and radians.

namespace angles {

// pi / 180 to full double precision.
inline constexpr double kDegToRad = 0.017453292519943295;

// The factors of DXF files, which carry degrees. The reader multiplies by
// kDxfDegToRad, pi / 180 cut to 14 decimals, and the writer by kDxfRadToDeg;
// files read and written depend on these values as they stand.
inline constexpr double kDxfDegToRad = 0.01745329251994;
inline constexpr double kDxfRadToDeg = 57.29577951308233;

}  // namespace angles
