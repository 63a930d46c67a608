#pragma once
// The triangulation engine of a terrain model.

#include <qvr3dtcl/CDtm.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr5uccl/qvr5uccl_export.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Turns the vertices of a terrain model's TIN into triangles: drops the
// vertices outside the boundary contours or inside the hole contours,
// triangulates by a radial sweep from the closest pair of vertices with
// diagonal swaps, keeps breaklines and contour sides as triangle sides, drops
// the triangles whose centroid lies outside the boundaries or inside a hole,
// and leaves every triangle clockwise. The model is changed in place and must
// outlive the engine; one engine serves one run of Esegui.
class QVR5UCCL_EXPORT CCalcTri {
 public:
  explicit CCalcTri(CDtm& dtm);
  ~CCalcTri();
  CCalcTri(const CCalcTri&) = delete;
  CCalcTri& operator=(const CCalcTri&) = delete;

  // Result codes of Esegui. On 90, 91 and 92 the vertices stay and there is
  // no triangle.
  static constexpr int kRisFatto = 0;            // triangles built
  static constexpr int kRisPochiVertici = 90;    // fewer than 4 vertices
  static constexpr int kRisDoppione = 91;        // two vertices at one plan position
  static constexpr int kRisAllineati = 92;       // all on one line, or x or y not finite
  static constexpr int kRisNessunVertice = 100;  // none left after the point filter

  // Runs the triangulation and gives one of the result codes above. A
  // constraint edge that cannot be kept is told to the user in a message box and does not change
  // the result. Triangles the TIN had before are replaced.
  int Esegui();

  // 1 when (x, y) lies inside contour k of the set, -1 outside, 0 on one of
  // its sides or corners (a point on the line of a side beyond its ends is
  // not on the contour). The contour's sides run from stored vertex 1 to the
  // last, as CCnt lays them out.
  int PuntoInContorno(double x, double y, const CCnt* cnt, int k) const;

 private:
  struct TPunto {
    double x;
    double y;
  };
  // A triangle t of a vertex, with its two other vertices in slot order
  // after the vertex's own slot.
  struct TVoce {
    int32_t t;
    int32_t a;
    int32_t b;
  };
  // The triangles of a vertex, in no order; past the first kStella, in the
  // overflow list extra_[extra].
  static constexpr int kStella = 10;
  struct alignas(64) TStella {
    int32_t n;
    int32_t extra;
    TVoce v[kStella];
  };
  struct TLatoInv {
    int32_t tri;
    int32_t fine;
    int32_t inizio;
  };
  // A triangle: its vertices and, in the fast mode, its neighbours.
  struct alignas(32) TTri {
    std::array<int32_t, 3> v;
    std::array<int32_t, 3> n;
  };
  using TLato = std::pair<int32_t, int32_t>;

  void FiltraPunti();
  void FiltraTriangoli();
  bool DentroQualche(const CCnt* cnt, double x, double y, int minimo) const;
  int Triangola();
  int TriangolaInFinestra();
  int InserisceTutti(int scritti);
  bool CoppiaPiuVicina(int& a, int& b, double& d2);
  int PrimoConDoppione() const;
  bool CoppiaPiuVicinaPerDivisione(int& a, int& b, double& d2);
  void OrdinaPerDistanza(int a, int b);
  void PreparaVertici();
  void InserisceVertice(int k, int p);
  void ScansioneTangenti(int p, int& iL, int& iR) const;
  bool TangenteVicina(int p, int segno, int& iT);
  static int SettoreDi(double dx, double dy);
  void PreparaSettori();
  void AzzeraSettori();
  void EntraInSettore(int v);
  int PartenzaVicina(int p) const;
  void AggiornaInvolucro(int iL, int iR, int p);
  void PassiLawson();
  bool ScambioPossibile(int p1, int p2, int p3, int p4) const;
  bool ScambioConviene(int p1, int p2, int p3, int p4) const;
  bool DaScambiare(int p1, int p2, int p3, int p4) const;
  void ScambiaDiagonale(int t1, int t2, int u, int v, int c, int d);
  void Spinge(int u, int v, int t);
  bool CuceNuovo(int N, int T, int prec, int f, int t, int p);
  int Vicino(int t, int u, int v) const;
  static int SlotDelLato(const TTri& r, int u, int v);
  bool ImpostaVicino(int t, int u, int v, int n);
  bool Ribalta(int X, int Y, int x, int y, int cx, int cy, const std::array<int32_t, 3>& sx,
               const std::array<int32_t, 3>& sy);
  int TriDelLato(int u, int v, int suggerito) const;
  bool EsisteLatoVicini(int u, int v) const;
  void DueTriVicini(int u, int v, int suggerito, int& A, int& B, int& cA, int& cB) const;

  int NuovoTri(int a, int b, int c);
  // Sets the three slots of triangle t.
  void Imposta(int t, int a, int b, int c);
  // Adds an entry to the star of x; its place there.
  int Collega(int x, const TVoce& voce);
  void Scollega(int x, int i);
  TVoce& VoceAt(int x, int i);
  int Indice(int x, int t);
  template <class F>
  void PerOgniVoce(int x, F&& f) const;
  int Terzo(int t, int u, int v) const;
  void DueTriDelLato(int u, int v, int& A, int& B, int& cA, int& cB) const;

  void RaccoglieVincoli();
  void RaccoglieDaContorni(const CCnt* cnt);
  int CercaVertice(double x, double y) const;
  void AggiungeVincolo(int i, int j);
  bool EstVincolo(int i, int j) const;
  bool EsisteLato(int i, int j) const;
  void ForzaVincoliDelPunto(int k, int p);
  bool ForzaVincolo(int k, int a, int b);
  bool PassoVincolo(int a, int b);
  void ControllaVincoliPersi();

  void ApreFinestra(const char* titolo);
  void ScriveValore(int n);
  void ScriveValori(int da, int a);
  void ChiudeFinestra();

  CVnc* vnc_;
  CCnt* buchi_;
  CCnt* bordi_;
  CTri* tri_;
  COpzTri* opz_;
  std::unique_ptr<CIntfcProgessCalcTri> finestra_;
  int nVrt_ = 0;
  int nTri_ = 0;
  int nLatiInv_ = 0;
  int nPila_ = 0;
  int contatore_ = 0;
  int maxPila_ = 0;
  bool conVincoli_ = false;
  // Constraint edges, first as TIN indices, then as insertion positions.
  std::vector<TLato> vincoli_;
  std::vector<bool> segnalati_;
  // Constraint edges of each vertex (indices into vincoli_, rising), as
  // ranges of one array.
  std::vector<int32_t> vincDiInizio_;
  std::vector<int32_t> vincDi_;
  std::vector<TLato> pila_;
  // Hull edges: the window inv_[invInizio_ .. invInizio_ + nLatiInv_), the
  // start points beside them, and each vertex's hull entry (or -1).
  std::vector<TLatoInv> inv_;
  std::vector<TPunto> invPt_;
  std::vector<TLatoInv> visibili_;
  int invInizio_ = 0;
  std::vector<int32_t> posInv_;
  // Sectors of directions from centro_, the first triangle's centre: the
  // bounds of each (TSettore), the sector of each vertex, the hull vertices
  // in each, the greatest distance from the centre of any vertex put
  // in each and in all, and the last vertex put in each.
  static constexpr int kSettori = 256;
  static constexpr int kPassiMax = 64;
  struct TSettore {
    double ux0, uy0, ux1, uy1;
    double fattore;
  };
  std::vector<TSettore> geoSett_;
  TPunto centro_{0, 0};
  std::vector<int32_t> settDi_;
  std::vector<int32_t> nSett_;
  std::vector<double> raggioSett_;
  double raggio_ = 0;
  std::vector<int32_t> ultimoSett_;
  std::vector<uint32_t> marcaSett_ = std::vector<uint32_t>(kSettori, 0);
  uint32_t marcaGiro_ = 0;
  // ordine_[i]: the TIN index of the vertex inserted at position i. Inside
  // the sweep vertices are named by their position.
  std::vector<int32_t> ordine_;
  std::vector<double> dist_;
  std::vector<TPunto> pt_;
  // TIN vertices by rising x, for CercaVertice.
  std::vector<int32_t> perX_;
  // Triangles, and the triangles of each vertex.
  std::vector<TTri> tv_;
  std::vector<TStella> stella_;
  // For each triangle and slot, the place of its entry in that vertex's star;
  // unused once a triangle has had a repeated vertex (degenere_).
  std::vector<std::array<int32_t, 3>> indice_;
  bool degenere_ = false;
  // Overflow lists, reused through liberi_ so that they keep their storage.
  std::vector<std::vector<TVoce>> extra_;
  std::vector<int32_t> liberi_;
  // Fast mode: no constraint edge, and no side of more than two triangles so
  // far; triangles keep their neighbours (across the side from slot k to
  // k + 1, in tv_) in place of the vertices' lists, each vertex one of its
  // triangles and its number of sides, each stack entry a triangle that had
  // its edge; the vertex being inserted has its list of neighbours.
  bool rapido_ = false;
  bool interrotto_ = false;
  std::vector<int32_t> triDi_;
  std::vector<int32_t> grado_;
  int pCorrente_ = -1;
  std::vector<int32_t> vicinidiP_;
  std::vector<int32_t> pilaTri_;
};
