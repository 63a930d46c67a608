#pragma once
// Horizontal curve insertion: puts (or edits) a curve on the plan vertex of a
// road nearest a point, then rebuilds the plan data that hang on the curves:
// every vertex's progressive distance, the curves' named principal points
// ("IRC", "FRC", "ICL", "FCL") and the vertices added where the axis crosses
// a triangle side of the terrain (type 2), so that the road's terrain line
// follows the terrain.

#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/CDisPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

#include <string>
#include <vector>

class CProgessCalcRaccO;

class QVR5UCSR_EXPORT CCalcRaccO {
 public:
  CCalcRaccO(CDtm& dtm, CPrfl& prfl, int indice, CDisPrfl& dis);
  // The progress window is not shared: a copy has none.
  CCalcRaccO(const CCalcRaccO& other);
  CCalcRaccO& operator=(const CCalcRaccO&) = delete;
  ~CCalcRaccO();

  // The command: asks, opens the curve dialog on the vertex nearest (x, y)
  // and on OK gives it the curve and rebuilds the derived vertices.
  void CalcRaccCircVrtNearTo(double x, double y);

 private:
  // Deletes the derived vertices, computes new ones, inserts them and tidies
  // the projects.
  void ricalcolaVrtDerivati();
  enum { kLista0 = 0, kLista1 = 1 };  // principal points, crossings

  void cancellaVrtDerivati();
  void calcolaVrtDerivati();
  void aggiungiVrt(double x, double y, double z, double progr, const char* nome, int lista);
  void scandisciRettifilo(double x1, double y1, double x2, double y2);
  double scandisciArco();
  void scandisciClotoideIngr();
  void scandisciClotoideUsc();
  void scandisciClotoide(int side);
  bool segmentoLato(double x1, double y1, double x2, double y2, const TVrtTri& t, int lato,
                    double progr, bool aggiungi);
  bool latoVicinoClotoide(double x1, double y1, double x2, double y2) const;
  void inserisciVrtAggiunti();
  void sistemaProgetti();

  CDtm& dtm_;
  CTri& tri_;
  CPrfl& prfl_;
  int indice_;
  CDisPrfl& dis_;
  CSngPrfl* strada_;
  std::vector<TVrtPrfl> aggiunti_[2];
  double progr_ = 0.0;
  double triClot_[6] = {};
  CRaccOriz* racc_ = nullptr;
  CProgessCalcRaccO* progress_ = nullptr;
};
