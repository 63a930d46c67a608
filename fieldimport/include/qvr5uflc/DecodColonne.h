#pragma once
// Plain text layouts of other survey programs: fixed-column lines (kind 5),
// groups of blank-separated lines (kind 8) and comma-separated lines naming
// their station (kind 13).

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>
#include <vector>

// A fixed-column line: type "1" a station, "2" a point given by horizontal
// distance and height difference; other types give nothing.
QVR5UFLC_EXPORT std::optional<TDatoConv> DecodRigaColonne(const std::string& riga,
                                                          const CConvCod& conv);

// Blank-separated lines: "S" lines are points; "END" ends the data; any other
// line opens a group of three lines, a station or a point by the number of
// values of its second line. Heights are millimetres.
class QVR5UFLC_EXPORT CDecodSpazi {
 public:
  explicit CDecodSpazi(const CConvCod& conv) : Conv(conv) {}
  // What the line completes; nothing once "END" was read.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);
  // True after the "END" line: later lines are not read.
  bool Finito() const { return Fine; }

 private:
  void ConvertiGruppo(std::vector<TDatoConv>& out);
  TDatoConv Punto(std::string nome, const std::string& code, const std::string& altPri,
                  const std::string& dist, const std::string& zenit,
                  const std::string& direz) const;

  const CConvCod& Conv;
  // The lines of the group being read; a group the file cuts short is
  // dropped.
  std::vector<std::string> Gruppo;
  bool Fine = false;
};

// Comma-separated lines: station, point, slope distance, direction, zenith,
// instrument and target height, code; a new station each time the first
// field changes.
class QVR5UFLC_EXPORT CDecodVirgole {
 public:
  explicit CDecodVirgole(const CConvCod& conv) : Conv(conv) {}
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  const CConvCod& Conv;
  std::string StaPrec;
};
