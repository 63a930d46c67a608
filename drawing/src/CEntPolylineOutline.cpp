// The outline of a wide polyline, which its box is made of. The outline and
// the curve generation are built in their own step; until then a wide
// polyline has no outline and so the empty box.

#include "vlaxcore/CEntPolyline.h"

void CEntPolyline::calcSilhouette(std::vector<PNT_3D>& outline) const { outline.clear(); }
