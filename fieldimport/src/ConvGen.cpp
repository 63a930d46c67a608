// The converter base: adding jobs, stations and points to the book.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/ConvGen.h>

// Adds decoded jobs, stations and points to the book, in the order in which they arrive. Two
// indices, the current job and station, say where the next item goes, and each job or station
// added moves them. They start at the last job already in the book, or -1 when it has none, with
// no current station.
CConvGen::CConvGen(CLibCmp& book, std::string* path)
    : NomeFile(path),
      ConvCod(new CConvCod),
      JobCorr(book.GetJobArSize() - 1),
      StaCorr(-1),
      LibCmp(book) {}

CConvGen::~CConvGen() { delete ConvCod; }

void CConvGen::AggiungeJob(std::string a, std::string b, std::string c, std::string d) {
  CJob* job = LibCmp.AddJob();
  if (!job) return;
  job->SetLabels(a, b, c, d);
  ++JobCorr;
  // The new job has no station yet; keeping the old index would put its first points under a
  // station that does not belong to it.
  StaCorr = -1;
}

bool CConvGen::AssicuraJob() {
  if (JobCorr >= 0) return true;
  if (!LibCmp.AddJob()) return false;
  // JobCorr is negative only while the book is empty, so the job just added has index 0.
  JobCorr = 0;
  return true;
}

void CConvGen::AggiungeSta(std::string name, std::string iden, double hStr, double temper,
                           double pressi) {
  CSta* sta = AssicuraJob() ? LibCmp.AddSta(JobCorr) : nullptr;
  if (!sta) {
    // With no current station, the points that follow cannot land under the station before the
    // failed one.
    StaCorr = -1;
    return;
  }
  sta->SetNome(name);
  sta->SetIden(iden);
  sta->SetAltStr(hStr);
  sta->SetTemper(temper);
  sta->SetPressi(pressi);
  LibCmp.GetIndiciDiSta(sta, JobCorr, StaCorr);
}

void CConvGen::AggiungePun(std::string name, std::string code, double hPri, double slopeDistance,
                           double zenith, double direction) {
  // A point that comes before any station gets an unnamed one, which later points then share.
  if (StaCorr < 0) {
    CSta* sta = AssicuraJob() ? LibCmp.AddSta(JobCorr) : nullptr;
    if (!sta || !LibCmp.GetIndiciDiSta(sta, JobCorr, StaCorr)) return;
  }
  CPun* pun = LibCmp.AddPun(JobCorr, StaCorr);
  if (!pun) return;
  pun->SetNome(name);
  pun->SetCode(code);
  pun->SetAltPri(hPri);
  pun->SetDtIntAng(slopeDistance, zenith, direction);
  pun->CalcolaCodeEgn();
}

void CConvGen::AggiungeDato(const TDatoConv& d) {
  switch (d.Tipo) {
    case TTipoDatoConv::Job:
      AggiungeJob(d.Testo[0], d.Testo[1], d.Testo[2], d.Testo[3]);
      break;
    case TTipoDatoConv::Sta:
      AggiungeSta(d.Testo[0], d.Testo[1], d.Alt, d.Temper, d.Pressi);
      break;
    case TTipoDatoConv::Pun:
      AggiungePun(d.Testo[0], d.Testo[1], d.Alt, d.DistInc, d.Zenit, d.Direz);
      break;
  }
}

void CConvGen::AggiungeDati(const std::vector<TDatoConv>& dati) {
  for (const TDatoConv& d : dati) AggiungeDato(d);
}

void CConvGen::AggiungeJobNomeFile() {
  std::string nome = PathFile();
  EstraiIlNomeFile(nome);
  AggiungeJob(nome, "", "", "");
}
