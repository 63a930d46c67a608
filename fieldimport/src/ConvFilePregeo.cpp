#include <qvr0util/Stringhe.h>
#include <qvr4dglc/DlgNomeFileConv.h>
#include <qvr5uflc/ConvFilePregeo.h>

CConvFilePregeo::CConvFilePregeo(CLibCmp& book, CCts& record)
    : LibCmp(book), Cts(record), Decod(record, Lettore), JobCorr(book.GetJobArSize() - 1) {}

bool CConvFilePregeo::RichiestaNomeDriveEtPath() {
  std::string path;
  if (!FInpNomeFileConvDaPregeo(path)) return false;
  return Lettore.Apri(path);
}

bool CConvFilePregeo::Esegui() {
  if (!RichiestaNomeDriveEtPath()) return false;
  CRigaPregeo riga;
  while (Lettore.LeggeUnaRigaPregeo(riga)) {
    switch (riga.GetCifra()) {
      case '0':
        ConversioneRiga0(riga);
        break;
      case '1':
        ConversioneRiga1(riga);
        break;
      case '2':
        ConversioneRiga2(riga);
        break;
      case '3':
      case '7':
        Decod.ConversioneRiga3o7(riga.GetCifra(), riga);
        break;
      case '4':
        Decod.ConversioneRiga4(riga);
        break;
      case '5':
        Decod.ConversioneRiga5(riga);
        break;
      case '6':
        Decod.ConversioneRiga6(riga);
        break;
      case '8':
        ConversioneRiga8(riga);
        break;
      case '9':
        Decod.ConversioneRiga9(riga);
        break;
      default:
        break;
    }
  }
  return true;
}

void CConvFilePregeo::ConversioneRiga0(CRigaPregeo& riga) {
  if (LibCmp.AddJob()) {
    ++JobCorr;
    StaCorr = -1;
    PrimaStaDelJob = true;
  }
  Decod.ConversioneRiga0(riga);
}

void CConvFilePregeo::ConversioneRiga1(CRigaPregeo& riga) {
  if (JobCorr < 0) return;
  if (PrimaStaDelJob) {
    Decod.AggiungeRigaS(static_cast<short>(JobCorr + 1));
    PrimaStaDelJob = false;
  }
  const std::string nome = riga.SeparaCampo();
  const std::string iden = riga.SeparaCampo();
  CSta* sta = LibCmp.AddSta(JobCorr);
  if (!sta) {
    StaCorr = -1;
    return;
  }
  sta->SetNome(nome);
  sta->SetIden(iden);
  sta->SetAltStr(0);
  LibCmp.GetIndiciDiSta(sta, JobCorr, StaCorr);
}

void CConvFilePregeo::ConversioneRiga2(CRigaPregeo& riga) {
  if (JobCorr < 0 || StaCorr < 0) return;
  const std::string nome = riga.SeparaCampo();
  const std::string direz = riga.SeparaCampo();
  const std::string dist = riga.SeparaCampo();
  const std::string code = riga.SeparaCampo();
  CPun* pun = LibCmp.AddPun(JobCorr, StaCorr);
  if (!pun) return;
  pun->SetNome(nome);
  pun->SetCode(code);
  pun->SetAltPri(0);
  pun->SetDtIntAng(DoubleDaString(dist), 100, DoubleDaString(direz));
  pun->CalcolaCodeEgn();
}

void CConvFilePregeo::ConversioneRiga8(CRigaPregeo& riga) {
  Decod.AggiungeRiga8();
  COri* ori = LibCmp.AddOri();
  if (!ori) return;
  ori->SetNome(riga.SeparaCampo());
  ori->SetCoordY(DoubleDaString(riga.SeparaCampo()));
  ori->SetCoordX(DoubleDaString(riga.SeparaCampo()));
  const std::string attendib = riga.SeparaCampo();
  if (!attendib.empty()) ori->SetAttendib(IntDaString(attendib));
  ori->SetComm(riga.SeparaCampo());
  ori->CalcolaValiditaXYZ();
}
