// Decoding of MM2 and MMT lines into job, station and point records.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodMM2.h>
#include <qvr5uflc/LettoreRighe.h>

namespace {

// "LAV" starts a job, "STA" a station, "NUM" a point; the slot keys write
// whatever record is pending.
constexpr TChiaveRecord chiaviMMT[] = {
    {"LAV", 1, 0, 0}, {"STA", 2, 0, 0}, {"NUM", 3, 0, 0}, {"NOM", 0, 1, 0}, {"IDE", 0, 1, 0},
    {"COD", 0, 1, 0}, {"STR", 0, 2, 0}, {"H-S", 0, 2, 0}, {"H-P", 0, 2, 0}, {"DAT", 0, 3, 0},
    {"TEM", 0, 3, 0}, {"AZI", 0, 3, 0}, {"PRE", 0, 4, 0}, {"ZEN", 0, 4, 0}, {"DIS", 0, 5, 0},
};

}  // namespace

// The numbers are those of the key table above (1 job, 2 station, 3 point), so both decoders can
// go through SmistaRecordMM2. Any other letter, and the '\0' of an empty line, gives 0.
int TipoRigaMM2(char lettera) {
  return lettera == 'L' ? 1 : lettera == 'S' ? 2 : lettera == 'P' ? 3 : 0;
}

// The kind letter stands in column 0 and the fields start at column 3. The length passed is the
// whole line's, which EstraiCampo cuts back, so a line of three characters or fewer leaves Resto
// empty.
void CRigaMM2::LeggeRiga(const std::string& riga) {
  Lettera = riga.empty() ? '\0' : riga[0];
  Resto = EstraiCampo(riga, 3, static_cast<long>(riga.size()));
}

std::string CRigaMM2::SeparaCampo() {
  return Rifilato(SeparaCampoAl(Resto, SEPARATORE_MM2, false));
}

TDatoConv CRigaMM2::ConversioneRigaL() {
  // Each SeparaCampo call takes the next field off Resto, so the calls must keep the order of the
  // line. They stand in separate statements because C++ does not fix the order in which function
  // arguments are evaluated.
  const std::string f1 = SeparaCampo();
  const std::string f2 = SeparaCampo();
  const std::string f3 = SeparaCampo();
  // The fourth field is not used, but it must be taken off so that the next call returns the
  // fifth.
  SeparaCampo();
  const std::string f5 = SeparaCampo();
  return TDatoConv::Job(f1, f2, f3, f5);
}

TDatoConv CRigaMM2::ConversioneRigaS() {
  const std::string nome = SeparaCampo();
  const std::string iden = SeparaCampo();
  const double hStr = DoubleDaString(SeparaCampo());
  const double temper = DoubleDaString(SeparaCampo());
  const double pressi = DoubleDaString(SeparaCampo());
  return TDatoConv::Sta(nome, Conv.IdenConvertito(iden), hStr, temper, pressi);
}

TDatoConv CRigaMM2::ConversioneRigaP() {
  const std::string nome = SeparaCampo();
  const std::string code = SeparaCampo();
  const double hPri = DoubleDaString(SeparaCampo());
  // The line gives direction, zenith, distance, while Pun takes them in the reverse order.
  const double direz = DoubleDaString(SeparaCampo());
  const double zenit = DoubleDaString(SeparaCampo());
  const double dist = DistanzaSeNonZero(DoubleDaString(SeparaCampo()));
  return TDatoConv::Pun(nome, Conv.CodeConvertito(code), hPri, dist, zenit, direz);
}

std::optional<TDatoConv> DecodRigaMM2(const std::string& riga, const CConvCod& conv) {
  CRigaMM2 righe(conv);
  righe.LeggeRiga(riga);
  return SmistaRecordMM2<std::optional<TDatoConv>>(righe, TipoRigaMM2(righe.GetLettera()));
}

void CDecodMMT::LeggeRiga(const std::string& riga) {
  // The key fills columns 0 to 2 and the value starts at column 11; columns 3 to 10 are not looked
  // at.
  Chiave = EstraiCampo(riga, 0, 3);
  Valore = Rifilato(EstraiCampo(riga, 11, static_cast<long>(riga.size())));
}

int CDecodMMT::RegistraValore() {
  const TChiaveRecord* voce = TrovaChiave(chiaviMMT, Chiave);
  if (!voce) return 0;
  // Only the slot keys store here. The value of a key that starts a record has to wait, since S[0]
  // still holds the name of the pending one.
  if (voce->Tipo == 0) S[voce->Slot] = Valore;
  return voce->Tipo;
}

std::vector<TDatoConv> CDecodMMT::IniziaRiga(int tipo) {
  std::vector<TDatoConv> out;
  // The pending record goes to out in this call, so it must come before the new name overwrites
  // S[0].
  IniziaRecord(tipo, out);
  S[0] = Valore;
  return out;
}

std::vector<TDatoConv> CDecodMMT::ConvertiRiga(const std::string& riga) {
  LeggeRiga(riga);
  const int tipo = RegistraValore();
  return tipo != 0 ? IniziaRiga(tipo) : std::vector<TDatoConv>();
}

TDatoConv CDecodMMT::ConversioneRigaL() const { return TDatoConv::Job(S[0], S[1], S[2], S[3]); }

// Slots 2 to 4 have another meaning for each kind: slot 3 is the temperature here and the
// direction in a point. The texts are in thousandths, so "1650" becomes 1.65.
TDatoConv CDecodMMT::ConversioneRigaS() const {
  return TDatoConv::Sta(S[0], Conv.IdenConvertito(S[1]), NumeroDiviso(S[2], 1000),
                        NumeroDiviso(S[3], 1000), NumeroDiviso(S[4], 1000));
}

// Angles have four implied decimals, height and distance three: a zenith of "1005000" is 100.5.
TDatoConv CDecodMMT::ConversioneRigaP() const {
  return TDatoConv::Pun(S[0], Conv.CodeConvertito(S[1]), NumeroDiviso(S[2], 1000),
                        NumeroDiviso(S[5], 1000), NumeroDiviso(S[4], 10000),
                        NumeroDiviso(S[3], 10000));
}

void CDecodMMT::ConvertiRecord(std::vector<TDatoConv>& out) {
  if (const auto dato = SmistaRecordMM2<std::optional<TDatoConv>>(*this, Tipo))
    out.push_back(*dato);
}
