#pragma once
// Texts of the terrain dialog library taken by number: the headings and labels
// of the terrain volume reports, ids 18104 to 18143.

#include <qvr4dgcl/qvr4dgcl_export.h>

#include <string>

// The text of the id; the empty text for an id the library does not hold.
QVR4DGCL_EXPORT std::string DgclGetString(int id);
