// Decoding of GT7 keyword lines into jobs, stations and points.

#include <qvr0util/Angoli.h>
#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodGT7.h>

#include <cmath>
#include <utility>

TRigaGT7::TRigaGT7(const std::string& riga) {
  const std::size_t blank = riga.find(' ');
  Chiave = riga.substr(0, blank);
  if (blank != std::string::npos) Campi = riga.substr(blank);
  StringTrimBoth(Campi);
}

std::string TRigaGT7::SeparaCampo() { return SeparaCampoAl(Campi, ',', true); }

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

void CDecodGT7::RiempieSlot(std::initializer_list<int> slot) {
  for (int i : slot) S[i] = SeparaCampo();
}

std::vector<TDatoConv> CDecodGT7::Uscite() { return std::exchange(Out, {}); }

void CDecodGT7::SalvaRigaL() {
  Out.push_back(TDatoConv::Job(S[0], S[1], S[2], S[3]));
  JobInSospeso = false;
  AnnullaCampi();
}

void CDecodGT7::SalvaRigaS() {
  Out.push_back(TDatoConv::Sta(S[0], Conv.IdenConvertito(S[1]), DoubleDaString(S[2]),
                               DoubleDaString(S[3]), DoubleDaString(S[4])));
  StaInSospeso = false;
  AnnullaCampi();
}

void CDecodGT7::SalvaRigaP() {
  UltNome = S[0];
  UltCode = Conv.CodeConvertito(S[1]);
  UltAltPri = DoubleDaString(S[2]);
  UltDirez = DoubleDaString(S[3]);
  UltZenit = DoubleDaString(S[4]);
  UltDistInc = DoubleDaString(S[5]);
  HaUltimoPun = true;
  Out.push_back(TDatoConv::Pun(UltNome, UltCode, UltAltPri, UltDistInc, UltZenit, UltDirez));
  PunInSospeso = false;
  AnnullaCampi();
}

void CDecodGT7::FlushJob() {
  if (JobInSospeso) SalvaRigaL();
}

void CDecodGT7::FlushSta() {
  if (StaInSospeso) SalvaRigaS();
}

void CDecodGT7::FlushPun() {
  if (PunInSospeso) SalvaRigaP();
}

std::vector<TDatoConv> CDecodGT7::ConvertiRiga(const std::string& riga) {
  LeggeRiga(riga);
  SmistaCampoGT7(*this, Chiave());
  return Uscite();
}

// The job's field 1 fills `slot`; that of "JOB" keeps only the text after its
// first "\".
void CDecodGT7::CampoJob(int slot) {
  FlushSta();
  FlushPun();
  if (!S[slot].empty()) SalvaRigaL();
  std::string campo = SeparaCampo();
  if (slot == 0) {
    const std::size_t bs = campo.find('\\');
    if (bs != std::string::npos) campo.erase(0, bs + 1);
  }
  S[slot] = campo;
  JobInSospeso = true;
}

void CDecodGT7::CampoSTN() {
  FlushJob();
  FlushPun();
  if (Pieno({0, 2, 1})) SalvaRigaS();
  RiempieSlot({0, 2, 1});
  StaInSospeso = true;
}

// The fields fill `slot` in order; a filled one first gives the point out.
void CDecodGT7::CampoPun(std::initializer_list<int> slot) {
  FlushJob();
  FlushSta();
  if (Pieno(slot)) SalvaRigaP();
  RiempieSlot(slot);
  PunInSospeso = true;
}

// Corrects the last point added by the offsets along the sight (o1, o3) and
// across it (o2) and adds the result as a further point named "*" + name.
// Nothing is added without a last point with a distance and a zenith, or
// when an offset is not a number.
void CDecodGT7::CampoOFFSET() {
  FlushJob();
  FlushSta();
  FlushPun();
  const double o1 = DoubleDaString(SeparaCampo());
  const double o2 = DoubleDaString(SeparaCampo());
  const double o3 = DoubleDaString(SeparaCampo());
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
  Out.push_back(TDatoConv::Pun(UltNome, UltCode, UltAltPri, dist, zenit, direz));
  AnnullaCampi();
  PunInSospeso = false;
}

std::vector<TDatoConv> CDecodGT7::Fine() {
  FlushJob();
  FlushSta();
  FlushPun();
  return Uscite();
}
