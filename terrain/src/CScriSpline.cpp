// Automatic height labels along the contour lines.

#include <fpstream/Quota.h>
#include <platform/Cursor.h>
#include <qvr0util/Geometria.h>
#include <qvr0util/Stringhe.h>
#include <qvr3dtcl/Spline.h>
#include <qvr4dgcl/DlgCvLv.h>
#include <qvr5uccl/CScriSpline.h>

#include <cmath>

CScriSpline::CScriSpline(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int unused)
    : dtm_(dtm),
      dis_(dis),
      cvLv_(&dtm.GetCvLv()),
      opzCvLv_(&dtm.GetCvLv().GetOpzCvLv()),
      eng_(eng),
      unused_(unused) {}

bool CScriSpline::ScriAutomatiche() {
  // 1. Stop the command under way.
  eng_.StopExecuteCommand();
  eng_.DeselectAllEnt();
  // 2. Ask for the options, from their defaults.
  primaDistanza = 5.0;
  interdistanza = 10.0;
  soloNotevoli = true;
  azzeraTutte = true;
  if (!RichiestaOpzioniAut()) return false;
  // 3. Label every contour and draw them again.
  const platform::HCURSOR previous =
      platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT));
  for (int i = 0; i < cvLv_->GetNuCvLv(); ++i) AddScriSuCvLv(i);
  dis_.DelAllCvLv();
  dis_.AddAllCvLv();
  dtm_.SetModifiedFlag(true);
  platform::SetCursor(previous);
  eng_.RedrawAllView();
  return true;
}

bool CScriSpline::RichiestaOpzioniAut() {
  return FDlgScrAutSpl(soloNotevoli, azzeraTutte, primaDistanza, interdistanza);
}

bool CScriSpline::EstQuotaNotevole(double z) {
  const double passo = opzCvLv_->passoNotevoli;
  if (passo == 0.0) return false;
  return std::fabs(z - LongRound(z / passo) * passo) < 0.0001;
}

void CScriSpline::AddScriSuCvLv(int i) {
  TSngCvLv* line = cvLv_->GetSngCvLvAt(i);
  if (!line) return;
  // 1. A contour that is not a notable level may be skipped.
  const bool notevole = EstQuotaNotevole(line->z);
  if (!azzeraTutte && !notevole && soloNotevoli) return;
  // 2. The length of the label on the contour.
  const COpzDtm& opz = dtm_.GetOpzDtm();
  const double caratteri = static_cast<double>(StringDaDouble(line->z, 0, opz.decimali).size());
  const double lungScritta = (caratteri - 0.3333 + 1.0) * opz.altezzaTesto;
  // 3. The distance to the first label.
  double cum = 0.0;
  double prossima = primaDistanza;
  // 4. Walk the sides, placing a label at each interval along the spline.
  const int n = static_cast<int>(line->vrt.size());
  for (int j = 1; j < n; ++j) {
    const TVrtPol& p0 = *cvLv_->GetVrtDiCvLv(i, j - 1);
    TVrtPol& p1 = *cvLv_->GetVrtDiCvLv(i, j);
    const double len = p0.lungSeg;
    p1.tipoVrt = 1;
    if (notevole || !soloNotevoli) {
      double t = 0.0;
      double xPrec = p0.x;
      double yPrec = p0.y;
      bool posta = false;
      do {
        t += 0.01;
        double xs = 0.0;
        double ys = 0.0;
        TrovaSngValSpline(len, t, line->sigmaP, p0.x, p0.y, p0.XP, p0.YP, p1.x, p1.y, p1.XP, p1.YP,
                          xs, ys);
        if (!QuotaDefinita(xs) || !QuotaDefinita(ys)) continue;
        cum += std::sqrt(DistQuad2pt(xPrec, yPrec, xs, ys));
        xPrec = xs;
        yPrec = ys;
        if (!posta && cum >= prossima && lungScritta < len) {
          double inizio = t - lungScritta / 2;
          if (inizio < 0.0)
            inizio = 0.0;
          else if (inizio > len - lungScritta)
            inizio = len - lungScritta;
          p1.posScritta = IntRound(inizio * 100 / len);
          p1.tipoVrt = 2;
          cvLv_->SetVrtDiCvLv(i, j, p1);
          prossima += interdistanza;
          posta = true;
        }
      } while (t < len);
    }
    if (azzeraTutte) cvLv_->SetVrtDiCvLv(i, j, p1);
  }
}
