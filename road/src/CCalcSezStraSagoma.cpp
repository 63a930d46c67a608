// Template geometry of a section: carriageway, shoulders, side slopes,
// ditches and road bed, as projects of the section being built.

#include <fpstream/Quota.h>
#include <qvr0util/Geometria.h>
#include <qvr2calc/Geom2dStrada.h>
#include <qvr4ucpf/CCalcPrfl.h>
#include <qvr5ucsr/CCalcSezStra.h>

#include <cmath>

namespace {

constexpr double U = VALORE_INDEFINITO;

bool definito(double v) { return std::isfinite(v) && QuotaDefinita(v); }

}  // namespace

void CCalcSezStra::inserisciVrt(int modo, int prog, double d, double z, int16_t codice, double x,
                                double y) {
  TVrtProg v;
  v.Tipo = VRT_PROG_SEMPLICE;
  v.Codice = codice;
  v.Dist = d;
  v.Quota = z;
  v.X = x;
  v.Y = y;
  if (modo == 0)
    sez_->InsVrtAdProget(prog, 0, v);
  else if (modo == 1)
    sez_->AddVrtAdProget(prog, v);
}

void CCalcSezStra::sagoma(double progr, const double* pend) {
  // 1. The grade line's height.
  if (strada_->GetNuVrtDiProg(0) == 0) return;
  bool trovata = false;
  const double z = GetQuotAtDistDiPrgtDiPrfl(strada_, 0, progr, trovata);
  if (!definito(z)) return;
  const double asse = -opz_.EstSx;
  auto x = [this](int k) { return traccia_.GetXcoordAt(k); };
  auto y = [this](int k) { return traccia_.GetYcoordAt(k); };
  // 2-6. Left edge, left side, axis, right edge, right side.
  const int prog = sez_->AddProget(true, 0.0, 1, PROGET_SAGOMA);
  inserisciVrt(1, prog, asse + sagoma_.LarghSx, z - sagoma_.LarghSx * pend[0] / 100.0, 104, x(1),
               y(1));
  scarpata(0, prog, x(1), y(1), traccia_.GetZcoordAt(1));
  inserisciVrt(1, prog, asse, z, 105, x(2), y(2));
  inserisciVrt(1, prog, asse + sagoma_.LarghDx, z + sagoma_.LarghDx * pend[1] / 100.0, 106, x(3),
               y(3));
  scarpata(1, prog, x(3), y(3), traccia_.GetZcoordAt(3));
  // 7. Check the project line and insert the profile's points into it.
  ControlliEtInserPtPrfInPrgt(sez_, prog);
}

// Moves the side's end to (dNuovo, zNuovo) and inserts it there; a step
// that would pass the section's end stops on it instead (code 0, no plan
// position) and ends the side (false), so that the project runs left to
// right within the section.
bool CCalcSezStra::passoLato(int modo, int prog, double& d, double& z, double dNuovo, double zNuovo,
                             int16_t codice, double x, double y, double fine, int verso) {
  if (verso * (dNuovo - fine) > 0.0) {
    const double f = dNuovo != d ? (fine - d) / (dNuovo - d) : 0.0;
    z += (zNuovo - z) * f;
    d = fine;
    inserisciVrt(modo, prog, d, z, 0, U, U);
    return false;
  }
  d = dNuovo;
  z = zNuovo;
  inserisciVrt(modo, prog, d, z, codice, x, y);
  return true;
}

void CCalcSezStra::scarpata(int side, int prog, double x, double y, double zTer) {
  // 1. Direction, start and the section's end on this side.
  const int nTer = sez_->GetNuVrt();
  const int nProg = sez_->GetNuVrtDiProg(prog);
  if (nTer == 0 || nProg == 0) return;
  const double cx = traccia_.GetXcoordAt(2), cy = traccia_.GetYcoordAt(2);
  double ux = x - cx, uy = y - cy;
  double lu = std::hypot(ux, uy);
  if (!(lu > 0.0)) {
    // An edge on the axis: towards the section's end.
    const int k = side == 0 ? 0 : 4;
    ux = traccia_.GetXcoordAt(k) - cx, uy = traccia_.GetYcoordAt(k) - cy;
    lu = std::hypot(ux, uy);
  }
  if (lu > 0.0) ux /= lu, uy /= lu;
  const TVrtProg* inizio = sez_->GetDaProgIlVrt(prog, side == 0 ? 0 : nProg - 1);
  double d = inizio->Dist, z = inizio->Quota;
  const int verso = side == 0 ? -1 : 1;
  const int modo = side == 0 ? 0 : 1;
  const double fine = sez_->GetVrtAt(side == 0 ? 0 : nTer - 1)->DistProgr;
  const int16_t codBanchina = side == 0 ? 103 : 107;
  const int16_t codTerreno = side == 0 ? 102 : 108;
  const double asse = -opz_.EstSx;

  // 2. Shoulder.
  const double w = side == 0 ? sagoma_.BanchinaSx : sagoma_.BanchinaDx;
  if (w > 0.0) {
    if (!passoLato(modo, prog, d, z, d + verso * w, z, codBanchina, x + ux * w, y + uy * w, fine,
                   verso))
      return;
    zTer = GetQuotTerAtDistDiPrf(sez_, d);
  }
  // Without terrain at the edge there is no telling cut from fill.
  if (!definito(zTer)) return;

  // 3. Fill or cut.
  const bool riporto = zTer < z;
  double obiettivo;
  if (riporto) {
    if (!sagoma_.ConScarpataRiporto) return;
    obiettivo = z - std::fabs(fine - d) * sagoma_.PendRiporto / 100.0;
  } else {
    if (!sagoma_.ConScarpataScavo) return;
    if (!fosso(0, d, z, verso, fine, side, prog)) return;
    const double zt = GetQuotTerAtDistDiPrf(sez_, d);
    obiettivo = definito(zt) && zt < z ? z - std::fabs(fine - d) * sagoma_.PendRiporto / 100.0
                                       : z + std::fabs(fine - d) * sagoma_.PendScavo / 100.0;
  }

  // 4. The slope down or up to the terrain.
  double dt = fine, zt = obiettivo;
  if (intersezTerreno(d, z, dt, zt, verso)) {
    const double r = std::fabs(dt - asse);
    inserisciVrt(modo, prog, dt, zt, codTerreno, cx + ux * r, cy + uy * r);
    // 5. The toe ditch after a fill slope.
    if (riporto) fosso(1, dt, zt, verso, fine, side, prog);
  } else {
    inserisciVrt(modo, prog, fine, obiettivo, 0, U, U);
  }
}

bool CCalcSezStra::fosso(int tipo, double& d, double& z, int verso, double fine, int side,
                         int prog) {
  const bool voluto = tipo == 0 ? sagoma_.ConFossoScavo : sagoma_.ConFossoPiede;
  const double pend = sagoma_.PendFosso[tipo];
  // A ditch side without a positive slope has no width to run over.
  if (!voluto || !definito(pend) || !(pend > 0.0)) return true;
  const int modo = side == 0 ? 0 : 1;
  const double prof = sagoma_.ProfFosso[tipo];
  auto passo = [&](double dNuovo, double zNuovo) {
    return passoLato(modo, prog, d, z, dNuovo, zNuovo, 0, U, U, fine, verso);
  };
  // 1. The berm before the toe ditch.
  if (tipo == 1 && sagoma_.Berma[1] > 0.0 && !passo(d + verso * sagoma_.Berma[1], z)) return false;
  // 2-3. Down the inner side, across the bottom.
  if (!passo(d + verso * prof / (pend / 100.0), z - prof)) return false;
  if (!passo(d + verso * sagoma_.LarghFosso[tipo], z)) return false;
  if (tipo == 0) {
    // 4. Up the outer side, then the berm.
    if (!passo(d + verso * prof / (pend / 100.0), z + prof)) return false;
    return passo(d + verso * sagoma_.Berma[0], z);
  }
  // 5. The toe ditch's outer side up to the terrain.
  if (verso * (d - fine) < 0.0) {
    const double obiettivo = z + std::fabs(fine - d) * pend / 100.0;
    double dt = fine, zt = obiettivo;
    if (intersezTerreno(d, z, dt, zt, verso))
      inserisciVrt(modo, prog, dt, zt, 0, U, U);
    else
      inserisciVrt(modo, prog, fine, obiettivo, 0, U, U);
  }
  return true;
}

bool CCalcSezStra::intersezTerreno(double d1, double z1, double& d2, double& z2, int verso) const {
  const int n = sez_->GetNuVrt();
  if (n == 0) return false;
  double migliore = DistQuad2pt(d1, z1, d2, z2);
  bool trovato = false;
  const TVrtPrfl* prec = sez_->GetVrtAt(0);
  for (int i = 1; i < n; ++i) {
    const TVrtPrfl* v = sez_->GetVrtAt(i);
    if (!definito(v->Quota)) continue;
    const bool candidato = verso > 0 ? v->DistProgr > d1 : prec->DistProgr < d1;
    if (candidato && definito(prec->Quota) &&
        IntersezLineConEstremi(d1, z1, d2, z2, prec->DistProgr, prec->Quota, v->DistProgr,
                               v->Quota)) {
      QV_PNT2D_record a, b, c, e, pt;
      QV_IMP_LINE_2D_record l1, l2;
      QvFunz_set_pnt_2d(d1, z1, &a);
      QvFunz_set_pnt_2d(d2, z2, &b);
      QvFunz_set_pnt_2d(prec->DistProgr, prec->Quota, &c);
      QvFunz_set_pnt_2d(v->DistProgr, v->Quota, &e);
      QvFunz_lineeq_ile(&a, &b, &l1);
      QvFunz_lineeq_ile(&c, &e, &l2);
      if (QvFunz_intersect_ile(&l1, &l2, &pt) && pt.x != d1 && pt.x != d2) {
        const double q = DistQuad2pt(d1, z1, pt.x, pt.y);
        if (q < migliore) {
          migliore = q;
          d2 = pt.x;
          z2 = pt.y;
          trovato = true;
        }
      }
    }
    prec = v;
  }
  return trovato;
}

void CCalcSezStra::cassonetto() {
  // 1. No subgrade without a depth and a width on one side at least.
  const double prof = sagoma_.ProfCass;
  if (!definito(prof) || !(prof > 0.0)) return;
  if (!(sagoma_.CassSx > 0.0) && !(sagoma_.CassDx > 0.0)) return;
  const int nSag = sez_->GetNuVrtDiProg(0);
  if (nSag == 0) return;
  // 2. The heights of the subgrade's ends on the template.
  const double asse = -opz_.EstSx;
  const double xl = asse - sagoma_.CassSx, xr = asse + sagoma_.CassDx;
  bool trovata = false;
  const double zl = GetQuotAtDistDiPrgtDiPrfl(sez_, 0, xl, trovata);
  const double zr = GetQuotAtDistDiPrgtDiPrfl(sez_, 0, xr, trovata);
  if (!definito(zl) || !definito(zr)) return;
  // 3. The subgrade line: down at the left end, the template lowered by the depth, up at the right
  // end.
  const int prog = sez_->AddProget(true, 0.0, 1, PROGET_CASSONETTO);
  inserisciVrt(1, prog, xl, zl, 0, U, U);
  inserisciVrt(1, prog, xl + 1e-9, zl - prof, 0, U, U);
  for (int i = 0; i < nSag; ++i) {
    const TVrtProg v = *sez_->GetDaProgIlVrt(0, i);
    if (definito(v.Quota) && v.Dist > xl + 0.001 && v.Dist < xr - 0.001)
      inserisciVrt(1, prog, v.Dist, v.Quota - prof, v.Codice, v.X, v.Y);
  }
  inserisciVrt(1, prog, xr - 1e-9, zr - prof, 0, U, U);
  inserisciVrt(1, prog, xr, zr, 0, U, U);
  // 4. Check the project line and insert the profile's points into it.
  ControlliEtInserPtPrfInPrgt(sez_, prog);
}
