// Decoding of survey listings and instrument text reports.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodListato.h>
#include <qvr5uflc/LettoreRighe.h>

#include <algorithm>

namespace {

// Reads two kinds of printed survey text. The listing decoder learns from a heading line which
// column holds which value and reads the numbered lines below it by that map, so the heading has
// to come first. The report decoder keeps the current station, point and heights as members, which
// its lines update in turn, and gives out a station only when the name changes.
constexpr std::size_t npos = std::string::npos;

long lungo(std::size_t n) { return static_cast<long>(n); }

// The text of `riga` from `da` up to `a`, trimmed.
std::string tratto(const std::string& riga, std::size_t da, std::size_t a) {
  return Rifilato(EstraiCampo(riga, lungo(da), lungo(a) - lungo(da)));
}

bool inizia(const std::string& testo, const char* prefisso) { return testo.starts_with(prefisso); }

// Cuts the next blank-separated value off `resto`, then trims the rest on the
// left.
std::string valoreEResto(std::string& resto) {
  std::string valore = SeparaCampoAl(resto, ' ', true);
  StringTrimLeft(resto);
  return valore;
}

}  // namespace

std::vector<TDatoConv> CDecodListato::ConvertiRiga(const std::string& riga) {
  if (riga.find("=============") != npos || riga.find("-------------") != npos ||
      riga.find(" Pag.") != npos)
    return {};
  const std::size_t stazione = riga.find("Stazione");
  if (stazione != npos) return {Stazione(riga, stazione)};
  if (riga.find(" Hz ") != npos && riga.find(" V  ") != npos && riga.find(" Di ") != npos) {
    LeggeIntestazione(riga);
    return {};
  }
  return Punto(riga);
}

void CDecodListato::LeggeIntestazione(std::string testo) {
  // Columns count from 1, so -1 matches none. A title missing from this heading then leaves its
  // value undefined instead of being read at the position of an earlier heading.
  ColNome = ColDirez = ColZenit = ColDist = ColAltPri = ColDescr = -1;
  // Each title takes the next number: "Pt.N. Hz V  Di" sets name 1, direction 2, zenith 3 and
  // distance 4. A "pp" title sets nothing but still uses up a number.
  for (int k = 1;; ++k) {
    StringTrimLeft(testo);
    if (testo.empty()) break;
    std::size_t via;
    if (inizia(testo, "Pt")) {
      ColNome = k;
      via = 5;
    } else if (inizia(testo, "Hz")) {
      ColDirez = k;
      via = 2;
    } else if (inizia(testo, "V ")) {
      ColZenit = k;
      via = 2;
    } else if (inizia(testo, "Di")) {
      ColDist = k;
      via = 2;
    } else if (inizia(testo, "H.")) {
      ColAltPri = k;
      via = 5;
    } else if (inizia(testo, "De")) {
      ColDescr = k;
      via = 11;
    } else if (inizia(testo, "pp")) {
      via = 2;
    } else {
      // An unknown title also counts as a column. With no blank after it, via is npos and the
      // erase empties the text, which ends the loop.
      via = testo.find(' ');
    }
    testo.erase(0, via);
  }
}

TDatoConv CDecodListato::Stazione(const std::string& riga, std::size_t s) const {
  std::string nome, iden;
  double altStr = VALORE_INDEFINITO;
  const std::size_t hStr = riga.find("H.Str", s);
  if (hStr != npos) {
    // The offsets pass a label and the characters behind it: "Stazione" has 8 letters and its
    // value starts at 10, "H.Str" has 5 and starts at 8, "Materializzazione" has 17 and starts at
    // 19. The guards here and below keep the lengths positive.
    if (s + 10 < hStr) nome = tratto(riga, s + 10, hStr);
    const std::size_t mat = riga.find("Materializzazione", hStr);
    // The height ends where this label begins, so without the label neither height nor identifier
    // is read.
    if (mat != npos && hStr + 8 < mat) {
      altStr = DoubleDaString(tratto(riga, hStr + 8, mat));
      iden = tratto(riga, mat + 19, riga.size());
    }
  }
  return TDatoConv::Sta(nome, iden, altStr, VALORE_INDEFINITO, VALORE_INDEFINITO);
}

std::vector<TDatoConv> CDecodListato::Punto(std::string testo) const {
  StringTrimBoth(testo);
  const std::size_t blank = testo.find(' ');
  // A point line opens with a word of digits only, followed by more text. Titles, notes and a
  // number standing alone give nothing.
  if (testo.empty() || blank == npos ||
      !std::all_of(testo.begin(), testo.begin() + lungo(blank),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  std::string nome, code;
  double direz = VALORE_INDEFINITO, zenit = VALORE_INDEFINITO, dist = VALORE_INDEFINITO,
         altPri = VALORE_INDEFINITO;
  // Values are counted as LeggeIntestazione counts titles: with ColDist at 4, the fourth value is
  // the distance.
  for (int k = 1; !testo.empty(); ++k) {
    const std::size_t fine = testo.find(' ');
    const std::string valore = Rifilato(testo.substr(0, fine));
    std::string resto = fine == npos ? std::string() : testo.substr(fine);
    if (k == ColDescr) {
      // The description runs to the end of the line.
      code = valore + resto;
      break;
    }
    if (k == ColNome) nome = valore;
    if (k == ColDirez) direz = DoubleDaString(valore);
    if (k == ColZenit) zenit = DoubleDaString(valore);
    if (k == ColDist) dist = DoubleDaString(valore);
    if (k == ColAltPri) altPri = DoubleDaString(valore);
    StringTrimLeft(resto);
    testo = resto;
  }
  return {TDatoConv::Pun(nome, Conv.CodeConvertito(code), altPri, DistanzaSeNonZero(dist), zenit,
                         direz)};
}

std::vector<TDatoConv> CDecodRapporto::ConvertiRiga(const std::string& riga) {
  // Only a measurement or comma line adds: nothing is carried from the line
  // before.
  bool punto = false;
  const bool input = riga.find("INPUT VALUES") != npos;
  const std::size_t sd = riga.find(" SD ");
  // Measurement lines carry no heights, so the two set here hold for all of them until the next
  // "/PR" line or comma line.
  if (input && riga.find("/PR") != npos) {
    const std::size_t th = riga.find("th");
    AltPri = DoubleDaString(th == npos ? std::string() : EstraiCampo(riga, lungo(th) + 7, 9));
    AltStr = DoubleDaString(UltimiCaratteri(riga, 8));
  } else if ((input && riga.find("PRISM") != npos) || riga.find(" HD ") != npos ||
             riga.find("MEASURE/") != npos) {
    // Headings of the report: nothing to add.
  } else if (sd != npos) {
    // The heading tests come first, so a line with both " HD " and " SD " is skipped as a heading
    // and never measured.
    RigaMisura(riga, sd);
    punto = true;
  } else if (EstraiCampo(riga, 0, 2) != "  ") {
    RigaVirgole(riga);
    punto = true;
  }
  std::vector<TDatoConv> out;
  if (!punto) return out;
  // The station goes out with the instrument height in force when its name first appears; a height
  // that changes under the same name gives no new station.
  if (NomeSta != UltNomeSta) {
    UltNomeSta = NomeSta;
    out.push_back(TDatoConv::Sta(NomeSta, "", AltStr, VALORE_INDEFINITO, VALORE_INDEFINITO));
  }
  out.push_back(TDatoConv::Pun(NomePun, Conv.CodeConvertito(Code), AltPri,
                               DistanzaSeNonZero(DistInc), Zenit, Direz));
  return out;
}

void CDecodRapporto::RigaMisura(const std::string& riga, std::size_t posSD) {
  // Before " SD ": a value skipped, station, point and code.
  std::string prima = riga.substr(0, posSD);
  // Leading blanks must go first, or the skipped value would be an empty one and station, point
  // and code would each shift by one.
  StringTrimLeft(prima);
  SeparaCampoAl(prima, ' ', true);
  NomeSta = valoreEResto(prima);
  NomePun = Rifilato(valoreEResto(prima));
  Code = Rifilato(SeparaCampoAl(prima, ' ', true));
  // After it: slope distance, a value skipped, direction, a value skipped and
  // the zenith.
  std::string dopo = riga.substr(posSD + 4);
  StringTrimLeft(dopo);
  DistInc = DoubleDaString(valoreEResto(dopo));
  valoreEResto(dopo);
  Direz = DoubleDaString(valoreEResto(dopo));
  valoreEResto(dopo);
  Zenit = DoubleDaString(dopo);
}

void CDecodRapporto::RigaVirgole(const std::string& riga) {
  std::string resto = riga;
  std::string f[8];
  for (std::string& campo : f) {
    campo = SeparaCampoAl(resto, ',', true);
    StringTrimLeft(resto);
  }
  NomeSta = f[0];
  AltStr = DoubleDaString(f[1]);
  AltPri = DoubleDaString(f[2]);
  NomePun = Rifilato(f[3]);
  const double a = DoubleDaString(f[4]);
  Direz = DoubleDaString(f[5]);
  const double b = DoubleDaString(f[6]);
  Code = Rifilato(f[7]);
  // Eight fields have been cut off by now, so the rest of the line begins with the mode.
  const std::string modo = EstraiCampo(resto, 0, 2);
  // Both members still hold the values of an earlier line. Clearing them first means that an
  // undefined number or another mode gives a point without distance and zenith, not one with old
  // values.
  Zenit = DistInc = VALORE_INDEFINITO;
  if (!QuotaDefinita(a) || !QuotaDefinita(b)) return;
  // In mode M1 the two numbers are the slope distance and zenith themselves. In M3 they are
  // components, turned into polar values and then rounded, the distance to 1/1000 and the zenith
  // to 1/10000.
  if (modo == "M1") {
    DistInc = a;
    Zenit = b;
  } else if (modo == "M3") {
    PolareDaComponenti(a, b, Zenit, DistInc);
    DistInc = ArrotondatoA(DistInc, 1000);
    Zenit = ArrotondatoA(Zenit, 10000);
  }
}
