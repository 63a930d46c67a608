#pragma once
// Headless dialogs of the contour-line commands. Each dialog is answered by a
// responder that a test installs: it sees and may change the values shown
// and returns true to confirm. With none, the dialog confirms the values
// unchanged. Every dialog shown is counted.

#include <qvr4dgcl/qvr4dgcl_export.h>

#include <functional>

// Contour options: equidistance, index step, tension.
QVR4DGCL_EXPORT bool FDlgOpzCreazCvLv(double& equidistanza, double& passoNotevoli,
                                      double& tensione);
// New tension of the splines.
QVR4DGCL_EXPORT bool FDlgNewTensSpline(double& tensione);
// Options of the automatic contour labels.
QVR4DGCL_EXPORT bool FDlgScrAutSpl(bool& soloNotevoli, bool& azzeraTutte, double& primaDistanza,
                                   double& interdistanza);

namespace dlgcvlv {

using RispostaOpzCreaz = std::function<bool(double&, double&, double&)>;
using RispostaNewTens = std::function<bool(double&)>;
using RispostaScrAut = std::function<bool(bool&, bool&, double&, double&)>;

// Empty responders restore the default answer; all three clear the counts.
QVR4DGCL_EXPORT void SetRisposte(RispostaOpzCreaz opzCreaz, RispostaNewTens newTens,
                                 RispostaScrAut scrAut);
// How many times each dialog was shown since the last SetRisposte.
struct TConteggi {
  int opzCreaz = 0;
  int newTens = 0;
  int scrAut = 0;
};
QVR4DGCL_EXPORT TConteggi GetConteggi();

}  // namespace dlgcvlv
