// Refitting all or the selected contour lines with a new spline tension.

#include <platform/Cursor.h>
#include <platform/MessageBox.h>
#include <qvr4dgcl/DlgCvLv.h>
#include <qvr5uccl/CCalcCvLv.h>
#include <qvr5uccl/CModTensCvLv.h>

#include <cmath>

// Asks for a new spline tension and refits contour lines with it, either all of them or those
// behind the selected entities. Both commands go through ChiedeTensione first and change nothing
// if it returns false. The command for all lines also stores the tension in the options, where the
// next dialog starts from; the one for a selection leaves that value alone.
CModTensCvLv::CModTensCvLv(CDtm& dtm, CDisDtm& dis, CVlaxEng& eng, int unused)
    : dtm_(dtm),
      dis_(dis),
      cvLv_(&dtm.GetCvLv()),
      opzCvLv_(&dtm.GetCvLv().GetOpzCvLv()),
      eng_(eng),
      unused_(unused) {}

bool CModTensCvLv::ChiedeTensione(double& t) {
  t = opzCvLv_->tensione;
  if (!FDlgNewTensSpline(t)) return false;
  // Negative values pass; zero, infinities and NaN are refused before they reach the refit.
  if (t == 0.0 || !std::isfinite(t)) {
    platform::MessageBox(nullptr, "La tensione deve essere diversa da zero !",
                         "MODIFICA TENSIONE SPLINE", platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }
  return true;
}

void CModTensCvLv::ModifTensTutteSpline() {
  double t = 0.0;
  if (!ChiedeTensione(t)) return;
  const platform::HCURSOR previous =
      platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT));
  opzCvLv_->tensione = t;
  CCalcCvLv calc(dtm_, dis_, eng_, unused_);
  for (int i = 0; i < cvLv_->GetNuCvLv(); ++i) calc.RiCalcoloSpline(cvLv_->GetSngCvLvAt(i), t);
  dtm_.SetModifiedFlag(true);
  dis_.DelAllCvLv();
  dis_.AddAllCvLv();
  platform::SetCursor(previous);
  eng_.RedrawAllView();
}

void CModTensCvLv::ModifTensSplineSelz(std::vector<int>& ids) {
  if (ids.empty()) return;
  double t = 0.0;
  if (!ChiedeTensione(t)) return;
  const platform::HCURSOR previous =
      platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT));
  CCalcCvLv calc(dtm_, dis_, eng_, unused_);
  for (const int id : ids) {
    auto* line = static_cast<TSngCvLv*>(eng_.GetUserDataOfEnt(id));
    // Only a line of this model is refitted.
    bool delModello = false;
    // The pointer is only compared by address here, and is not used for a refit until found among
    // the model's lines.
    for (int i = 0; i < cvLv_->GetNuCvLv() && !delModello; ++i)
      delModello = cvLv_->GetSngCvLvAt(i) == line;
    // The null test matters on its own: a null entry in the model's list would match null user
    // data.
    if (!line || !delModello) continue;
    calc.RiCalcoloSpline(line, t);
    dis_.DelDisSngCvLv(line);
    dis_.AddDisSngCvLv(line);
  }
  platform::SetCursor(previous);
  eng_.RedrawAllView();
}
