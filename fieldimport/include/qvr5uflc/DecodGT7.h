#pragma once
// GT7 keyword files: lines of a keyword, a blank and comma-separated fields,
// collected into jobs, stations and points that are given out when a record
// of another kind begins or the file ends.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <initializer_list>
#include <string>
#include <vector>

// A GT7 line cut into its keyword (the text before the first blank) and its
// field text (the rest, trimmed).
struct QVR5UFLC_EXPORT TRigaGT7 {
  std::string Chiave;
  std::string Campi;
  explicit TRigaGT7(const std::string& riga);
  // Cuts off the next field: the text before the next "," (not trimmed), or
  // all that is left.
  std::string SeparaCampo();
};

// True when the first line's keyword begins with "GT", "AP" or "QV": only
// then are the following lines read.
QVR5UFLC_EXPORT bool IntestazioneGT7(const std::string& primaRiga);

class QVR5UFLC_EXPORT CDecodGT7 {
 public:
  explicit CDecodGT7(const CConvCod& conv) : Conv(conv) {}
  // The records that the line completes, in order.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);
  // The records still pending at the end of the file: job, station, point.
  std::vector<TDatoConv> Fine();

 private:
  void SalvaRigaL(std::vector<TDatoConv>& out);
  void SalvaRigaS(std::vector<TDatoConv>& out);
  void SalvaRigaP(std::vector<TDatoConv>& out);
  void FlushJob(std::vector<TDatoConv>& out);
  void FlushSta(std::vector<TDatoConv>& out);
  void FlushPun(std::vector<TDatoConv>& out);
  void AnnullaCampi();
  bool Pieno(std::initializer_list<int> slot) const;
  void CampoOFFSET(TRigaGT7& riga, std::vector<TDatoConv>& out);

  const CConvCod& Conv;
  std::string S[6];
  bool JobInSospeso = false, StaInSospeso = false, PunInSospeso = false;
  bool HaUltimoPun = false;
  std::string UltNome, UltCode;
  double UltAltPri = VALORE_INDEFINITO;
  double UltDirez = VALORE_INDEFINITO;
  double UltZenit = VALORE_INDEFINITO;
  double UltDistInc = VALORE_INDEFINITO;
};
