#pragma once
// What a format decoder reads out of a file: the jobs, stations and points to
// add to the field book, in file order, with their texts already translated.

#include <qvr5uflc/UnitaConv.h>

#include <string>
#include <utility>

enum class TTipoDatoConv { Job, Sta, Pun };

// Job: the four labels in Testo. Station: name and identifier in Testo[0] and
// Testo[1], instrument height in Alt, temperature and pressure. Point: name
// and code in Testo[0] and Testo[1], target height in Alt, slope distance
// (metres), zenith and direction (gon). Values not given are 1.7e200.
struct TDatoConv {
  TTipoDatoConv Tipo = TTipoDatoConv::Pun;
  std::string Testo[4];
  double Alt = VALORE_INDEFINITO;
  double Temper = VALORE_INDEFINITO;
  double Pressi = VALORE_INDEFINITO;
  double DistInc = VALORE_INDEFINITO;
  double Zenit = VALORE_INDEFINITO;
  double Direz = VALORE_INDEFINITO;

  static TDatoConv Job(std::string a, std::string b, std::string c, std::string d) {
    TDatoConv dato;
    dato.Tipo = TTipoDatoConv::Job;
    dato.Testo[0] = std::move(a);
    dato.Testo[1] = std::move(b);
    dato.Testo[2] = std::move(c);
    dato.Testo[3] = std::move(d);
    return dato;
  }
  static TDatoConv Sta(std::string nome, std::string iden, double hStr, double temper,
                       double pressi) {
    TDatoConv dato;
    dato.Tipo = TTipoDatoConv::Sta;
    dato.Testo[0] = std::move(nome);
    dato.Testo[1] = std::move(iden);
    dato.Alt = hStr;
    dato.Temper = temper;
    dato.Pressi = pressi;
    return dato;
  }
  static TDatoConv Pun(std::string nome, std::string code, double hPri, double distInc,
                       double zenit, double direz) {
    TDatoConv dato;
    dato.Testo[0] = std::move(nome);
    dato.Testo[1] = std::move(code);
    dato.Alt = hPri;
    dato.DistInc = distInc;
    dato.Zenit = zenit;
    dato.Direz = direz;
    return dato;
  }
};
