#pragma once
// Texts, messages and the dialogs of the drawing operations on the field
// book, headless: each call is recorded and answers what the host (or a
// test) has set.

#include <platform/Types.h>
#include <qvr4dglc/qvr4dglc_export.h>

#include <functional>
#include <string>
#include <vector>

// One recorded call: the function's name, its texts and its numbers (ids,
// counts and coordinates) in argument order.
struct QVR4DGLC_EXPORT TChiamataDglc {
  std::string Nome;
  std::vector<std::string> Testi;
  std::vector<double> Valori;
};

// The values of the point-editing dialog, in and out.
struct QVR4DGLC_EXPORT TDatiModPunTopog {
  std::string Nome, Code;
  double AltPri = 0, Dato0 = 0, Dato1 = 0, Dato2 = 0;
  bool Is3D = false;
};

// The calls of the functions below, oldest first.
QVR4DGLC_EXPORT const std::vector<TChiamataDglc>& DglcRegistro();
// Empties the record and puts every answer back to its default.
QVR4DGLC_EXPORT void DglcAzzera();

// The answer of DglcMessageTrasfEnt (no by default).
QVR4DGLC_EXPORT void SetRispMessageTrasfEnt(bool yes);
// The answer of FMostraPunTop and FMostraStaTop, given the call being made
// (true by default: the user goes on).
QVR4DGLC_EXPORT void SetRispMostraTop(std::function<bool(const TChiamataDglc&)> risposta);
// Edits the values and confirms with true (cancelled by default).
QVR4DGLC_EXPORT void SetRispDlgModPunTopog(std::function<bool(TDatiModPunTopog&)> risposta);
// Chooses the mode and confirms with true (cancelled by default).
QVR4DGLC_EXPORT void SetRispDlgTipoTrasfSta(std::function<bool(int&)> risposta);

// The text of a string id; this stand-in names the id, as "<20182>".
QVR4DGLC_EXPORT std::string DglcGetString(int id);
// A warning with an OK button.
QVR4DGLC_EXPORT void DglcMessageBoxOkExclam(platform::HWND parent, int textId, int captionId);
// Asks whether `count` elements go ahead; true on yes.
QVR4DGLC_EXPORT bool DglcMessageTrasfEnt(platform::HWND parent, int textId, int captionId,
                                         int count);

// Show a drawn point or station; false when the user wants to stop.
QVR4DGLC_EXPORT bool FMostraPunTop(const std::string& name, const std::string& code,
                                   const std::string& station, double x, double y, double z);
QVR4DGLC_EXPORT bool FMostraStaTop(const std::string& name, const std::string& iden, double x,
                                   double y, double z);
// Edits a point's name, code, prism height and polar observation (slope
// distance, zenith, horizontal angle); true with the edited values.
QVR4DGLC_EXPORT bool FDlgModPunTopog(std::string& name, std::string& code, double& prism,
                                     double& slope, double& zenith, double& horizontal, bool is3D);
// The mode of a station transfer (0, 1 or 2); false when cancelled.
QVR4DGLC_EXPORT bool FDlgTipoTrasfSta(int& mode);
