#pragma once
// The large road of the road benchmarks: a terrain of about 200,000
// triangles over 10 km and a zigzag alignment of 20 curves with 80 m spirals
// and a grade line.

#include <qvr3dtcl/CDtm.h>
#include <qvr3dtpf/CPrfl.h>
#include <qvr3dtpf/CSagomaStra.h>

#include <cmath>

namespace stradagrande {

inline constexpr double kLunghezza = 10000.0;  // m
inline constexpr int kCurve = 20;

inline double quota(double x, double y) { return 100.0 + 5.0 * std::sin(x / 150.0) + 0.02 * y; }

// 1300 x 77 squares of about 7.8 m: 200,200 triangles.
inline void terreno(CDtm& dtm) {
  CTri& tri = dtm.GetTri();
  const int nx = 1300, ny = 77;
  const double x0 = -100.0, y0 = -300.0, dx = (kLunghezza + 200.0) / nx, dy = 600.0 / ny;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const double x = x0 + i * dx, y = y0 + j * dy;
      tri.AggiungeVrt({x, y, quota(x, y)});
    }
  auto id = [](int i, int j) { return j * (nx + 1) + i; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      tri.AggiungeTri(id(i, j), id(i, j + 1), id(i + 1, j + 1));
      tri.AggiungeTri(id(i, j), id(i + 1, j + 1), id(i + 1, j));
    }
}

// A zigzag of kCurve + 1 legs, a curve of radius 300 m with two 80 m spirals
// at every inner vertex, covering `frazione` of the full length.
inline int strada(CPrfl& set, double frazione) {
  const int indice = set.AggiungeSngPrfl(0);
  CSngPrfl* s = set.GetSngPrflAt(indice);
  s->SetNome("B");
  const int vertici = static_cast<int>(kCurve * frazione) + 2;
  const double passo = kLunghezza / (kCurve + 1);
  for (int i = 0; i < vertici; ++i) {
    TVrtPrfl v;
    v.Tipo = VRT_PRFL_SEMPLICE;
    v.X = i * passo;
    v.Y = (i == 0 || i == vertici - 1) ? 0.0 : (i % 2 ? 100.0 : -100.0);
    v.DistProgr = v.X;
    s->AddVrt(v);
  }
  TDefRaccO def;
  def.TipoIngr = RACC_TRANS_CLOTOIDE;
  def.TipoUsc = RACC_TRANS_CLOTOIDE;
  def.Num[0] = 300.0;
  def.Num[1] = 80.0;
  def.Num[2] = 80.0;
  for (int i = 1; i < vertici - 1; ++i) s->SetRaccOrizInVrt(i, def);
  const int p = s->AddProget(true, 0.0, 1, PROGET_LIVELLETTA);
  for (double d : {0.0, kLunghezza * 1.1}) {
    TVrtProg v;
    v.Tipo = VRT_PROG_SEMPLICE;
    v.Dist = d;
    v.Quota = 101.0;
    s->AddVrtAdProget(p, v);
  }
  COpzCalcSez o;
  o.NomeSagoma = "T";
  o.EstSx = -25.0;
  o.EstDx = 25.0;
  s->SetOpzCalcSez(o);
  return indice;
}

// The template "T" the road's options name, with ditches and a road bed.
inline CSagomaStra sagoma() {
  CSagomaStra t;
  t.Nome = "T";
  t.ConFossoScavo = true;
  t.ConFossoPiede = true;
  t.CassSx = t.CassDx = 3.5;
  t.ProfCass = 0.5;
  return t;
}

}  // namespace stradagrande
