#pragma once
// Display options of a terrain model.

#include <qvr3dtcl/qvr3dtcl_export.h>

#include <array>
#include <cstdint>

class ofpstream;
class ifpstream;

struct COpzDtm {
  // How the drawing shows contour lines, in this order.
  bool mostraCvLv1 = false;
  bool mostraCvLv2 = false;
  bool mostraCvLv3 = false;
  bool mostraCvLv4 = false;
  double altezzaTesto = 1.0;  // height of texts, metres
  int32_t decimali = 2;       // decimals of heights
  bool mostraTriangoli = false;
  // Switches and colours kept from projects of the older program family, in
  // their stored order.
  std::array<bool, 9> interruttori{};
  std::array<int16_t, 9> colori{7, 7, 7, 7, 7, 7, 7, 7, 7};
  // The contour value and its integer of the older contour-line files.
  double valoreCvLv = 1.0;
  int16_t datoCvLv = 0;

  // Project-file block of the options; see COpzTri. A block written before
  // the older switches were kept leaves them as they are.
  QVR3DTCL_EXPORT void SalvaInFile(ofpstream& os) const;
  QVR3DTCL_EXPORT void LeggeDaFile(ifpstream& is, bool replace);
};
