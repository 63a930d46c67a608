// The point list's coordinates by index, and adding a point.

#include <qvr0util/CPoint3dVector.h>

double CPoint3dVector::GetXcoordAt(int i) const { return valido(i) ? pts_[i].x : 1.7e200; }
double CPoint3dVector::GetYcoordAt(int i) const { return valido(i) ? pts_[i].y : 1.7e200; }
double CPoint3dVector::GetZcoordAt(int i) const { return valido(i) ? pts_[i].z : 1.7e200; }

void CPoint3dVector::AddPoint(double x, double y, double z, const char* name, const char* code) {
  pts_.push_back({x, y, z, name ? name : "", code ? code : ""});
}
