#pragma once
// The field booklet: lines of a record type ("0" job, "1" station, "2" point)
// and fields each ended by "|", in the plain layout or in the layout of the
// cadastral booklet (files whose name holds ".PRE").

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>

// True when the path, in upper case, holds ".PRE": the cadastral layout.
QVR5UFLC_EXPORT bool LayoutLibrettoPregeo(std::string path);

class QVR5UFLC_EXPORT CDecodLibretto {
 public:
  CDecodLibretto(const CConvCod& conv, bool pregeo) : Conv(conv), Pregeo(pregeo) {}
  // The job, station or point of the line; nothing for a line of two
  // characters or less, a line beginning with "@" or another record type.
  std::optional<TDatoConv> ConvertiRiga(const std::string& riga) const;

 private:
  const CConvCod& Conv;
  bool Pregeo;
};
