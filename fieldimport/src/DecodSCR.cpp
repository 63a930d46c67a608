// Decoding of the character groups of SCR binary blocks.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/DecodSCR.h>

#include <array>
#include <cmath>

namespace {

constexpr std::size_t npos = std::string::npos;

// The zero defaults matter: a character that is not in the table keeps kind 0, which
// RicevutaGruppo ignores.
struct Voce {
  unsigned char tipo = 0;
  unsigned char slot = 0;
};

// The table of the lead characters: the three characters of a slot are
// alternatives.
constexpr std::array<Voce, 129> InitPerTrasfDati() {
  std::array<Voce, 129> t{};
  struct Riga {
    unsigned char tipo, slot;
    const char* caratteri;
  };
  // Each row gives kind, slot and characters, so '7' is kind 3, slot 0, a point name. No character
  // may be listed twice, or the later row would win.
  constexpr Riga righe[] = {
      {1, 0, "!-;"}, {1, 1, "\".<"}, {1, 2, "#/="}, {1, 3, "$0>"}, {2, 0, "'3A"},
      {2, 1, "(4B"}, {2, 2, ")5C"},  {2, 3, "%1?"}, {2, 4, "&2@"}, {3, 0, "+7E"},
      {3, 1, "*6D"}, {3, 2, "I"},    {3, 3, ":H"},  {3, 4, "9G"},  {3, 5, ",8F"},
      {3, 6, " "},   {4, 1, "W"},    {4, 2, "X"},   {4, 3, "Y"},   {4, 4, "Z"},
  };
  for (const Riga& r : righe)
    for (const char* c = r.caratteri; *c; ++c) t[static_cast<unsigned char>(*c)] = {r.tipo, r.slot};
  return t;
}

// Some methods below have a parameter of the same name that hides this table; they reach it
// through TipoRigaSCR and SlotSCR.
constexpr std::array<Voce, 129> lead = InitPerTrasfDati();

long lungo(std::size_t n) { return static_cast<long>(n); }

double numero(const std::string& testo) { return DoubleDaString(testo); }

// The distance before its unit letter ("m" metres, "f" feet); the text goes
// on after the letter. Undefined, the text unchanged, without either letter.
double parteDistanza(std::string& testo, double scala) {
  std::size_t lettera = testo.find('m');
  double piedi = 1.0;
  if (lettera == npos) {
    lettera = testo.find('f');
    if (lettera == npos) return VALORE_INDEFINITO;
    piedi = 0.3048;
  }
  // With scale 0.001 the text "00012345m" gives 12.345; with 'f' in place of 'm' the same digits
  // give 12.345 x 0.3048, about 3.763 metres.
  double dist = MoltiplicatoSeDefinito(numero(EstraiCampo(testo, 0, lungo(lettera))), scala);
  if (piedi != 1.0) dist = MoltiplicatoSeDefinito(dist, piedi);
  // parteAngoli reads the zenith from the first character, so the distance and its letter have to
  // go.
  testo.erase(0, lettera + 1);
  return dist;
}

// An angle of a text piece: gon with "g", sexagesimal degrees without.
double angolo(const std::string& pezzo, bool gon, double scala) {
  return gon ? MoltiplicatoSeDefinito(numero(pezzo), scala) : ConversAng(pezzo);
}

// Zenith and direction of modes 1, 21 and 3: "zenith sign direction g|d".
void parteAngoli(const std::string& testo, double scala, TMisuraSCR& m) {
  const std::size_t d = testo.find('d');
  const std::size_t g = testo.find('g');
  if (d == npos && g == npos) return;
  // The search starts at 1 because a sign in the first place belongs to the zenith and does not
  // separate the two angles.
  const std::size_t s = testo.find_first_of("+-", 1);
  if (s == npos) return;
  const std::string prima = EstraiCampo(testo, 0, lungo(s));
  if (g != npos) {
    m.Zenit = angolo(prima, true, scala);
    m.Direz = angolo(EstraiCampo(testo, lungo(s + 1), lungo(g) - lungo(s)), true, scala);
  } else {
    m.Zenit = ConversAng(prima);
    // ConversAng counts its columns from the right, so the text must end before the 'd'.
    m.Direz = ConversAng(TestoPrimaDi(testo.substr(s + 1), 'd'));
  }
}

// Modes 2 and 22: "zenith sign direction [sign ...]".
void soloAngoli(std::string testo, double scala, TMisuraSCR& m) {
  const bool gon = testo.find('g') != npos;
  if (!gon && testo.find('d') == npos) return;
  const std::size_t s = testo.find_first_of("+-", 1);
  if (s == npos) return;
  m.Zenit = angolo(EstraiCampo(testo, 0, lungo(s)), gon, scala);
  // The zenith and the separating sign are removed, so the same search from position 1 can find
  // the end of the direction. With no further sign the direction ends at its unit letter.
  testo.erase(0, s + 1);
  const std::size_t s2 = testo.find_first_of("+-", 1);
  const std::string pezzo =
      s2 == npos ? TestoPrimaDi(testo, gon ? 'g' : 'd') : EstraiCampo(testo, 0, lungo(s2));
  m.Direz = angolo(pezzo, gon, scala);
}

// Modes 11 and 12: one angle, before "g" (gon) or "d" (degrees).
double unAngolo(const std::string& testo) {
  if (testo.find('g') != npos) return angolo(TestoPrimaDi(testo, 'g'), true, 0.0001);
  if (testo.find('d') != npos) return ConversAng(TestoPrimaDi(testo, 'd'));
  return VALORE_INDEFINITO;
}

}  // namespace

int TipoRigaSCR(unsigned char c) { return c < lead.size() ? lead[c].tipo : 0; }

// An unlisted character also gives slot 0, which is a valid slot, so the kind must be tested
// first.
short SlotSCR(unsigned char c) { return c < lead.size() ? lead[c].slot : 0; }

// The character is the first of the group's text, after the lead character. Some characters, such
// as '?' and '<', occur in both places with different meanings.
short ModoSCR(unsigned char c) {
  switch (c) {
    case '?':
      return 1;
    case '<':
      return 2;
    case 'R':
      return 3;
    case '(':
      return 21;
    case '\'':
      return 22;
    case 'a':
      return 11;
    case 'b':
      return 12;
    case 'c':
      return 13;
    case 'd':
      return 14;
    default:
      return 0;
  }
}

// The columns are the sign place, the degrees, two of minutes and one of seconds. "-045307" is 45
// + 30/60 + 7/3600 = 45.5019 degrees, and the result is -50.5577 gon.
double ConversAng(const std::string& testo) {
  const long n = lungo(testo.size());
  // Seconds, minutes and degrees; a part without a number leaves the angle
  // undefined.
  double gradi = 0.0;
  const auto parte = [&](long inizio, long lunghezza, double divisore) {
    const double valore = numero(EstraiCampo(testo, inizio, lunghezza));
    if (!QuotaDefinita(valore)) return false;
    gradi = gradi + std::fabs(valore) / divisore;
    return true;
  };
  if (!parte(n - 1, 1, 3600)) return VALORE_INDEFINITO;
  // Short texts lose parts from the left: up to three characters hold only the seconds, four the
  // minutes too.
  if (n > 3 && !parte(n - 3, 2, 60)) return VALORE_INDEFINITO;
  if (n > 4 && !parte(1, n - 4, 1)) return VALORE_INDEFINITO;
  if (!testo.empty() && testo[0] == '-') gradi = -gradi;
  // 360 degrees are 400 gon, so dividing by 0.9 turns degrees into gon.
  return gradi / 0.9;
}

// Parts that the group does not carry keep the defaults of TMisuraSCR. RicevutaRiga relies on this
// to join several groups into one point.
TMisuraSCR ConvertiDatiPun(const std::string& gruppo) {
  TMisuraSCR m;
  if (gruppo.empty()) return m;
  const short modo = ModoSCR(static_cast<unsigned char>(gruppo[0]));
  std::string testo = gruppo.substr(1);
  // Modes 21 and 22 carry one more decimal: 123456 is a distance of 12.3456 in mode 21 and of
  // 123.456 in mode 1.
  const bool decimi = modo == 21 || modo == 22;
  const double scalaDist = decimi ? 0.0001 : 0.001;
  const double scalaAng = decimi ? 0.00001 : 0.0001;
  switch (modo) {
    case 1:
    case 21:
    case 3:
      // The distance goes first because it cuts itself off the front of testo. Without a unit
      // letter the text stays whole and the angles are still tried.
      m.DistInc = parteDistanza(testo, scalaDist);
      parteAngoli(testo, scalaAng, m);
      // Mode 3 gives a horizontal distance, which is divided by the sine of the zenith: 10 at 50
      // gon becomes 14.142. A zenith from 200 on is mirrored, so 300 counts as 100.
      if (modo == 3 && QuotaDefinita(m.DistInc) && QuotaDefinita(m.Zenit)) {
        // A vertical sighting (zenith 0 or 200, within the rounding of the
        // sine) gives no slope distance.
        const double z = m.Zenit >= 200 ? 400 - m.Zenit : m.Zenit;
        const double seno = std::sin(z * PI_CONV / 200);
        m.DistInc = seno > 0 ? m.DistInc / seno : VALORE_INDEFINITO;
      }
      break;
    case 2:
    case 22:
      soloAngoli(testo, scalaAng, m);
      break;
    case 11:
      m.Direz = unAngolo(testo);
      break;
    case 12:
      m.Zenit = unAngolo(testo);
      break;
    case 13:
      m.DistInc = parteDistanza(testo, scalaDist);
      break;
    default:
      break;
  }
  return m;
}

bool CLettoreSCR::Apri(const std::string& path) {
  File = ApriFileConv(path);
  if (!File) return false;
  unsigned char intestazione[LUNG_BLOCCO];
  // The header takes one whole block. A shorter file is refused and closed at once.
  if (std::fread(intestazione, 1, LUNG_BLOCCO, File.get()) != LUNG_BLOCCO) {
    File.reset();
    return false;
  }
  auto parola = [&](int i) {
    // The words are stored low byte first: the bytes 0x2C 0x01 make 300.
    return static_cast<uint16_t>(intestazione[i] | (intestazione[i + 1] << 8));
  };
  NumBlocchi = static_cast<int16_t>(parola(0));
  const uint16_t modello = parola(4);
  ParolaUnita = parola(6);
  Variante = !(modello == 314 && ParolaUnita == 1);
  // Block 0 was the header, so NumBlocchi is the number of the last data block. Zero or a negative
  // count ends the stream at the first read.
  ProssimoBlocco = 1;
  Finito = false;
  ScartaGruppo = false;
  Lavoro.clear();
  return true;
}

// Appends the next block to the working text, up to its first zero byte. A
// group that would not fit is dropped up to its closing "_"; a file shorter
// than its header says ends the stream where it ends.
void CLettoreSCR::LeggeUnaRigaSCR() {
  if (ProssimoBlocco > NumBlocchi) {
    Finito = true;
    return;
  }
  char blocco[LUNG_BLOCCO];
  const std::size_t letti = std::fread(blocco, 1, LUNG_BLOCCO, File.get());
  // This must come before the increment: the next call then finds ProssimoBlocco above NumBlocchi
  // and ends the stream, while the bytes just read are still used.
  if (letti < LUNG_BLOCCO) NumBlocchi = static_cast<int16_t>(ProssimoBlocco);
  ++ProssimoBlocco;
  std::string dati(blocco, letti);
  dati.resize(dati.find('\0') == npos ? dati.size() : dati.find('\0'));
  // The test reckons with a full block, whatever was really read, so the working text never grows
  // beyond LUNG_LAVORO.
  if (!ScartaGruppo && Lavoro.size() + LUNG_BLOCCO > LUNG_LAVORO) {
    Lavoro.clear();
    ScartaGruppo = true;
  }
  if (ScartaGruppo) {
    const std::size_t u = dati.find('_');
    // ScartaGruppo stays set, so the search for the closing "_" goes on in the next block.
    if (u == npos) return;
    dati.erase(0, u + 1);
    ScartaGruppo = false;
  }
  Lavoro += dati;
}

bool CLettoreSCR::SelezionaUnGruppoCaratteri(unsigned char& lead, std::string& testo) {
  while (!Finito) {
    const std::size_t u = Lavoro.find('_');
    const std::size_t b = Lavoro.find('`');
    if (b != npos && (u == npos || b < u)) {
      // A '`' cancels the text before it but keeps the lead character: "7abc`12_" becomes "712_",
      // which gives lead '7' and text "12". At the very start only the mark itself is removed.
      Lavoro.erase(b == 0 ? 0 : 1, b == 0 ? 1 : b);
    } else if (u == npos) {
      // A block is read only when no closed group is left, so the end of the stream loses no
      // complete group. Text without a closing "_" is not returned.
      LeggeUnaRigaSCR();
    } else if (u == 0) {
      Lavoro.erase(0, 1);
    } else {
      lead = static_cast<unsigned char>(Lavoro[0]);
      testo = Lavoro.substr(1, u - 1);
      StringTrimBoth(testo);
      Lavoro.erase(0, u + 1);
      return true;
    }
  }
  return false;
}

double CDecodSCR::AltezzaInMetri(const std::string& campo) const {
  const bool metri = ParolaUnita == 3 || ParolaUnita == 4 || ParolaUnita == 7;
  return metri ? numero(campo) : NumeroDiviso(campo, 1000);
}

TDatoConv CDecodSCR::ConversioneRigaL() const { return TDatoConv::Job(S[0], S[1], S[2], S[3]); }

TDatoConv CDecodSCR::ConversioneRigaS() const {
  return TDatoConv::Sta(S[0], Conv.IdenConvertito(S[1]), AltezzaInMetri(S[2]), numero(S[3]),
                        numero(S[4]));
}

TDatoConv CDecodSCR::ConversioneRigaP() const {
  // Values from the measurement groups come first; the single slots 2 to 4 fill in only what those
  // groups left undefined.
  const double dist = QuotaDefinita(Sospesa.DistInc) ? Sospesa.DistInc : numero(S[2]);
  const double zenit = QuotaDefinita(Sospesa.Zenit) ? Sospesa.Zenit : numero(S[3]);
  const double direz = QuotaDefinita(Sospesa.Direz) ? Sospesa.Direz : numero(S[4]);
  return TDatoConv::Pun(S[0], Conv.CodeConvertito(S[1]), AltezzaInMetri(S[5]), dist, zenit, direz);
}

// Kind 4 writes no record: its groups close the pending one and their own texts are then cleared.
// TipoInSospeso is not reset here, so the caller has to set it.
void CDecodSCR::ConvertiRiga(std::vector<TDatoConv>& out) {
  if (TipoInSospeso == 1)
    out.push_back(ConversioneRigaL());
  else if (TipoInSospeso == 2)
    out.push_back(ConversioneRigaS());
  else if (TipoInSospeso == 3)
    out.push_back(ConversioneRigaP());
  for (std::string& s : S) s.clear();
  Sospesa = TMisuraSCR();
  PunInSospeso = false;
}

std::vector<TDatoConv> CDecodSCR::RicevutaGruppo(unsigned char lead, const std::string& testo) {
  const int tipo = TipoRigaSCR(lead);
  if (tipo == 0) return {};
  return RicevutaRiga(tipo, SlotSCR(lead), testo);
}

std::vector<TDatoConv> CDecodSCR::RicevutaRiga(int tipo, short slot, const std::string& testo) {
  std::vector<TDatoConv> out;
  // A pending record is complete when the kind changes or a slot would be filled twice. With
  // Variante set, a point name also opens a new point after any other point group, even if the
  // pending point has no name yet.
  if ((TipoInSospeso != 0 && tipo != TipoInSospeso) || !S[slot].empty() ||
      (tipo == 3 && slot == 0 && Variante && PunInSospeso))
    ConvertiRiga(out);
  // Only now, as ConvertiRiga writes the old record by its old kind.
  TipoInSospeso = tipo;
  if (tipo == 3 && slot == 6) {
    const TMisuraSCR nuova = ConvertiDatiPun(testo);
    // A distance and an angle group that follow each other join in one point; a second value for
    // the same measure starts another. Slot 6 itself is never stored in S.
    if ((QuotaDefinita(Sospesa.DistInc) && QuotaDefinita(nuova.DistInc)) ||
        (QuotaDefinita(Sospesa.Zenit) && QuotaDefinita(nuova.Zenit)) ||
        (QuotaDefinita(Sospesa.Direz) && QuotaDefinita(nuova.Direz)))
      ConvertiRiga(out);
    if (QuotaDefinita(nuova.DistInc)) Sospesa.DistInc = nuova.DistInc;
    if (QuotaDefinita(nuova.Zenit)) Sospesa.Zenit = nuova.Zenit;
    if (QuotaDefinita(nuova.Direz)) Sospesa.Direz = nuova.Direz;
  } else {
    S[slot] = testo;
  }
  // Set at the end, because ConvertiRiga clears it.
  if (tipo == 3) PunInSospeso = true;
  return out;
}

// The last record has no following group to push it out, so this is to be called once, when the
// groups are finished.
std::vector<TDatoConv> CDecodSCR::Fine() {
  std::vector<TDatoConv> out;
  ConvertiRiga(out);
  return out;
}
