// The code of a point of the point list.

#include <qvr0util/CPoint3dVector.h>

std::string CPoint3dVector::GetCodeAt(int i) const {
  return valido(i) ? pts_[static_cast<std::size_t>(i)].codice : std::string();
}
