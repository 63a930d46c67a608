// Tests of horizontal curves: continuity, samples, slopes and sections.

#include <gtest/gtest.h>
#include <qvr0util/Geometria.h>
#include <qvr3dtpf/CRaccOriz.h>

#include <cmath>
#include <vector>

namespace {

// Checks horizontal curves by geometry rather than stored results: each case is built by curva,
// then its points A, B, C and D, its samples, slopes and sections are compared with what
// straights, spirals and circles must satisfy. The incoming straight always runs along the x axis
// from the origin to the vertex (100, 0), so a case needs just the next vertex and the curve
// definition. The first two tests run through the whole table, while later ones pick cases by
// index, so reordering kCasi changes what they test.
struct Caso {
  const char* nome;
  double xSucc, ySucc;  // the vertex is (100, 0), the previous one the origin
  int32_t conArco, ingr, usc;
  double raggio, lIngr, lUsc;
};

const Caso kCasi[] = {
    {"left, symmetric spirals", 200.0, 80.0, 1, RACC_TRANS_CLOTOIDE, RACC_TRANS_CLOTOIDE, 60.0,
     20.0, 20.0},
    {"right, uneven spirals", 180.0, -120.0, 1, RACC_TRANS_CLOTOIDE, RACC_TRANS_CLOTOIDE, 80.0,
     30.0, 15.0},
    {"left, entry spiral only", 150.0, 100.0, 1, RACC_TRANS_CLOTOIDE, RACC_TRANS_NESSUNA, 50.0,
     25.0, 0.0},
    {"right, stretches", 200.0, -60.0, 1, RACC_TRANS_TRATTO, RACC_TRANS_TRATTO, 70.0, 12.0, 8.0},
    {"left, arc only", 100.0, 100.0, 1, RACC_TRANS_NESSUNA, RACC_TRANS_NESSUNA, 40.0, 0.0, 0.0},
    {"right, spirals meeting", 200.0, -50.0, 0, RACC_TRANS_CLOTOIDE, RACC_TRANS_CLOTOIDE, 1.7e200,
     30.0, 30.0},
};

CRaccOriz curva(const Caso& c) {
  CRaccOriz r;
  // With the incoming straight on the x axis, a positive ySucc turns left and a negative one
  // right.
  r.SetVertici(0.0, 0.0, 100.0, 0.0, c.xSucc, c.ySucc);
  TDefRaccO def;
  def.ConArco = c.conArco;
  def.TipoIngr = c.ingr;
  def.TipoUsc = c.usc;
  def.Num[0] = c.raggio;
  def.Num[1] = c.lIngr;
  def.Num[2] = c.lUsc;
  r.CalcoloCompleto(def, TVrtExtD());
  return r;
}

// Angles are compared without wrapping at half a turn, which works because the directions in the
// table stay within about 90 degrees of the x axis.
double angolo(double dx, double dy) { return std::atan2(dy, dx); }

// Direction of travel just before and just after a point, from two nearby
// axis points on each side.
TEST(HorizontalCurve, PointsJoinWithContinuousDirection) {
  for (const Caso& c : kCasi) {
    SCOPED_TRACE(c.nome);
    CRaccOriz r = curva(c);
    ASSERT_TRUE(r.IsValido());
    // The step is short enough for a chord to stand for the tangent: on radius 40 it deviates by h
    // / 80, about 1.25e-6, well below the tolerance of 1e-5.
    const double h = 1e-4;
    double inX = 1.0, inY = 0.0;
    double len = std::hypot(c.xSucc - 100.0, c.ySucc);
    double outX = (c.xSucc - 100.0) / len, outY = c.ySucc / len;
    double x0, y0, x1, y1;

    // A: the straight's direction, then the entry.
    if (r.TipoIngr() == RACC_TRANS_CLOTOIDE) {
      // Distances on a spiral run from its outer end, so on the entry 0 is A and the full length
      // is B.
      r.CalcSngCoordAsseClotoide(0, 0.0, x0, y0);
      EXPECT_NEAR(x0, r.GetXA(), 1e-9);
      EXPECT_NEAR(y0, 0.0, 1e-9);
      r.CalcSngCoordAsseClotoide(0, h, x1, y1);
      EXPECT_NEAR(angolo(x1 - x0, y1 - y0), angolo(inX, inY), 1e-5);
      // B: the spiral's end is the arc's start, in the same direction.
      r.CalcSngCoordAsseClotoide(0, c.lIngr, x0, y0);
      EXPECT_NEAR(x0, r.GetXB(), 1e-9);
      EXPECT_NEAR(y0, r.GetYB(), 1e-9);
      r.CalcSngCoordAsseClotoide(0, c.lIngr - h, x1, y1);
      // The nearby point lies before B, so the difference is taken towards B to give the direction
      // of travel.
      double prima = angolo(x0 - x1, y0 - y1);
      // Without an arc there is nothing to compare after B; the check that B is C comes further
      // down.
      if (r.ConArco()) {
        r.CalcSngCoordAsseRaccCirc(h, x1, y1);
        EXPECT_NEAR(angolo(x1 - x0, y1 - y0), prima, 1e-5);
      }
    } else {
      // A stretch lies on the straight, A before B by its length.
      EXPECT_NEAR(std::hypot(r.GetXB() - r.GetXA(), r.GetYB() - r.GetYA()), c.lIngr, 1e-9);
      EXPECT_NEAR(r.GetYA(), 0.0, 1e-9);
      // No test of ConArco is needed here, since the table's cases without an entry spiral all
      // have an arc. With no transition the length is 0 and A coincides with B.
      r.CalcSngCoordAsseRaccCirc(h, x1, y1);
      EXPECT_NEAR(angolo(x1 - r.GetXB(), y1 - r.GetYB()), 0.0, 1e-5);
    }
    // The arc lies on its circle and ends at C.
    if (r.ConArco()) {
      double xc, yc;
      // Walking the whole arc from B must end at C, which ties the arc's length, radius and centre
      // together.
      r.CalcSngCoordAsseRaccCirc(r.GetLungArco(), xc, yc);
      EXPECT_NEAR(xc, r.GetXC(), 1e-7);
      EXPECT_NEAR(yc, r.GetYC(), 1e-7);
      EXPECT_NEAR(std::hypot(r.GetXB() - r.GetXCentro(), r.GetYB() - r.GetYCentro()), r.GetRaggio(),
                  1e-7);
    }
    if (!r.ConArco()) {
      // Spirals that meet: B is C.
      EXPECT_NEAR(r.GetXB(), r.GetXC(), 1e-7);
      EXPECT_NEAR(r.GetYB(), r.GetYC(), 1e-7);
    }
    // C and D on the exit.
    if (r.TipoUsc() == RACC_TRANS_CLOTOIDE) {
      // The exit spiral is measured backwards from D: its full length is C, and lUsc - h lies just
      // after C in the direction of travel.
      r.CalcSngCoordAsseClotoide(1, c.lUsc, x0, y0);
      EXPECT_NEAR(x0, r.GetXC(), 1e-7);
      EXPECT_NEAR(y0, r.GetYC(), 1e-7);
      r.CalcSngCoordAsseClotoide(1, c.lUsc - h, x1, y1);
      double dopo = angolo(x1 - x0, y1 - y0);
      if (r.ConArco()) {
        double xa, ya;
        r.CalcSngCoordAsseRaccCirc(r.GetLungArco() - h, xa, ya);
        EXPECT_NEAR(angolo(x0 - xa, y0 - ya), dopo, 1e-5);
      }
      r.CalcSngCoordAsseClotoide(1, h, x1, y1);
      EXPECT_NEAR(angolo(r.GetXD() - x1, r.GetYD() - y1), angolo(outX, outY), 1e-5);
    } else {
      EXPECT_NEAR(std::hypot(r.GetXD() - r.GetXC(), r.GetYD() - r.GetYC()), c.lUsc, 1e-9);
      double xa, ya;
      r.CalcSngCoordAsseRaccCirc(r.GetLungArco() - h, xa, ya);
      // With no exit spiral the arc itself must already leave along the next straight.
      EXPECT_NEAR(angolo(r.GetXC() - xa, r.GetYC() - ya), angolo(outX, outY), 1e-5);
    }
    // D lies on the next straight.
    double cross = (r.GetXD() - 100.0) * outY - r.GetYD() * outX;
    // The direction is a unit vector, so the cross product is D's perpendicular distance from the
    // straight through the vertex.
    EXPECT_NEAR(cross, 0.0, 1e-7);
  }
}

// A spiral's samples are as long as the spiral (within the chords'
// shortening) and all lie inside the enclosing triangle.
TEST(HorizontalCurve, SpiralSamplesFitTheirLengthAndEnclosingTriangle) {
  for (const Caso& c : kCasi) {
    SCOPED_TRACE(c.nome);
    CRaccOriz r = curva(c);
    for (int side = 0; side < 2; ++side) {
      bool clot =
          side == 0 ? r.TipoIngr() == RACC_TRANS_CLOTOIDE : r.TipoUsc() == RACC_TRANS_CLOTOIDE;
      std::vector<double> x(1000), y(1000);
      // Starting at -1 shows that the call itself sets the count to 0 on a side without a spiral.
      int n = -1;
      r.CalcCoordAsseClotoide(side, 0.01, 1000, n, x.data(), y.data());
      if (!clot) {
        EXPECT_EQ(n, 0);
        continue;
      }
      ASSERT_GE(n, 2);
      ASSERT_LE(n, 1000);
      double lung = 0.0;
      for (int i = 1; i < n; ++i) lung += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
      double atteso = side == 0 ? c.lIngr : c.lUsc;
      // Chords cannot be longer than the curve they cut, so the sum may exceed the length by
      // rounding alone, while it must fall short by less than 0.01.
      EXPECT_LE(lung, atteso + 1e-9);
      EXPECT_GT(lung, atteso - 0.01);
      // Samples start at the outer end on both sides: A for the entry, D for the exit.
      EXPECT_NEAR(x[0], side == 0 ? r.GetXA() : r.GetXD(), 1e-9);
      double t[6];
      r.GetCoordTriIncludeClot(side, t[0], t[1], t[2], t[3], t[4], t[5]);
      for (int i = 0; i < n; ++i) {
        for (int e = 0; e < 3; ++e) {
          // The edges are taken in the order of the returned corners, closing from 2 back to 0. No
          // sample may be on the negative side of an edge, so the corners must run the same way
          // for left and right curves.
          int f = (e + 1) % 3;
          EXPECT_GE(
              ItrePtSonoInSensoAntiOrar(t[2 * e], t[2 * e + 1], t[2 * f], t[2 * f + 1], x[i], y[i]),
              0)
              << "sample " << i << " edge " << e;
        }
      }
    }
  }
}

TEST(HorizontalCurve, ArcSamplesRespectTheCapacity) {
  // A right-angle turn with radius 40: the arc runs from (60, 0) to (100, 40) around (60, 40) and
  // is about 62.83 long.
  CRaccOriz r = curva(kCasi[4]);
  std::vector<double> x(1000), y(1000);
  int n = 0;
  r.CalcCoordAsseRaccCirc(0.01, 1000, n, x.data(), y.data());
  // Sagitta 0.01 on radius 40: a chord of about 1.79 m.
  EXPECT_EQ(
      n, static_cast<int>(std::ceil(r.GetLungArco() / (80.0 * std::acos(1.0 - 0.01 / 40.0)))) + 1);
  // When the capacity is too small, the samples must be spread wider rather than cut off: the
  // fifth still falls on C.
  r.CalcCoordAsseRaccCirc(0.01, 5, n, x.data(), y.data());
  EXPECT_EQ(n, 5);
  EXPECT_NEAR(x[4], r.GetXC(), 1e-9);
  EXPECT_NEAR(y[4], r.GetYC(), 1e-9);
}

TEST(HorizontalCurve, DefinitionsGivingNoCurve) {
  // Each case fails for its own reason. In the last one the deflection is about 0.1 radians, while
  // each spiral of 40 on radius 50 turns 40 / 100 = 0.4.
  struct Nessuna {
    const char* nome;
    double xSucc, ySucc, raggio, lIngr, lUsc;
  };
  const Nessuna casi[] = {
      {"no radius", 200.0, 100.0, 1.7e200, 10.0, 10.0},
      {"zero radius", 200.0, 100.0, 0.0, 10.0, 10.0},
      {"straight on", 200.0, 0.0, 50.0, 10.0, 10.0},
      {"spirals use up the deflection", 200.0, 10.0, 50.0, 40.0, 40.0},
  };
  for (const Nessuna& c : casi) {
    SCOPED_TRACE(c.nome);
    CRaccOriz r = curva({c.nome, c.xSucc, c.ySucc, 1, RACC_TRANS_CLOTOIDE, RACC_TRANS_CLOTOIDE,
                         c.raggio, c.lIngr, c.lUsc});
    EXPECT_FALSE(r.IsValido());
    EXPECT_FALSE(r.ConArco());
    EXPECT_EQ(r.TipoIngr(), RACC_TRANS_NESSUNA);
    EXPECT_EQ(r.GetLungArco(), 0.0);
    // A refused definition must collapse the four points onto the vertex, whose x is 100.
    for (double v : {r.GetXA(), r.GetXB(), r.GetXC(), r.GetXD()}) EXPECT_EQ(v, 100.0);
  }
}

TEST(HorizontalCurve, CrossSlopesFallInwardsAndChangeAlongTheTransition) {
  const double sag[2] = {-2.5, -2.0};
  double p[2];
  CRaccOriz sinistra = curva(kCasi[0]);
  sinistra.GetPendLungoRaccCirc(sag, p);
  // On the arc both sides take the slope 2.5, falling towards the centre; for a left curve that
  // lowers the left side and raises the right.
  EXPECT_EQ(p[0], -2.5);
  EXPECT_EQ(p[1], 2.5);
  sinistra.GetPendLungoTrattoIngres(0, sag, 10.0, p);  // half of 20 m
  EXPECT_DOUBLE_EQ(p[0], -2.5);
  // Halfway along the entry the right side is midway between -2.0 and 2.5, which is 0.25; the left
  // starts and ends at -2.5.
  EXPECT_DOUBLE_EQ(p[1], 0.25);
  // At distance 0 the template's own slopes must come back unchanged.
  sinistra.GetPendLungoTrattoIngres(1, sag, 0.0, p);
  EXPECT_EQ(p[0], -2.5);
  EXPECT_EQ(p[1], -2.0);
  CRaccOriz destra = curva(kCasi[1]);
  destra.GetPendLungoRaccCirc(sag, p);
  EXPECT_EQ(p[0], 2.5);
  // The right side gets -2.5 although its template slope is -2.0, so the arc does not simply reuse
  // each side's value.
  EXPECT_EQ(p[1], -2.5);
}

TEST(HorizontalCurve, SectionAcrossTheArcIsRadial) {
  CRaccOriz r = curva(kCasi[4]);
  // Negative offsets are to the left of the axis and positive ones to the right.
  const double largh[2] = {-3.0, 3.5}, xe[2] = {0, 0}, ye[2] = {0, 0};
  r.InserisciLarghezzeCorsie(largh, xe, ye);
  const double est[2] = {-10.0, 12.0};
  double xa, ya, xc[2], yc[2], xs[2], ys[2];
  r.CalcCoordSezRaccCirc(r.GetLungArco() / 3.0, est, xa, ya, xc, yc, xs, ys);
  double ra = std::hypot(xa - r.GetXCentro(), ya - r.GetYCentro());
  EXPECT_NEAR(ra, 40.0, 1e-9);
  // A left curve: the left side is towards the centre.
  EXPECT_NEAR(std::hypot(xc[0] - r.GetXCentro(), yc[0] - r.GetYCentro()), 37.0, 1e-9);
  // The right side is away from the centre: 40 + 12 = 52, as the left lane edge was at 40 - 3 =
  // 37.
  EXPECT_NEAR(std::hypot(xs[1] - r.GetXCentro(), ys[1] - r.GetYCentro()), 52.0, 1e-9);
  double along = 0.0;
  // Projecting the left end, 10 off the axis, must give back the distance the section was taken
  // at, which holds only if the section is radial.
  EXPECT_TRUE(r.CalcDistSuRaccCirc(xs[0], ys[0], along));
  EXPECT_NEAR(along, r.GetLungArco() / 3.0, 1e-9);
}

}  // namespace
