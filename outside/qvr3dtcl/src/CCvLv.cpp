// The contour lines of a terrain model and their vertices.

#include <qvr3dtcl/CCvLv.h>

// Holds contour lines and their points as separately allocated objects, so copying rebuilds them
// one by one through NuovoCvLv and AddVrtAdUlt. Lines are filled in order: points go to the line
// added last, and are dropped while there is none. The lookups return null for a bad index, and
// SetVrtDiCvLv relies on that to ignore it.
CCvLv::CCvLv(const CCvLv& other) : opz_(other.opz_), valori_(other.valori_) {
  for (const auto& l : other.cvLv_) {
    NuovoCvLv(l->z, l->tension, l->sigmaP);
    for (const auto& v : l->vrt) AddVrtAdUlt(*v);
  }
}

CCvLv& CCvLv::operator=(const CCvLv& other) {
  // The deep copy is finished in a temporary before its contents are moved in; self-assignment
  // skips that work.
  if (this != &other) *this = CCvLv(other);
  return *this;
}

TSngCvLv* CCvLv::GetSngCvLvAt(int i) {
  if (i < 0 || i >= GetNuCvLv()) return nullptr;
  return cvLv_[static_cast<size_t>(i)].get();
}

TVrtPol* CCvLv::GetVrtDiCvLv(int line, int point) {
  TSngCvLv* l = GetSngCvLvAt(line);
  if (!l || point < 0 || point >= static_cast<int>(l->vrt.size())) return nullptr;
  return l->vrt[static_cast<size_t>(point)].get();
}

void CCvLv::SetVrtDiCvLv(int line, int point, const TVrtPol& vrt) {
  if (TVrtPol* p = GetVrtDiCvLv(line, point)) *p = vrt;
}

void CCvLv::NuovoCvLv(double z, double tension, double sigmaP) {
  auto l = std::make_unique<TSngCvLv>();
  l->z = z;
  l->tension = tension;
  l->sigmaP = sigmaP;
  cvLv_.push_back(std::move(l));
}

void CCvLv::AddVrtAdUlt(const TVrtPol& vrt) {
  if (cvLv_.empty()) return;
  cvLv_.back()->vrt.push_back(std::make_unique<TVrtPol>(vrt));
}
