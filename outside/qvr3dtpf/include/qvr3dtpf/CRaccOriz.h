#pragma once
// A horizontal curve at a plan vertex of a road: an optional clothoid spiral
// or straight transition stretch on entry, a circular arc, and the same on
// exit, between the straight arriving at the vertex and the one leaving it.
//
// Points: A begins the entry transition (the straight before it ends there),
// B begins the arc, C ends it, D ends the exit transition (the next straight
// begins there). A transition stretch lies on the straight (A to B, C to D);
// a spiral leaves the straight at A and meets the arc at B.
//
// Cross slopes: on the arc the carriageway is one plane falling towards the
// inside of the curve, at the greater of the template's two slopes; along a
// transition (stretch or spiral) each side's slope goes linearly from the
// template's at the straight's end to the arc's at the arc's end.
//
// A curve whose definition has no radius, a zero or reversing deflection, or
// spirals that use up the deflection is not valid: all its points are the
// vertex, its lengths are 0 and it has no arc and no transitions, so that a
// walk along it passes the vertex as a plain corner.
//
// Lateral offsets are negative to the left of the travel direction (x east,
// y north). Distances in metres, slopes in percent.

#include <qvr3dtpf/RecordPrfl.h>
#include <qvr3dtpf/qvr3dtpf_export.h>

class QVR3DTPF_EXPORT CRaccOriz {
 public:
  // The definition first, as the curve's leading 64 bytes.
  TDefRaccO Def;

  CRaccOriz() = default;

  // The vertex and the far ends of its two straights.
  void SetVertici(double xPrec, double yPrec, double xVrt, double yVrt, double xSucc, double ySucc);
  // Recomputes the curve with the definition and the vertex's extension
  // record (its lane offsets and edge points are kept). False when the
  // definition gives no curve.
  bool CalcoloCompleto(const TDefRaccO& def, const TVrtExtD& ext);
  bool IsValido() const { return valido_; }

  // As computed: false, 0 and 0 for a curve that is not valid.
  bool ConArco() const { return valido_ && lungArco_ > 0.0; }
  int TipoIngr() const { return valido_ ? tipo_[0] : RACC_TRANS_NESSUNA; }
  int TipoUsc() const { return valido_ ? tipo_[1] : RACC_TRANS_NESSUNA; }
  // The transition length of the entry (side 0) or exit (side 1); 0 for none.
  double GetLungTrans(int side) const;
  double GetLungArco() const { return lungArco_; }
  double GetRaggio() const { return raggio_; }
  // 1 for a curve turning left, -1 for one turning right, 0 when not valid.
  int GetVerso() const { return valido_ ? verso_ : 0; }
  double GetXA() const { return pt_[0][0]; }
  double GetYA() const { return pt_[0][1]; }
  double GetXB() const { return pt_[1][0]; }
  double GetYB() const { return pt_[1][1]; }
  double GetXC() const { return pt_[2][0]; }
  double GetYC() const { return pt_[2][1]; }
  double GetXD() const { return pt_[3][0]; }
  double GetYD() const { return pt_[3][1]; }
  // The middle of the arc (B when there is no arc).
  double GetXMedio() const { return medio_[0]; }
  double GetYMedio() const { return medio_[1]; }
  double GetXCentro() const { return centro_[0]; }
  double GetYCentro() const { return centro_[1]; }

  // Gives the curve the carriageway offsets [left, right] of the template and
  // the edge points [left, right] of the vertex (copied).
  void InserisciLarghezzeCorsie(const double* largh, const double* x, const double* y);
  double GetLarghCorsia(int side) const { return largh_[side == 0 ? 0 : 1]; }

  // Axis point at `along` metres along the arc from B, clamped to the arc.
  void CalcSngCoordAsseRaccCirc(double along, double& x, double& y) const;
  // Distance along the arc from B of the foot of (x, y) on the arc's circle;
  // false (along 0) when it falls outside the arc or there is none.
  bool CalcDistSuRaccCirc(double x, double y, double& along) const;
  // Axis point on the entry spiral (side 0) `along` metres from A, or on the
  // exit spiral (side 1) `along` metres from D, clamped to the spiral.
  void CalcSngCoordAsseClotoide(int side, double along, double& x, double& y) const;

  // The section across the arc `along` metres from B: axis point, the two
  // carriageway edges and the two ends at the signed extents [left, right].
  void CalcCoordSezRaccCirc(double along, const double* estens, double& xAsse, double& yAsse,
                            double xCigl[2], double yCigl[2], double xEst[2], double yEst[2]) const;
  // The same across the entry (side 0) or exit (side 1) spiral, `along`
  // metres from its straight's end (A or D).
  void CalcCoordSezClotoide(int side, double along, const double* estens, double& xAsse,
                            double& yAsse, double xCigl[2], double yCigl[2], double xEst[2],
                            double yEst[2]) const;
  // Cross slopes [left, right] on the arc from the template's.
  void GetPendLungoRaccCirc(const double* pendSag, double* pend) const;
  // Cross slopes [left, right] on the entry (side 0) or exit (side 1)
  // transition, `dist` metres from its straight's end.
  void GetPendLungoTrattoIngres(int side, const double* pendSag, double dist, double* pend) const;

  // Samples the arc from B to C: consecutive samples are chords whose
  // sagitta is at most `toll` metres, the two ends included, at most `cap`
  // points (fewer, evenly spaced, when the tolerance would need more).
  // count gets the number written (0 when not valid or cap < 1).
  void CalcCoordAsseRaccCirc(double toll, int cap, int& count, double* x, double* y) const;
  // Samples the entry spiral from A to B (side 0) or the exit spiral from D
  // back to C (side 1), by the same rule at the arc's radius.
  void CalcCoordAsseClotoide(int side, double toll, int cap, int& count, double* x,
                             double* y) const;
  // A triangle enclosing the spiral of that side: its straight's end, the
  // meeting of its two end tangents and its arc end, slightly enlarged, in
  // the order for which ItrePtSonoInSensoAntiOrar is not negative inside.
  // All three points are the vertex when there is no spiral.
  void GetCoordTriIncludeClot(int side, double& x1, double& y1, double& x2, double& y2, double& x3,
                              double& y3) const;

 private:
  void annulla();
  // Point and travel direction at `along` metres on the spiral of a side.
  void puntoClotoide(int side, double along, double& x, double& y, double& dx, double& dy) const;
  void puntoArco(double along, double& x, double& y, double& dx, double& dy) const;
  void sezione(double x, double y, double dx, double dy, const double* estens, double xCigl[2],
               double yCigl[2], double xEst[2], double yEst[2]) const;
  int campiona(double lung, double toll, int cap) const;

  double vrt_[3][2] = {};  // previous, vertex, next
  TVrtExtD ext_;
  double largh_[2] = {0.0, 0.0};
  double edgeX_[2] = {1.7e200, 1.7e200};
  double edgeY_[2] = {1.7e200, 1.7e200};

  bool valido_ = false;
  int verso_ = 0;
  int tipo_[2] = {RACC_TRANS_NESSUNA, RACC_TRANS_NESSUNA};
  double lungTrans_[2] = {0.0, 0.0};
  double raggio_ = 0.0;
  double lungArco_ = 0.0;
  double dir_[2][2] = {};  // unit directions of the two straights
  double pt_[4][2] = {};   // A, B, C, D
  double centro_[2] = {};
  double medio_[2] = {};
};
