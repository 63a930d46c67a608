#pragma once
// The dialogs that show the coordinates of drawing entities, headless: each
// call is recorded and answers what the host (or a test) has set; true (go
// on) by default.

#include <qvr4dgcd/qvr4dgcd_export.h>

#include <functional>
#include <string>
#include <vector>

class CPoint3dVector;

// One recorded call: the dialog's name, its numbers in argument order (a
// polyline's vertices as x, y, z each), its text (a point's or text's) and
// the layer.
struct QVR4DGCD_EXPORT TMostraCoord {
  std::string Dialogo;
  std::vector<double> Valori;
  std::string Testo;
  std::string Layer;
};

QVR4DGCD_EXPORT const std::vector<TMostraCoord>& MostraCoordRegistro();
// Empties the record and answers true again.
QVR4DGCD_EXPORT void MostraCoordAzzera();
// The answer of every dialog, given the call being made.
QVR4DGCD_EXPORT void SetRispMostraCoord(std::function<bool(const TMostraCoord&)> risposta);

QVR4DGCD_EXPORT bool FMostraCoordPuntiGrafici(double x, double y, double z, const std::string& text,
                                              const std::string& layer);
// Azimuth in gon; height difference and slope distance 1.7e200 when unknown.
QVR4DGCD_EXPORT bool FMostraCoordLineeGrafiche(double x1, double y1, double z1, double x2,
                                               double y2, double z2, const std::string& layer,
                                               double distance, double azimuth, double dz,
                                               double slope);
// Start and end angles in gon.
QVR4DGCD_EXPORT bool FMostraCoordArchiGrafici(double x, double y, double z, double radius,
                                              double start, double end, const std::string& layer);
QVR4DGCD_EXPORT bool FMostraCoordCerchiGrafici(double x, double y, double z, double radius,
                                               const std::string& layer);
// Rotation in gon.
QVR4DGCD_EXPORT bool FMostraCoordTestiGrafici(double x, double y, double z, const std::string& text,
                                              double height, double rotation,
                                              const std::string& layer);
QVR4DGCD_EXPORT bool FMostraCoordPolilineGrafiche(CPoint3dVector* vertices,
                                                  const std::string& layer);
