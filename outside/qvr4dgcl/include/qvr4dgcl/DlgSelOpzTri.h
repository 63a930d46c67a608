#pragma once
// Headless dialog of the triangulation options and layers, answered by a
// responder that a test installs; with none it confirms with the options
// unchanged and no layer chosen. Every dialog shown is counted and its layer
// list kept.

#include <qvr3dtcl/CTri.h>
#include <qvr4dgcl/qvr4dgcl_export.h>

#include <functional>
#include <string>
#include <vector>

// Shows the options and the layer names; on confirmation (true) the options
// are updated, selected holds the chosen names and count how many count.
QVR4DGCL_EXPORT bool FDlgSelOpzTri(COpzTri& options, const std::vector<std::string>& layers,
                                   std::vector<std::string>& selected, int& count);

namespace dlgselopztri {

using Risposta =
    std::function<bool(COpzTri&, const std::vector<std::string>&, std::vector<std::string>&, int&)>;

// An empty responder restores the default answer; clears the count and list.
QVR4DGCL_EXPORT void SetRisposta(Risposta risposta);
// Dialogs shown since the last SetRisposta, and the layer list of the last.
QVR4DGCL_EXPORT int GetConteggio();
QVR4DGCL_EXPORT std::vector<std::string> GetUltimiLayer();

}  // namespace dlgselopztri
