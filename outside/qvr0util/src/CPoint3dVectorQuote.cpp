// The height and the name of a point of the point list.

#include <qvr0util/CPoint3dVector.h>

void CPoint3dVector::SetZcoordAt(int i, double z) {
  if (valido(i)) pts_[static_cast<std::size_t>(i)].z = z;
}

std::string CPoint3dVector::GetNameAt(int i) const {
  return valido(i) ? pts_[static_cast<std::size_t>(i)].nome : std::string();
}
