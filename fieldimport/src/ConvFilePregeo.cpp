// The converter of the cadastral survey booklet into book and record.

#include <qvr0util/Stringhe.h>
#include <qvr4dglc/DlgNomeFileConv.h>
#include <qvr5uflc/ConvFilePregeo.h>

// Sends each booklet line by its digit to a conversion that fills the field book, the cadastral
// record or both. JobCorr and StaCorr carry the current job and station between lines, so a point
// needs a station before it. Decod shares Lettore, which lets a record 3 or 7 read on over the
// following lines.
CConvFilePregeo::CConvFilePregeo(CLibCmp& book, CCts& record)
    : LibCmp(book), Cts(record), Decod(record, Lettore), JobCorr(book.GetJobArSize() - 1) {}

bool CConvFilePregeo::RichiestaNomeDriveEtPath() {
  std::string path;
  if (!FInpNomeFileConvDaPregeo(path)) return false;
  return Lettore.Apri(path);
}

bool CConvFilePregeo::Esegui() {
  if (!RichiestaNomeDriveEtPath()) return false;
  while (LeggeUnaRigaPregeo()) {
    switch (Riga.GetCifra()) {
      case '0':
        ConversioneRiga0();
        break;
      case '1':
        ConversioneRiga1();
        break;
      case '2':
        ConversioneRiga2();
        break;
      case '3':
      case '7':
        ConversioneRiga3o7(Riga.GetCifra());
        break;
      case '4':
        ConversioneRiga4();
        break;
      case '5':
        ConversioneRiga5();
        break;
      case '6':
        ConversioneRiga6();
        break;
      case '8':
        ConversioneRiga8();
        break;
      case '9':
        ConversioneRiga9();
        break;
      default:
        break;
    }
  }
  return true;
}

void CConvFilePregeo::ConversioneRiga0() {
  if (LibCmp.AddJob()) {
    ++JobCorr;
    StaCorr = -1;
    PrimaStaDelJob = true;
  }
  Decod.ConversioneRiga0(Riga);
}

void CConvFilePregeo::ConversioneRiga1() {
  if (JobCorr < 0) return;
  if (PrimaStaDelJob) {
    // Written at the job's first station line, so a job without one gets no row; index 0 is
    // numbered 1.
    Decod.AggiungeRigaS(static_cast<short>(JobCorr + 1));
    PrimaStaDelJob = false;
  }
  const std::string nome = SeparaCampo();
  const std::string iden = SeparaCampo();
  CSta* sta = LibCmp.AddSta(JobCorr);
  if (!sta) {
    // Makes the points that follow be skipped instead of joining the previous station.
    StaCorr = -1;
    return;
  }
  sta->SetNome(nome);
  sta->SetIden(iden);
  sta->SetAltStr(0);
  LibCmp.GetIndiciDiSta(sta, JobCorr, StaCorr);
}

void CConvFilePregeo::ConversioneRiga2() {
  if (JobCorr < 0 || StaCorr < 0) return;
  const std::string nome = SeparaCampo();
  const std::string direz = SeparaCampo();
  const std::string dist = SeparaCampo();
  const std::string code = SeparaCampo();
  CPun* pun = LibCmp.AddPun(JobCorr, StaCorr);
  if (!pun) return;
  pun->SetNome(nome);
  pun->SetCode(code);
  pun->SetAltPri(0);
  // The line holds no zenith: 100 gon is a level sight, so the distance counts as horizontal.
  pun->SetDtIntAng(DoubleDaString(dist), 100, DoubleDaString(direz));
  pun->CalcolaCodeEgn();
}

void CConvFilePregeo::ConversioneRiga8() {
  Decod.AggiungeRiga8();
  COri* ori = LibCmp.AddOri();
  if (!ori) return;
  ori->SetNome(SeparaCampo());
  // Each cut moves the read position, so the order of these statements is the field order, Y
  // before X.
  ori->SetCoordY(DoubleDaString(SeparaCampo()));
  ori->SetCoordX(DoubleDaString(SeparaCampo()));
  const std::string attendib = SeparaCampo();
  // An empty field leaves the value AddOri gave.
  if (!attendib.empty()) ori->SetAttendib(IntDaString(attendib));
  ori->SetComm(SeparaCampo());
  ori->CalcolaValiditaXYZ();
}
