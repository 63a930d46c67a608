#include <qvr0util/Angoli.h>
#include <qvr0util/Stringhe.h>
#include <qvr5uflc/DecodGT7.h>

#include <cmath>

TRigaGT7::TRigaGT7(const std::string& riga) {
  const std::size_t blank = riga.find(' ');
  Chiave = riga.substr(0, blank);
  if (blank != std::string::npos) Campi = riga.substr(blank);
  StringTrimBoth(Campi);
}

std::string TRigaGT7::SeparaCampo() {
  const std::size_t virgola = Campi.find(',');
  std::string campo = Campi.substr(0, virgola);
  Campi = virgola == std::string::npos ? std::string() : Campi.substr(virgola + 1);
  return campo;
}

bool IntestazioneGT7(const std::string& primaRiga) {
  const std::string chiave = TRigaGT7(primaRiga).Chiave;
  return chiave.starts_with("GT") || chiave.starts_with("AP") || chiave.starts_with("QV");
}

void CDecodGT7::AnnullaCampi() {
  for (std::string& s : S) s.clear();
}

bool CDecodGT7::Pieno(std::initializer_list<int> slot) const {
  for (int i : slot)
    if (!S[i].empty()) return true;
  return false;
}

void CDecodGT7::SalvaRigaL(std::vector<TDatoConv>& out) {
  out.push_back(TDatoConv::Job(S[0], S[1], S[2], S[3]));
  JobInSospeso = false;
  AnnullaCampi();
}

void CDecodGT7::SalvaRigaS(std::vector<TDatoConv>& out) {
  out.push_back(TDatoConv::Sta(S[0], Conv.IdenConvertito(S[1]), DoubleDaString(S[2]),
                               DoubleDaString(S[3]), DoubleDaString(S[4])));
  StaInSospeso = false;
  AnnullaCampi();
}

void CDecodGT7::SalvaRigaP(std::vector<TDatoConv>& out) {
  UltNome = S[0];
  UltCode = Conv.CodeConvertito(S[1]);
  UltAltPri = DoubleDaString(S[2]);
  UltDirez = DoubleDaString(S[3]);
  UltZenit = DoubleDaString(S[4]);
  UltDistInc = DoubleDaString(S[5]);
  HaUltimoPun = true;
  out.push_back(TDatoConv::Pun(UltNome, UltCode, UltAltPri, UltDistInc, UltZenit, UltDirez));
  PunInSospeso = false;
  AnnullaCampi();
}

void CDecodGT7::FlushJob(std::vector<TDatoConv>& out) {
  if (JobInSospeso) SalvaRigaL(out);
}

void CDecodGT7::FlushSta(std::vector<TDatoConv>& out) {
  if (StaInSospeso) SalvaRigaS(out);
}

void CDecodGT7::FlushPun(std::vector<TDatoConv>& out) {
  if (PunInSospeso) SalvaRigaP(out);
}

std::vector<TDatoConv> CDecodGT7::ConvertiRiga(const std::string& testo) {
  std::vector<TDatoConv> out;
  TRigaGT7 riga(testo);
  const std::string& k = riga.Chiave;
  // Job lines: each fills one slot; a slot already filled starts a new job.
  const int slotJob = k == "JOB" ? 0 : k == "DATE" ? 3 : k == "NAME" ? 1 : k == "INST" ? 2 : -1;
  if (slotJob >= 0) {
    FlushSta(out);
    FlushPun(out);
    if (!S[slotJob].empty()) SalvaRigaL(out);
    std::string campo = riga.SeparaCampo();
    if (slotJob == 0) {
      const std::size_t bs = campo.find('\\');
      if (bs != std::string::npos) campo.erase(0, bs + 1);
    }
    S[slotJob] = campo;
    JobInSospeso = true;
  } else if (k == "STN") {
    FlushJob(out);
    FlushPun(out);
    if (Pieno({0, 2, 1})) SalvaRigaS(out);
    S[0] = riga.SeparaCampo();
    S[2] = riga.SeparaCampo();
    S[1] = riga.SeparaCampo();
    StaInSospeso = true;
  } else if (k == "BS" || k == "FS" || k == "SS" || k == "HV" || k == "SD") {
    FlushJob(out);
    FlushSta(out);
    if (k == "BS") {
      if (Pieno({0, 2})) SalvaRigaP(out);
      S[0] = riga.SeparaCampo();
      S[2] = riga.SeparaCampo();
    } else if (k == "FS" || k == "SS") {
      if (Pieno({0, 2, 1})) SalvaRigaP(out);
      S[0] = riga.SeparaCampo();
      S[2] = riga.SeparaCampo();
      S[1] = riga.SeparaCampo();
    } else if (k == "HV") {
      if (Pieno({3, 4})) SalvaRigaP(out);
      S[3] = riga.SeparaCampo();
      S[4] = riga.SeparaCampo();
    } else {
      if (Pieno({3, 4, 5})) SalvaRigaP(out);
      S[3] = riga.SeparaCampo();
      S[4] = riga.SeparaCampo();
      S[5] = riga.SeparaCampo();
    }
    PunInSospeso = true;
  } else if (k == "OFFSET") {
    FlushJob(out);
    FlushSta(out);
    FlushPun(out);
    CampoOFFSET(riga, out);
  }
  return out;
}

// Corrects the last point added by the offsets along the sight (o1, o3) and
// across it (o2) and adds the result as a further point named "*" + name.
// Nothing is added without a last point with a distance and a zenith, or
// when an offset is not a number.
void CDecodGT7::CampoOFFSET(TRigaGT7& riga, std::vector<TDatoConv>& out) {
  const double o1 = DoubleDaString(riga.SeparaCampo());
  const double o2 = DoubleDaString(riga.SeparaCampo());
  const double o3 = DoubleDaString(riga.SeparaCampo());
  if (!HaUltimoPun || !QuotaDefinita(UltZenit) || !QuotaDefinita(UltDistInc) ||
      !QuotaDefinita(o1) || !QuotaDefinita(o2) || !QuotaDefinita(o3))
    return;
  const double a = UltZenit * PI_CONV / 200;
  const double h = std::sin(a) * UltDistInc + o1;
  const double v = std::cos(a) * UltDistInc + o3;
  const double dist = std::sqrt(h * h + v * v + o2 * o2);
  double zenit = UltZenit;
  if (o1 != 0 || o3 != 0) {
    zenit = h == 0 ? 100 : 100 - std::atan(v / h) * 200 / PI_CONV;
    if (UltZenit >= 200) zenit = 400 - zenit;
  }
  double direz = UltDirez;
  if ((o1 != 0 || o2 != 0) && QuotaDefinita(UltDirez) && !(h == 0 && o2 == 0)) {
    const double scarto = h == 0 ? std::atan2(o2, h) : std::atan(o2 / h);
    direz = LimiteAng0_400(scarto * 200 / PI_CONV + UltDirez);
  }
  UltNome = "*" + UltNome;
  UltDistInc = dist;
  UltZenit = zenit;
  UltDirez = direz;
  out.push_back(TDatoConv::Pun(UltNome, UltCode, UltAltPri, dist, zenit, direz));
  AnnullaCampi();
  PunInSospeso = false;
}

std::vector<TDatoConv> CDecodGT7::Fine() {
  std::vector<TDatoConv> out;
  FlushJob(out);
  FlushSta(out);
  FlushPun(out);
  return out;
}
