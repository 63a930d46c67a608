// The field book: its lists, the project-file block, the common-points file.

#include <fpstream/Quota.h>
#include <platform/Path.h>
#include <qvr0util/PathFile.h>
#include <qvr1inif/IniFile.h>
#include <qvr1inif/ProgDir.h>
#include <qvr3dtlc/LibCmp.h>

#include <filesystem>
#include <memory>
#include <new>

#include "BloccoLibCmp.h"

namespace {

constexpr const char* kSezPersist = "PERSIST";
constexpr const char* kChiaveNomeOcm = "NomeFileJxc";
constexpr const char* kNomeOcm = "CommonPtFile.jxc";
constexpr int kBufIni = 1023;

// The sign is tested before the cast, which would turn -1 into a huge unsigned number.
bool Valido(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

// Inserts a new element made by `make` at i (0 <= i <= size); null, adding
// nothing, for a bad i or when there is no memory.
template <class T, class Make>
T* InserisciNuovo(std::vector<T*>& ar, int i, Make make) {
  if (i < 0 || static_cast<std::size_t>(i) > ar.size()) return nullptr;
  try {
    // The unique_ptr keeps the element until the vector has taken its pointer. If the insertion
    // runs out of memory the element is deleted, not leaked.
    std::unique_ptr<T> p(make());
    ar.insert(ar.begin() + i, p.get());
    return p.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Room for n (n >= 0) elements; nothing when there is no memory for them.
template <class T>
void Riserva(std::vector<T>& ar, std::size_t n) {
  try {
    ar.reserve(n);
  } catch (const std::exception&) {
    // The reservation is only a hint.
  }
}

// Books a new element in a registry; false, booking nothing, without memory.
template <class T>
bool Registra(std::unordered_set<const T*>& reg, const T* p) {
  try {
    reg.insert(p);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Here n is the number of elements to come, not the total. The result is n even when the
// reservation failed, and 0 for a negative n.
template <class T>
int RiservaInPiu(std::vector<T>& ar, int n) {
  if (n < 0) return 0;
  Riserva(ar, ar.size() + static_cast<std::size_t>(n));
  return n;
}

// Elements after i move down by one place, so loops that delete several elements run from the last
// index to the first.
template <class T>
void Cancella(std::vector<T*>& ar, int i) {
  if (!Valido(i, ar.size())) return;
  delete ar[std::size_t(i)];
  ar.erase(ar.begin() + i);
}

template <class T>
T* Elemento(const std::vector<T*>& ar, int i) {
  return Valido(i, ar.size()) ? ar[std::size_t(i)] : nullptr;
}

// Smallest records, for the bounds of the counts.
constexpr std::size_t kByteEtp = 4 + 4 + 3 * 8 + 6 * 4;
// Four strings at 4 bytes each and the station count, 20 bytes. CdElab and Flag are left out
// because blocks up to version 660 do not hold them, and a larger minimum would refuse valid old
// counts.
constexpr std::size_t kByteJob = 4 * 4 + 4;
// 56 + 32 + 4 + 4 = 96 bytes, the last 4 being the point count. The three ValAgg values are not
// counted, since they are stored only after version 680.
constexpr std::size_t kByteSta = kByteEtp + 4 * 8 + 4 + 4;
constexpr std::size_t kBytePun = kByteEtp + 4 * 8 + 4;
constexpr std::size_t kByteOri = kByteEtp + 2;

int32_t ComeIntero(bool flag) { return flag ? 1 : 0; }

}  // namespace

// ---- Book ------------------------------------------------------------------

CLibCmp::CLibCmp()
    : MemRoTra(this),
      MemEdSta(this),
      MemOrSta(this),
      VerFile(0),
      NomeFileOcm(GetNomeFileOcmDaIni()),
      ModifiedFlag(false) {}

CLibCmp::~CLibCmp() {
  // Nothing is left to point at once everything goes.
  MemRoTra.DelArInf();
  MemEdSta.DelArInfOr();
  MemEdSta.DelArInfQu();
  MemOrSta.DelArInf();
  // Jobs go through DelJobAt, not a plain delete, so that their stations and points also leave
  // StaVive and PunVivi.
  for (int i = GetJobArSize() - 1; i >= 0; --i) DelJobAt(i);
  for (COri* o : ArOri) delete o;
  for (COri* o : ArOcm) delete o;
}

// ---- Jobs ------------------------------------------------------------------

CJob* CLibCmp::AddJob() { return InsJobAt(GetJobArSize()); }

CJob* CLibCmp::InsJobAt(int i) {
  return InserisciNuovo(ArJob, i, [] { return new CJob; });
}

void CLibCmp::DelJobAt(int i) {
  CJob* job = GetJobAt(i);
  if (job == nullptr) return;
  // Stations are removed one at a time by DelStaAt, because CJob's destructor would delete them
  // without telling the registries or the stored results.
  for (int k = static_cast<int>(job->ArSta.size()) - 1; k >= 0; --k) DelStaAt(i, k);
  Cancella(ArJob, i);
}

CJob* CLibCmp::GetJobAt(int i) const { return Elemento(ArJob, i); }

// Here n is the total capacity wanted, while JobArAddReserve counts from the present size.
void CLibCmp::JobArReserve(int n) {
  if (n > 0) Riserva(ArJob, std::size_t(n));
}

int CLibCmp::JobArAddReserve(int n) { return RiservaInPiu(ArJob, n); }

// ---- Stations --------------------------------------------------------------

CSta* CLibCmp::AddSta(int j) { return InsStaAt(j, GetStaArSize(j)); }

CSta* CLibCmp::InsStaAt(int j, int k) {
  CJob* job = GetJobAt(j);
  if (job == nullptr) return nullptr;
  CSta* s = InserisciNuovo(job->ArSta, k, [job] { return new CSta(job); });
  // A station missing from StaVive would not be found by GetIndiciDiSta, so when it cannot be
  // booked the insertion is undone. Index k is still its place.
  if (s != nullptr && !Registra(StaVive, s)) {
    Cancella(job->ArSta, k);
    return nullptr;
  }
  return s;
}

void CLibCmp::DelStaAt(int j, int k) {
  CSta* s = GetStaAt(j, k);
  if (s == nullptr) return;
  // Points go first, while the station still exists, so that each one leaves the results and
  // PunVivi by way of DelPunAt.
  for (int m = static_cast<int>(s->ArPun.size()) - 1; m >= 0; --m) DelPunAt(j, k, m);
  // Results and registry drop the pointer before the station is deleted, so that neither is left
  // with the address of a freed object.
  TogliDaiRisultati(s);
  StaVive.erase(s);
  Cancella(ArJob[std::size_t(j)]->ArSta, k);
}

CSta* CLibCmp::GetStaAt(int j, int k) const {
  const CJob* job = GetJobAt(j);
  return job == nullptr ? nullptr : Elemento(job->ArSta, k);
}

int CLibCmp::GetStaArSize(int j) const {
  const CJob* job = GetJobAt(j);
  return job == nullptr ? 0 : static_cast<int>(job->ArSta.size());
}

void CLibCmp::StaArReserve(int j, int n) {
  if (CJob* job = GetJobAt(j); job != nullptr && n > 0) Riserva(job->ArSta, std::size_t(n));
}

int CLibCmp::StaArAddReserve(int j, int n) {
  CJob* job = GetJobAt(j);
  return job == nullptr ? 0 : RiservaInPiu(job->ArSta, n);
}

bool CLibCmp::GetIndiciDiSta(const CSta* s, int& j, int& k) const {
  // The registry is asked by address alone, so s is dereferenced only once it is known to belong
  // to this book. When the answer is false, j and k are untouched.
  if (s == nullptr || StaVive.count(s) == 0) return false;
  for (std::size_t jj = 0; jj < ArJob.size(); ++jj) {
    if (ArJob[jj] != s->Job) continue;
    const auto& ar = ArJob[jj]->ArSta;
    for (std::size_t kk = 0; kk < ar.size(); ++kk)
      if (ar[kk] == s) {
        j = static_cast<int>(jj);
        k = static_cast<int>(kk);
        return true;
      }
    return false;
  }
  return false;
}

// ---- Points ----------------------------------------------------------------

CPun* CLibCmp::AddPun(int j, int k) { return InsPunAt(j, k, GetPunArSize(j, k)); }

CPun* CLibCmp::InsPunAt(int j, int k, int m) {
  CSta* s = GetStaAt(j, k);
  if (s == nullptr) return nullptr;
  CPun* p = InserisciNuovo(s->ArPun, m, [s] { return new CPun(s); });
  // As for stations, a point that cannot be booked in PunVivi is taken out again and null is
  // returned.
  if (p != nullptr && !Registra(PunVivi, p)) {
    Cancella(s->ArPun, m);
    return nullptr;
  }
  return p;
}

void CLibCmp::DelPunAt(int j, int k, int m) {
  CSta* s = GetStaAt(j, k);
  CPun* p = s == nullptr ? nullptr : Elemento(s->ArPun, m);
  if (p == nullptr) return;
  // The point leaves the results and the registry while it is still alive. Cancella then deletes
  // it, and its destructor takes it out of the station's name-ordered sets.
  TogliDaiRisultati(p);
  PunVivi.erase(p);
  Cancella(s->ArPun, m);
}

CPun* CLibCmp::GetPunAt(int j, int k, int m) const {
  const CSta* s = GetStaAt(j, k);
  return s == nullptr ? nullptr : Elemento(s->ArPun, m);
}

int CLibCmp::GetPunArSize(int j, int k) const {
  const CSta* s = GetStaAt(j, k);
  return s == nullptr ? 0 : static_cast<int>(s->ArPun.size());
}

void CLibCmp::PunArReserve(int j, int k, int n) {
  if (CSta* s = GetStaAt(j, k); s != nullptr && n > 0) Riserva(s->ArPun, std::size_t(n));
}

int CLibCmp::PunArAddReserve(int j, int k, int n) {
  CSta* s = GetStaAt(j, k);
  return s == nullptr ? 0 : RiservaInPiu(s->ArPun, n);
}

bool CLibCmp::GetIndiciDiPun(const CPun* p, int& j, int& k, int& m) const {
  // This lookup must come before p->GetSta(), which reads the point. The station's indices are
  // kept in locals, so j, k and m change only when the point is found too.
  if (p == nullptr || PunVivi.count(p) == 0) return false;
  int jj = 0, kk = 0;
  if (!GetIndiciDiSta(p->GetSta(), jj, kk)) return false;
  const auto& ar = p->GetSta()->ArPun;
  for (std::size_t mm = 0; mm < ar.size(); ++mm)
    if (ar[mm] == p) {
      j = jj;
      k = kk;
      m = static_cast<int>(mm);
      return true;
    }
  return false;
}

void CLibCmp::TogliDaiRisultati(const CSta* s) {
  MemEdSta.TogliSta(s);
  MemOrSta.TogliSta(s);
  MemRoTra.TogliSta(s);
}

// Deleting a point concerns only MemOrSta and MemRoTra; MemEdSta is told when a station goes.
void CLibCmp::TogliDaiRisultati(const CPun* p) {
  MemOrSta.TogliPun(p);
  MemRoTra.TogliPun(p);
}

// ---- Orientation and common points -----------------------------------------

COri* CLibCmp::AddOri() { return InsOriAt(GetOriArSize()); }

COri* CLibCmp::InsOriAt(int i) {
  return InserisciNuovo(ArOri, i, [] { return new COri; });
}

void CLibCmp::DelOriAt(int i) { Cancella(ArOri, i); }
COri* CLibCmp::GetOriAt(int i) const { return Elemento(ArOri, i); }

void CLibCmp::OriArReserve(int n) {
  if (n > 0) Riserva(ArOri, std::size_t(n));
}

int CLibCmp::OriArAddReserve(int n) { return RiservaInPiu(ArOri, n); }

COri* CLibCmp::AddOcm() { return InsOcmAt(GetOcmArSize()); }

COri* CLibCmp::InsOcmAt(int i) {
  return InserisciNuovo(ArOcm, i, [] { return new COri; });
}

void CLibCmp::DelOcmAt(int i) { Cancella(ArOcm, i); }
COri* CLibCmp::GetOcmAt(int i) const { return Elemento(ArOcm, i); }

// Unlike the other reserve calls this one first deletes every common point, even for n = 0, so
// pointers obtained from GetOcmAt become invalid. OcmArAddReserve keeps the points.
void CLibCmp::OcmArReserve(int n) {
  for (COri* o : ArOcm) delete o;
  ArOcm.clear();
  if (n > 0) Riserva(ArOcm, std::size_t(n));
}

int CLibCmp::OcmArAddReserve(int n) { return RiservaInPiu(ArOcm, n); }

// ---- Project-file block ----------------------------------------------------

void CLibCmp::SalvaInFile(ofpstream& os, short version) {
  // The parts carry no tags, so their order here must be the same as in LeggeDaFile.
  OpzListDisEtp.SalvaInFile(os, version);
  CalcDsOr.SalvaInFile(os, version);
  OpzLibCmp.SalvaInFile(os, version);
  OpzElaToll.SalvaInFile(os, version);
  // VerFile must be set before the elements are written, because SalvaJob, SalvaSta and
  // SalvaNomeFileOcm choose their fields by it.
  VerFile = version;
  SalvaTutteLeEtp(os);
  SalvaOriInFile(os, version);
  OpzElaVarie.SalvaInFile(os, version);
  MemEdSta.SalvaInFile(os, version);
  MemOrSta.SalvaInFile(os, version);
  MemRoTra.SalvaInFile(os, version);
  SalvaNomeFileOcm(os);
}

void CLibCmp::LeggeDaFile(ifpstream& is, bool opts, bool data, short version) {
  // Each option group is read even when opts is false, to bring the stream to the next part.
  // OpzLibCmp must come before the jobs, since LeggeJob takes CdElab from it for versions below
  // 661.
  OpzListDisEtp.LeggeDaFile(is, opts, version);
  CalcDsOr.LeggeDaFile(is, opts, version);
  OpzLibCmp.LeggeDaFile(is, opts, version);
  OpzElaToll.LeggeDaFile(is, opts, version);

  // The block is appended to what the book already holds. These sizes mark where the new elements
  // begin, both for the undo after a failure and for the job offset: with 3 jobs present, job 0 of
  // the block is job 3.
  const int jobPrima = GetJobArSize();
  const int oriPrima = GetOriArSize();
  VerFile = version;
  LeggeTutteLeEtp(is, data);
  LeggeOriDaFile(is, data, version);
  OpzElaVarie.LeggeDaFile(is, opts, version);
  // The stored results are taken with the rest of the block, job j of the
  // block being job jobPrima + j of the book.
  CMemEdSta ed(this);
  // The results are read into temporaries tied to this book, after the jobs, because their stored
  // indices are resolved against the elements just added.
  CMemOrSta ors(this);
  CMemRoTra rt(this);
  ed.Legge(is, opts, version, jobPrima);
  ors.Legge(is, opts, version, jobPrima);
  rt.Legge(is, opts, version, jobPrima);
  LeggeNomeFileOcm(is);
  if (is.fail()) {
    // Nothing of a damaged block's elements is kept.
    for (int i = GetJobArSize() - 1; i >= jobPrima; --i) DelJobAt(i);
    // Running backwards keeps the remaining indices valid and stops at oriPrima, so the points
    // present before the call stay.
    for (int i = GetOriArSize() - 1; i >= oriPrima; --i) DelOriAt(i);
    return;
  }
  if (opts) {
    // The swap happens only once the whole block has been read, so a damaged block leaves the
    // results of the earlier elements in place. The previous lists go away with the temporaries.
    MemEdSta.ArInfOr.swap(ed.ArInfOr);
    MemEdSta.ArInfQu.swap(ed.ArInfQu);
    MemOrSta.ArInf.swap(ors.ArInf);
    MemRoTra.ArInf.swap(rt.ArInf);
  }
}

// The layout is nested: each job is followed by its station count, and each station by its point
// count and points. LeggeTutteLeEtp relies on a count standing right before its elements.
void CLibCmp::SalvaTutteLeEtp(ofpstream& os) const {
  os << static_cast<int32_t>(ArJob.size());
  for (const CJob* job : ArJob) {
    SalvaJob(os, *job);
    os << static_cast<int32_t>(job->ArSta.size());
    for (const CSta* s : job->ArSta) {
      SalvaSta(os, *s);
      os << static_cast<int32_t>(s->ArPun.size());
      for (const CPun* p : s->ArPun) SalvaPun(os, *p);
    }
  }
}

void CLibCmp::LeggeTutteLeEtp(ifpstream& is, bool data) {
  int32_t nJob = 0;
  if (!blocco::LeggiConteggio(is, nJob, kByteJob)) return;
  if (data) JobArAddReserve(nJob);
  // b is the index of the first job to be added, so job i of the block is job b + i of the book as
  // long as conJob holds.
  const int b = GetJobArSize();
  // Once an element cannot be created its flag drops and does not rise again. The rest is still
  // read, into temporaries, so the stream stays in step, and no later element can slip into the
  // place of a missing one.
  bool conJob = data, conSta = data, conPun = data;
  for (int32_t i = 0; i < nJob && is.good(); ++i) {
    CJob tmpJob;
    CJob* job = conJob ? AddJob() : nullptr;
    if (job == nullptr) conJob = false;
    LeggeJob(is, job ? *job : tmpJob);

    conSta = conSta && conJob;
    int32_t nSta = 0;
    // A bad count has already failed the stream, so the breaks need no flag: the outer loops end
    // on is.good().
    if (!blocco::LeggiConteggio(is, nSta, kByteSta)) break;
    if (conSta) StaArAddReserve(b + i, nSta);
    for (int32_t k = 0; k < nSta && is.good(); ++k) {
      // The temporary has no job and is not in the registry; it only absorbs the fields of a
      // station that is not kept.
      CSta tmpSta(nullptr);
      CSta* s = conSta ? AddSta(b + i) : nullptr;
      if (s == nullptr) conSta = false;
      LeggeSta(is, s ? *s : tmpSta);

      conPun = conPun && conSta;
      int32_t nPun = 0;
      if (!blocco::LeggiConteggio(is, nPun, kBytePun)) break;
      if (conPun) PunArAddReserve(b + i, k, nPun);
      for (int32_t m = 0; m < nPun && is.good(); ++m) {
        CPun tmpPun(nullptr);
        CPun* p = conPun ? AddPun(b + i, k) : nullptr;
        if (p == nullptr) conPun = false;
        LeggePun(is, p ? *p : tmpPun);
      }
    }
  }
}

void CLibCmp::SalvaJob(ofpstream& os, const CJob& job) const {
  os << job.Label1 << job.Label2 << job.Label3 << job.Label4;
  if (VerFile > 660) os << job.CdElab << job.Flag;
}

void CLibCmp::LeggeJob(ifpstream& is, CJob& job) const {
  std::string l[4];
  for (std::string& s : l) is >> s;
  job.SetLabels(l[0], l[1], l[2], l[3]);
  // Blocks up to version 660 hold no job code, so each job gets the CdElab that OpzLibCmp has at
  // this moment, and Flag true.
  if (VerFile < 661) {
    job.CdElab = OpzLibCmp.CdElab;
    job.Flag = true;
  } else {
    is >> job.CdElab >> job.Flag;
  }
}

void CLibCmp::SalvaSta(ofpstream& os, const CSta& s) const {
  SalvaEtp(os, s);
  // The orientation and height statuses are not part of the record, so a station read back has
  // those it was made with.
  os << s.Temper << s.Pressi << s.AltStr << s.AnCoAz << ComeIntero(s.Dupp);
  if (VerFile > 680) os << s.ValAgg[0] << s.ValAgg[1] << s.ValAgg[2];
}

void CLibCmp::LeggeSta(ifpstream& is, CSta& s) const {
  LeggeEtp(is, s);
  int32_t dupp = 0;
  is >> s.Temper >> s.Pressi >> s.AltStr >> s.AnCoAz >> dupp;
  s.Dupp = dupp > 0;
  // For versions up to 680 nothing is read here and ValAgg keeps the values set when the station
  // was made.
  if (VerFile > 680) is >> s.ValAgg[0] >> s.ValAgg[1] >> s.ValAgg[2];
}

void CLibCmp::SalvaPun(ofpstream& os, const CPun& p) const {
  SalvaEtp(os, p);
  // These are the input data only. The reduced values DiIn, AngV, AngO, DiOr and DfQu are not
  // stored.
  os << p.GetDato0() << p.GetDato1() << p.GetDato2() << p.GetAltPri()
     << ComeIntero(p.GetHasPtDup());
}

void CLibCmp::LeggePun(ifpstream& is, CPun& p) const {
  LeggeEtp(is, p);
  double d0 = VALORE_INDEFINITO, d1 = VALORE_INDEFINITO, d2 = VALORE_INDEFINITO;
  double altPri = VALORE_INDEFINITO;
  int32_t dup = 0;
  is >> d0 >> d1 >> d2 >> altPri >> dup;
  // The record has no input kind, so the three data go in through SetDtIntAng, as a polar
  // observation.
  p.SetDtIntAng(d0, d1, d2);
  p.SetAltPri(altPri);
  p.SetHasPtDup(dup > 0);
}

void CLibCmp::SalvaOri(ofpstream& os, const COri& o) const {
  SalvaEtp(os, o);
  os << o.GetAttendib();
}

void CLibCmp::LeggeOri(ifpstream& is, COri& o) const {
  LeggeEtp(is, o);
  int16_t attendib = o.GetAttendib();
  is >> attendib;
  o.SetAttendib(attendib);
}

// Stations, points and orientation points all begin with this part, and LeggeEtp reads it in the
// same order. A change in its size must also be carried into kByteEtp, which bounds the counts.
void CLibCmp::SalvaEtp(ofpstream& os, const CEgn& e) const {
  os << e.GetNome() << e.GetSecScri() << e.GetCoordX() << e.GetCoordY() << e.GetCoordZ()
     << e.GetShiftS1x() << e.GetShiftS1y() << e.GetShiftS2x() << e.GetShiftS2y() << e.GetShiftS3x()
     << e.GetShiftS3y() << e.GetVldtEgn() << static_cast<int32_t>(e.GetCodeEgn());
}

void CLibCmp::LeggeEtp(ifpstream& is, CEgn& e) const {
  std::string nome, sec;
  double c[3] = {e.GetCoordX(), e.GetCoordY(), e.GetCoordZ()};
  float sh[6] = {e.GetShiftS1x(), e.GetShiftS1y(), e.GetShiftS2x(),
                 e.GetShiftS2y(), e.GetShiftS3x(), e.GetShiftS3y()};
  is >> nome >> sec;
  for (double& v : c) is >> v;
  for (float& v : sh) is >> v;
  e.SetNome(nome);
  e.SetSecScri(sec);
  e.SetCoordX(c[0]);
  e.SetCoordY(c[1]);
  e.SetCoordZ(c[2]);
  e.SetShiftS1x(sh[0]);
  e.SetShiftS1y(sh[1]);
  e.SetShiftS2x(sh[2]);
  e.SetShiftS2y(sh[3]);
  e.SetShiftS3x(sh[4]);
  e.SetShiftS3y(sh[5]);
  // Blocks before version 603 store neither validity nor code. Both are computed here, after the
  // coordinates have been set.
  if (VerFile < 603) {
    e.CalcolaValiditaXYZ();
    e.CalcolaCodeEgn();
  } else {
    uint8_t vldt = e.GetVldtEgn();
    int32_t code = static_cast<int32_t>(e.GetCodeEgn());
    is >> vldt >> code;
    e.SetVldtEgn(vldt);
    e.SetCodeEgn(static_cast<uint32_t>(code));
  }
}

void CLibCmp::SalvaOriInFile(ofpstream& os, short /*version*/) const {
  os << static_cast<int32_t>(ArOri.size());
  for (const COri* o : ArOri) SalvaOri(os, *o);
}

void CLibCmp::LeggeOriDaFile(ifpstream& is, bool apply, short version) {
  // LeggeEtp chooses its fields by VerFile, so the version is set here as well and the list can be
  // read on its own.
  VerFile = version;
  const std::size_t prima = ArOri.size();
  LeggeListaOri(is, apply, ArOri);
  if (is.fail()) {
    while (ArOri.size() > prima) DelOriAt(GetOriArSize() - 1);
  }
}

// Used for the orientation points of the block and for the common-points file. After a failed read
// the elements added so far stay in ar, and the caller must remove them.
void CLibCmp::LeggeListaOri(ifpstream& is, bool apply, std::vector<COri*>& ar) const {
  int32_t n = 0;
  if (!blocco::LeggiConteggio(is, n, kByteOri)) return;
  if (apply) RiservaInPiu(ar, n);
  for (int32_t i = 0; i < n && is.good(); ++i) {
    COri tmp;
    COri* o =
        apply ? InserisciNuovo(ar, static_cast<int>(ar.size()), [] { return new COri; }) : nullptr;
    // After the first failed creation the remaining records are read into tmp, which keeps the
    // stream in step.
    if (o == nullptr) apply = false;
    LeggeOri(is, o ? *o : tmp);
  }
}

void CLibCmp::SalvaNomeFileOcm(ofpstream& os) const {
  if (VerFile > 670) os << NomeFileOcm;
}

void CLibCmp::LeggeNomeFileOcm(ifpstream& is) {
  // Versions up to 670 have no name in the block, and the present one stays.
  if (VerFile > 670) is >> NomeFileOcm;
}

// ---- Common-points file ----------------------------------------------------

std::string CLibCmp::GetNomeFileOcmDaIni() const {
  const CIniFile ini;
  char buf[kBufIni + 1] = {};
  ini.GetLastFile(kSezPersist, "LastLoadedFile", "LastStoredFile", "LastLoadedFile",
                  "LastStoredFile", buf, kBufIni);
  const std::string ultimo = buf;
  std::string cartella;
  if (!ultimo.empty()) {
    // The file name is appended directly to this folder, whereas the program directory below first
    // gets a separator.
    cartella = EstraiIlPathFile(ultimo);
  } else {
    cartella = CProgDir::GetProgDir();
    cartella += static_cast<char>(std::filesystem::path::preferred_separator);
  }
  const std::string predefinito = cartella + kNomeOcm;
  char nome[kBufIni + 1] = {};
  // The composed path is only the default; a name stored under this key comes before it.
  ini.GetString(kSezPersist, kChiaveNomeOcm, predefinito.c_str(), nome, kBufIni);
  return nome;
}

void CLibCmp::SetNomeFileOcmInIni(const char* name) const {
  CIniFile ini;
  // A null name is written as empty text. The name held by the book does not change.
  ini.WriteString(kSezPersist, kChiaveNomeOcm, name ? name : "");
}

void CLibCmp::LeggeOcmDaFile() {
  std::error_code ec;
  // The error_code form reports a file system problem as false instead of throwing. A missing file
  // leaves the present common points as they are.
  if (NomeFileOcm.empty() ||
      !std::filesystem::is_regular_file(platform::nativePath(NomeFileOcm), ec))
    return;
  ifpstream is(NomeFileOcm.c_str(), FP_IN | FP_NOCREATE | FP_BINARY);
  if (is.fail()) return;
  std::string marca;
  int16_t versione = 0;
  is >> marca >> versione;
  if (is.fail()) return;
  const short verPrima = VerFile;
  // The records must be read with the version of this file, not that of the project. If the list
  // turns out damaged, the previous value is put back.
  VerFile = versione;
  // Reading into a separate list keeps the book's common points intact until the new ones are
  // complete.
  std::vector<COri*> lette;
  LeggeListaOri(is, true, lette);
  if (is.fail()) {
    for (COri* o : lette) delete o;
    VerFile = verPrima;
    return;
  }
  ArOcm.swap(lette);
  // After the swap lette holds the previous common points, which are deleted here, so pointers to
  // them are no longer valid.
  for (COri* o : lette) delete o;
}
