#pragma once
// Fixtures of the road tests: a TIN over a plane, a road on a polyline with
// its grade line, a defined template, dialogs and message boxes answered.

#include <platform/MessageBox.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr4dgsr/DlgStraOpzCalcSez.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace prova {

inline constexpr double U = 1.7e200;

// A grid of square cells of `passo` metres over the box, each cut into two
// triangles (clockwise on the map), heights from z(x, y).
inline void pianoTin(CDtm& dtm, double x0, double y0, double x1, double y1, double passo,
                     const std::function<double(double, double)>& z) {
  CTri& tri = dtm.GetTri();
  tri.AnnullaTutto();
  const int nx = static_cast<int>((x1 - x0) / passo + 0.5),
            ny = static_cast<int>((y1 - y0) / passo + 0.5);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const double x = x0 + i * passo, y = y0 + j * passo;
      tri.AggiungeVrt({x, y, z(x, y)});
    }
  auto id = [nx](int i, int j) { return j * (nx + 1) + i; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      tri.AggiungeTri(id(i, j), id(i, j + 1), id(i + 1, j + 1));
      tri.AggiungeTri(id(i, j), id(i + 1, j + 1), id(i + 1, j));
    }
}

// A road of the set through the plan points (type 1), named "A", their
// progressives along the polyline, with a grade line of the given
// (progressive, height) vertices when any.
inline int strada(CPrfl& set, const std::vector<std::pair<double, double>>& punti,
                  const std::vector<std::pair<double, double>>& livelletta) {
  const int indice = set.AggiungeSngPrfl(0);
  CSngPrfl* s = set.GetSngPrflAt(indice);
  s->SetNome("A");
  double progr = 0.0;
  for (auto [x, y] : punti) {
    TVrtPrfl v;
    v.Tipo = VRT_PRFL_SEMPLICE;
    if (s->GetNuVrt() > 0)
      progr +=
          std::hypot(x - s->GetVrtAt(s->GetNuVrt() - 1)->X, y - s->GetVrtAt(s->GetNuVrt() - 1)->Y);
    v.X = x;
    v.Y = y;
    v.DistProgr = progr;
    s->AddVrt(v);
  }
  if (!livelletta.empty()) {
    const int p = s->AddProget(true, 0.0, 1, PROGET_LIVELLETTA);
    for (auto [d, z] : livelletta) {
      TVrtProg v;
      v.Tipo = VRT_PROG_SEMPLICE;
      v.Dist = d;
      v.Quota = z;
      s->AddVrtAdProget(p, v);
    }
  }
  return indice;
}

// Defines one template ("T1", or the one given) and answers the options
// dialog and every message box by default; restores both at the end.
class Ambiente {
 public:
  explicit Ambiente(CSagomaStra sagoma = base()) {
    CSagomeAr::SetSagomeDefinite({sagoma});
    dlgstraopzcalcsez::SetRisposta(nullptr);
    platform::setMessageBoxResponder(nullptr);
    platform::clearMessageBoxLog();
  }
  ~Ambiente() {
    CSagomeAr::SetSagomeDefinite({});
    dlgstraopzcalcsez::SetRisposta(nullptr);
    platform::setMessageBoxResponder(nullptr);
  }
  Ambiente(const Ambiente&) = delete;
  Ambiente& operator=(const Ambiente&) = delete;

  // A plain template: carriageway -3.5/+3.5 at -2.5 %, slopes only.
  static CSagomaStra base() {
    CSagomaStra s;
    s.Nome = "T1";
    return s;
  }
};

// Section options for the tests: template "T1", extents -10/+10.
inline COpzCalcSez opzioni(double passo) {
  COpzCalcSez o;
  o.NomeSagoma = "T1";
  o.EstSx = -10.0;
  o.EstDx = 10.0;
  o.Passo = passo;
  return o;
}

}  // namespace prova
