#pragma once
// Records of the terrain model: plan coordinates x (east) and y (north) and
// the height z, in metres.

// A vertex of the TIN or a corner of a contour.
struct TCoVrt {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// A triangle as its three corners; the fourth point repeats the first, so that
// side e runs from point e to point e + 1.
struct TVrtTri {
  TCoVrt pt[4];
};

// A breakline segment, from the first point to the second.
struct TVrtVnc {
  TCoVrt pt[2];
};
