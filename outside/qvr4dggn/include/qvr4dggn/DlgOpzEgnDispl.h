#pragma once
// The dialog of the display options of drawn elements, headless: it answers
// what the host (or a test) has set, cancelled by default.

#include <qvr2dtgn/OpzDisEgn.h>
#include <qvr4dggn/qvr4dggn_export.h>

#include <functional>

class CVlaxEng;

// Changes the options (or not) and confirms with true.
QVR4DGGN_EXPORT void SetRispDlgOpzEgnDispl(std::function<bool(COpzListDisEgn&)> risposta);
// How many times the dialog was shown; 0 again after SetRispDlgOpzEgnDispl.
QVR4DGGN_EXPORT int GetNoChiamateDlgOpzEgnDispl();

// Edits the options of a list of drawn elements for the drawing `eng`;
// `page` and `apply` are the caller's, kept as they came. True when the
// user confirmed.
QVR4DGGN_EXPORT bool FDlgOpzEgnDispl(COpzListDisEgn& options, CVlaxEng* eng, int* page, bool apply);
