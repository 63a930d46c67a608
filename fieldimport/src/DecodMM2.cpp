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

std::optional<TDatoConv> DecodRigaMM2(const std::string& riga, const CConvCod& conv) {
  const char lettera = riga.empty() ? '\0' : riga[0];
  if (lettera != 'L' && lettera != 'S' && lettera != 'P') return std::nullopt;
  std::string resto = EstraiCampo(riga, 3, static_cast<long>(riga.size()));
  std::string f[6];
  for (std::string& campo : f) campo = Rifilato(SeparaCampoAl(resto, SEPARATORE_MM2, false));
  if (lettera == 'L') return TDatoConv::Job(f[0], f[1], f[2], f[4]);
  if (lettera == 'S')
    return TDatoConv::Sta(f[0], conv.IdenConvertito(f[1]), DoubleDaString(f[2]),
                          DoubleDaString(f[3]), DoubleDaString(f[4]));
  return TDatoConv::Pun(f[0], conv.CodeConvertito(f[1]), DoubleDaString(f[2]),
                        DistanzaSeNonZero(DoubleDaString(f[5])), DoubleDaString(f[4]),
                        DoubleDaString(f[3]));
}

std::vector<TDatoConv> CDecodMMT::ConvertiRiga(const std::string& riga) {
  std::vector<TDatoConv> out;
  const std::string chiave = EstraiCampo(riga, 0, 3);
  const std::string valore = Rifilato(EstraiCampo(riga, 11, static_cast<long>(riga.size())));
  if (const TChiaveRecord* voce = TrovaChiave(chiaviMMT, chiave)) {
    if (voce->Tipo != 0) IniziaRecord(voce->Tipo, out);
    S[voce->Slot] = valore;
  }
  return out;
}

void CDecodMMT::ConvertiRecord(std::vector<TDatoConv>& out) {
  switch (Tipo) {
    case 1:
      out.push_back(TDatoConv::Job(S[0], S[1], S[2], S[3]));
      break;
    case 2:
      out.push_back(TDatoConv::Sta(S[0], Conv.IdenConvertito(S[1]), NumeroDiviso(S[2], 1000),
                                   NumeroDiviso(S[3], 1000), NumeroDiviso(S[4], 1000)));
      break;
    case 3:
      out.push_back(TDatoConv::Pun(S[0], Conv.CodeConvertito(S[1]), NumeroDiviso(S[2], 1000),
                                   NumeroDiviso(S[5], 1000), NumeroDiviso(S[4], 10000),
                                   NumeroDiviso(S[3], 10000)));
      break;
    default:
      break;
  }
}
