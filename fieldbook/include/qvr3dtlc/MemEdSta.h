#pragma once
// Stored per-station results of the computations: orientation records with
// three values and height records with one.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <vector>

class CLibCmp;
class CSta;

// The station is not owned and may be null.
struct TInfEdStaOr {
  CSta* Sta = nullptr;
  double Val[3] = {};
};

struct TInfEdStaQu {
  CSta* Sta = nullptr;
  double Val = 0.0;
};

// Records of the stations of one book, bound to it for the indices of the
// file block. Copies keep the book; an assignment rebinds every station to
// the one at the same indices in this object's book (null when not found).
//
// File block, version 661 on (nothing before): int32 count, then per record
// the station (int32 job, int32 station; -1, -1 for none) and three doubles;
// int32 count, then per record the station and one double.
class QVR3DTLC_EXPORT CMemEdSta {
 public:
  explicit CMemEdSta(CLibCmp* book);
  CMemEdSta(const CMemEdSta&) = default;
  const CMemEdSta& operator=(const CMemEdSta& other);

  void DelArInfOr() { ArInfOr.clear(); }
  void DelArInfQu() { ArInfQu.clear(); }
  // Appends a copy; returns its index.
  int AddArInfOr(const TInfEdStaOr& r);
  int AddArInfQu(const TInfEdStaQu& r);
  void DelInfStaOr(int i);
  void DelInfStaQu(int i);
  int GetNuArInfOr() const { return static_cast<int>(ArInfOr.size()); }
  int GetNuArInfQu() const { return static_cast<int>(ArInfQu.size()); }
  // Null when i is out of range.
  TInfEdStaOr* GetInfStaOr(int i);
  TInfEdStaQu* GetInfStaQu(int i);

  // The first record of r's station: i its index and true; else i -1, false.
  bool ConfrontoOr(const TInfEdStaOr& r, int& i) const;
  bool ConfrontoQu(const TInfEdStaQu& r, int& i) const;
  // Found: takes r's values, true; else appends r (i its index), false.
  bool ConfrontaEtAggOr(const TInfEdStaOr& r, int& i);
  bool ConfrontaEtAggQu(const TInfEdStaQu& r, int& i);

  void SalvaInFile(ofpstream& os, short version) const;
  // With apply true the records are first removed, whatever the version;
  // those of the block replace them only when it was read whole.
  void LeggeDaFile(ifpstream& is, bool apply, short version) { Legge(is, apply, version, 0); }

 private:
  friend class CLibCmp;
  // Job index j of the file is job base + j of the book.
  void Legge(ifpstream& is, bool apply, short version, int base);
  // The station is being deleted: its records keep their place without it.
  void TogliSta(const CSta* s);

  std::vector<TInfEdStaOr> ArInfOr;
  std::vector<TInfEdStaQu> ArInfQu;
  CLibCmp* LibCmp;
};
