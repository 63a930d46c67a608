#pragma once
// Plain records of the profile model: a plan vertex's extension, a horizontal
// curve's definition, the vertices of projects and the marks of a profile.
// Distances and heights in metres; 1.7e200 stands for an undefined value.

#include <cstdint>
#include <string>

// Extension record of a plan vertex: the offsets of the two lane edges from
// the axis (left negative) and the plan points of the two edges. The X and Y
// pairs are contiguous arrays [left, right]: callers pass pointers into them.
struct TVrtExtD {
  double Largh[2] = {-1.0, 1.0};
  double X[2] = {1.7e200, 1.7e200};
  double Y[2] = {1.7e200, 1.7e200};
};
static_assert(sizeof(TVrtExtD) == 6 * sizeof(double));

// Entry and exit kinds of a horizontal curve.
enum : int32_t {
  RACC_TRANS_NESSUNA = 0,   // the arc meets the straight directly
  RACC_TRANS_TRATTO = 1,    // a transition stretch on the straight, no spiral
  RACC_TRANS_CLOTOIDE = 2,  // a clothoid spiral
};

// Definition of a horizontal curve, 64 bytes, stored as it stands.
// Num[0]: radius of the arc (m); Num[1]: entry transition length (m);
// Num[2]: exit transition length (m); Num[3..5]: kept for the caller, unused
// by the geometry. A transition length counts only for an entry or exit kind
// other than RACC_TRANS_NESSUNA, and an undefined one counts as 0.
struct TDefRaccO {
  int32_t ConArco = 1;  // 1 when the curve has a circular arc
  int32_t TipoIngr = RACC_TRANS_NESSUNA;
  int32_t TipoUsc = RACC_TRANS_NESSUNA;
  int32_t Flag = 0;
  double Num[6] = {1.7e200, 0.0, 1.7e200, 1.7e200, 1.7e200, 1.7e200};
};
static_assert(sizeof(TDefRaccO) == 64);

// Kinds of a project vertex.
enum : int16_t {
  VRT_PROG_SEMPLICE = 51,  // '3', a plain vertex
  VRT_PROG_RACC_V = 58,    // ':', a vertex with a vertical curve
};

// Definition of a vertical curve: a parabola centred on a project vertex.
// Tipo 1: Num is the curve's length (m); Tipo 2: Num is its vertex radius
// (m), the length being the radius times the change of grade. An undefined
// or non-positive number, or another kind, gives no curve; the default
// (2, undefined) is the one offered for a vertex without a curve.
enum : int32_t {
  RACC_V_LUNGHEZZA = 1,
  RACC_V_RAGGIO = 2,
};
struct TDefRaccV {
  int32_t Tipo = RACC_V_RAGGIO;
  double Num = 1.7e200;
};

// A computed vertical curve: its definition, where it starts and ends and
// the heights there, and whether it is valid.
struct TRaccVert {
  TDefRaccV Def;
  bool Valido = false;
  double DistIni = 1.7e200;
  double DistFin = 1.7e200;
  double QuotaIni = 1.7e200;
  double QuotaFin = 1.7e200;
  // The grades (m/m) before and after the vertex.
  double Pend[2] = {0.0, 0.0};

  // The height on the parabola at a distance within the curve.
  double QuotaA(double dist) const {
    const double l = DistFin - DistIni;
    const double t = dist - DistIni;
    return QuotaIni + Pend[0] * t + (Pend[1] - Pend[0]) * t * t / (2.0 * l);
  }
};

// The integer of a project vertex that ControlliEtInserPtPrfInPrgt inserted
// from the terrain line; EliminaCodiciSuperfluiDaPrgt removes such vertices.
inline constexpr int32_t VRT_PROG_DA_TERRENO = 1;

// A vertex of a project: kind, point code, distance along the profile,
// height, height of the project above the terrain (negative below it,
// undefined without terrain), plan X and Y (undefined without a plan
// position), and an integer of the caller's.
struct TVrtProg {
  int16_t Tipo = 0;
  int16_t Codice = 0;
  double Dist = 1.7e200;
  double Quota = 1.7e200;
  double DiffQuota = 1.7e200;
  double X = 1.7e200;
  double Y = 1.7e200;
  int32_t Dato = 0;
  // The vertical curve of a kind-58 vertex.
  TRaccVert RaccV;
};

// A jump of the terrain line's height at a distance.
struct TSaltQuo {
  double Dist = 1.7e200;
  double Quota1 = 1.7e200;  // height before the jump
  double Quota2 = 1.7e200;  // height after it
};

// A comment placed at a distance and height of the profile.
struct TComment {
  int16_t Tipo = 0;
  double Dist = 1.7e200;
  double Quota = 1.7e200;
  std::string Testo;
};

// A final text of the profile's table (types 9, 10 and 70 to 79).
struct TScriFin {
  int16_t Tipo = 0;
  double Dist = 1.7e200;
  double Quota = 1.7e200;
  int16_t Dato1 = 0;
  int16_t Dato2 = 0;
  std::string Testo;
};
