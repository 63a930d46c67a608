#pragma once
// Contour lines of a terrain model's TIN, each smoothed by a spline under
// tension (Cline's KURV1 for open lines, KURVP1 for closed ones).

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr4dscl/CDisDtm.h>
#include <qvr5uccl/qvr5uccl_export.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Traces, for every multiple of the equidistance between the lowest and the
// highest vertex height, the polylines where the level cuts the triangles,
// and stores each, fitted, in the model's contour set, replacing the earlier
// lines. The model, its drawing and the engine must outlive the object.
class QVR5UCCL_EXPORT CCalcCvLv {
 public:
  CCalcCvLv(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int unused);
  CCalcCvLv(const CCalcCvLv& other);
  CCalcCvLv& operator=(const CCalcCvLv&) = delete;
  ~CCalcCvLv();

  // The contour command: true when it ran to its end, false when the TIN has
  // no vertex, the user declined or the options were refused.
  bool Esegui();
  // Refits the line with the given tension and clears its label marks; a
  // line of fewer than two points, or a zero tension, leaves it unchanged.
  void RiCalcoloSpline(TSngCvLv* line, double tension);

 private:
  bool RichiestaOpzioni();
  void CalcoloPreliminare();
  bool LivelliAccettabili();
  void TrovaSpezzateAtQuota();
  void TrovaLatiAtQuota();
  int CercaQuotaInLato(int e, int t);
  bool CercaLatoDiTriConVerticeComune(int e, int t, int& triTrovato, int& latoTrovato);
  static double ValoreSuRetta(double z1, double c1, double z2, double c2, double z);
  void InvertiLaPolilinea();
  void VerificaDistanzaPuntiPoligonale();

  void CalcoloSpline();
  void Adatta(int n, double sigma);
  void Kurv1(int n, double slp1, double slpn, double sigma, double& sigmaP);
  void KurvP1(int n, double sigma, double& sigmaP);
  void TrovaIntervSplineAtt(double x1, double y1, double xp1, double yp1, double x2, double y2,
                            double xp2, double yp2, double len, double& dxm, double& dym);
  void CalcolaEstensioni(int n);
  // Vertex v takes the spline values of point i, with no label placed.
  void PoneSpline(TVrtPol& v, std::size_t i) const;
  void RiempiArrayPO();
  double Corda(int i, int j) const;

  void ApreFinestra(const char* title);
  void ScriveValore(double v);
  void ChiudeFinestra();

  CDtm& dtm_;
  CDisDtm& dis_;
  CTri* tri_;
  CCvLv* cvLv_;
  COpzCvLv* opzCvLv_;
  CVlaxEng& eng_;
  int unused_;
  std::unique_ptr<CIntfcProgessCalcTri> finestra_;
  int nTri = 0;
  int nPunti = 0;
  int contatore_ = 0;
  double quota = 0.0;
  double quotaMin = 0.0;
  double quotaMax = 0.0;
  double sigmaP = 0.0;
  std::vector<std::array<int32_t, 3>> triAdiacente;
  std::vector<std::array<int32_t, 3>> latoAdiacente;
  std::vector<bool> triLibero;
  std::vector<double> quotaMinTri;
  std::vector<double> quotaMaxTri;
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<double> XP;
  std::vector<double> YP;
  std::vector<double> lungSeg;
  std::vector<double> dxMax;
  std::vector<double> dyMax;
  std::vector<double> temp;
  // The triangles as points, and those left out for an undefined height.
  std::vector<TVrtTri> vrtTri_;
  std::vector<bool> triEscluso_;
  int nEsclusi_ = 0;
};
