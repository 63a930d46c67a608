#pragma once
// Stored orientation results: per station, combinations of three points.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <vector>

class CLibCmp;
class CSta;
class CPun;

// The points are not owned and may be null.
struct TInfCombPt {
  CPun* Pun[3] = {};
  int32_t Info = 0;
};

struct TInfOrSta {
  CSta* Sta = nullptr;
  std::vector<TInfCombPt> ArComb;
};

// Orientation records of the stations of one book, bound to it as CMemEdSta.
//
// File block, version 661 on: int32 count; per record the station (two
// int32), int32 count of combinations, per combination the three points
// (three int32 each, -1 for none) and its int32.
class QVR3DTLC_EXPORT CMemOrSta {
 public:
  explicit CMemOrSta(CLibCmp* book);
  CMemOrSta(const CMemOrSta&) = default;
  const CMemOrSta& operator=(const CMemOrSta& other);

  void DelArInf() { ArInf.clear(); }
  int AddArInf(const TInfOrSta& r);
  // Empties record i's combinations (nothing for an invalid i).
  void DelCombPerSta(int i);
  void DelCombPerSta(std::vector<TInfCombPt>* comb);
  // Appends to record i's combinations and returns the index; -1, changing
  // nothing, for an invalid i.
  int AddCombPerSta(int i, const TInfCombPt& c);
  void DelInfSta(int i);
  int GetNuArInf() const { return static_cast<int>(ArInf.size()); }
  int GetNuCombPerSta(int i) const;
  TInfOrSta* GetInfSta(int i);
  TInfCombPt* GetCombPerSta(int i, int j);

  // The first record with r's station and, in order, r's combinations of
  // points: i its index, true; else false with i unchanged.
  bool Confronto(const TInfOrSta& r, int& i) const;
  // Found: takes the integers of r's combinations, true; else appends r.
  bool ConfrontaEtAgg(const TInfOrSta& r, int& i);

  void SalvaInFile(ofpstream& os, short version) const;
  void LeggeDaFile(ifpstream& is, bool apply, short version) { Legge(is, apply, version, 0); }

 private:
  friend class CLibCmp;
  void Legge(ifpstream& is, bool apply, short version, int base);
  void TogliSta(const CSta* s);
  void TogliPun(const CPun* p);

  std::vector<TInfOrSta> ArInf;
  CLibCmp* LibCmp;
};
