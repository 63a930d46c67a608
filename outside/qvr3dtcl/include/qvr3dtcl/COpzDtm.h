#pragma once
// Display options of a terrain model.

#include <cstdint>

struct COpzDtm {
  // How the drawing shows contour lines, in this order.
  bool mostraCvLv1 = false;
  bool mostraCvLv2 = false;
  bool mostraCvLv3 = false;
  bool mostraCvLv4 = false;
  double altezzaTesto = 1.0;  // height of texts, metres
  int32_t decimali = 2;       // decimals of heights
  bool mostraTriangoli = false;
};
