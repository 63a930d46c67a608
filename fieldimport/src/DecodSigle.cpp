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

std::vector<TDatoConv> CDecodSigle::ConvertiRiga(const std::string& riga) {
  std::vector<TDatoConv> out;
  const std::string sigla = EstraiCampo(riga, 0, 2);
  std::string valore = Rifilato(EstraiCampo(riga, 3, static_cast<long>(riga.size())));
  if (Miste) {
    if ((sigla == "Az" || sigla == "Zn" || sigla == "Dt" || sigla == "ZH" || sigla == "DO") &&
        riga.size() > 2 && riga[2] != ' ')
      valore = SenzaPrimo(valore);
    ConvertiRigaMiste(sigla, valore, out);
  } else {
    ConvertiRigaMaiuscole(sigla, valore, out);
  }
  return out;
}

void CDecodSigle::ConvertiRigaMaiuscole(const std::string& sigla, const std::string& valore,
                                        std::vector<TDatoConv>& out) {
  if (sigla == "LA") {
    IniziaRecord(1, out);
    S[0] = valore;
  } else if (sigla == "NS") {
    S[2] = valore;
  } else if (sigla == "DA") {
    S[3] = valore;
  } else if (sigla == "ST" || sigla == "PN") {
    IniziaRecord(sigla == "ST" ? 2 : 3, out);
    S[0] = SenzaPrimo(valore);
  } else if (sigla == "IS" || sigla == "IP") {
    S[1] = valore;
  } else if (sigla == "HS" || sigla == "HP") {
    S[2] = valore;
  } else if (sigla == "AZ") {
    S[3] = valore;
  } else if (sigla == "ZN" || sigla == "ZH") {
    S[4] = valore;
    Modo = sigla == "ZN" ? 1 : 2;
  } else if (sigla == "DT" || sigla == "DO") {
    S[5] = valore;
    Modo = sigla == "DT" ? 1 : 2;
  }
}

void CDecodSigle::ConvertiRigaMiste(const std::string& sigla, const std::string& valore,
                                    std::vector<TDatoConv>& out) {
  if (sigla == "In") {
    if (!NomeJobDaIn) {
      NomeJob = valore;
      NomeJobDaIn = true;
    }
    IdenInSospeso = valore;
  } else if (sigla == "St" || sigla == "Pt") {
    IniziaRecord(sigla == "St" ? 2 : 3, out);
    S[0] = SenzaPrimo(valore);
    S[1] = IdenInSospeso;
    IdenInSospeso.clear();
  } else if (sigla == "hs" || sigla == "hp") {
    S[2] = valore;
  } else if (sigla == "Is" || sigla == "Ip") {
    S[1] = valore;
  } else if (sigla == "Az") {
    S[3] = valore;
  } else if (sigla == "Zn" || sigla == "ZH") {
    S[4] = valore;
    Modo = sigla == "Zn" ? 1 : 2;
  } else if (sigla == "Dt" || sigla == "DO") {
    S[5] = valore;
    Modo = sigla == "Dt" ? 1 : 2;
  }
}

std::vector<TDatoConv> CDecodSigle::Fine() {
  std::vector<TDatoConv> out;
  ConvertiRecord(out);
  Tipo = 0;
  return out;
}

void CDecodSigle::IniziaRecord(int tipo, std::vector<TDatoConv>& out) {
  ConvertiRecord(out);
  Tipo = tipo;
  for (std::string& s : S) s.clear();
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
