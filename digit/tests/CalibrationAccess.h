/*
 * Drives the calibration calculations of CDigit with points supplied by the caller. The two
 * fitting methods first mark the tablet as not calibrated, then hand over their data and return
 * the fit's own result. scansione reads the grid settings of a tablet that griglia has prepared,
 * while solve needs no tablet at all.
 */
#pragma once
// Fits a tablet's calibration from given points, without the dialogs.

#include <digit/CDigit.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CDigitCalibrazione {
 public:
  struct Punto {
    double x, y, east, north;
  };

  static bool puntiSparsi(CDigit& digit, const std::vector<Punto>& points) {
    // The fit takes four parallel arrays, so index k must mean the same point in each.
    std::vector<double> x, y, e, n;
    for (const Punto& p : points) {
      x.push_back(p.x);
      y.push_back(p.y);
      e.push_back(p.east);
      n.push_back(p.north);
    }
    digit.calibrazione_ = CDigit::kNonCalibrato;
    return digit.CalcoloCoefficientiPtSparsi(x.data(), y.data(), e.data(), n.data(),
                                             static_cast<int>(points.size()));
  }

  // The tablet counts of each node from its east and north.
  using Nodo = std::function<std::pair<int, int>(double east, double north)>;

  static bool griglia(CDigit& digit, int squaresEast, int squaresNorth, double firstEast,
                      double firstNorth, double intervalEast, double intervalNorth,
                      const Nodo& tablet) {
    digit.calibrazione_ = CDigit::kNonCalibrato;
    digit.quadratiEst_ = squaresEast;
    digit.quadratiNord_ = squaresNorth;
    digit.primoEst_ = firstEast;
    digit.primoNord_ = firstNorth;
    digit.intervalloEst_ = intervalEast;
    digit.intervalloNord_ = intervalNorth;
    auto vere = std::make_unique<CDigit::CelleVere>();
    // Both loops include their upper bound because nodes are the corners of the squares: 2 by 3
    // squares have 3 by 4 = 12 nodes.
    for (int i = 0; i <= squaresEast; ++i) {
      for (int j = 0; j <= squaresNorth; ++j) {
        const double e = firstEast + i * intervalEast;
        const double n = firstNorth + j * intervalNorth;
        auto [x, y] = tablet(e, n);
        digit.PrendiNodo(i, j, x, y, e, n, *vere);
      }
    }
    return digit.CalcoloCoefficientiOmog(*vere);
  }

  // The grid's transformation by the plain scan of every square's triangles.
  static void scansione(const CDigit& digit, int x, int y, double& east, double& north) {
    for (int i = 0; i < digit.quadratiEst_; ++i) {
      for (int j = 0; j < digit.quadratiNord_; ++j) {
        // Squares are numbered 21 to an east column, so square (2, 3) is 45. The first one that
        // contains the point wins.
        if (digit.PtInRect(i * 21 + j, x, y)) {
          digit.CalcoloTrasfOmog(i * 21 + j, x, y, east, north);
          return;
        }
      }
    }
    // A point outside every square is transformed with the nearest cell.
    digit.CalcoloTrasfOmog(digit.CellaPiuVicina(x, y), x, y, east, north);
  }

  // The matrix is taken by value, so the elimination works on a copy and the caller's stays
  // intact. False means it was singular.
  static bool solve(std::vector<double> a, const std::vector<double>& b,
                    std::vector<double>& solution) {
    bool singular = false;
    solution.assign(b.size(), 0);
    CDigit::SolGausJ(a.data(), b.data(), solution.data(), static_cast<int>(b.size()), singular);
    return !singular;
  }
};
