#pragma once
// Headless road dialogs: horizontal and vertical curve, elements to draw and
// section naming. Each opens on a copy of its arguments, which a responder
// that a test installs may edit; the arguments change only when the dialog
// is confirmed (true). With no responder a dialog confirms what it shows.
// Every dialog shown is counted.

#include <qvr3dtpf/COpzCalcSez.h>
#include <qvr3dtpf/RecordPrfl.h>
#include <qvr4dgsr/qvr4dgsr_export.h>

#include <functional>
#include <string>

// The curve at a plan vertex, between the previous point, the vertex and
// the next point.
QVR4DGSR_EXPORT bool FDlgStraRaccOriz(TDefRaccO& def, double xPrec, double yPrec, double xVrt,
                                      double yVrt, double xSucc, double ySucc);
// The vertical curve at a project vertex, between the previous point, the
// vertex and the next point (distance, height).
QVR4DGSR_EXPORT bool FDlgStraRaccVert(TDefRaccV& def, double dPrec, double zPrec, double dVrt,
                                      double zVrt, double dSucc, double zSucc);
// The elements of a road to draw.
QVR4DGSR_EXPORT bool FDlgStrOpzElem(COpzCalcSez& opz);
// The naming of the sections: choice 0 numbers them, another keeps their
// numbers; the name opens as given.
QVR4DGSR_EXPORT bool FDlgStrGenNom(int& scelta, std::string& nome);

namespace dlgstrada {

// The six points a curve dialog shows, in the order they were passed.
struct TPunti {
  double v[6];
};

using RispostaRaccOriz = std::function<bool(TDefRaccO&, const TPunti&)>;
using RispostaRaccVert = std::function<bool(TDefRaccV&, const TPunti&)>;
using RispostaOpzElem = std::function<bool(COpzCalcSez&)>;
using RispostaGenNom = std::function<bool(int&, std::string&)>;

// Empty responders restore the default answers; clears the counts.
QVR4DGSR_EXPORT void SetRisposte(RispostaRaccOriz oriz, RispostaRaccVert vert, RispostaOpzElem elem,
                                 RispostaGenNom nom);
QVR4DGSR_EXPORT void Azzera();

// How many times each dialog was shown.
struct TConteggi {
  int raccOriz = 0;
  int raccVert = 0;
  int opzElem = 0;
  int genNom = 0;
};
QVR4DGSR_EXPORT TConteggi GetConteggi();

}  // namespace dlgstrada
