// The library's engine against the plain transcription of the algorithm, on
// random inputs of many kinds: same result code, vertices, triangles (slots
// and order) and messages.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr5uccl/CCalcTri.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CalcTriRiferimento.h"

namespace {

struct Uscita {
  int codice = 0;
  std::vector<double> vertici;
  std::vector<int> triangoli;
  std::vector<std::string> messaggi;
};

template <class Motore>
Uscita Esegui(CDtm dtm) {
  platform::clearMessageBoxLog();
  Uscita u;
  Motore motore(dtm);
  u.codice = motore.Esegui();
  CTri& tin = dtm.GetTri();
  for (int i = 0; i < tin.GetNuVrt(); ++i) {
    u.vertici.push_back(tin.GetVrtAt(i)->x);
    u.vertici.push_back(tin.GetVrtAt(i)->y);
  }
  for (int t = 0; t < tin.GetNuTri(); ++t)
    for (int k = 0; k < 3; ++k) u.triangoli.push_back(tin.GetVrtDiTri(t, k));
  for (const auto& m : platform::messageBoxLog()) u.messaggi.push_back(m.text);
  return u;
}

class Generatore {
 public:
  explicit Generatore(uint64_t seme) : rng_(seme) {}

  double Reale(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int Intero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool Moneta(double p = 0.5) { return Reale(0, 1) < p; }

  // One input of the given kind, placed far from the origin as survey
  // coordinates are.
  CDtm Modello(int tipo, int n) {
    CDtm dtm;
    CTri& tin = dtm.GetTri();
    const double ox = Moneta() ? 0 : Reale(1e5, 2e6), oy = Moneta() ? 0 : Reale(1e5, 5e6);
    auto aggiunge = [&](double x, double y) { tin.AggiungeVrt({ox + x, oy + y, Reale(0, 100)}); };
    switch (tipo) {
      case 0:  // uniform
        for (int i = 0; i < n; ++i) aggiunge(Reale(0, 100), Reale(0, 100));
        break;
      case 1: {  // regular grid, maybe with holes in it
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
          const double x0 = Reale(0, 50), y0 = Reale(0, 50), a = Reale(0, 6.3);
          const int m = Intero(3, 20);
          for (int i = 0; i < m; ++i) aggiunge(x0 + i * 2 * std::cos(a), y0 + i * 2 * std::sin(a));
        }
        for (int i = Intero(0, 5); i > 0; --i) aggiunge(Reale(0, 60), Reale(0, 60));
        break;
      }
      case 4: {  // a tight cluster and far vertices
        for (int i = 0; i < n; ++i) aggiunge(Reale(0, 0.5), Reale(0, 0.5));
        for (int i = Intero(1, 4); i > 0; --i) aggiunge(Reale(-1e4, 1e4), Reale(-1e4, 1e4));
        break;
      }
      case 5: {  // jittered grid
        const int m = Intero(3, 12);
        for (int y = 0; y < m; ++y)
          for (int x = 0; x < m; ++x) aggiunge(x + Reale(-0.05, 0.05), y + Reale(-0.05, 0.05));
        break;
      }
      default:  // points on a circle and its centre
        for (int i = 0; i < n; ++i) {
          const double a = 6.283185307179586 * i / n;
          aggiunge(50 * std::cos(a), 50 * std::sin(a));
        }
        aggiunge(0, 0);
        break;
    }
    const int nv = tin.GetNuVrt();
    if (nv >= 2 && Moneta(0.05)) {  // an exact duplicate
      const TCoVrt v = *tin.GetVrtAt(Intero(0, nv - 1));
      tin.AggiungeVrt(v);
    }
    if (nv >= 4 && Moneta(0.5)) Vincoli(dtm, ox, oy);
    return dtm;
  }

 private:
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
        const double a = 6.283185307179586 * i / m + Reale(0, 0.5);
        c.push_back({ox + cx + r * std::cos(a), oy + cy + r * std::sin(a), 0});
      }
      if (Moneta(0.3)) {  // corners on vertices
        for (TCoVrt& v : c) v = vertice();
      }
      return c;
    };
    if (Moneta(0.4)) {
      dtm.GetCntBordi().AggiungeSngCnt(contorno(50, 50, Reale(20, 60)));
      opz.usaBordi = Moneta();
      opz.filtraPuntiBordo = Moneta();
    }
    if (Moneta(0.4)) {
      dtm.GetCntBuchi().AggiungeSngCnt(contorno(Reale(20, 80), Reale(20, 80), Reale(2, 15)));
      opz.usaBuchi = Moneta();
      opz.filtraPuntiBuchi = Moneta();
    }
  }

  std::mt19937_64 rng_;
};

TEST(ConfrontoConRiferimento, SameTrianglesOnRandomInputs) {
  Generatore gen(20240615);
  int confrontati = 0, triangolati = 0;
  for (int caso = 0; caso < 700; ++caso) {
    const int tipo = caso % 7;
    const int n = gen.Intero(4, caso % 50 == 0 ? 400 : 90);
    const CDtm dtm = gen.Modello(tipo, n);
    const Uscita attesa = Esegui<riferimento::CCalcTri>(dtm);
    const Uscita avuta = Esegui<CCalcTri>(dtm);
    SCOPED_TRACE("case " + std::to_string(caso) + " kind " + std::to_string(tipo));
    ASSERT_EQ(avuta.codice, attesa.codice);
    ASSERT_EQ(avuta.vertici, attesa.vertici);
    ASSERT_EQ(avuta.triangoli, attesa.triangoli);
    ASSERT_EQ(avuta.messaggi, attesa.messaggi);
    ++confrontati;
    if (attesa.codice == 0) ++triangolati;
  }
  EXPECT_EQ(confrontati, 700);
  EXPECT_GT(triangolati, 500);
}

}  // namespace
