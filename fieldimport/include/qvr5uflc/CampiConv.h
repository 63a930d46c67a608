#pragma once
// Field cutting and polar values shared by the text formats of the tagged,
// column, listing, booklet, SDR, label and MM2/MMT files.

#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

// Cuts the next field off `resto` at the separator `sep`: the text before it,
// the rest then following it. With no further separator, `interoSenza` gives
// the whole rest as the field (nothing remains); otherwise the field is empty
// and the rest stays.
QVR5UFLC_EXPORT std::string SeparaCampoAl(std::string& resto, char sep, bool interoSenza);
// `testo` trimmed on both sides.
QVR5UFLC_EXPORT std::string Rifilato(std::string testo);
// `testo` without its first character (empty stays empty).
QVR5UFLC_EXPORT std::string SenzaPrimo(const std::string& testo);
// A slope distance of exactly 0 becomes the undefined value.
QVR5UFLC_EXPORT double DistanzaSeNonZero(double distanza);
// Zenith (gon) and slope distance of a sight given by its horizontal distance
// `h` and height difference `v`; both undefined when either is.
QVR5UFLC_EXPORT void PolareDaComponenti(double h, double v, double& zenit, double& distanza);
