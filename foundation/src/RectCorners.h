#pragma once
// Sets a box's corners as given, without ordering the axes (not installed).

#include <vlaxcore/Rect.h>

struct RectCorners {
  static void set(RECT_2D& box, double minX, double minY, double maxX, double maxY) {
    box.minPt.set(minX, minY);
    box.maxPt.set(maxX, maxY);
  }
};
