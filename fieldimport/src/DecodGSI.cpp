// Decoding of GSI words and GSI blocks into stations and points.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/DecodGSI.h>
#include <qvr5uflc/LettoreRighe.h>

#include <algorithm>

namespace {

// Decodes two layouts: lines of tagged words, where each value is found by searching for its key,
// and blocks whose fields sit at fixed columns. DecodRigaGSI keeps no state and makes one station
// or point of each line. CDecodGSIBlocchi carries the target height from "41" blocks over to the
// "11" points after them. Raw numbers are divided by a scale that depends on the word or field.
constexpr std::size_t npos = std::string::npos;

long lungo(std::size_t n) { return static_cast<long>(n); }

// The text between the first "+" of the line and `fine`, trimmed and without
// its leading zeros; empty when there is no "+" before `fine`.
std::string nomeDopoPiu(const std::string& riga, std::size_t fine) {
  const std::size_t piu = riga.find('+');
  if (piu == npos || piu >= fine) return std::string();
  std::string nome = EstraiCampo(riga, lungo(piu + 1), lungo(fine - piu - 1));
  StringTrimBoth(nome);
  // Text made only of zeros has no first non-zero character, so all of it is erased and the name
  // is empty; 00000012 becomes 12.
  nome.erase(0, nome.find_first_not_of('0') == npos ? nome.size() : nome.find_first_not_of('0'));
  return nome;
}

// The first of two numeric words that is defined.
double parolaNumAlternativa(const std::string& riga, const char* chiave1, double divisore1,
                            const char* chiave2, double divisore2) {
  const double valore = LeggeParolaNumGSI(riga, chiave1, divisore1);
  // The end of the key also fixes the scale: " 31..10" is divided by 1000 and " 31..06" by 10000,
  // so each key travels with its own divisor.
  if (QuotaDefinita(valore)) return valore;
  return LeggeParolaNumGSI(riga, chiave2, divisore2);
}

}  // namespace

double LeggeParolaNumGSI(const std::string& riga, const std::string& chiave, double divisore) {
  const std::size_t k = riga.find(chiave);
  if (k == npos) return VALORE_INDEFINITO;
  // The keys used here begin with a blank. A search from k would take that blank for the end of
  // the word and find no value.
  const std::size_t da = k + 2;
  const std::size_t piu = riga.find('+', da);
  const std::size_t meno = riga.find('-', da);
  const std::size_t blank = riga.find(' ', da);
  // npos is the largest value of its type, so the minimum is the first sign present, or npos when
  // there is none.
  const std::size_t segno = std::min(piu, meno);
  // A sign after the closing blank belongs to a later word. The blank itself is required here,
  // while LeggeParolaTestoGSI also accepts the end of the line.
  if (segno == npos || blank == npos || segno >= blank) return VALORE_INDEFINITO;
  std::string testo = EstraiCampo(riga, lungo(segno + 1), lungo(blank - segno - 1));
  StringTrimBoth(testo);
  if (testo.empty()) return VALORE_INDEFINITO;
  double valore = DoubleDaString(testo);
  // An undefined value goes back untouched, as dividing or negating it would spoil the marker.
  if (!QuotaDefinita(valore)) return valore;
  // For " 21.324+12345678 " and a divisor of 100000 the result is 123.45678; a "-" in place of the
  // "+" makes it negative.
  valore = valore / divisore;
  return riga[segno] == '-' ? -valore : valore;
}

std::string LeggeParolaTestoGSI(const std::string& riga, const std::string& chiave) {
  const std::size_t k = riga.find(chiave);
  if (k == npos) return std::string();
  const std::size_t da = k + 2;
  const std::size_t piu = riga.find('+', da);
  const std::size_t fine = std::min(riga.find(' ', da), riga.size());
  if (piu == npos || piu >= fine) return std::string();
  std::string testo = EstraiCampo(riga, lungo(piu + 1), lungo(fine - piu - 1));
  StringTrimBoth(testo);
  // Zeros and dashes go wherever they stand, not only in front: 0000A-10 becomes A1.
  std::erase_if(testo, [](char c) { return c == '0' || c == '-'; });
  return testo;
}

TDatoConv DecodRigaGSI(const std::string& riga, const CConvCod& conv) {
  const std::size_t sta = riga.find(" 84..");
  if (sta != npos) {
    const double hStr = parolaNumAlternativa(riga, " 88..10", 1000, " 88..16", 10000);
    return TDatoConv::Sta(nomeDopoPiu(riga, sta), LeggeParolaTestoGSI(riga, " 71...."), hStr,
                          VALORE_INDEFINITO, VALORE_INDEFINITO);
  }
  const std::size_t oriz = riga.find(" 21.");
  // The name has to end before the direction word; on a line without a name, the first "+" would
  // otherwise be that of the direction.
  const std::string nome = nomeDopoPiu(riga, oriz == npos ? riga.size() : oriz);
  const double direz = LeggeParolaNumGSI(riga, " 21.", 100000);
  const double zenit = LeggeParolaNumGSI(riga, " 22.", 100000);
  double dist = parolaNumAlternativa(riga, " 31..10", 1000, " 31..06", 10000);
  // A distance of up to 0.001 counts as not measured.
  if (QuotaDefinita(dist) && !(dist > 0.001)) dist = VALORE_INDEFINITO;
  double hPri = parolaNumAlternativa(riga, " 87..10", 1000, " 87..06", 10000);
  dist = ArrotondatoA(dist, 10000);
  hPri = ArrotondatoA(hPri, 1000);
  if (dist == 0) dist = VALORE_INDEFINITO;
  return TDatoConv::Pun(nome, conv.CodeConvertito(LeggeParolaTestoGSI(riga, " 71....")), hPri, dist,
                        zenit, direz);
}

std::optional<TDatoConv> CDecodGSIBlocchi::ConvertiRiga(const std::string& riga) {
  bool stazione = false;
  bool punto = false;
  const std::string tipo = EstraiCampo(riga, 0, 2);
  if (tipo == "41") {
    const double codice = DoubleDaString(EstraiCampo(riga, 6, 9));
    if (codice == -9999) {
      // Reading the field as a number and writing it back without decimals drops the leading
      // zeros.
      NomeSta = StringDaDouble(DoubleDaString(EstraiCampo(riga, 23, 8)), 15, 0);
      StringTrimBoth(NomeSta);
      AltStr = NumeroDiviso(UltimiCaratteri(riga, 9), 1000);
      stazione = true;
    } else if (codice == -999 || codice == 999) {
      // The code decides where the target height stands, or sets it to 0 for -500. Any other code
      // leaves AltPri as it was, and later points go on using it.
      AltPri = NumeroDiviso(EstraiCampo(riga, 38, 9), 1000);
    } else if (codice == -500) {
      AltPri = 0;
    } else if (codice == 0) {
      AltPri = NumeroDiviso(UltimiCaratteri(riga, 9), 1000);
    }
  } else if (tipo == "11") {
    punto = true;
    NomePun = StringDaDouble(DoubleDaString(EstraiCampo(riga, 7, 8)), 15, 0);
    StringTrimBoth(NomePun);
    Direz = NumeroDiviso(EstraiCampo(riga, 22, 9), 100000);
    Zenit = NumeroDiviso(EstraiCampo(riga, 38, 9), 100000);
    DistInc = NumeroDiviso(EstraiCampo(riga, 54, 9), 1000);
  }
  if (stazione)
    return TDatoConv::Sta(NomeSta, Conv.IdenConvertito(""), AltStr, VALORE_INDEFINITO,
                          VALORE_INDEFINITO);
  if (punto) {
    if (DistInc == 0) DistInc = VALORE_INDEFINITO;
    return TDatoConv::Pun(NomePun, Conv.CodeConvertito(""), AltPri, DistInc, Zenit, Direz);
  }
  // A block that only changes the target height ends here; its effect shows in the points after
  // it.
  return std::nullopt;
}
