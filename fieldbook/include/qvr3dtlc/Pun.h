#pragma once
// A detail point observed from a station.

#include <qvr2dtgn/Egn.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <string>

class CSta;
class CCalcDsOr;

// A detail point (its second text is the point code). Angles in gon,
// distances and heights in metres, 1.7e200 when without data. Copies carry
// every datum, the station pointer included, but not the place of the
// original in its station's name-ordered sets.
class QVR3DTLC_EXPORT CPun : public CEgn {
 public:
  // Kinds of input data.
  enum : int32_t { DT_NESSUNO = 0, DT_ANG = 1, DT_DSL = 2, DT_XYZ = 3 };

  explicit CPun(CSta* sta);
  CPun(const CPun& other) = default;
  CPun& operator=(const CPun& other) = default;
  // Also takes the point out of the name-ordered sets that hold it.
  ~CPun() override;

  CSta* GetSta() const { return Sta; }

  // Input kind 0, every value undefined, CdElPt 0, no duplicate, work fields
  // reset; the station stays.
  void AnnullaLeVarPun();
  void AnnullaTutteLeVar();

  // Polar observation: slope distance, zenith angle, horizontal direction.
  void SetDtIntAng(double d0, double d1, double d2);
  void SetDtIntDsl(double d0, double d1, double d2);
  void SetDtIntXyz(double d0, double d1, double d2);
  int32_t GetTipoDtInt() const { return TipoDtInt; }
  double GetDato0() const { return Dato0; }
  double GetDato1() const { return Dato1; }
  double GetDato2() const { return Dato2; }

  void SetAltPri(double v) { AltPri = v; }
  double GetAltPri() const { return AltPri; }
  void SetDiIn(double v) { DiIn = v; }
  double GetDiIn() const { return DiIn; }
  void SetAngV(double v) { AngV = v; }
  double GetAngV() const { return AngV; }
  void SetAngO(double v) { AngO = v; }
  double GetAngO() const { return AngO; }
  void SetDiOr(double v) { DiOr = v; }
  double GetDiOr() const { return DiOr; }
  void SetDfQu(double v) { DfQu = v; }
  double GetDfQu() const { return DfQu; }
  void SetCdElPt(uint32_t v) { CdElPt = v; }
  uint32_t GetCdElPt() const { return CdElPt; }
  void SetHasPtDup(bool v) { HasPtDup = v; }
  bool GetHasPtDup() const { return HasPtDup; }
  void SetCode(const std::string& code) { SetSecScri(code); }
  std::string GetCode() const { return GetSecScri(); }

  // For a polar observation only: the face-I observation (DiIn, AngV, AngO,
  // CdElPt 1 when it was turned), the horizontal distance DiOr and the height
  // difference DfQu from `hStr`, the station's instrument height.
  void CalcolaDatiRelativi(double hStr, CCalcDsOr& calc);

  // Not an OR, QU or PO point, and plane (and height) coordinates valid.
  bool IsNoORQUPOandValidoXY() const;
  bool IsNoORQUPOandValidoXYZ() const;

  bool operator<(const CPun& other) const { return GetNome() < other.GetNome(); }
  bool operator==(const CPun& other) const { return GetNome() == other.GetNome(); }

  // Work fields of the computations: kept, reset and copied only.
  bool FlagAgg;
  int16_t ShortAgg;
  int32_t IntAgg1, IntAgg2;

 private:
  friend class CSta;

  CSta* Sta;
  int32_t TipoDtInt;
  double Dato0, Dato1, Dato2;
  double AltPri;
  double DiIn, AngV, AngO;
  double DiOr;
  double DfQu;
  uint32_t CdElPt;
  bool HasPtDup;

  // The station whose name-ordered sets hold this point, and how many
  // entries; kept by CSta. A copy of a point is in no set, and an assignment
  // leaves the point where it was.
  struct CPosInSet {
    CSta* Sta = nullptr;
    int Num = 0;
    CPosInSet() = default;
    CPosInSet(const CPosInSet&) {}
    CPosInSet& operator=(const CPosInSet&) { return *this; }
  };
  CPosInSet PosInSet;
};
