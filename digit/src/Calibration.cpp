// Calibration: the affine fit of scattered points, the projective maps of a
// grid's squares and the transformation of tablet counts.

#include <digit/CDigit.h>
#include <digit/DigitComm.h>
#include <digit/DigitDialogs.h>
#include <platform/MessageBox.h>

#include <cmath>
#include <vector>

#include "DigitUi.h"

namespace {

// Calibrates the tablet and turns its counts into east and north. Scattered points give one affine
// map by least squares; a grid gives one projective map per cell from its four corners. Both solve
// their equations with SolGausJ and keep the coefficients in coef_, so calibrazione_ must say
// which kind is stored there. IniziaCalibrazione resets that state, and it is set again only after
// all the coefficients have been found. TrasformaCoordDigit then takes the last decoded position
// under the input lock and applies the map in force.
constexpr int kCelle = 21;
// The stride is 21 whatever the size of the grid: cell (2, 3) is 2 * 21 + 3 = 45.
constexpr int cellIndex(int i, int j) { return i * kCelle + j; }

}  // namespace

// False only when the user keeps the existing calibration. Otherwise that calibration is gone from
// here on, even if the new one is cancelled later.
bool CDigit::IniziaCalibrazione(GWnd* parent, const std::string& title) {
  if (IsCalibrato()) {
    digit_ui::beep(platform::MB_ICONQUESTION);
    if (digit_ui::messageBox(parent, digit_ui::loadText(14210), title,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDNO) {
      return false;
    }
  }
  // The port's answer is not needed: without one no point arrives and the user cancels.
  calibrazione_ = kNonCalibrato;
  Init(parent);
  SendInitString();
  return true;
}

bool CDigit::CalibraPtSparsi(GWnd* parent) {
  // 1-2. The title, and the start of the calibration.
  const std::string title = digit_ui::loadText(14200);
  // Declining is no failure: the old calibration stays in force.
  if (!IniziaCalibrazione(parent, title)) return true;
  // 4. Collect the scattered points until the user stops or the list is full.
  std::vector<double> x, y, east, north;
  // Cancelling either dialog ends the collection but keeps the points already taken. A point joins
  // the lists only with both its known coordinates and its press.
  while (static_cast<int>(x.size()) < kMaxPtSparsi) {
    double e = 0, n = 0;
    if (dialogSelectPtiSparsi(parent, e, n) != 1) break;
    int px = 0, py = 0;
    if (dialogGetPnt(parent, title.c_str(), this, e, n, px, py) != 1) break;
    x.push_back(px);
    y.push_back(py);
    east.push_back(e);
    north.push_back(n);
  }
  // 5. At least 3 points give the coefficients.
  if (x.size() < 3) return false;
  return CalcoloCoefficientiPtSparsi(x.data(), y.data(), east.data(), north.data(),
                                     static_cast<int>(x.size()));
}

bool CDigit::CalibraGriglia(GWnd* parent) {
  // 1. The title, and the start of the calibration.
  const std::string title = digit_ui::loadText(14201);
  if (!IniziaCalibrazione(parent, title)) return true;
  // 2. The true cells of the grid.
  auto vere = std::make_unique<CelleVere>();
  // 3. Ask for the grid.
  if (dialogCalibraGriglia(parent, quadratiEst_, quadratiNord_, primoEst_, primoNord_,
                           intervalloEst_, intervalloNord_) != 1) {
    return false;
  }
  // These counts index the 21 by 21 tables, so they are checked again before use.
  if (quadratiEst_ < 1 || quadratiEst_ > kCelle || quadratiNord_ < 1 || quadratiNord_ > kCelle) {
    return false;
  }
  // 4. Take every node of the grid on the tablet.
  for (int i = 0; i <= quadratiEst_; ++i) {
    // The bounds are inclusive, since n squares have n + 1 nodes: a grid of 2 by 3 asks for 3 * 4
    // = 12 presses.
    for (int j = 0; j <= quadratiNord_; ++j) {
      const double e = primoEst_ + i * intervalloEst_;
      const double n = primoNord_ + j * intervalloNord_;
      int x = 0, y = 0;
      // Cancelling one node abandons the whole grid, and the tablet stays uncalibrated.
      if (dialogGetPnt(parent, title.c_str(), this, e, n, x, y) != 1) return false;
      PrendiNodo(i, j, x, y, e, n, *vere);
    }
  }
  // 5. The coefficients of every cell.
  return CalcoloCoefficientiOmog(*vere);
}

// A node is a corner of up to four cells. Corner 0 is low east and low north, 1 low east and high
// north, 2 high east and low north, 3 high in both. Node (1, 1) is thus corner 3 of cell (0, 0), 2
// of (0, 1), 1 of (1, 0) and 0 of (1, 1).
void CDigit::PrendiNodo(int i, int j, int x, int y, double east, double north, CelleVere& vere) {
  auto put = [&](int ci, int cj, int corner) {
    const int cell = cellIndex(ci, cj);
    verticiX_[cell].v[corner] = x;
    verticiY_[cell].v[corner] = y;
    vere.e[cell][corner] = east;
    vere.n[cell][corner] = north;
  };
  // The tests keep to the table, not to the grid in use. In a 2 by 2 grid node (2, 2) also writes
  // into cell (2, 2), which the loops over the grid never visit.
  if (i > 0 && j > 0) put(i - 1, j - 1, 3);
  if (i > 0 && j < kCelle) put(i - 1, j, 2);
  if (i < kCelle && j > 0) put(i, j - 1, 1);
  if (i < kCelle && j < kCelle) put(i, j, 0);
}

bool CDigit::TrasformaCoordDigit(double& east, double& north, int& button) {
  if (calibrazione_ == kNonCalibrato) return false;
  int x, y;
  {
    // Button and position are copied together so that they come from one state of the block; the
    // arithmetic runs after the lock is released.
    DigitInputLock hold;
    const DigitInput& input = digitInput();
    button = input.pressed;
    x = input.decodedX;
    y = input.decodedY;
  }
  return CalcoloCoordTrasfCalibrFine(x, y, east, north);
}

bool CDigit::CalcoloCoordTrasfCalibrFine(int x, int y, double& east, double& north) const {
  switch (calibrazione_) {
    case kCalibratoGriglia:
      return CalcoloTrasfGriglia(x, y, east, north);
    case kCalibratoPtSparsi:
      return CalcoloTrasfCoord(x, y, east, north);
    default:
      return false;
  }
}

// The grid's rectangle widened by a quarter interval, in whole units. First east 100, interval
// 10.5 and 3 squares give a margin of trunc(10 / 4) = 2, so east runs from 98 to 133.5. An
// interval below 4 adds no margin.
bool CDigit::GetSoloAreaCalibrata(double& east1, double& north1, double& east2,
                                  double& north2) const {
  if (calibrazione_ != kCalibratoGriglia) return false;
  const double mE = std::trunc(std::trunc(intervalloEst_) / 4);
  const double mN = std::trunc(std::trunc(intervalloNord_) / 4);
  east1 = primoEst_ - mE;
  north1 = primoNord_ - mN;
  east2 = quadratiEst_ * intervalloEst_ + primoEst_ + mE;
  north2 = quadratiNord_ * intervalloNord_ + primoNord_ + mN;
  return true;
}

// Maps the lower and upper tablet limits of the record; without a calibration it answers false and
// writes nothing.
bool CDigit::GetMaxAreaCalibrata(double& east1, double& north1, double& east2,
                                 double& north2) const {
  bool ok = CalcoloCoordTrasfCalibrFine(data_.LimInfX, data_.LimInfY, east1, north1);
  if (ok) ok = CalcoloCoordTrasfCalibrFine(data_.LimSupX, data_.LimSupY, east2, north2);
  return ok;
}

// Scattered points.

bool CDigit::CalcoloCoefficientiPtSparsi(const double* x, const double* y, const double* east,
                                         const double* north, int count) {
  // One row (1, x, y) per point, so the solution is the constant, the x factor and the y factor.
  std::vector<double> m(static_cast<size_t>(count) * 3);
  for (int k = 0; k < count; ++k) {
    m[k * 3] = 1;
    m[k * 3 + 1] = x[k];
    m[k * 3 + 2] = y[k];
  }
  double a[3], b[3];
  bool singular = false;
  LeastSqareMatrix(m.data(), east, a, count, 3, singular);
  // East and north share the same matrix, so a singular one rules out both.
  if (!singular) LeastSqareMatrix(m.data(), north, b, count, 3, singular);
  if (singular) {
    calibrazione_ = kNonCalibrato;
    return false;
  }
  // East goes to cell (0, 0) and north to cell (1, 1), the places CalcoloTrasfCoord reads. A grid
  // calibration uses the same storage.
  std::copy_n(a, 3, coef_[cellIndex(0, 0)].c);
  std::copy_n(b, 3, coef_[cellIndex(1, 1)].c);
  calibrazione_ = kCalibratoPtSparsi;
  return true;
}

bool CDigit::CalcoloTrasfCoord(double x, double y, double& east, double& north) const {
  const double* a = coef_[cellIndex(0, 0)].c;
  const double* b = coef_[cellIndex(1, 1)].c;
  east = a[0] + a[1] * x + a[2] * y;
  north = b[0] + b[1] * x + b[2] * y;
  return true;
}

// Forms the normal equations, the matrix's transpose times itself and times the right side, and
// solves them. The local arrays limit it to 3 unknowns. Points all on one line make the system
// singular.
void CDigit::LeastSqareMatrix(const double* matrix, const double* rhs, double* solution, int rows,
                              int unknowns, bool& singular) {
  double n[3 * 3] = {};
  double c[3] = {};
  for (int r = 0; r < unknowns; ++r) {
    for (int s = 0; s < unknowns; ++s) {
      double sum = 0;
      for (int k = 0; k < rows; ++k) sum += matrix[k * unknowns + r] * matrix[k * unknowns + s];
      n[r * unknowns + s] = sum;
    }
    double sum = 0;
    for (int k = 0; k < rows; ++k) sum += matrix[k * unknowns + r] * rhs[k];
    c[r] = sum;
  }
  SolGausJ(n, c, solution, unknowns, singular);
}

void CDigit::Swap(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

// Gauss-Jordan elimination with full pivoting. The matrix is replaced by its inverse, b is left as
// it was, and the solution is written only on success. chosen[k] counts how often k has served as
// pivot.
void CDigit::SolGausJ(double* a, const double* b, double* solution, int n, bool& singular) {
  singular = false;
  std::vector<double> x(b, b + n);
  // 1. The pivot bookkeeping.
  std::vector<int> pivotRow(n), pivotCol(n), chosen(n, 0);
  auto at = [&](int r, int c) -> double& { return a[r * n + c]; };
  for (int step = 0; step < n; ++step) {
    // 2. The largest element not yet in a pivot row or column.
    double big = 0;
    int row = -1, col = -1;
    for (int r = 0; r < n; ++r) {
      if (chosen[r] == 1) continue;
      for (int c = 0; c < n; ++c) {
        if (chosen[c] > 1) {
          singular = true;
          return;
        }
        if (chosen[c] == 0 && std::fabs(at(r, c)) > big) {
          big = std::fabs(at(r, c));
          row = r;
          col = c;
        }
      }
    }
    // Written as a negation so that a remainder holding nothing but NaN ends here too, as does one
    // that is all zeros.
    if (!(big > 0)) {
      singular = true;
      return;
    }
    // 3. The pivot moved onto the diagonal.
    ++chosen[col];
    // The right side is swapped along with the row, or the equations would no longer match their
    // values.
    if (row != col) {
      for (int c = 0; c < n; ++c) Swap(at(row, c), at(col, c));
      Swap(x[row], x[col]);
    }
    pivotRow[step] = row;
    pivotCol[step] = col;
    // 4. The pivot row divided by the pivot.
    const double inverse = 1.0 / at(col, col);
    // The slot is set to 1 before the scaling so that it ends up holding the inverse's element: a
    // pivot of 4 becomes 1, then 0.25.
    at(col, col) = 1;
    for (int c = 0; c < n; ++c) at(col, c) *= inverse;
    x[col] *= inverse;
    // 5. The pivot column cleared in every other row.
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      // The factor is saved first because the next line clears its slot, which from then on
      // gathers the inverse.
      const double factor = at(r, col);
      at(r, col) = 0;
      for (int c = 0; c < n; ++c) at(r, c) -= at(col, c) * factor;
      x[r] -= x[col] * factor;
    }
  }
  // 6. The columns swapped back in reverse order.
  for (int step = n - 1; step >= 0; --step) {
    // This reorders only the inverse in the matrix; x already follows the order of the unknowns.
    if (pivotRow[step] == pivotCol[step]) continue;
    for (int r = 0; r < n; ++r) Swap(at(r, pivotRow[step]), at(r, pivotCol[step]));
  }
  for (int c = 0; c < n; ++c) {
    if (chosen[c] != 1) {
      singular = true;
      return;
    }
  }
  std::copy(x.begin(), x.end(), solution);
}

// Grid.

bool CDigit::CalcoloCoefficientiOmog(const CelleVere& vere) {
  for (int i = 0; i < quadratiEst_; ++i) {
    for (int j = 0; j < quadratiNord_; ++j) {
      // One singular cell voids the whole grid, so no point can meet a cell without coefficients.
      if (!CalcoloCoefOmog(cellIndex(i, j), vere)) {
        calibrazione_ = kNonCalibrato;
        return false;
      }
    }
  }
  calibrazione_ = kCalibratoGriglia;
  return true;
}

// Four corners with two equations each give the 8 coefficients of the cell's map. Corner k fills
// rows 2k for east and 2k + 1 for north.
bool CDigit::CalcoloCoefOmog(int cell, const CelleVere& vere) {
  double a[8 * 8] = {};
  double r[8];
  for (int k = 0; k < 4; ++k) {
    const double x = verticiX_[cell].v[k];
    const double y = verticiY_[cell].v[k];
    const double e = vere.e[cell][k];
    const double n = vere.n[cell][k];
    double* rowE = a + (2 * k) * 8;
    double* rowN = a + (2 * k + 1) * 8;
    rowE[0] = x;
    rowE[1] = y;
    rowE[2] = 1;
    // The map e = (c0 x + c1 y + c2) / (c6 x + c7 y + 1), multiplied out, moves the c6 and c7
    // terms to the left side. With x = 2 and e = 10 this element is -20.
    rowE[6] = -x * e;
    rowE[7] = -y * e;
    rowN[3] = x;
    rowN[4] = y;
    rowN[5] = 1;
    rowN[6] = -x * n;
    rowN[7] = -y * n;
    r[2 * k] = e;
    r[2 * k + 1] = n;
  }
  bool singular = false;
  double c[8];
  SolGausJ(a, r, c, 8, singular);
  if (singular) return false;
  std::copy_n(c, 8, coef_[cell].c);
  return true;
}

void CDigit::CalcoloTrasfOmog(int cell, double x, double y, double& east, double& north) const {
  const double* c = coef_[cell].c;
  // The divisor is shared by both coordinates. With c[6] and c[7] zero it is 1 and the map is
  // affine.
  const double w = c[6] * x + c[7] * y + 1;
  east = (c[0] * x + c[1] * y + c[2]) / w;
  north = (c[3] * x + c[4] * y + c[5]) / w;
}

// A point on an edge shared by two cells goes to the first that accepts it, i before j. The answer
// is true for outside points as well, which get extrapolated coordinates.
bool CDigit::CalcoloTrasfGriglia(int x, int y, double& east, double& north) const {
  const int32_t p[2] = {x, y};
  // 1. The first cell that holds the point; its corners' box rejects most.
  for (int i = 0; i < quadratiEst_; ++i) {
    for (int j = 0; j < quadratiNord_; ++j) {
      const int cell = cellIndex(i, j);
      const int32_t* cx = verticiX_[cell].v;
      const int32_t* cy = verticiY_[cell].v;
      if (p[0] < std::min({cx[0], cx[1], cx[2], cx[3]}) ||
          p[0] > std::max({cx[0], cx[1], cx[2], cx[3]}) ||
          p[1] < std::min({cy[0], cy[1], cy[2], cy[3]}) ||
          p[1] > std::max({cy[0], cy[1], cy[2], cy[3]})) {
        continue;
      }
      // The box of a slanted cell also covers points beyond its sides, so the exact test decides.
      if (PtInRect(cell, x, y)) {
        CalcoloTrasfOmog(cell, x, y, east, north);
        return true;
      }
    }
  }
  // 2-3. Outside every cell: the nearest cell's transformation.
  CalcoloTrasfOmog(CellaPiuVicina(x, y), x, y, east, north);
  return true;
}

// Compares squared distances to the midpoint between corners 0 and 3: corners (0, 0) and (100,
// 100) give (50, 50). A tie keeps the earlier cell, and without any cell the answer is 0.
int CDigit::CellaPiuVicina(int x, int y) const {
  double best = 1e200;
  int found = 0;
  for (int i = 0; i < quadratiEst_; ++i) {
    for (int j = 0; j < quadratiNord_; ++j) {
      const int cell = cellIndex(i, j);
      const double mx = (static_cast<double>(verticiX_[cell].v[0]) + verticiX_[cell].v[3]) / 2;
      const double my = (static_cast<double>(verticiY_[cell].v[0]) + verticiY_[cell].v[3]) / 2;
      const double d = (mx - x) * (mx - x) + (my - y) * (my - y);
      if (d < best) {
        best = d;
        found = cell;
      }
    }
  }
  return found;
}

bool CDigit::PtInRect(int cell, int x, int y) const {
  const int32_t* cx = verticiX_[cell].v;
  const int32_t* cy = verticiY_[cell].v;
  const int32_t c[4][2] = {{cx[0], cy[0]}, {cx[1], cy[1]}, {cx[2], cy[2]}, {cx[3], cy[3]}};
  const int32_t p[2] = {x, y};
  // The cell is split along the diagonal from corner 1 to corner 2. Both triangles list their
  // corners counterclockwise when x grows with east and y with north, the turn that PtInTri
  // expects.
  return PtInTri(c[0], c[2], c[1], p) || PtInTri(c[2], c[3], c[1], p);
}

bool CDigit::PtInTri(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* p) {
  auto ok = [](int v) { return v == 0 || v == 1; };
  // The point must lie to the left of each side or on it; 0 is the answer for a point on the side
  // itself.
  return ok(Ccw(a, b, p)) && ok(Ccw(b, c, p)) && ok(Ccw(c, a, p));
}

int CDigit::Ccw(const int32_t* p0, const int32_t* p1, const int32_t* p2) {
  // Widened before subtracting, since products of counts soon exceed 32 bits: 100000 * 100000 is
  // 10000000000.
  const int64_t d1x = int64_t{p1[0]} - p0[0], d1y = int64_t{p1[1]} - p0[1];
  const int64_t d2x = int64_t{p2[0]} - p0[0], d2y = int64_t{p2[1]} - p0[1];
  if (d1x * d2y > d1y * d2x) return 1;
  if (d1x * d2y < d1y * d2x) return -1;
  // The three points are in line from here on. For p0 (0, 0) and p1 (4, 0), p2 at (-1, 0) lies
  // behind p0 and gives -1, (6, 0) lies beyond p1 and gives 1, and (2, 0) lies between them and
  // gives 0.
  if (d1x * d2x < 0 || d1y * d2y < 0) return -1;
  if (d1x * d1x + d1y * d1y < d2x * d2x + d2y * d2y) return 1;
  return 0;
}
