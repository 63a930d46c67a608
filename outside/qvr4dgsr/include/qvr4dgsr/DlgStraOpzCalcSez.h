#pragma once
// Headless dialog of the cross-section options, answered by a responder that
// a test installs. The dialog opens on a copy of the options, its end
// distance set to the end of the road when they have none; the options are
// changed only when it is confirmed (true). With no responder it confirms
// what it shows. Every dialog shown is counted.

#include <qvr3dtpf/COpzCalcSez.h>
#include <qvr4dgsr/qvr4dgsr_export.h>

#include <functional>

QVR4DGSR_EXPORT bool FDlgStraOpzCalcSez(COpzCalcSez* opz, double fineStrada);

namespace dlgstraopzcalcsez {

// Edits the shown options and answers; the end of the road is passed along.
using Risposta = std::function<bool(COpzCalcSez&, double)>;

// An empty responder restores the default answer; clears the count.
QVR4DGSR_EXPORT void SetRisposta(Risposta risposta);
QVR4DGSR_EXPORT int GetConteggio();

}  // namespace dlgstraopzcalcsez
