// The library's engine against the plain transcription of the algorithm, on
// random inputs of many kinds: same result code, vertices, triangles (slots
// and order) and messages.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr5uccl/CCalcTri.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CalcTriRiferimento.h"

namespace {

// Feeds the same generated model to two triangulation engines and requires identical output.
// Generatore draws a model of a given kind, Uguali runs both engines on it through Esegui, and
// each run is recorded in a Uscita that is compared field by field. The message and progress logs
// are shared by the process, so Esegui clears them before a run and copies them out after it; two
// runs must not overlap. All models of a test come from one random stream, so adding or removing a
// draw changes every later case.
struct Uscita {
  int codice = 0;
  std::vector<double> vertici;
  std::vector<int> triangoli;
  std::vector<std::string> messaggi;
  std::vector<std::string> finestre;  // progress windows: titles and lines
};

// The model is taken by value because the engine writes its result into it, and the second engine
// must start from the same input.
template <class Motore>
Uscita Esegui(CDtm dtm) {
  platform::clearMessageBoxLog();
  CIntfcProgessCalcTri::AzzeraRegistro();
  Uscita u;
  Motore motore(dtm);
  u.codice = motore.Esegui();
  CTri& tin = dtm.GetTri();
  // Vertices are read after the run, so those removed by the filters count as well; heights are
  // not recorded and so not compared.
  for (int i = 0; i < tin.GetNuVrt(); ++i) {
    u.vertici.push_back(tin.GetVrtAt(i)->x);
    u.vertici.push_back(tin.GetVrtAt(i)->y);
  }
  // Slots are stored as they are, without sorting: 0, 1, 2 and 1, 2, 0 are the same triangle but
  // count as a difference here.
  for (int t = 0; t < tin.GetNuTri(); ++t)
    for (int k = 0; k < 3; ++k) u.triangoli.push_back(tin.GetVrtDiTri(t, k));
  for (const auto& m : platform::messageBoxLog()) u.messaggi.push_back(m.text);
  // Title, call type and value are joined into one string, so the order and content of progress
  // calls can be compared with a plain ==.
  for (const auto& c : CIntfcProgessCalcTri::GetRegistro())
    u.finestre.push_back(c.titolo + " " + std::to_string(c.tipo) + " " + std::to_string(c.valore));
  return u;
}

class Generatore {
 public:
  explicit Generatore(uint64_t seme) : rng_(seme) {}

  double Reale(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  // Both ends are included, unlike Reale, which leaves out b; an index drawn for a table must
  // therefore stop at its size minus one.
  int Intero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  // With p = 0 the result is false, because the drawn value is at least 0; the full grid in
  // Modello relies on this.
  bool Moneta(double p = 0.5) { return Reale(0, 1) < p; }

  // One input of the given kind, placed far from the origin as survey
  // coordinates are.
  CDtm Modello(int tipo, int n) {
    CDtm dtm;
    CTri& tin = dtm.GetTri();
    // Far from the origin doubles are coarser: near 5e6 neighbouring values are about 9.3e-10
    // apart, so rounding affects the engines' geometric tests more than it does near 0.
    const double ox = Moneta() ? 0 : Reale(1e5, 2e6), oy = Moneta() ? 0 : Reale(1e5, 5e6);
    auto aggiunge = [&](double x, double y) { tin.AggiungeVrt({ox + x, oy + y, Reale(0, 100)}); };
    switch (tipo) {
      case 0:  // uniform
        for (int i = 0; i < n; ++i) aggiunge(Reale(0, 100), Reale(0, 100));
        break;
      case 1: {  // regular grid, maybe with holes in it
        // This kind ignores n. A 2 by 2 grid that loses a cell has fewer than four vertices, so
        // not every case can be triangulated.
        const int nx = Intero(2, 14), ny = Intero(2, 14);
        const double passo = Moneta() ? 1.0 : Reale(0.3, 7);
        const double salta = Moneta() ? 0.0 : 0.2;
        for (int y = 0; y < ny; ++y)
          for (int x = 0; x < nx; ++x)
            if (!Moneta(salta)) aggiunge(x * passo, y * passo);
        break;
      }
      case 2: {  // small integer coordinates: many aligned and equally far vertices
        const int lato = Intero(3, 12);
        // Marks the cells in use, so this kind adds no exact duplicates itself; repeats are
        // skipped, and a side of 3 yields at most 9 vertices whatever n is.
        std::vector<bool> preso(static_cast<size_t>(lato * lato), false);
        for (int i = 0; i < n; ++i) {
          const int x = Intero(0, lato - 1), y = Intero(0, lato - 1);
          if (preso[static_cast<size_t>(y * lato + x)]) continue;
          preso[static_cast<size_t>(y * lato + x)] = true;
          aggiunge(x, y);
        }
        break;
      }
      case 3: {  // runs of aligned vertices plus a few others
        const int righe = Intero(1, 4);
        for (int r = 0; r < righe; ++r) {
          // One random direction per run, with vertices 2 apart along it. A single run with no
          // extra vertices is fully aligned and tests the failure path.
          const double x0 = Reale(0, 50), y0 = Reale(0, 50), a = Reale(0, 6.3);
          const int m = Intero(3, 20);
          for (int i = 0; i < m; ++i) aggiunge(x0 + i * 2 * std::cos(a), y0 + i * 2 * std::sin(a));
        }
        for (int i = Intero(0, 5); i > 0; --i) aggiunge(Reale(0, 60), Reale(0, 60));
        break;
      }
      case 4: {  // a tight cluster and far vertices
        for (int i = 0; i < n; ++i) aggiunge(Reale(0, 0.5), Reale(0, 0.5));
        // The outliers can be 1e4 away from a cluster 0.5 wide, which gives very long, thin
        // triangles.
        for (int i = Intero(1, 4); i > 0; --i) aggiunge(Reale(-1e4, 1e4), Reale(-1e4, 1e4));
        break;
      }
      case 5: {  // jittered grid
        const int m = Intero(3, 12);
        // The jitter is small against the spacing of 1, so rows are nearly but not exactly
        // straight.
        for (int y = 0; y < m; ++y)
          for (int x = 0; x < m; ++x) aggiunge(x + Reale(-0.05, 0.05), y + Reale(-0.05, 0.05));
        break;
      }
      default:  // points on a circle and its centre
        for (int i = 0; i < n; ++i) {
          // Dividing by n keeps the last vertex from falling on the first. All lie 50 from the
          // centre up to rounding, so many choices between diagonals are near ties.
          const double a = 6.283185307179586 * i / n;
          aggiunge(50 * std::cos(a), 50 * std::sin(a));
        }
        aggiunge(0, 0);
        break;
    }
    return Finisce(dtm, ox, oy);
  }

  // Harder inputs: big grids, cocircular vertices, vertices just off the
  // hull's lines, near-duplicates, survey coordinates at millimetre spacing.
  CDtm Difficile(int tipo) {
    CDtm dtm;
    CTri& tin = dtm.GetTri();
    const double ox = Moneta() ? 0 : Reale(4e5, 6e5), oy = Moneta() ? 0 : Reale(4.9e6, 5.1e6);
    auto aggiunge = [&](double x, double y) { tin.AggiungeVrt({ox + x, oy + y, Reale(0, 100)}); };
    switch (tipo) {
      case 0: {  // a big grid, rotated or not
        const int nx = Intero(15, 36), ny = Intero(15, 36);
        const double passo = Moneta() ? 1.0 : Reale(0.5, 3);
        // Without rotation and with a step of 1 the offsets from the origin are exact integers;
        // rotated, the same alignments hold only up to rounding.
        const double a = Moneta() ? 0.0 : Reale(0, 1.6), c = std::cos(a), s = std::sin(a);
        for (int y = 0; y < ny; ++y)
          for (int x = 0; x < nx; ++x) aggiunge(passo * (x * c - y * s), passo * (x * s + y * c));
        break;
      }
      case 1: {  // concentric rings of equally spaced vertices, and the centre
        // Each ring has 8 to 96 vertices at the same angles as the others, so vertices are
        // cocircular within a ring and aligned along the rays.
        const int anelli = Intero(1, 6), m = 4 * Intero(2, 24);
        const double a0 = Moneta() ? 0.0 : Reale(0, 1);
        for (int r = 1; r <= anelli; ++r)
          for (int i = 0; i < m; ++i) {
            const double a = a0 + 6.283185307179586 * i / m;
            aggiunge(10.0 * r * std::cos(a), 10.0 * r * std::sin(a));
          }
        if (Moneta(0.7)) aggiunge(0, 0);
        break;
      }
      case 2: {  // a square hull and vertices beyond it near the lines of its sides
        // The sides share their ends, so each corner is added twice: 44 vertices at 40 places,
        // which puts exact duplicates in every model of this kind.
        for (int i = 0; i <= 10; ++i) {
          aggiunge(10.0 * i, 0);
          aggiunge(10.0 * i, 100);
          aggiunge(0, 10.0 * i);
          aggiunge(100, 10.0 * i);
        }
        const double scarti[] = {0, 1e-7, -1e-7, 5e-7, -5e-7, 1e-6, -1e-6, 2e-6, -2e-6};
        for (int i = Intero(10, 60); i > 0; --i) {
          // The table holds slopes, since the offset grows with the distance: 1e-6 at t = 80 puts
          // the vertex 8e-5 off the side's line.
          const double t = Reale(1, 80), d = scarti[Intero(0, 8)] * t;
          // Each case prolongs a different side of the square past one of its corners.
          switch (Intero(0, 3)) {
            case 0:
              aggiunge(100 + t, d);
              break;
            case 1:
              aggiunge(-t, 100 + d);
              break;
            case 2:
              aggiunge(d, 100 + t);
              break;
            default:
              aggiunge(100 + d, -t);
              break;
          }
        }
        break;
      }
      case 3: {  // near-duplicates 1e-9 apart
        const int n = Intero(20, 300);
        for (int i = 0; i < n; ++i) {
          const double x = Reale(0, 100), y = Reale(0, 100);
          aggiunge(x, y);
          // The y always moves, so the twin differs from its vertex even when x stays. Near 5e6 a
          // shift of 1e-9 is just a step or two of a double.
          if (Moneta(0.3)) aggiunge(x + (Moneta() ? 1e-9 : 0), y + (Moneta() ? 1e-9 : -1e-9));
        }
        break;
      }
      case 4: {  // the closest pair and vertices just off its line
        // These two are 1 apart and must remain the closest: the vertices along their line are 1.5
        // or more from any other, and the scattered ones at least 2.
        aggiunge(0, 0);
        aggiunge(1, 0);
        const double scarti[] = {0, 3e-7, -8e-7, 8e-7, 1.5e-6, -3e-6};
        for (int i = Intero(1, 6); i > 0; --i)
          aggiunge(Moneta() ? 1.5 * i + 1 : -1.5 * i, scarti[Intero(0, 5)] * (1.5 * i + 1));
        for (int y = 1; y <= 4; ++y)
          for (int x = -3; x <= 3; ++x)
            if (Moneta(0.6)) aggiunge(3.0 * x + Reale(-0.5, 0.5), 3.0 * y * (Moneta() ? 1 : -1));
        break;
      }
      default: {  // a millimetre grid of survey coordinates, jittered or not
        const int m = Intero(10, 35);
        // The jitter is a tenth of the spacing; with j = 0 the draws still happen and give 0.
        const double j = Moneta() ? 0.0 : 1e-4;
        for (int y = 0; y < m; ++y)
          for (int x = 0; x < m; ++x) aggiunge(0.001 * x + Reale(-j, j), 0.001 * y + Reale(-j, j));
        break;
      }
    }
    return Finisce(dtm, ox, oy);
  }

 private:
  // Sometimes an exact duplicate, often constraints.
  CDtm Finisce(CDtm& dtm, double ox, double oy) {
    CTri& tin = dtm.GetTri();
    const int nv = tin.GetNuVrt();
    if (nv >= 2 && Moneta(0.05)) {  // an exact duplicate
      // Copied into a local first, so that appending does not read from the storage it may be
      // growing.
      const TCoVrt v = *tin.GetVrtAt(Intero(0, nv - 1));
      tin.AggiungeVrt(v);
    }
    if (nv >= 4 && Moneta(0.5)) Vincoli(dtm, ox, oy);
    return dtm;
  }

  // Breaklines between vertices (some crossing, some with ends a little off,
  // some ending nowhere) and contours with the filters.
  void Vincoli(CDtm& dtm, double ox, double oy) {
    CTri& tin = dtm.GetTri();
    COpzTri& opz = tin.GetOpzTri();
    const int nv = tin.GetNuVrt();
    auto vertice = [&]() {
      TCoVrt v = *tin.GetVrtAt(Intero(0, nv - 1));
      if (Moneta(0.1)) v.x += Reale(-0.0009, 0.0009);
      if (Moneta(0.05)) v.y += 0.01;
      return v;
    };
    opz.usaLineeVincolo = Moneta(0.8);
    // Breaklines are added even when usaLineeVincolo is off, to check that both engines ignore
    // them alike. The ends are drawn independently, so both may be the same vertex.
    for (int i = Intero(1, 6); i > 0; --i) {
      TVrtVnc s;
      s.pt[0] = vertice();
      s.pt[1] = vertice();
      dtm.GetVnc().AggiungeVnc(s);
    }
    auto contorno = [&](double cx, double cy, double r) {
      std::vector<TCoVrt> c;
      const int m = Intero(3, 7);
      for (int i = 0; i < m; ++i) {
        // With at most 7 corners the angles are at least 0.897 apart and the shift is below 0.5,
        // so corners stay in turning order and the outline does not cross itself.
        const double a = 6.283185307179586 * i / m + Reale(0, 0.5);
        c.push_back({ox + cx + r * std::cos(a), oy + cy + r * std::sin(a), 0});
      }
      if (Moneta(0.3)) {  // corners on vertices
        // Randomly picked vertices can repeat or come in any order, so these contours may cross
        // themselves.
        for (TCoVrt& v : c) v = vertice();
      }
      return c;
    };
    if (Moneta(0.4)) {
      dtm.GetCntBordi().AggiungeSngCnt(contorno(50, 50, Reale(20, 60)));
      // Using the boundary and filtering points by it are drawn separately, so all four
      // combinations can occur.
      opz.usaBordi = Moneta();
      opz.filtraPuntiBordo = Moneta();
    }
    if (Moneta(0.4)) {
      dtm.GetCntBuchi().AggiungeSngCnt(contorno(Reale(20, 80), Reale(20, 80), Reale(2, 15)));
      opz.usaBuchi = Moneta();
      opz.filtraPuntiBuchi = Moneta();
    }
  }

  // The distributions and the order in which call arguments are evaluated depend on the library
  // and compiler, so the same seed may give other models elsewhere.
  std::mt19937_64 rng_;
};

// The engine and the transcription on one input; false on the first
// difference.
bool Uguali(const CDtm& dtm, bool& triangolato) {
  // Both engines see the same const model. Each field has its own EXPECT to show which one
  // differs, and the returned bool lets the caller stop at that input. Coordinates are compared
  // exactly, without a tolerance.
  const Uscita attesa = Esegui<riferimento::CCalcTri>(dtm);
  const Uscita avuta = Esegui<CCalcTri>(dtm);
  EXPECT_EQ(avuta.codice, attesa.codice);
  EXPECT_EQ(avuta.vertici, attesa.vertici);
  EXPECT_EQ(avuta.triangoli, attesa.triangoli);
  EXPECT_EQ(avuta.messaggi, attesa.messaggi);
  EXPECT_EQ(avuta.finestre, attesa.finestre);
  triangolato = attesa.codice == 0;
  return avuta.codice == attesa.codice && avuta.vertici == attesa.vertici &&
         avuta.triangoli == attesa.triangoli && avuta.messaggi == attesa.messaggi &&
         avuta.finestre == attesa.finestre;
}

TEST(ConfrontoConRiferimento, SameTrianglesOnRandomInputs) {
  Generatore gen(20240615);
  int confrontati = 0, triangolati = 0;
  for (int caso = 0; caso < 700; ++caso) {
    const int tipo = caso % 7;
    // One case in 50 may reach 400 vertices, the others stop at 90. The number is drawn for each
    // kind, even those that do not use it.
    const int n = gen.Intero(4, caso % 50 == 0 ? 400 : 90);
    const CDtm dtm = gen.Modello(tipo, n);
    SCOPED_TRACE("case " + std::to_string(caso) + " kind " + std::to_string(tipo));
    bool triangolato = false;
    ASSERT_TRUE(Uguali(dtm, triangolato));
    ++confrontati;
    if (triangolato) ++triangolati;
  }
  EXPECT_EQ(confrontati, 700);
  // Two engines that fail alike also count as equal, so this guards against a run in which few
  // models were really triangulated.
  EXPECT_GT(triangolati, 500);
}

TEST(ConfrontoConRiferimento, SameTrianglesOnHardInputs) {
  Generatore gen(20261219);
  int triangolati = 0;
  for (int caso = 0; caso < 120; ++caso) {
    // Each of the six kinds gets 20 of the 120 cases.
    const int tipo = caso % 6;
    const CDtm dtm = gen.Difficile(tipo);
    SCOPED_TRACE("hard case " + std::to_string(caso) + " kind " + std::to_string(tipo));
    bool triangolato = false;
    ASSERT_TRUE(Uguali(dtm, triangolato));
    if (triangolato) ++triangolati;
  }
  // The same guard as for the random inputs: at least 91 of the 120 models must give triangles.
  EXPECT_GT(triangolati, 90);
}

}  // namespace
