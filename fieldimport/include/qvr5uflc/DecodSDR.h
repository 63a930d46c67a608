#pragma once
// Sokkia SDR record files: a four-character record code, then fixed-width
// fields. Kind 9 reads four-character identifiers; kind 10 also the station
// records with sixteen-character identifiers.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>

class QVR5UFLC_EXPORT CDecodSDR {
 public:
  // `sedici` selects kind 10.
  CDecodSDR(const CConvCod& conv, bool sedici) : Conv(conv), Sedici(sedici) {}
  // The job (at the time stamp that follows a job name), station or point of
  // the record; target-height records set the height of later points.
  std::optional<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  TDatoConv Stazione(std::string testo) const;
  TDatoConv Osservazione(std::string testo) const;

  const CConvCod& Conv;
  bool Sedici;
  std::string NomeJob;
  bool HaNomeJob = false;
  double AltPri = VALORE_INDEFINITO;
};
