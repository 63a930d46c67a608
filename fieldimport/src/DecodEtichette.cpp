// Decoding of Geodimeter labels into jobs, stations and points.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodEtichette.h>
#include <qvr5uflc/LettoreRighe.h>

#include <utility>

// Gathers "label=value" lines into a pending job, station and point, and gives each out when a
// later label shows that it is complete. A distance (9) or a lone direction (21) closes a point,
// and a new point name (5) or a derived point also gives out the one still held. Fine must follow
// the last line, or a station or point still pending is lost.
CDecodEtichette::CDecodEtichette(const CConvCod& conv, std::string nomeJob)
    : Conv(conv), NomeJob(std::move(nomeJob)) {}

std::vector<TDatoConv> CDecodEtichette::ConvertiRiga(const std::string& riga) {
  std::vector<TDatoConv> out;
  const std::size_t uguale = riga.find('=');
  if (uguale == std::string::npos) return out;
  const short label = IntDaString(TestoPrimaDi(riga, '='));
  const std::string valore = Rifilato(riga.substr(uguale + 1));
  switch (label) {
    case 2:
      // Labels 50 and 51 only mark the job as pending. It goes out at label 53 or, failing that,
      // here, so that it comes before the station now starting.
      if (JobInSospeso) {
        AggiungeJob(out);
        JobInSospeso = false;
      }
      NomeSta = valore;
      StaInSospeso = true;
      break;
    case 3:
      AltStr = DoubleDaString(valore);
      StaInSospeso = true;
      break;
    case 4:
      Code = valore;
      break;
    case 5:
      FlushSta(out);
      FlushPun(out);
      // NomePunPrec keeps this name as the base for the derived points of labels 91 to 94, while
      // NomePun changes with each of them.
      NomePun = NomePunPrec = valore;
      PunInSospeso = true;
      break;
    case 6:
      AltPri = DoubleDaString(valore);
      PunInSospeso = true;
      break;
    case 7:
      Direz = DoubleDaString(valore);
      PunInSospeso = true;
      break;
    case 8:
      Zenit = DoubleDaString(valore);
      PunInSospeso = true;
      break;
    case 9:
      DistInc = DoubleDaString(valore);
      AggiungePun(out);
      // The name is not cleared, so further distances without a new label 5 go out under the same
      // point name.
      AzzeraPun();
      PunInSospeso = false;
      break;
    case 21:
      // A direction only: target height and code stay for the next point.
      Direz = DoubleDaString(valore);
      AggiungePun(out);
      Direz = Zenit = DistInc = VALORE_INDEFINITO;
      PunInSospeso = false;
      break;
    case 50:
      NomeJob = valore;
      JobInSospeso = true;
      break;
    case 51:
      Label4Job = valore;
      JobInSospeso = true;
      break;
    case 53:
      Label2Job = valore;
      AggiungeJob(out);
      JobInSospeso = false;
      break;
    case 62:
      FlushSta(out);
      NomePun = valore;
      PunInSospeso = true;
      break;
    case 91:
      PuntoDerivato("CB-", out);
      break;
    case 92:
      PuntoDerivato("CA-", out);
      break;
    case 93:
      PuntoDerivato("CM-", out);
      break;
    case 94:
      PuntoDerivato("FG-", out);
      break;
    default:
      break;
  }
  return out;
}

std::vector<TDatoConv> CDecodEtichette::Fine() {
  std::vector<TDatoConv> out;
  FlushSta(out);
  FlushPun(out);
  return out;
}

void CDecodEtichette::AggiungeJob(std::vector<TDatoConv>& out) const {
  out.push_back(TDatoConv::Job(NomeJob, Label2Job, "", Label4Job));
}

void CDecodEtichette::FlushSta(std::vector<TDatoConv>& out) {
  if (!StaInSospeso) return;
  out.push_back(TDatoConv::Sta(NomeSta, "", AltStr, VALORE_INDEFINITO, VALORE_INDEFINITO));
  // Without this reset, a station that has no height label would take the height of the one
  // before.
  NomeSta.clear();
  AltStr = VALORE_INDEFINITO;
  StaInSospeso = false;
}

void CDecodEtichette::AggiungePun(std::vector<TDatoConv>& out) const {
  out.push_back(TDatoConv::Pun(NomePun, Conv.CodeConvertito(Code), AltPri,
                               DistanzaSeNonZero(DistInc), Zenit, Direz));
}

void CDecodEtichette::AzzeraPun() {
  AltPri = Direz = Zenit = DistInc = VALORE_INDEFINITO;
  Code.clear();
}

void CDecodEtichette::FlushPun(std::vector<TDatoConv>& out) {
  if (!PunInSospeso) return;
  AggiungePun(out);
  AzzeraPun();
  PunInSospeso = false;
}

void CDecodEtichette::PuntoDerivato(const char* prefisso, std::vector<TDatoConv>& out) {
  // The held point must go out before its name and code are replaced. After 5=12, labels 91 and 92
  // give CB-12 and then CA-12, not CA-CB-12, because both build on NomePunPrec.
  FlushPun(out);
  NomePun = prefisso + NomePunPrec;
  Code = "qi";
  PunInSospeso = true;
}
