// Decoding of fixed-column, blank-separated and comma-separated lines.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodColonne.h>
#include <qvr5uflc/LettoreRighe.h>

#include <algorithm>
#include <utility>

// Turns lines of three text layouts into stations and points: fixed columns, blank-separated
// values and comma-separated values. The fixed-column function keeps no state. The blank-separated
// decoder holds lines back until it has a group of three, while the comma-separated one remembers
// the last station name and gives a station out only when the name changes.
std::optional<TDatoConv> DecodRigaColonne(const std::string& riga, const CConvCod& conv) {
  const char tipo = riga.empty() ? '\0' : riga[0];
  if (tipo != '1' && tipo != '2') return std::nullopt;
  // Column 0 is the type. The sixth field has no length of its own, as it runs from column 58 to
  // the end of the line.
  static constexpr long inizio[6] = {1, 18, 28, 38, 48, 58};
  static constexpr long lunghezza[5] = {17, 10, 10, 10, 10};
  std::string c[6];
  for (int i = 0; i < 6; ++i)
    c[i] = Rifilato(
        EstraiCampo(riga, inizio[i], i < 5 ? lunghezza[i] : static_cast<long>(riga.size())));
  // Both types share the name and height columns, but the last field is the identifier of a
  // station and the code of a point.
  if (tipo == '1')
    return TDatoConv::Sta(c[0], c[5], DoubleDaString(c[1]), VALORE_INDEFINITO, VALORE_INDEFINITO);
  double zenit;
  double dist;
  PolareDaComponenti(DoubleDaString(c[3]), DoubleDaString(c[4]), zenit, dist);
  dist = ArrotondatoA(DistanzaSeNonZero(dist), 1000);
  return TDatoConv::Pun(c[0], conv.CodeConvertito(c[5]), DoubleDaString(c[1]), dist,
                        ArrotondatoA(zenit, 10000), ArrotondatoA(DoubleDaString(c[2]), 10000));
}

std::vector<TDatoConv> CDecodSpazi::ConvertiRiga(const std::string& riga) {
  std::vector<TDatoConv> out;
  if (Fine) return out;
  // An open group takes the line before any other test, so an "S" or "END" line inside it counts
  // as data. An empty line outside a group opens one.
  if (!Gruppo.empty()) {
    Gruppo.push_back(riga);
    if (Gruppo.size() == 3) ConvertiGruppo(out);
  } else if (!riga.empty() && riga[0] == 'S') {
    std::string resto = riga.substr(1);
    const std::string nome = SeparaCampoAl(resto, ' ', true);
    const std::string altPri = SeparaCampoAl(resto, ' ', true);
    const std::string dist = SeparaCampoAl(resto, ' ', true);
    const std::string zenit = SeparaCampoAl(resto, ' ', true);
    out.push_back(Punto(nome, "", altPri, dist, zenit, SeparaCampoAl(resto, ' ', true)));
  } else if (riga == "END") {
    Fine = true;
  } else {
    Gruppo.push_back(riga);
  }
  return out;
}

void CDecodSpazi::ConvertiGruppo(std::vector<TDatoConv>& out) {
  std::string resto = Gruppo[1];
  // The blanks after the first character choose the layout: "12 1500 35.2 100 50" has four and is
  // a plain point, while a sixth value makes five and brings in the station.
  const auto blank = std::count(resto.begin() + (resto.empty() ? 0 : 1), resto.end(), ' ');
  std::string v[6];
  for (std::string& valore : v) valore = SeparaCampoAl(resto, ' ', true);
  if (blank < 5) {
    // Point name, target height, slope distance, zenith, direction; the code
    // is the third line.
    out.push_back(Punto(Rifilato(v[0]), Rifilato(Gruppo[2]), v[1], v[2], v[3], v[4]));
  } else {
    // Instrument height, target height, point name, slope distance, zenith,
    // direction, under the station named by the first line.
    const std::string nomeSta = Rifilato(Gruppo[0]);
    const std::string nomePun = Rifilato(v[2]);
    out.push_back(TDatoConv::Sta(nomeSta, "", NumeroDiviso(v[0], 1000), VALORE_INDEFINITO,
                                 VALORE_INDEFINITO));
    // Equal names mean that the line describes the station itself, so no point is added.
    if (nomeSta != nomePun) out.push_back(Punto(nomePun, "", v[1], v[3], v[4], v[5]));
  }
  // The group must be emptied here: ConvertiRiga converts at a size of exactly 3, so a leftover
  // group would grow past it and block everything after.
  Gruppo.clear();
}

TDatoConv CDecodSpazi::Punto(std::string nome, const std::string& code, const std::string& altPri,
                             const std::string& dist, const std::string& zenit,
                             const std::string& direz) const {
  return TDatoConv::Pun(std::move(nome), Conv.CodeConvertito(code), NumeroDiviso(altPri, 1000),
                        DistanzaSeNonZero(DoubleDaString(dist)), DoubleDaString(zenit),
                        DoubleDaString(direz));
}

std::vector<TDatoConv> CDecodVirgole::ConvertiRiga(const std::string& riga) {
  std::vector<TDatoConv> out;
  if (riga.size() < 2) return out;
  std::string resto = riga;
  std::string f[8];
  for (std::string& campo : f) campo = Rifilato(SeparaCampoAl(resto, ',', false));
  const std::string nomeSta = SenzaPrimo(f[0]);
  // Only the last name is compared, so a return to an earlier station gives it out again: lines
  // under A, A, B, A give three stations.
  if (nomeSta != StaPrec)
    out.push_back(
        TDatoConv::Sta(nomeSta, "", DoubleDaString(f[5]), VALORE_INDEFINITO, VALORE_INDEFINITO));
  out.push_back(TDatoConv::Pun(f[1], Conv.CodeConvertito(f[7]), DoubleDaString(f[6]),
                               DistanzaSeNonZero(DoubleDaString(f[2])), DoubleDaString(f[4]),
                               DoubleDaString(f[3])));
  StaPrec = nomeSta;
  return out;
}
