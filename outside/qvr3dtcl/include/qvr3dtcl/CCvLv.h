#pragma once
// The contour lines of a terrain model: each a spline under tension through
// its points, with the parameters the drawing needs to evaluate it.

#include <qvr3dtcl/qvr3dtcl_export.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ofpstream;
class ifpstream;

// Contour options, in the order the options dialog fills them (metres; the
// tension has no unit).
struct COpzCvLv {
  double equidistanza = 1.0;   // height step between contour lines
  double passoNotevoli = 5.0;  // height step of index contours
  double tensione = 1.0;       // spline tension; negative: computed end directions

  // Project-file block of the three values; see COpzTri.
  QVR3DTCL_EXPORT void SalvaInFile(ofpstream& os) const;
  QVR3DTCL_EXPORT void LeggeDaFile(ifpstream& is, bool replace);
};

// A point of a contour line.
struct TVrtPol {
  int16_t tipoVrt = 1;      // 1 no label; 2 a label lies on the interval ending here
  int16_t posScritta = -1;  // label start, percent of that interval (tipoVrt 2)
  double x = 0.0;
  double y = 0.0;
  double XP = 0.0;  // spline parameters at the point
  double YP = 0.0;
  double lungSeg = 0.0;  // chord to the next point; 0 for the last one
  float dxMax = 0.0f;    // extent of the curve over the interval to the next point
  float dyMax = 0.0f;
};

// One contour line; it owns its points.
struct TSngCvLv {
  double z = 0.0;
  double tension = 0.0;
  double sigmaP = 0.0;  // tension factor of the fit
  std::vector<std::unique_ptr<TVrtPol>> vrt;
};

// Lines and points are 0-based; an index out of range gives a null pointer
// and changes nothing. A line keeps its address while the set lives, until
// AnnullaTutto.
class QVR3DTCL_EXPORT CCvLv {
 public:
  CCvLv() = default;
  // Copies are deep: the copy owns copies of every line and point.
  CCvLv(const CCvLv& other);
  CCvLv& operator=(const CCvLv& other);
  CCvLv(CCvLv&&) = default;
  CCvLv& operator=(CCvLv&&) = default;
  ~CCvLv() = default;

  int GetNuCvLv() const { return static_cast<int>(cvLv_.size()); }
  TSngCvLv* GetSngCvLvAt(int i);
  TVrtPol* GetVrtDiCvLv(int line, int point);
  void SetVrtDiCvLv(int line, int point, const TVrtPol& vrt);
  // Appends an empty line.
  void NuovoCvLv(double z, double tension, double sigmaP);
  // Appends a copy of the point to the last line; nothing without a line.
  void AddVrtAdUlt(const TVrtPol& vrt);
  // Removes every line; the options stay.
  void AnnullaTutto() { cvLv_.clear(); }

  COpzCvLv& GetOpzCvLv() { return opz_; }

  // The four leading values of the set, as the older contour-line files
  // give them (1.0 each by default).
  double GetValore(int k) const { return k >= 0 && k < 4 ? valori_[std::size_t(k)] : 0.0; }
  void SetValori(double v0, double v1, double v2, double v3) { valori_ = {v0, v1, v2, v3}; }

  // Project-file block of the lines and their points, then the four leading
  // values (the options have a block of their own); reading with `replace`
  // replaces every line and the values (a block without them keeps these).
  void SalvaInFile(ofpstream& os) const;
  void LeggeDaFile(ifpstream& is, bool replace);

 private:
  std::vector<std::unique_ptr<TSngCvLv>> cvLv_;
  COpzCvLv opz_;
  std::array<double, 4> valori_{1.0, 1.0, 1.0, 1.0};
};
