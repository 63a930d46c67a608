#pragma once
// A vertex of a profile. On a longitudinal profile it is a plan vertex of
// the alignment; on a cross section a point of the terrain line, of which
// only the distance and the height count.

#include <qvr3dtpf/CRaccOriz.h>
#include <qvr3dtpf/RecordPrfl.h>
#include <qvr3dtpf/qvr3dtpf_export.h>

#include <cstdint>
#include <memory>
#include <string>

// Plan vertex types.
enum : int16_t {
  VRT_PRFL_SEMPLICE = 1,  // ends a straight
  VRT_PRFL_AGGIUNTO = 2,  // added where the axis crosses a triangle edge
  VRT_PRFL_SPIGOLO = 4,   // ends a straight
  VRT_PRFL_RACCORDO = 8,  // carries a horizontal curve
};
// Types 1, 4 and 8: the vertices that shape the alignment.
inline constexpr int16_t VRT_PRFL_SIGNIFICATIVO = 0x0D;

// Copies copy the curve; the vertex owns it.
struct QVR3DTPF_EXPORT TVrtPrfl {
  std::string Nome;
  int16_t Tipo = VRT_PRFL_SEMPLICE;
  double X = 1.7e200;
  double Y = 1.7e200;
  double DistProgr = 1.7e200;  // progressive distance, or distance along a section
  double Quota = 1.7e200;      // terrain height
  double DistParz = 1.7e200;   // distance from the previous vertex, when kept
  TVrtExtD ExtD;
  // The curve of a type-8 vertex; null for the others (and for a damaged one).
  std::unique_ptr<CRaccOriz> Racc;

  TVrtPrfl() = default;
  TVrtPrfl(const TVrtPrfl& other);
  TVrtPrfl& operator=(const TVrtPrfl& other);
  TVrtPrfl(TVrtPrfl&&) noexcept = default;
  TVrtPrfl& operator=(TVrtPrfl&&) noexcept = default;
  ~TVrtPrfl();

  TVrtExtD* GetExtD() { return &ExtD; }
  // The curve only for a type-8 vertex that has one.
  CRaccOriz* GetRaccOriz() const { return Tipo == VRT_PRFL_RACCORDO ? Racc.get() : nullptr; }
};
