// The breaklines of a terrain model.

#include <qvr3dtcl/CVnc.h>

#include <cstddef>

TVrtVnc* CVnc::GetVrtVncAt(int i) {
  return i >= 0 && i < GetNuVnc() ? &vnc_[static_cast<std::size_t>(i)] : nullptr;
}

const TVrtVnc* CVnc::GetVrtVncAt(int i) const {
  return i >= 0 && i < GetNuVnc() ? &vnc_[static_cast<std::size_t>(i)] : nullptr;
}
