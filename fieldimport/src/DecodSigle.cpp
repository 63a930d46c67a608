// Decoding of two-letter tag lines into job, station and point records.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodSigle.h>
#include <qvr5uflc/LettoreRighe.h>

#include <utility>

CDecodSigle::CDecodSigle(const CConvCod& conv, bool miste, std::string nomeJob)
    : Conv(conv), Miste(miste), NomeJob(std::move(nomeJob)) {
  // Kind 6 has no job tag: its job record is pending from the start.
  if (Miste) Tipo = 1;
}

namespace {

// Upper-case tags: "LA" starts a job, "ST" a station, "PN" a point.
constexpr TChiaveRecord chiaviMaiuscole[] = {
    {"LA", 1, 0, 0}, {"NS", 0, 2, 0}, {"DA", 0, 3, 0}, {"ST", 2, 0, 0}, {"IS", 0, 1, 0},
    {"HS", 0, 2, 0}, {"PN", 3, 0, 0}, {"IP", 0, 1, 0}, {"HP", 0, 2, 0}, {"AZ", 0, 3, 0},
    {"ZN", 0, 4, 1}, {"ZH", 0, 4, 2}, {"DT", 0, 5, 1}, {"DO", 0, 5, 2},
};
// Mixed-case tags: "St" starts a station, "Pt" a point; "In" is read apart.
constexpr TChiaveRecord chiaviMiste[] = {
    {"St", 2, 0, 0}, {"hs", 0, 2, 0}, {"Is", 0, 1, 0}, {"Pt", 3, 0, 0},
    {"hp", 0, 2, 0}, {"Ip", 0, 1, 0}, {"Az", 0, 3, 0}, {"Zn", 0, 4, 1},
    {"Dt", 0, 5, 1}, {"ZH", 0, 4, 2}, {"DO", 0, 5, 2},
};

}  // namespace

std::vector<TDatoConv> CDecodSigle::ConvertiRiga(const std::string& riga) {
  std::vector<TDatoConv> out;
  const std::string sigla = EstraiCampo(riga, 0, 2);
  std::string valore = Rifilato(EstraiCampo(riga, 3, static_cast<long>(riga.size())));
  if (Miste && sigla == "In") {
    if (!NomeJobDaIn) {
      NomeJob = valore;
      NomeJobDaIn = true;
    }
    IdenInSospeso = valore;
    return out;
  }
  const TChiaveRecord* voce =
      Miste ? TrovaChiave(chiaviMiste, sigla) : TrovaChiave(chiaviMaiuscole, sigla);
  if (!voce) return out;
  // Mixed-case angles and distances may have a mark right after the tag.
  if (Miste && voce->Slot >= 3 && riga.size() > 2 && riga[2] != ' ') valore = SenzaPrimo(valore);
  if (voce->Tipo != 0) {
    IniziaRecord(voce->Tipo, out);
    // Station and point names lose their first character.
    if (voce->Tipo != 1) valore = SenzaPrimo(valore);
    if (Miste) {
      S[1] = IdenInSospeso;
      IdenInSospeso.clear();
    }
  }
  S[voce->Slot] = valore;
  if (voce->Modo != 0) Modo = voce->Modo;
  return out;
}

void CDecodSigle::ConvertiRecord(std::vector<TDatoConv>& out) {
  switch (Tipo) {
    case 1:
      out.push_back(Miste ? TDatoConv::Job(NomeJob, "", "", "")
                          : TDatoConv::Job(S[0], S[1], S[2], S[3]));
      break;
    case 2:
      out.push_back(TDatoConv::Sta(S[0], Conv.IdenConvertito(S[1]), DoubleDaString(S[2]),
                                   DoubleDaString(S[3]), DoubleDaString(S[4])));
      break;
    case 3: {
      double zenit = DoubleDaString(S[4]);
      double dist = DoubleDaString(S[5]);
      if (Modo == 2) {
        const double v = zenit;
        const double h = dist;
        PolareDaComponenti(h, v, zenit, dist);
      }
      out.push_back(TDatoConv::Pun(S[0], Conv.CodeConvertito(S[1]), DoubleDaString(S[2]),
                                   DistanzaSeNonZero(dist), zenit, DoubleDaString(S[3])));
      break;
    }
    default:
      break;
  }
}
