#pragma once
// Leica GSI data: lines of GSI words (kind 1) and fixed-column GSI blocks
// (kind 3), each line read into the station or point it adds.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>

// The numeric GSI word of key `chiave` (written with its leading blank, as
// " 21."): the signed value between the sign and the next blank, divided by
// `divisore`; undefined when the word, its sign or its value is missing.
QVR5UFLC_EXPORT double LeggeParolaNumGSI(const std::string& riga, const std::string& chiave,
                                         double divisore);
// The text GSI word of key `chiave`: the text after its "+" up to the next
// blank (or the line's end), trimmed, with every "0" and "-" removed.
QVR5UFLC_EXPORT std::string LeggeParolaTestoGSI(const std::string& riga, const std::string& chiave);
// One line of GSI words: a station for a line holding " 84..", otherwise a
// point (the code translated through `conv`, the identifier as read).
QVR5UFLC_EXPORT TDatoConv DecodRigaGSI(const std::string& riga, const CConvCod& conv);

// Lines of GSI blocks: "41" code blocks give a station or set the target
// height that every later point keeps; "11" measurement blocks give a point.
class QVR5UFLC_EXPORT CDecodGSIBlocchi {
 public:
  explicit CDecodGSIBlocchi(const CConvCod& conv) : Conv(conv) {}
  // What the line adds: a station, a point or nothing.
  std::optional<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  const CConvCod& Conv;
  std::string NomePun, NomeSta;
  double AltPri = VALORE_INDEFINITO;
  double AltStr = VALORE_INDEFINITO;
  double DistInc = VALORE_INDEFINITO;
  double Zenit = VALORE_INDEFINITO;
  double Direz = VALORE_INDEFINITO;
};
