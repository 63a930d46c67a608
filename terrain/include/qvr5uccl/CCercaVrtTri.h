#pragma once
// The triangulation command: builds the TIN of a terrain model from the
// points of the drawing.

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr4dscl/CDisDtm.h>
#include <qvr5uccl/qvr5uccl_export.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// Asks before replacing existing triangles, shows the options and layers,
// collects the drawing's points, merges those closer than a millimetre,
// triangulates and refreshes the drawing of the model. The int argument has
// no effect.
QVR5UCCL_EXPORT void FCercaVrtTri(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int);

// A collected point, metres.
struct TPtTri {
  double x;
  double y;
  double z;
};

// Order of the collected points: by x, then by y, with a millimetre of
// tolerance on each.
struct TMinorePtXY {
  bool operator()(const std::unique_ptr<TPtTri>& a, const std::unique_ptr<TPtTri>& b) const;
};

// The context of one run of the command; the model, its drawing and the
// drawing of the host are referred to, not owned.
class QVR5UCCL_EXPORT CCercaVrtTri {
 public:
  CCercaVrtTri(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int arg);
  CCercaVrtTri(const CCercaVrtTri&) = delete;
  CCercaVrtTri& operator=(const CCercaVrtTri&) = delete;

  void Esegui();
  // Builds the layer list and shows the options dialog; true on confirmation.
  bool RichiestaOpzioni();
  void CercaPunti();
  void AggiungePunto(double x, double y, double z);
  // Merges close points and appends the resulting vertices to the TIN.
  void UnisciPuntiVicini();

 private:
  bool DaPrendere(int id) const;
  bool SuLayerScelto(int id) const;

  CDtm& dtm_;
  CDisDtm& dis_;
  CTri& tri_;
  COpzTri& opz_;
  CVlaxEng& eng_;
  [[maybe_unused]] int arg_;
  std::unique_ptr<CIntfcProgessCalcTri> finestra_;
  std::vector<std::string> layerScelti_;
  int nLayerScelti_ = 0;
  int contatore_ = 0;
  // Equal points keep the order in which they were collected.
  std::multiset<std::unique_ptr<TPtTri>, TMinorePtXY> punti_;
};
