#pragma once
// A field book of two jobs with stations, points and orientation points,
// drawn into an engine, with a recording notification target and the
// dialogs' records emptied.

#include <gtest/gtest.h>
#include <qvr2cden/CObjectBuilder.h>
#include <qvr3dtlc/NotifyDataLibCmp.h>
#include <qvr4dgcd/DlgMostraCoord.h>
#include <qvr4dggn/DlgOpzEgnDispl.h>
#include <qvr4dglc/DlgPunTopog.h>
#include <qvr4dslc/CDisLibCmp.h>

#include <string>
#include <vector>

// Records what it is sent; payloads of the book are kept as their three
// indices, and freed.
class Ricevitore : public QVRNotifyTarget {
 public:
  struct Notifica {
    QVRNotifySource* sorgente;
    int codice;
    long param;
    bool conDati;
    int job, sta, pun;
    bool operazioneFinita;  // the engine's builder was already given back
  };
  explicit Ricevitore(const CVlaxEng* eng = nullptr) : eng_(eng) {}
  bool OnNotify(QVRNotifySource* s, int code, long param, CNotifyData* data) override {
    Notifica n{s,  code, param, data != nullptr,
               -1, -1,   -1,    eng_ != nullptr && eng_->GetCurrentOB() == nullptr};
    if (auto* d = dynamic_cast<CNotifyDataLibCmp*>(data)) {
      n.job = d->Job;
      n.sta = d->Sta;
      n.pun = d->Pun;
    }
    FreeNotifyData(data);
    ricevute.push_back(n);
    return true;
  }
  std::vector<Notifica> ricevute;

 private:
  const CVlaxEng* eng_;
};

class Libretto : public ::testing::Test {
 protected:
  Libretto() {
    DglcAzzera();
    MostraCoordAzzera();
    SetRispDlgOpzEgnDispl(nullptr);
    lib.CalcDsOr.SferRifr = false;
    lib.CalcDsOr.RiduGeoi = false;
    lib.OpzLibCmp.File2Do3D = true;
    lib.OpzLibCmp.CdElab = 3;
    // Job 0: S1 with P-A and P-B, S2 (oriented by 50 gon) with P-C.
    lib.AddJob()->SetLabels("Rilievo", "", "", "");
    S1 = stazione(0, "S1", "ID1", 100, 200, 10, 1.5, 0);
    PA = punto(0, 0, "P-A", "GR", 110, 200, 11);
    PB = punto(0, 0, "P-B", "", 100, 215, 9);
    S2 = stazione(0, "S2", "ID2", 300, 200, 20, 1.5, 50);
    PC = punto(0, 1, "P-C", "", 300, 250, 21);
    // Job 1: S3 with P-D.
    lib.AddJob();
    S3 = stazione(1, "S3", "", 500, 500, 30, 1.6, 0);
    PD = punto(1, 0, "P-D", "", 505, 500, 31);
    O1 = orientamento("O1", "Campanile", 0, 1000, 5);
    O2 = orientamento("O2", "", 1000, 0, 7);
    dis.CreaTutto(false, false);
    lib.SetNotifyTarget(&libro);
  }
  ~Libretto() override { lib.SetNotifyTarget(nullptr); }

  // The listed entity drawn for an element; 0 when there is none.
  int IdDi(const CEgn* e) const {
    for (int id : dis.GetDisegnati())
      if (eng.GetUserTypeOfEnt(id) != 0 && eng.GetUserDataOfEnt(id) == e) return id;
    return 0;
  }
  std::vector<int> Selezionate() const {
    std::vector<int> ids;
    CVlaxEntIterator it(eng, false);
    for (int id = *(it++); id != 0; id = *(it++)) ids.push_back(id);
    return ids;
  }
  // The records of one dialog library's function.
  static std::vector<TChiamataDglc> Chiamate(const std::string& nome) {
    std::vector<TChiamataDglc> r;
    for (const auto& c : DglcRegistro())
      if (c.Nome == nome) r.push_back(c);
    return r;
  }
  int PuntoGrafico(double x, double y, double z) {
    const int id = eng.CreatePoint(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, x, y, z);
    eng.AddEntToList(id);
    return id;
  }

  CVlaxEng eng;
  CLibCmp lib;
  CDisLibCmp dis{lib, eng};
  CVlaxEventDriver utente{eng};
  Ricevitore libro{&eng};
  CSta *S1, *S2, *S3;
  CPun *PA, *PB, *PC, *PD;
  COri *O1, *O2;

 private:
  CSta* stazione(int job, const char* nome, const char* iden, double x, double y, double z,
                 double h, double anCoAz) {
    CSta* s = lib.AddSta(job);
    s->SetNome(nome);
    s->SetIden(iden);
    s->SetCoordX(x);
    s->SetCoordY(y);
    s->SetCoordZ(z);
    s->SetAltStr(h);
    s->SetAnCoAz(anCoAz);
    s->CalcolaValiditaXYZ();
    return s;
  }
  CPun* punto(int job, int sta, const char* nome, const char* code, double x, double y, double z) {
    CPun* p = lib.AddPun(job, sta);
    p->SetNome(nome);
    p->SetCode(code);
    p->SetCoordX(x);
    p->SetCoordY(y);
    p->SetCoordZ(z);
    p->SetAltPri(1.5);
    p->CalcolaValiditaXYZ();
    return p;
  }
  COri* orientamento(const char* nome, const char* comm, double x, double y, double z) {
    COri* o = lib.AddOri();
    o->SetNome(nome);
    o->SetComm(comm);
    o->SetCoordX(x);
    o->SetCoordY(y);
    o->SetCoordZ(z);
    o->CalcolaValiditaXYZ();
    return o;
  }
};
