#pragma once
// Stored roto-translation results, grouped by iteration.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <vector>

class CLibCmp;
class CSta;
class CPun;

// Stations and points are not owned and may be null.
struct TInfPtRt {
  int32_t Info = 0;
  CSta* Sta = nullptr;
  CPun* Pun = nullptr;
  int16_t Cod = 0;
  bool Flag = false;
};

struct TInfSngRt {
  std::vector<CSta*> ArSta;
  CPun* Pun = nullptr;
  int32_t Info = 0;
  bool Flag = false;
  std::vector<TInfPtRt> ArPtRt;
};

// Roto-translation records of one book, bound to it as CMemEdSta; an
// assignment keeps in a record's station list only the stations it finds.
//
// File block, version 661 on: int32 count of iterations; per iteration an
// int32 count of records; per record the int32 count of stations and each
// station (two int32), its point (three int32), its int32, its flag as a
// boolean, the int32 count of entries and per entry: int32, station, point,
// int16, boolean.
class QVR3DTLC_EXPORT CMemRoTra {
 public:
  explicit CMemRoTra(CLibCmp* book);
  CMemRoTra(const CMemRoTra&) = default;
  const CMemRoTra& operator=(const CMemRoTra& other);

  void DelArInf() { ArInf.clear(); }
  // Appends an empty iteration.
  void AddArInf();
  // Removes the records of iteration i; the empty iteration stays.
  void DelInfPerIter(int i);
  void DelInfSng(int i, int j);
  // Empties the record's entries and stations.
  void DelInfSng(TInfSngRt* r);
  int GetNuArInf() const { return static_cast<int>(ArInf.size()); }
  int GetNuInfPerIter(int i) const;
  std::vector<TInfSngRt>* GetInfRtPerIter(int i);
  TInfSngRt* GetInfSngRt(int i, int j);

  // Record (i, j) exists and has r's stations and, entry by entry, r's
  // stations and points.
  bool Confronto(int i, int j, const TInfSngRt& r) const;
  // Matching: r receives the stored integers and flags. Otherwise, for i and
  // j not negative, iteration i is made to exist, its records from j on are
  // removed and a copy of r is appended to it.
  void ConfrontaEtAgg(int i, int j, TInfSngRt& r);

  void SalvaInFile(ofpstream& os, short version) const;
  void LeggeDaFile(ifpstream& is, bool apply, short version) { Legge(is, apply, version, 0); }

 private:
  friend class CLibCmp;
  void Legge(ifpstream& is, bool apply, short version, int base);
  void TogliSta(const CSta* s);
  void TogliPun(const CPun* p);

  std::vector<std::vector<TInfSngRt>> ArInf;
  CLibCmp* LibCmp;
};
