#pragma once
// Geodimeter label files: lines of a numeric label, "=" and a value that
// open and fill a job, a station and a point; a point is added when its
// slope distance arrives, and labels 91 to 94 add derived points named after
// the previous point.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>
#include <vector>

class QVR5UFLC_EXPORT CDecodEtichette {
 public:
  // The job is named `nomeJob` (the file's name) until a label 50 names it.
  CDecodEtichette(const CConvCod& conv, std::string nomeJob);
  // What the label completes; nothing for a line without "=".
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);
  // The station, then the point, still pending at the end of the file; a job
  // only pending is not added.
  std::vector<TDatoConv> Fine();

 private:
  void AggiungeJob(std::vector<TDatoConv>& out) const;
  void FlushSta(std::vector<TDatoConv>& out);
  void AggiungePun(std::vector<TDatoConv>& out) const;
  void AzzeraPun();
  void FlushPun(std::vector<TDatoConv>& out);
  void PuntoDerivato(const char* prefisso, std::vector<TDatoConv>& out);

  const CConvCod& Conv;
  std::string NomeJob, Label2Job, Label4Job;
  bool JobInSospeso = true;
  std::string NomeSta;
  double AltStr = VALORE_INDEFINITO;
  bool StaInSospeso = false;
  std::string NomePun, NomePunPrec, Code;
  double AltPri = VALORE_INDEFINITO;
  double Direz = VALORE_INDEFINITO;
  double Zenit = VALORE_INDEFINITO;
  double DistInc = VALORE_INDEFINITO;
  bool PunInSospeso = false;
};
