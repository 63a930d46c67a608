#pragma once
// Earthwork volumes of a triangulated terrain model: cut ("sterro", terrain
// above the reference) and fill ("riporto", below it) against a level, a plane
// through three points or a second model, optionally inside a clip polygon.

#include <qvr0util/CPoint3dVector.h>
#include <qvr3dtcl/CTri.h>
#include <qvr5uccl/qvr5uccl_export.h>

#include <cstdint>
#include <memory>
#include <string>

class CVlaxEng;
class CFileOutTmp;
class CIntfcProgessCalcTri;

// Options of a computation against a level or a plane.
struct TOpzCalcVol {
  bool StampaRisultati;  // results into the report, else in a message box
  bool StampaParziali;   // one block of report rows for every piece
  bool DisegnaLinee;     // cut/fill boundary lines into the drawing
  bool TuttoIlModello;   // every triangle, else only inside the clip polygon
  bool SuQuota;          // against the level Quota, else the three-point plane
  double Quota;          // metres
};

// Works on the drawing and the model given to the constructor (not owned);
// one object may run several computations in turn. Areas in m², volumes in m³.
class QVR5UCCL_EXPORT CCalcVolumi {
 public:
  // An empty name becomes "Senza nome"; a path is reduced to its file name.
  CCalcVolumi(CVlaxEng& eng, CTri& model, void* owner, const char* name);
  ~CCalcVolumi();
  CCalcVolumi(const CCalcVolumi&) = delete;
  CCalcVolumi& operator=(const CCalcVolumi&) = delete;

  // Against the level or the last plane of Assegna3pt; the results go to a
  // message box or the report.
  void CalcoloVolumiAssoluti(TOpzCalcVol opz);
  // Both models against one level inside the clip polygon; asks before
  // printing. The second model must outlive the call.
  void CalcoloVolumiPerDiffSemplice(CTri* second, const char* name, double level);
  // Each triangle of the second model as clip polygon and reference plane.
  void CalcoloVolumiPerDiffTriPerTri(CTri* second, const char* name);
  // The clip polygon's corners in their order around it (either sense).
  void AssegnaPoligono(CPoint3dVector& corners);
  // The plane through points 0, 1, 2; three points aligned in plan are told
  // in a message box and keep the previous plane.
  void Assegna3pt(CPoint3dVector& pts);

  // Values of the last pass over a model.
  double GetAreaPiana() const { return areaPiana_; }
  double GetAreaReale() const { return areaReale_; }
  double GetSterro() const { return sterro_; }
  double GetRiporto() const { return riporto_; }

 private:
  void ContinuaCalcoloVolAssoluti();
  void InizioVisualizzazione();
  void FineVisualizzazione();
  void ApreFinestra(std::string title);
  void ChiudeFinestra();
  void ScriveValore(int i);
  void IniziaCalcoloVolumi(CTri& model);
  void ControllaEtCalcolaTriangolo(int index, TVrtTri& t);
  void CalcTriangConContrQuota(TVrtTri& t);
  void CalcIntersRettaPiano(double x1, double y1, double z1, double x2, double y2, double z2,
                            double& x, double& y, double& z);
  double CalcoloQuotaSuRiferimento(double x, double y) const;
  void CalcTriElemDaPt(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                       double y3, double z3);
  void CalcoloTriangElem(TVrtTri& t);
  void InserisciLinea(double x1, double y1, double z1, double x2, double y2, double z2, int layer);
  void DisegnaConfine(TVrtTri& t, const TCoVrt& i1, const TCoVrt& i2);
  void StampoIntestRisParz();
  bool ApreReport();
  void ChiudeReport();
  void StampaRiepilogoAssoluti();

  void ContinuaCalcoloPerDiffSemplice();
  void IniziaCalcoloVolumiDtt();
  void ControllaEtCalcolaTriangoloDtt(int index, TVrtTri& t);
  void CalcoloTriangElemDtt(TVrtTri& t);

  void ControlTriangInPolig(TVrtTri& t, bool full);
  void ModificaTriangolo(TVrtTri& t, int vertex, bool full, double& x, double& y, double& z);
  bool IntersezioneTriConPol(TVrtTri& t, int& side, double& x, double& y, double& z);
  bool IntersInternoLato(double& value, double& end1, double& end2) const;
  int PrimoVrtPolInTri(TVrtTri& t) const;
  bool VrtPolInTri(TVrtTri& t, double& x, double& y, double& z) const;
  int PtInternoAtPolig(double x, double y) const;
  bool IlPuntoEstNelSegmento(double x, double y, double xa, double ya, double xb, double yb) const;
  bool PuntiAllineati(double x1, double y1, double x2, double y2, double x3, double y3) const;
  double AreaCalcolataDaVettSgn() const;

  CVlaxEng& eng_;
  CTri& tri_;
  CTri* tri2_ = nullptr;
  TOpzCalcVol opz_{};
  std::unique_ptr<CFileOutTmp> report_;  // only while a computation writes it
  void* owner_;
  std::unique_ptr<CIntfcProgessCalcTri> progress_;  // only during the passes
  CPoint3dVector poligono_;
  double a_ = 0.0, b_ = 0.0, c_ = 0.0;
  double x3pt_[3] = {0.0, 0.0, 0.0};
  double y3pt_[3] = {0.0, 0.0, 0.0};
  double z3pt_[3] = {0.0, 0.0, 0.0};
  int32_t contatore_ = 0;
  int32_t triCorrente_ = 0;
  int32_t tri2Corrente_ = 0;
  bool numeroDaStampare_ = false;
  double areaPiana_ = 0.0, areaReale_ = 0.0, sterro_ = 0.0, riporto_ = 0.0;
  double quotaDiff_ = 0.0;
  // Triangles left out for an undefined height: in the last pass; of the
  // first and of the second model in the triangle-by-triangle method.
  int esclusi_ = 0;
  int esclusi1_ = 0;
  int esclusi2_ = 0;
  double totAreaPiana_ = 0.0, totAreaReale_ = 0.0, totSterro_ = 0.0, totRiporto_ = 0.0;
  double lungTacca_;
  std::string nome_;
  std::string nome2_;
  int32_t layer1_ = 0, layer2_ = 0, lineType_ = 0;
  int16_t colore_ = 0;
};
