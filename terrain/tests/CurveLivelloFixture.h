#pragma once
// A terrain model with its drawing and engine for the contour-line tests,
// with the dialogs and message boxes reset to their default answers.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr3dtcl/Spline.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr4dgcl/DlgCvLv.h>
#include <qvr5uccl/CCalcCvLv.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

struct PuntoXY {
  double x, y;
};

class CurveLivelloBase : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageBoxResponder({});
    platform::clearMessageBoxLog();
    CIntfcProgessCalcTri::AzzeraRegistro();
    dlgcvlv::SetRisposte({}, {}, {});
  }

  // A TIN of the given vertices and (clockwise) triangles.
  void Tin(const std::vector<TCoVrt>& vrt, const std::vector<std::array<int, 3>>& tri) {
    for (const TCoVrt& v : vrt) dtm.GetTri().AggiungeVrt(v);
    for (const auto& t : tri) dtm.GetTri().AggiungeTri(t[0], t[1], t[2]);
  }

  // The options dialog confirms these values.
  static void Opzioni(double equi, double passo, double tens) {
    dlgcvlv::SetRisposte(
        [=](double& e, double& p, double& t) {
          e = equi;
          p = passo;
          t = tens;
          return true;
        },
        {}, {});
  }

  // A contour line of straight intervals (spline parameters 0) through the
  // points.
  TSngCvLv* LineaDiretta(double z, const std::vector<PuntoXY>& punti, double sigmaP = 1.0) {
    CCvLv& cv = dtm.GetCvLv();
    cv.NuovoCvLv(z, 1.0, sigmaP);
    for (size_t i = 0; i < punti.size(); ++i) {
      TVrtPol v;
      v.x = punti[i].x;
      v.y = punti[i].y;
      if (i + 1 < punti.size())
        v.lungSeg = std::hypot(punti[i + 1].x - punti[i].x, punti[i + 1].y - punti[i].y);
      cv.AddVrtAdUlt(v);
    }
    return cv.GetSngCvLvAt(cv.GetNuCvLv() - 1);
  }

  static std::vector<PuntoXY> Punti(const TSngCvLv& l) {
    std::vector<PuntoXY> p;
    for (const auto& v : l.vrt) p.push_back({v->x, v->y});
    return p;
  }

  std::vector<std::string> ChiamateDis() const {
    std::vector<std::string> n;
    for (const auto& c : dis.GetRegistro()) n.push_back(c.nome);
    return n;
  }

  CDtm dtm;
  CDisDtm dis{dtm};
  CVlaxEng eng;
};

// The curve point of interval i of the line at parameter t.
inline PuntoXY ValoreSu(const TSngCvLv& l, size_t i, double t) {
  const TVrtPol& a = *l.vrt[i];
  const TVrtPol& b = *l.vrt[i + 1];
  PuntoXY p{};
  TrovaSngValSpline(a.lungSeg, t, l.sigmaP, a.x, a.y, a.XP, a.YP, b.x, b.y, b.XP, b.YP, p.x, p.y);
  return p;
}

// The direction of the curve, in radians, leaving point i (uscita) or
// reaching it (on the interval before it).
inline double Direzione(const TSngCvLv& l, size_t i, bool uscita) {
  const double h = 1e-6;
  if (uscita) {
    const PuntoXY p = ValoreSu(l, i, h);
    return std::atan2(p.y - l.vrt[i]->y, p.x - l.vrt[i]->x);
  }
  const double len = l.vrt[i - 1]->lungSeg;
  const PuntoXY p = ValoreSu(l, i - 1, len - h);
  return std::atan2(l.vrt[i]->y - p.y, l.vrt[i]->x - p.x);
}
