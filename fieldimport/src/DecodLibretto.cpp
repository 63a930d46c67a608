// Decoding of field booklet lines in the plain and cadastral layouts.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodLibretto.h>

// Splits booklet lines at "|" into jobs, stations and points, chosen by the digit in the second
// character. The cadastral layout is recognised by ".PRE" anywhere in the path, in either letter
// case, and has its own field order. Fields are cut off the front one by one, so a campo() call
// whose result is dropped still matters: it skips a field.
bool LayoutLibrettoPregeo(std::string path) {
  StringToUpper(path);
  return path.find(".PRE") != std::string::npos;
}

std::optional<TDatoConv> CDecodLibretto::ConvertiRiga(const std::string& riga) const {
  if (riga.size() <= 2 || riga[0] == '@') return std::nullopt;
  const char tipo = riga[1];
  std::string resto = riga.substr(3 < riga.size() ? 3 : riga.size());
  const auto campo = [&resto] { return SeparaCampoAl(resto, '|', true); };
  if (tipo == '0') return TDatoConv::Job(Rifilato(campo()), "", "", "");
  if (tipo == '1') {
    const std::string nome = Rifilato(campo());
    if (!Pregeo) {
      const std::string iden = Rifilato(campo());
      return TDatoConv::Sta(nome, iden, 0, VALORE_INDEFINITO, VALORE_INDEFINITO);
    }
    // The cadastral station carries no identifier.
    campo();
    return TDatoConv::Sta(nome, "", DoubleDaString(campo()), VALORE_INDEFINITO, VALORE_INDEFINITO);
  }
  if (tipo == '2') {
    const std::string nome = Rifilato(campo());
    if (!Pregeo) {
      campo();
      // Values are read into variables first because C++ leaves the evaluation order of arguments
      // open; two campo() calls in one argument list could swap fields.
      const double direz = DoubleDaString(campo());
      const double dist = DoubleDaString(campo());
      // This layout gives no height or zenith: the height is 0 and the zenith 100 gon, a
      // horizontal sight.
      return TDatoConv::Pun(nome, Conv.CodeConvertito(Rifilato(campo())), 0,
                            DistanzaSeNonZero(dist), 100, direz);
    }
    const double altPri = DoubleDaString(campo());
    const std::string code = Rifilato(campo());
    const double direz = DoubleDaString(campo());
    const double zenit = DoubleDaString(campo());
    return TDatoConv::Pun(nome, Conv.CodeConvertito(code), altPri,
                          DistanzaSeNonZero(DoubleDaString(campo())), zenit, direz);
  }
  return std::nullopt;
}
