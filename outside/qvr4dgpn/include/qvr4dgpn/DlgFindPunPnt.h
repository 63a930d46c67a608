#pragma once
// The dialog that asks for a point to find, and the last search made.

#include <qvr4dgpn/qvr4dgpn_export.h>

#include <functional>
#include <string>

// Shows the dialog over the name and options given; true when confirmed,
// with what the user chose left in the arguments, which also become the
// last search.
QVR4DGPN_EXPORT bool FDlgFindPunPnt(std::string& name, bool& option1, bool& option2);
// The last confirmed search; false when there was none.
QVR4DGPN_EXPORT bool FDatiFindPnt(std::string& name, bool& option1, bool& option2);

// The user's answer to the dialog (none: cancelled), and forgetting the last
// search.
using FindDialogResponder = std::function<bool(std::string&, bool&, bool&)>;
QVR4DGPN_EXPORT void setFindDialogResponder(FindDialogResponder responder);
QVR4DGPN_EXPORT void clearLastFind();
