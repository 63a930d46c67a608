#pragma once
// An instrument station of a job, with its detail points.

#include <qvr2dtgn/Egn.h>
#include <qvr3dtlc/Pun.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CJob;
class CLibCmp;

// Orientation status: 1 to 5 not valid, 6 to 24 valid (10 to 13 and 15 fixed).
enum TStCdOr : int32_t { STCDOR_INIZIALE = 1 };
// Height status: 1 and 2 not valid, 3 to 12 valid (4 to 6 fixed).
enum TStCdQu : int32_t { STCDQU_INIZIALE = 1 };

// Orders points by name, byte-wise; equal names stay side by side.
template <class T>
struct NomeMin {
  bool operator()(const T& a, const T& b) const { return a->GetNome() < b->GetNome(); }
};

using TPunSet = std::multiset<CPun*, NomeMin<CPun*>>;
using TPunSetItr = TPunSet::iterator;

// Advances an iterator of either name-ordered set.
QVR3DTLC_EXPORT void IncrPunItr(TPunSetItr& it);

// A station (its second text is the identifier). It owns its points, and
// keeps a pointer to its job, given at construction and never changed.
//
// The two name-ordered sets index points without owning them: they hold the
// station's own points, a point's name must not change while it sits in a
// set, and a point that is deleted leaves them by itself.
class QVR3DTLC_EXPORT CSta : public CEgn {
 public:
  explicit CSta(CJob* job);
  CSta(const CSta&) = delete;
  CSta& operator=(const CSta&) = delete;
  // Empties the sets, then deletes its points from the first to the last.
  ~CSta() override;

  CJob* GetJob() const { return Job; }

  // Temperature, pressure, instrument height, orientation correction and the
  // three further values undefined, no duplicate, both statuses 1, work
  // fields 0; the points and the sets stay.
  void AnnullaLeVarSta();
  void AnnullaTutteLeVar();

  void SetTemper(double v) { Temper = v; }
  double GetTemper() const { return Temper; }
  void SetPressi(double v) { Pressi = v; }
  double GetPressi() const { return Pressi; }
  void SetAltStr(double v) { AltStr = v; }
  double GetAltStr() const { return AltStr; }
  // Added to a horizontal direction observed here, gives the azimuth.
  void SetAnCoAz(double v) { AnCoAz = v; }
  double GetAnCoAz() const { return AnCoAz; }
  void SetStCdOr(TStCdOr v) { StCdOr = v; }
  TStCdOr GetStCdOr() const { return StCdOr; }
  void SetStCdQu(TStCdQu v) { StCdQu = v; }
  TStCdQu GetStCdQu() const { return StCdQu; }
  void SetDupp(bool v) { Dupp = v; }
  bool EstDupp() const { return Dupp; }
  void SetIden(const std::string& iden) { SetSecScri(iden); }
  std::string GetIden() const { return GetSecScri(); }

  bool IsStCdOrInv() const { return StCdOr >= 1 && StCdOr <= 5; }
  bool IsStCdOrVld() const { return StCdOr >= 6 && StCdOr <= 24; }
  bool IsStCdOrFisI() const;
  bool IsStCdQuInv() const { return StCdQu >= 1 && StCdQu <= 2; }
  bool IsStCdQuVld() const { return StCdQu >= 3 && StCdQu <= 12; }
  bool IsStCdQuFisI() const { return StCdQu >= 4 && StCdQu <= 6; }

  bool operator<(const CSta& other) const { return GetNome() < other.GetNome(); }
  bool operator==(const CSta& other) const { return GetNome() == other.GetNome(); }

  // The name-ordered sets ("Nor" and "Spc"). LoBo: first entry whose name is
  // not less than p's; UpBo: first whose name is greater (End for null p).
  void InsInPunSetNor(CPun* p);
  void TolDaPunSetNor(TPunSetItr it);
  TPunSetItr GetPunSetNorLoBo(CPun* p);
  TPunSetItr GetPunSetNorUpBo(CPun* p);
  TPunSetItr GetPunSetNorBegin() { return PunSetNor.begin(); }
  TPunSetItr GetPunSetNorEnd() { return PunSetNor.end(); }
  bool GetPunSetNorEmpty() const { return PunSetNor.empty(); }
  void InsInPunSetSpc(CPun* p);
  void TolDaPunSetSpc(TPunSetItr it);
  TPunSetItr GetPunSetSpcLoBo(CPun* p);
  TPunSetItr GetPunSetSpcUpBo(CPun* p);
  TPunSetItr GetPunSetSpcBegin() { return PunSetSpc.begin(); }
  TPunSetItr GetPunSetSpcEnd() { return PunSetSpc.end(); }
  bool GetPunSetSpcEmpty() const { return PunSetSpc.empty(); }
  // Empties both sets; deletes nothing.
  void AzzeraPunSet();

  // Work fields of the computations: 0 when made, kept, not stored.
  int32_t IntAgg1, IntAgg2, IntAgg3, IntAgg4;

 private:
  friend class CLibCmp;
  friend class CPun;

  void Inserisci(TPunSet& set, CPun* p);
  void Togli(TPunSet& set, TPunSetItr it);
  // Takes every entry of p out of both sets (the point is being deleted).
  void TogliDaiPunSet(CPun* p);

  double ValAgg[3];  // further station values, kept and stored only
  std::vector<CPun*> ArPun;
  CJob* Job;
  double Temper;
  double Pressi;
  double AltStr;
  double AnCoAz;
  TStCdOr StCdOr;
  TStCdQu StCdQu;
  bool Dupp;
  TPunSet PunSetNor, PunSetSpc;
};
