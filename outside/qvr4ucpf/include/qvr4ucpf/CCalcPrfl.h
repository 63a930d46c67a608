#pragma once
// Profile computations: the terrain line of a new profile along named points
// over the TIN, heights along a profile's terrain line and its projects, and
// the check that completes a project against the terrain line.
// Distances and heights in metres; 1.7e200 is undefined.

#include <qvr0util/CPoint3dVector.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr4ucpf/qvr4ucpf_export.h>

class CVlaxEng;

// Builds new profiles of the set from a polyline of named points.
class QVR4UCPF_EXPORT CCalcPrfl {
 public:
  CCalcPrfl(CPrfl& prfl, CDtm& dtm, CPoint3dVector& punti, CVlaxEng& eng);

  // Appends to the set a profile of kind `tipo` whose terrain line runs
  // through the points, distances growing from `distIni` at the first.
  // Mode 2 adds a vertex (type 2) at every crossing of a triangle edge, with
  // the edge's height there; the points themselves (type 1, their names)
  // keep the heights they carry. True when a profile was appended: false,
  // the set unchanged, for fewer than two points, a point without a plan
  // position or a polyline of no length.
  bool AggiungiProfilo(int tipo, double distIni, int modo);

 private:
  CPrfl& prfl_;
  CDtm& dtm_;
  CPoint3dVector& punti_;
  [[maybe_unused]] CVlaxEng& eng_;
};

// The terrain height of the profile at a distance, linear between its terrain
// vertices; undefined outside the line or next to a vertex without height.
QVR4UCPF_EXPORT double GetQuotTerAtDistDiPrf(const CSngPrfl* prfl, double dist);

// The height of a project at a distance: on the parabola of a vertical curve
// that spans it, otherwise linear between its vertices (the first of equal
// distances wins); undefined outside the project, for a
// project out of range or where a vertex has no height. `trovata` tells
// whether the height is defined.
QVR4UCPF_EXPORT double GetQuotAtDistDiPrgtDiPrfl(const CSngPrfl* prfl, int prog, double dist,
                                                 bool& trovata);

// Completes a project against the terrain line: every terrain vertex that
// lies strictly inside the project's range and on no project vertex is
// inserted (kind 51, code 0, at the project's height, the terrain vertex's
// plan position, marked VRT_PROG_DA_TERRENO); then every project vertex gets its height above the
// terrain (undefined where either has none).
QVR4UCPF_EXPORT void ControlliEtInserPtPrfInPrgt(CSngPrfl* prfl, int prog);

// The same check, under the name the road commands call it by.
QVR4UCPF_EXPORT void CheckEtInserPtPrfInPrgt(CSngPrfl* prfl, int prog);

// Puts the plain vertices of a project that lie on a vertical curve onto the
// curve's parabola, with their height above the terrain recomputed.
QVR4UCPF_EXPORT void RicalcolaQuotaPtPartDiPrgt(CSngPrfl* prfl, int prog);

// Regenerates the names of a road's curves: the curve vertices are named
// "R1", "R2", ... in the order of the alignment.
class QVR4UCPF_EXPORT CRigenNomiRacStra {
 public:
  explicit CRigenNomiRacStra(CSngPrfl* strada);
  // Returns the number of curves named.
  int Rigenera();

 private:
  CSngPrfl* strada_;
};
