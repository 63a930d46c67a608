// Import of an .OR1 main file, converting older versions first.

#include <platform/Path.h>
#include <platform/Process.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileOR1.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "CFileOR1Stato.h"

using qvr6file::CLettoreRecord;
using qvr6file::ColoreOR1;
using qvr6file::CRecordOR;

namespace {

// Finds the version at the start of the file, then either reads the file directly or has an
// outside program convert it and reads the result, which is deleted afterwards. The header's
// counts cut the file into consecutive groups of records, kept as start positions and sizes in one
// shared TStato that the later steps work from. Options are read before the field book because the
// jobs copy a setting from them. Counts are limited to the records present, so a damaged header
// gives fewer elements instead of reads past the end.
constexpr int kVerDiretta = 495;

// Versions such as 493, 494 or 496 are neither read nor converted, and nor is the 0 that
// VersioneDi gives for a file it cannot open; Legge then leaves the project as it was.
bool daConvertire(int version) { return version == 300 || (version >= 400 && version <= 492); }

std::string cartellaProgramma() {
  const std::string exe = platform::GetModuleFileName();
  const auto slash = exe.find_last_of('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// A count of the header, bounded by the records left.
long limitato(uint16_t conto, long restano, int perElemento = 1) {
  // A header count of 500 with 120 records left gives 120, a negative rest gives 0, and at two
  // records per element 7 left allow 3.
  return std::min<long>(conto, std::max<long>(restano, 0) / perElemento);
}

void opzioniInsieme(COpzDisEgn& o, int16_t vis, bool nome, bool desc, bool quot, int8_t colore,
                    int16_t tipo, double alt) {
  // The reset comes first, as it would otherwise undo the values assigned below.
  o.RisettaOpz();
  o.VisSimb = vis;
  o.VisNome = nome;
  o.VisDesc = desc;
  o.VisQuot = quot;
  o.ColSimb = o.ColNome = o.ColDesc = o.ColQuot = ColoreOR1(colore);
  o.TipoSimb = tipo;
  o.AltSimb = o.AltNome = o.AltDesc = o.AltQuot = alt;
}

// Name and coordinates of a station, point or orientation record: the
// north coordinate (Y) first.
void elemento(CEgn& e, const CRecordOR& r) {
  e.SetNome(r.Testo(0, 20));
  e.SetCoordY(r.Real48(20));
  e.SetCoordX(r.Real48(26));
  e.SetCoordZ(r.Real48(32));
}

void concludi(CEgn& e) {
  e.CalcolaValiditaXYZ();
  e.CalcolaCodeEgn();
}

}  // namespace

CFileOR1::CFileOR1(CTarvelDati* dati)
    : dati_(*dati),
      eng_(dati->GetVlaxEng()),
      lib_(dati->GetLibCmp()),
      cartellaConv_(cartellaProgramma()) {}

int CFileOR1::VersioneDi(const std::string& name) {
  std::ifstream in(platform::nativePath(name), std::ios::binary);
  if (!in) return 0;
  CRecordOR h(11);
  in.read(reinterpret_cast<char*>(h.Data()), h.Size());
  // A marked file starts with a zero byte and four times 400, with its version in the two bytes at
  // offset 9. A file without the mark counts as 300 and goes to the converter.
  if (h.U8(0) == 0 && h.U16(1) == 400 && h.U16(3) == 400 && h.U16(5) == 400 && h.U16(7) == 400)
    return h.U16(9);
  return 300;
}

void CFileOR1::Legge(const char* name) {
  nome_ = name ? name : "";
  const int version = VersioneDi(nome_);
  if (version == kVerDiretta)
    LeggeFilePrincipale(nome_);
  else if (daConvertire(version))
    Converte();
}

// The converter writes "<file>.ZZZ" in the layout of version 495; a
// converter that cannot be started, or is killed at the time limit, leaves
// nothing to read.
void CFileOR1::Converte() {
  if (cartellaConv_.empty()) return;
  std::error_code ec;
  // An absolute path does not depend on the directory the converter runs in; on an error the name
  // stays as given.
  const std::filesystem::path assoluto = std::filesystem::absolute(platform::nativePath(nome_), ec);
  if (!ec) nome_ = assoluto.string();
  const std::string programma = cartellaConv_ + "/Zqn-Conv";
  // Built before the suffix is added, so the converter gets the source name while nome_ goes on to
  // name the result.
  const std::vector<std::string> argv = {programma, nome_, "/.ZZZ"};
  nome_ += ".ZZZ";
  // A result left over from an earlier run must not be taken for this one's.
  platform::DeleteFile(nome_);
  if (!platform::IsExecutableFile(programma)) return;
  const platform::EsitoProcesso esito = platform::RunProgram(programma, argv);
  if (esito == platform::EsitoProcesso::NonAvviato) return;
  // The output is read after a completed run alone, but deleted after a killed one as well, which
  // may have left a partial file.
  if (esito == platform::EsitoProcesso::Terminato) LeggeFilePrincipale(nome_);
  platform::DeleteFile(nome_);
}

void CFileOR1::LeggeFilePrincipale(const std::string& name) {
  std::ifstream in(platform::nativePath(name), std::ios::binary);
  if (!in) return;
  CLettoreRecord lr(in, kByteRecord);
  TStato st(lr);
  for (int i = 0; i < 6; ++i) {
    st.r[i] = CRecordOR(kByteRecord);
    // Records 0 to 3 are required. If record 4 or 5 cannot be read, the import still goes on.
    if (!lr.Leggi(i, st.r[i]) && i <= 3) return;
  }
  const CRecordOR& h = st.r[0];
  const long n = lr.NuRecord();
  // The groups follow one another, so each start needs the limited size of the group before it: 2
  // jobs and 5 stations put the first point 7 records after primoJob.
  st.J = limitato(h.U16(11), n - st.primoJob);
  st.primaSta = st.primoJob + st.J;
  st.S = limitato(h.U16(13), n - st.primaSta);
  st.primoPun = st.primaSta + st.S;
  st.P = limitato(h.U16(15), n - st.primoPun);
  st.primaOri = st.primoPun + st.P;
  st.O = limitato(h.U16(17), n - st.primaOri);
  st.primoDis = st.primaOri + st.O;
  st.D = limitato(h.U16(19), n - st.primoDis);
  st.primaCrn = st.primoDis + st.D;
  st.F = limitato(h.U16(21), n - st.primaCrn, 2);
  st.altTesto = st.r1().Real48O0(52);

  ImpostaFinestra(st);
  LeggeOpzioni(st);
  LeggeLibretto(st);
  LeggeDisegno(st);
  ImpostaDisegno(st);
  LeggeCornici(st);
}

// Display options of the field book, distance settings, book options, and
// the terrain and profile options.
void CFileOR1::LeggeOpzioni(const TStato& st) {
  const CRecordOR& r1 = st.r1();
  const CRecordOR& r2 = st.r2();
  const CRecordOR& r3 = st.r3();
  const double alt = st.altTesto;
  COpzListDisEtp& dis = lib_.OpzListDisEtp;
  opzioniInsieme(dis.GetOpzSta(), r1.U8(12), r1.U8(4) > 0, r1.U8(5) > 0, r1.U8(6) > 0, r2.I8(28), 3,
                 alt);
  // Byte 11 holds two settings: 0 hides the points, 1 shows them with type 0, 2 shows them with
  // type 1. Any other value acts like 1.
  const int16_t visPun = r1.U8(11) > 0;
  const int16_t tipoPun = r1.U8(11) == 2 ? 1 : 0;
  const bool nomePun = r1.U8(2) > 0, descPun = r1.U8(1) > 0, quotPun = r1.U8(3) > 0;
  opzioniInsieme(dis.GetOpzPun(), visPun, nomePun, descPun, quotPun, r2.I8(34), tipoPun, alt);
  opzioniInsieme(dis.GetOpzPunOR(), 0, nomePun, descPun, quotPun, r2.I8(34), tipoPun, alt);
  opzioniInsieme(dis.GetOpzPunPO(), 0, nomePun, descPun, quotPun, r2.I8(34), tipoPun, alt);
  opzioniInsieme(dis.GetOpzOri(), r1.U8(7), r1.U8(8) > 0, r1.U8(10) > 0, r1.U8(9) > 0, r2.I8(40), 6,
                 alt);
  dis.ColList = ColoreOR1(r2.I8(46));

  lib_.CalcDsOr.SferRifr = r1.I8(58) > 0;
  lib_.CalcDsOr.RiduGeoi = r1.I8(59) > 0;
  lib_.CalcDsOr.IndcRifr = r1.Real48(60);
  lib_.CalcDsOr.RaggTerr = r1.Real48(66);
  lib_.CalcDsOr.QuotMedi = r1.Real48(72);
  // The values 1, 2, 3 and 4 give CdElab 3, 1, 0 and 1, and any other gives 0. File2Do3D is true
  // for every value below 3.
  const int k = r1.I8(0);
  lib_.OpzLibCmp.File2Do3D = k < 3;
  lib_.OpzLibCmp.CdElab = k == 1 ? 3 : (k == 2 || k == 4) ? 1 : 0;

  COpzDtm& dtm = dati_.GetDtm().GetOpzDtm();
  // The ninth switch and colour are set apart from the loop, at 46 and 57, because bytes 45 and 56
  // belong to the profile options below.
  for (int i = 0; i < 8; ++i) {
    dtm.interruttori[std::size_t(i)] = r3.U8(37 + i) == 1;
    dtm.colori[std::size_t(i)] = ColoreOR1(r3.I8(48 + i));
  }
  dtm.interruttori[8] = r3.U8(46) == 1;
  dtm.colori[8] = ColoreOR1(r3.I8(57));
  dtm.altezzaTesto = alt;
  COpzPrfl& prfl = dati_.GetPrfl().GetOpzPrfl();
  prfl.Interruttore = r3.U8(45) == 1;
  prfl.Colore = ColoreOR1(r3.I8(56));
}

// Jobs with their stations and points, then the orientation points. A
// job's first station, or a station's first point, outside its group of
// records adds none.
void CFileOR1::LeggeLibretto(TStato& st) {
  CLettoreRecord& lr = st.lr;
  CRecordOR r(kByteRecord);
  lib_.JobArReserve(lib_.GetJobArSize() + int(st.J));
  long staLette = 0, punLetti = 0;
  // Over all jobs, at most the records the file holds are reserved and read:
  // jobs of a damaged file that share records do not read them over and over.
  long staLibere = st.S, punLibere = st.P;
  for (long j = 0; j < st.J && lr.Leggi(st.primoJob + j, r); ++j) {
    CJob* job = lib_.AddJob();
    if (job == nullptr) break;
    const int jobIdx = lib_.GetJobArSize() - 1;
    job->SetLabels(r.Testo(6, 15), r.Testo(21, 15), r.Testo(36, 10), r.Testo(46, 10));
    job->CdElab = lib_.OpzLibCmp.CdElab;
    const long nSta = r.I16(0), primaSta = r.I16(2);
    // primaSta counts from 1 within the station group, hence the - 1 where the record is read. A
    // job that points outside the group stays in the book without stations.
    if (nSta <= 0 || primaSta < 1 || primaSta > st.S) continue;
    // Ten stations claimed from number 8 in a group of 12 reserve 5, or fewer when earlier jobs
    // have used up staLibere.
    const long riserva = std::min({nSta, st.S - primaSta + 1, staLibere});
    lib_.StaArReserve(jobIdx, int(riserva));
    staLibere -= riserva;
    CRecordOR rs(kByteRecord);
    for (long i = 0; i < nSta && primaSta + i <= st.S && staLette < st.S; ++i) {
      if (!lr.Leggi(st.primaSta + primaSta - 1 + i, rs)) break;
      ++staLette;
      CSta* sta = lib_.AddSta(jobIdx);
      if (sta == nullptr) break;
      elemento(*sta, rs);
      sta->SetIden(rs.Testo(48, 20));
      sta->SetTemper(rs.Real48(68));
      sta->SetPressi(rs.Real48(74));
      sta->SetAltStr(rs.Real48(80));
      sta->SetAnCoAz(rs.Real48(86));
      sta->SetStCdOr(static_cast<TStCdOr>(rs.I8(112)));
      sta->SetStCdQu(static_cast<TStCdQu>(rs.I8(113)));
      sta->IntAgg1 = rs.I16(108);
      sta->IntAgg2 = rs.I16(110);
      // The stored number is compared with the running count over all jobs: the fourth station
      // read is marked unless its record holds 4.
      sta->SetDupp(rs.I16(104) != staLette);
      concludi(*sta);

      const int staIdx = lib_.GetStaArSize(jobIdx) - 1;
      const long nPun = rs.I16(42), primoPun = rs.I16(44);
      // The station itself has been added already, so a bad point reference costs its points and
      // nothing else.
      if (nPun <= 0 || primoPun < 1 || primoPun > st.P) continue;
      const long riservaPun = std::min({nPun, st.P - primoPun + 1, punLibere});
      lib_.PunArReserve(jobIdx, staIdx, int(riservaPun));
      punLibere -= riservaPun;
      CRecordOR rp(kByteRecord);
      for (long m = 0; m < nPun && primoPun + m <= st.P && punLetti < st.P; ++m) {
        if (!lr.Leggi(st.primoPun + primoPun - 1 + m, rp)) break;
        ++punLetti;
        CPun* pun = lib_.AddPun(jobIdx, staIdx);
        if (pun == nullptr) break;
        elemento(*pun, rp);
        pun->SetCode(rp.Testo(42, 14));
        pun->SetAltPri(rp.Real48(56));
        pun->SetDtIntAng(rp.Real48(62), rp.Real48(68), rp.Real48(74));
        pun->SetCdElPt(rp.U16(80));
        pun->SetHasPtDup(false);
        concludi(*pun);
      }
    }
  }

  for (long i = 0; i < st.O && lr.Leggi(st.primaOri + i, r); ++i) {
    COri* ori = lib_.AddOri();
    if (ori == nullptr) break;
    elemento(*ori, r);
    ori->SetComm(r.Testo(42, 18));
    ori->SetAttendib(r.U8(60));
    concludi(*ori);
  }
}

// Two records per frame. The frames are appended behind those the project
// already has, each filled at its own index.
void CFileOR1::LeggeCornici(TStato& st) {
  CCrn& crn = dati_.GetCrn();
  const int prima = crn.GetNuCrn();
  CRecordOR a(kByteRecord), b(kByteRecord);
  for (long i = 0; i < st.F; ++i) {
    if (!st.lr.Leggi(st.primaCrn + 2 * i, a)) break;
    const bool aggiunta = crn.AggiungiAtFine();
    const int k = crn.GetNuCrn() - 1;
    if (aggiunta) {
      // The file numbers its frames from 1: with 3 frames already in the project, a 2 selects
      // index 4. Each added frame sets this again, so the last one decides.
      crn.SetCrnCurr(prima + a.U8(0) - 1);
      crn.SetNome(k, a.Testo(1, 20));
      crn.SetScala(k, a.Real48(21));
      crn.SetSzOPagina(k, a.I16(27));
      crn.SetSzVPagina(k, a.I16(29));
      crn.SetDisCrnEst(k, a.U8(31) != 0);
      crn.SetDisCrnInt(k, a.U8(32) != 0);
      crn.SetDisCrnTxt(k, a.U8(33) != 0);
      crn.SetTipGrigli(k, a.U8(34));
      crn.SetDimTicGri(k, a.I16(35));
      crn.SetColGrigli(k, ColoreOR1(a.I8(37)));
      crn.SetColCrnEst(k, ColoreOR1(a.I8(38)));
      crn.SetColCrnInt(k, ColoreOR1(a.I8(39)));
      crn.SetMrgCrnInO(k, a.U8(40));
      crn.SetMrgCrnInV(k, a.U8(41));
      crn.SetMrgDisAlt(k, a.U8(42));
      crn.SetMrgDisBas(k, a.U8(43));
      crn.SetMrgDisOsn(k, a.U8(44));
      crn.SetMrgDisOds(k, a.U8(45));
      crn.SetColScritt(k, ColoreOR1(a.I8(48)));
      crn.SetNuCarDeci(k, a.U8(49));
      crn.SetDimensScr(k, a.I16(50));
      crn.SetAttivo(k, a.U8(52) > 0);
    }
    // The second record is read even when no frame was added. If it cannot be read, the loop ends
    // and an added frame keeps its settings without coordinates from the file.
    if (!st.lr.Leggi(st.primaCrn + 2 * i + 1, b)) break;
    if (aggiunta)
      crn.SetCoordinate(k, b.Real48(0), b.Real48(6), b.Real48(12), b.Real48(18), b.Real48(24),
                        b.Real48(30));
  }
  // Runs once, after the loop has ended in whatever way, so that the appended frames are in place.
  crn.DeterminaClip();
}
