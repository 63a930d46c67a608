#pragma once
// Cross sections of a road: walks the plan alignment element by element
// (straights, transition stretches, clothoid spirals, arcs), lays a section at
// every station of the spacing and, when asked, at the curves' principal
// points, takes each section's terrain line from the TIN along a five-point
// trace square to the axis, adds the road template, side slopes, ditches and
// road bed as projects, and adds the section to the road and draws it.
//
// Section distances are measured from the section's left end while it is
// built and from the axis afterwards (negative to the left).

#include <qvr0util/CPoint3dVector.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/CDisPrfl.h>
#include <qvr5ucsr/qvr5ucsr_export.h>

#include <string>

// True when the road at `indice` has sections and the user keeps them; on
// yes to the question the sections are erased from the drawing (last first)
// and deleted from the set, and the result is false.
QVR5UCSR_EXPORT bool VerificaSezioniEsistenti(CPrfl& prfl, int indice, CDisPrfl& dis,
                                              const std::string& titolo);

class QVR5UCSR_EXPORT CCalcSezStra {
 public:
  CCalcSezStra(CDtm& dtm, CPrfl& prfl, int indice, CVlaxEng& eng, CDisPrfl& dis);
  CCalcSezStra(const CCalcSezStra&) = default;
  CCalcSezStra& operator=(const CCalcSezStra&) = delete;
  ~CCalcSezStra() = default;

  // The checks and the options dialog; true when CalcolaSezioni may run.
  bool VerificaInit();
  // Computes the sections (after VerificaInit returned true).
  void CalcolaSezioni();

 private:
  // Walks of the elements.
  void percorriRettifilo(double x1, double y1, double x2, double y2, bool conFine,
                         const char* etichetta);
  void percorriTratto(int side, double x1, double y1, double x2, double y2, const char* etichetta);
  void percorriSegmento(int side, double x1, double y1, double x2, double y2, bool conFine,
                        const char* etichetta);
  void percorriClotoide(int side);
  void percorriArco();
  void avanzaStazione() { prossima_ += opz_.Passo; }
  void fineElemento(double s1);
  // One section on each kind of element, then from its trace.
  void sezioneRettifilo(double x1, double y1, double x2, double y2, double a, double progr,
                        const double* pend);
  void sezioneArco(double a, double progr, const char* etichetta);
  void sezioneClotoide(int side, double a, double progr, const char* etichetta);
  void sezioneDaTraccia(const double* xs, const double* ys, double zAsse, double progr,
                        const double* pend);
  void costruisciSezione(double progr, const double* pend);
  // Template geometry.
  void sagoma(double progr, const double* pend);
  void scarpata(int side, int prog, double x, double y, double zTer);
  bool fosso(int tipo, double& d, double& z, int verso, double fine, int side, int prog);
  bool passoLato(int modo, int prog, double& d, double& z, double dNuovo, double zNuovo,
                 int16_t codice, double x, double y, double fine, int verso);
  bool intersezTerreno(double d1, double z1, double& d2, double& z2, int verso) const;
  void inserisciVrt(int modo, int prog, double d, double z, int16_t codice, double x, double y);
  void cassonetto();
  double lunghezzaAsse() const;

  CDtm& dtm_;
  CTri& tri_;
  CPrfl& prfl_;
  int indice_;
  CVlaxEng& eng_;
  CDisPrfl& dis_;
  CSngPrfl* strada_;

  CSngPrfl* sez_ = nullptr;
  CPoint3dVector traccia_;
  double prossima_ = 0.0;
  double progrFine_ = 0.0;
  double progrUltSez_ = 0.0;
  CRaccOriz* racc_ = nullptr;
  CSagomaStra sagoma_;
  COpzCalcSez opz_;
  int contatore_ = 0;
  int indiceUltSez_ = -1;
  std::string etichetta_;
  bool conservate_ = false;
};
