#pragma once
// The field book: jobs with their stations and points, orientation points,
// common points, options and stored computation results of one project.

#include <fpstream/FpStream.h>
#include <qvr1ntfy/QVRNotify.h>
#include <qvr3dtlc/CalcDsOr.h>
#include <qvr3dtlc/Job.h>
#include <qvr3dtlc/MemEdSta.h>
#include <qvr3dtlc/MemOrSta.h>
#include <qvr3dtlc/MemRoTra.h>
#include <qvr3dtlc/OpzElaToll.h>
#include <qvr3dtlc/OpzElaVarie.h>
#include <qvr3dtlc/OpzLibCmp.h>
#include <qvr3dtlc/OpzListDisEtp.h>
#include <qvr3dtlc/Ori.h>
#include <qvr3dtlc/Pun.h>
#include <qvr3dtlc/Sta.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The field book. It owns its jobs, orientation points and common points; a
// job owns its stations, a station its points. Everything is addressed by
// 0-based indices: a bad index gives null, 0 or no effect. The book throws
// nothing, shows nothing and never sets its modified flag itself. Not
// copyable.
//
// Project-file block (SalvaInFile / LeggeDaFile), in order: display options,
// reduction settings, book options, tolerances; int32 job count and per job
// its four labels (then int16 CdElab and boolean Flag above version 660), an
// int32 station count and per station its element record, doubles Temper,
// Pressi, AltStr, AnCoAz, int32 flag Dupp (and three doubles ValAgg above
// 680), an int32 point count and per point its element record, doubles
// Dato0, Dato1, Dato2, AltPri and int32 flag HasPtDup; int32 count of
// orientation points, each an element record and int16 Attendib; above 660
// the further options and the stored results; above 670 the common-points
// file name. Element record: texts name and second text, doubles X, Y, Z,
// six float label offsets, the validity byte and the int32 code (read from
// version 603 on, computed before).
class QVR3DTLC_EXPORT CLibCmp : public QVRNotifySource {
 public:
  // Options from their defaults and the ini file, no elements, the
  // common-points file name of the ini file, not modified.
  CLibCmp();
  CLibCmp(const CLibCmp&) = delete;
  CLibCmp& operator=(const CLibCmp&) = delete;
  ~CLibCmp() override;

  void SetModifiedFlag(bool modified) { ModifiedFlag = modified; }
  bool IsModified() const { return ModifiedFlag; }

  // Jobs. Add and Ins return the new job, or null (bad index, no memory).
  CJob* AddJob();
  CJob* InsJobAt(int i);
  // Deletes the job with its stations and points.
  void DelJobAt(int i);
  CJob* GetJobAt(int i) const;
  int GetJobArSize() const { return static_cast<int>(ArJob.size()); }
  void JobArReserve(int n);
  // Room for the count plus n; returns n (0 for a negative n).
  int JobArAddReserve(int n);

  // Stations of job j.
  CSta* AddSta(int j);
  CSta* InsStaAt(int j, int k);
  void DelStaAt(int j, int k);
  CSta* GetStaAt(int j, int k) const;
  int GetStaArSize(int j) const;
  // Nothing for a bad j or n <= 0.
  void StaArReserve(int j, int n);
  // 0 for a bad j, else n.
  int StaArAddReserve(int j, int n);
  // The indices of a station of this book: true, j and k set. False, writing
  // nothing, for null or any station that is not one of this book's.
  bool GetIndiciDiSta(const CSta* s, int& j, int& k) const;

  // Points of station k of job j.
  CPun* AddPun(int j, int k);
  CPun* InsPunAt(int j, int k, int m);
  void DelPunAt(int j, int k, int m);
  CPun* GetPunAt(int j, int k, int m) const;
  int GetPunArSize(int j, int k) const;
  void PunArReserve(int j, int k, int n);
  int PunArAddReserve(int j, int k, int n);
  // As GetIndiciDiSta, for a point of this book.
  bool GetIndiciDiPun(const CPun* p, int& j, int& k, int& m) const;

  // Orientation points.
  COri* AddOri();
  COri* InsOriAt(int i);
  void DelOriAt(int i);
  COri* GetOriAt(int i) const;
  int GetOriArSize() const { return static_cast<int>(ArOri.size()); }
  void OriArReserve(int n);
  int OriArAddReserve(int n);

  // Common points.
  COri* AddOcm();
  COri* InsOcmAt(int i);
  void DelOcmAt(int i);
  COri* GetOcmAt(int i) const;
  int GetOcmArSize() const { return static_cast<int>(ArOcm.size()); }
  // Deletes every common point, then reserves room for n.
  void OcmArReserve(int n);
  int OcmArAddReserve(int n);

  // The project-file block (see the class comment); VerFile becomes
  // `version`. Reading: `opts` takes the options and stored results, `data`
  // appends the jobs and orientation points behind those already held; what
  // is not taken is read and dropped. A block that cannot be read whole
  // leaves the stream failed, adds no element, and changes no option or
  // stored result it had not read whole.
  void SalvaInFile(ofpstream& os, short version);
  void LeggeDaFile(ifpstream& is, bool opts, bool data, short version);
  // Only the orientation points: int32 count and records. The reading sets
  // VerFile and appends them when `apply` (all or, on failure, none).
  void SalvaOriInFile(ofpstream& os, short version) const;
  void LeggeOriDaFile(ifpstream& is, bool apply, short version);

  std::string GetNomeFileOcm() const { return NomeFileOcm; }
  void SetNomeFileOcm(const char* name) { NomeFileOcm = name ? name : ""; }
  // Ini "PERSIST" / "NomeFileJxc"; by default "CommonPtFile.jxc" in the
  // folder of the last project file, else in the program's folder.
  std::string GetNomeFileOcmDaIni() const;
  void SetNomeFileOcmInIni(const char* name) const;
  // Replaces the common points by those of the regular file NomeFileOcm
  // (signature, mark text, int16 version, int32 count, orientation records)
  // when it can be read whole; otherwise they stay as they were.
  void LeggeOcmDaFile();

  // Adapts every observation to the book's 2D or 3D mode (File2Do3D of
  // OpzLibCmp); codesReset tells that the elaboration codes went to 0,
  // faceTurned that a face-II observation was turned.
  void ModDimens2d3d(bool& codesReset, bool& faceTurned);

  short GetVerFile() const { return VerFile; }
  COpzElaToll& GetOpzElaToll() { return OpzElaToll; }
  COpzElaVarie& GetOpzElaVarie() { return OpzElaVarie; }
  CMemRoTra& GetMemRoTra() { return MemRoTra; }
  CMemEdSta& GetMemEdSta() { return MemEdSta; }
  CMemOrSta& GetMemOrSta() { return MemOrSta; }

  CCalcDsOr CalcDsOr;

 private:
  COpzElaToll OpzElaToll;
  COpzElaVarie OpzElaVarie;

 public:
  COpzLibCmp OpzLibCmp;
  COpzListDisEtp OpzListDisEtp;

 private:
  void SalvaTutteLeEtp(ofpstream& os) const;
  void LeggeTutteLeEtp(ifpstream& is, bool data);
  void SalvaJob(ofpstream& os, const CJob& job) const;
  void LeggeJob(ifpstream& is, CJob& job) const;
  void SalvaSta(ofpstream& os, const CSta& sta) const;
  void LeggeSta(ifpstream& is, CSta& sta) const;
  void SalvaPun(ofpstream& os, const CPun& pun) const;
  void LeggePun(ifpstream& is, CPun& pun) const;
  void SalvaOri(ofpstream& os, const COri& ori) const;
  void LeggeOri(ifpstream& is, COri& ori) const;
  void SalvaEtp(ofpstream& os, const CEgn& egn) const;
  void LeggeEtp(ifpstream& is, CEgn& egn) const;
  void SalvaNomeFileOcm(ofpstream& os) const;
  void LeggeNomeFileOcm(ifpstream& is);
  // Reads count and records into `ar` (appending when `apply`).
  void LeggeListaOri(ifpstream& is, bool apply, std::vector<COri*>& ar) const;
  // The station and point pointers to a deleted element are cleared.
  void TogliDaiRisultati(const CSta* s);
  void TogliDaiRisultati(const CPun* p);

  CMemRoTra MemRoTra;
  CMemEdSta MemEdSta;
  CMemOrSta MemOrSta;
  std::vector<CJob*> ArJob;
  std::vector<COri*> ArOri;
  std::vector<COri*> ArOcm;
  short VerFile;
  std::string NomeFileOcm;
  bool ModifiedFlag;
  // The live stations and points of this book, so that no pointer is
  // followed before it is known to be one of them.
  std::unordered_set<const CSta*> StaVive;
  std::unordered_set<const CPun*> PunVivi;
};
