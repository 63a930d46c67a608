#pragma once
// The triangulated irregular network (TIN) of a terrain model: its vertices,
// its triangles as triples of vertex indices, and the triangulation options.

#include <qvr3dtcl/TCoVrt.h>
#include <qvr3dtcl/qvr3dtcl_export.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ofpstream;
class ifpstream;

// Triangulation options; the nine leading flags in their fixed order, all off
// by default.
struct COpzTri {
  bool conStazioni = false;       // collect stations
  bool conPunti = false;          // collect surveyed points
  bool conOrientamenti = false;   // collect orientation points
  bool conPuntiConNome = false;   // collect named-point blocks
  bool usaLineeVincolo = false;   // breaklines are constraint edges
  bool filtraPuntiBordo = false;  // drop vertices outside every boundary contour
  bool filtraPuntiBuchi = false;  // drop vertices inside a hole contour
  bool usaBordi = false;          // boundary sides are constraint edges; filter triangles
  bool usaBuchi = false;          // hole sides are constraint edges; filter triangles

  // Project-file block (the nine flags); a read with `replace` false skips
  // it, a damaged one fails the stream and changes nothing.
  QVR3DTCL_EXPORT void SalvaInFile(ofpstream& os, short version) const;
  QVR3DTCL_EXPORT void LeggeDaFile(ifpstream& is, bool replace, short version);
};

// Indices are 0-based. Out-of-range indices give a null pointer or -1 and
// change nothing. Triangles keep their vertices in slots 0, 1, 2;
// OrdSensOrarTri puts them clockwise on the map, the order in which a point
// inside gives ItrePtSonoInSensoAntiOrar >= 0 with every directed side.
class QVR3DTCL_EXPORT CTri {
 public:
  int GetNuVrt() const { return static_cast<int>(vrt_.size()); }
  TCoVrt* GetVrtAt(int i);
  const TCoVrt* GetVrtAt(int i) const;
  // Appends a copy of the vertex.
  void AggiungeVrt(const TCoVrt& vrt) { vrt_.push_back(vrt); }
  // Removes vertex i; the later vertices move down by one. Triangles are not
  // renumbered: the triangulation removes vertices before it makes triangles.
  void ToglieVrt(int i);
  void VrtArReserve(int n);

  int GetNuTri() const { return static_cast<int>(tri_.size()); }
  // Appends a triangle with the vertices a, b, c in slots 0, 1, 2.
  void AggiungeTri(int a, int b, int c) { tri_.push_back({a, b, c}); }
  int GetVrtDiTri(int t, int k) const;
  void SetVrtDiTri(int t, int k, int v);
  // Puts triangle t clockwise on the map by exchanging slots 1 and 2 when it
  // runs counter-clockwise (SIDE > 0); an aligned triangle stays as it is.
  void OrdSensOrarTri(int t);
  // The centroid of triangle t: the means of its vertices' x and y.
  void CalcCentroTri(int t, double& x, double& y) const;
  TVrtTri GetVrtTriAt(int t) const;
  // Removes triangle t; the later triangles move down by one.
  void ToglieTriAt(int t);
  void TriArReserve(int n);

  // Removes all vertices and triangles; the options stay.
  void AnnullaTutto();

  COpzTri& GetOpzTri() { return opz_; }
  const COpzTri& GetOpzTri() const { return opz_; }

  // Project-file block: the vertices and the triangles (the options have a
  // block of their own). Reading with `replace` replaces both and keeps the
  // options; without it the block is skipped. A damaged block, or a triangle
  // naming a missing vertex, fails the stream and changes nothing.
  void SalvaInFile(ofpstream& os) const;
  void LeggeDaFile(ifpstream& is, bool replace);

  // The terrain height at (x, y), on the plane of a triangle that holds the
  // point (its sides included, either vertex order); 1.7e200 outside the
  // model or where a vertex has no height. A grid index over the triangles
  // is built on first use and rebuilt when triangles or vertices were added
  // or removed, or when a triangle the query meets has changed in place.
  double GetCoordZ(double x, double y) const;
  // The triangles that may meet the rectangle, each once, in increasing
  // order (from the same index; some may lie just outside it).
  void GetTriInRett(double xMin, double yMin, double xMax, double yMax,
                    std::vector<int>& tri) const;

 private:
  struct TIndiceQuote;
  const TIndiceQuote& indiceQuote() const;
  bool indiceValido(const TIndiceQuote& indice) const;

  bool triValido(int t) const { return t >= 0 && t < GetNuTri(); }

  std::vector<TCoVrt> vrt_;
  std::vector<std::array<int32_t, 3>> tri_;
  COpzTri opz_;
  mutable std::shared_ptr<const TIndiceQuote> indiceQuote_;
};
