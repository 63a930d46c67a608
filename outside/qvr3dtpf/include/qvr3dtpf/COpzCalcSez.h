#pragma once
// Options of a road's cross sections, kept in the road profile.

#include <qvr3dtpf/qvr3dtpf_export.h>

#include <cstdint>
#include <string>

struct QVR3DTPF_EXPORT COpzCalcSez {
  double EstSx = -20.0;    // left extent of a section (signed offset, negative)
  double EstDx = 20.0;     // right extent
  double Passo = 20.0;     // spacing of the stations
  bool ConPtPrinc = true;  // sections at the curves' principal points
  bool ConSezIni = true;   // the section at the start distance
  bool ConSezFin = true;   // the section at the end distance
  int32_t ModoPasso = 1;   // 2: the stations restart at every element
  std::string NomeSagoma;  // the road template used
  double DistIni = 0.0;
  double DistFin = 1.7e200;  // undefined: the end of the road

  // What the road elements drawing draws, in this order.
  bool DisPtSez = true;        // section points
  bool DisRagRac = true;       // curve radii
  bool DisTabSez = true;       // section tables
  bool DisNomSez = true;       // section names
  bool DisNomRac = true;       // regenerate and draw curve names
  bool DisCarreggiata = true;  // carriageway
  bool DisBanchina = true;     // shoulders
  bool DisScarpata = true;     // side slopes
  bool AddScriPrfl = false;    // the sections' labels on the profile
  bool RinominaSez = false;    // rename the sections
};
