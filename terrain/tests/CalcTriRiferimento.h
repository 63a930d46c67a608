#pragma once
// A plain transcription of the triangulation engine, kept only for the tests:
// closest pair over all pairs, selection sort, edge look-ups by scanning the
// triangles from the last. The library's CCalcTri must give the same result
// code, triangles, vertex slots and messages on every input.

#include <qvr3dtcl/CDtm.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>

#include <memory>
#include <utility>
#include <vector>

namespace riferimento {

class CCalcTri {
 public:
  explicit CCalcTri(CDtm& dtm);
  int Esegui();

 private:
  struct TLatoInv {
    int tri;
    int fine;
    int inizio;
  };
  using TLato = std::pair<int, int>;

  void FiltraPunti();
  void FiltraTriangoli();
  int PuntoInContorno(double x, double y, CCnt* cnt, int k);
  bool DentroQualche(CCnt* cnt, double x, double y, int minimo);
  int Triangola();
  int TriangolaInFinestra();
  void InserisceVertice(int k, int p);
  void PassiLawson();
  bool ScambioPossibile(int p1, int p2, int p3, int p4);
  bool ScambioConviene(int p1, int p2, int p3, int p4);
  double Qualita(int x, int y, int z);
  void ScambiaDiagonale(int t1, int t2, int u, int v, int c, int d);
  void Spinge(int u, int v);
  int Terzo(int t, int u, int v);
  bool HaVertice(int t, int v);
  double Dist2(int i, int j);
  double X(int i) { return tri->GetVrtAt(i)->x; }
  double Y(int i) { return tri->GetVrtAt(i)->y; }

  void RaccoglieVincoli();
  void RaccoglieDaContorni(CCnt* cnt);
  int CercaVertice(double x, double y);
  void AggiungeVincolo(int i, int j);
  bool EstVincolo(int i, int j);
  bool EsisteLato(int i, int j);
  void ForzaVincoliDelPunto(int k, int p);
  bool ForzaVincolo(int k, int a, int b);
  bool PassoVincolo(int a, int b);
  void ControllaVincoliPersi();

  void ApreFinestra(const char* titolo);
  void ScriveValore(int n);
  void ChiudeFinestra();

  CVnc* vnc;
  CCnt* buchi;
  CCnt* bordi;
  CTri* tri;
  COpzTri* opz;
  std::unique_ptr<CIntfcProgessCalcTri> finestra;
  int nVrt = 0;
  int nTri = 0;
  int nLatiInv = 0;
  int nPila = 0;
  int contatore = 0;
  int maxPila = 0;
  bool conVincoli = false;
  std::vector<TLato> vincoli;
  std::vector<bool> segnalati;
  std::vector<TLato> pila;
  std::vector<TLatoInv> inv;
  std::vector<int> ordine;
  std::vector<double> dist;
};

}  // namespace riferimento
