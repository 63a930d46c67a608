#pragma once
// Display options of a terrain model.

#include <qvr3dtcl/qvr3dtcl_export.h>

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

  // Project-file block of the options; see COpzTri.
  QVR3DTCL_EXPORT void SalvaInFile(ofpstream& os) const;
  QVR3DTCL_EXPORT void LeggeDaFile(ifpstream& is, bool replace);
};
