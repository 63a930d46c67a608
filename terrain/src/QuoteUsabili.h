#pragma once
// Which vertices and triangles of a terrain model take part in contours and
// volumes.

#include <fpstream/Quota.h>
#include <qvr3dtcl/CDtm.h>

#include <cmath>

// A finite, defined height.
inline bool QuotaUsabile(double z) { return std::isfinite(z) && QuotaDefinita(z); }

// A vertex with finite coordinates and a usable height.
inline bool VerticeUsabile(const TCoVrt& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && QuotaUsabile(v.z);
}

inline bool TriangoloUsabile(const TVrtTri& t) {
  return VerticeUsabile(t.pt[0]) && VerticeUsabile(t.pt[1]) && VerticeUsabile(t.pt[2]);
}
