#pragma once
// Files printed for people: a survey listing with page headers, station
// headings and a table whose column order a header line gives (kind 2), and
// an instrument's text report of input values, measurement lines and comma
// lines (kind 12).

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>
#include <vector>

class QVR5UFLC_EXPORT CDecodListato {
 public:
  explicit CDecodListato(const CConvCod& conv) : Conv(conv) {}
  // The station of a heading or the point of a data line; header lines change
  // the columns and give nothing.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  void LeggeIntestazione(std::string testo);
  TDatoConv Stazione(const std::string& riga, std::size_t posStazione) const;
  std::vector<TDatoConv> Punto(std::string testo) const;

  const CConvCod& Conv;
  // Columns counted from 1; -1 for none.
  int ColNome = 1, ColDirez = 2, ColZenit = 3, ColDist = 4, ColAltPri = 5, ColDescr = -1;
};

class QVR5UFLC_EXPORT CDecodRapporto {
 public:
  explicit CDecodRapporto(const CConvCod& conv) : Conv(conv) {}
  // The station and point that a measurement or comma line gives: the station
  // only when its name changes. Other lines give nothing.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  void RigaMisura(const std::string& riga, std::size_t posSD);
  void RigaVirgole(const std::string& riga);

  const CConvCod& Conv;
  std::string NomeSta, UltNomeSta, NomePun, Code;
  double AltStr = VALORE_INDEFINITO;
  double AltPri = VALORE_INDEFINITO;
  double Zenit = VALORE_INDEFINITO;
  double Direz = VALORE_INDEFINITO;
  double DistInc = VALORE_INDEFINITO;
};
