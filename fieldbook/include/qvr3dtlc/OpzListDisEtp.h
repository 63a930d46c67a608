#pragma once
// Display options of the field book's elements: stations, detail points, the
// two further groups of detail points ("OR" and "PO") and orientation points.

#include <fpstream/FpStream.h>
#include <qvr2dtgn/OpzDisEgn.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <array>

// Stations ("DIS-STA-ETP"): colours 5, symbol type 3.
class QVR3DTLC_EXPORT COpzDisStaEtp : public COpzDisEgn {
 public:
  explicit COpzDisStaEtp(const char* section);
  COpzDisStaEtp(const COpzDisStaEtp& other) = default;
  COpzDisStaEtp& operator=(const COpzDisStaEtp& other) = default;
  ~COpzDisStaEtp() override;

 protected:
  void doRisettaOpz() override;
  void doGetDaIni() override;
};

// Detail points ("DIS-PUN-ETP"): colours 3, symbol type 1.
class QVR3DTLC_EXPORT COpzDisPunEtp : public COpzDisEgn {
 public:
  explicit COpzDisPunEtp(const char* section);
  COpzDisPunEtp(const COpzDisPunEtp& other) = default;
  COpzDisPunEtp& operator=(const COpzDisPunEtp& other) = default;
  ~COpzDisPunEtp() override;

 protected:
  void doRisettaOpz() override;
  void doGetDaIni() override;
};

// A further group of detail points: as detail points, with the symbol hidden
// by default (VisSimb 0, also read from the ini file).
class QVR3DTLC_EXPORT COpzDisPcdEtp : public COpzDisPunEtp {
 public:
  explicit COpzDisPcdEtp(const char* section);
  COpzDisPcdEtp(const COpzDisPcdEtp& other) = default;
  COpzDisPcdEtp& operator=(const COpzDisPcdEtp& other) = default;
  ~COpzDisPcdEtp() override;

 protected:
  void doRisettaOpz() override;
  void doGetDaIni() override;
};

// Orientation points ("DIS-ORI-ETP"): symbol hidden, colours 4, symbol type 6.
class QVR3DTLC_EXPORT COpzDisOriEtp : public COpzDisEgn {
 public:
  explicit COpzDisOriEtp(const char* section);
  COpzDisOriEtp(const COpzDisOriEtp& other) = default;
  COpzDisOriEtp& operator=(const COpzDisOriEtp& other) = default;
  ~COpzDisOriEtp() override;

 protected:
  void doRisettaOpz() override;
  void doGetDaIni() override;
};

// The five display sets of the book (section "DIS-ETP"), owned, at list
// indices 0 stations, 1 points, 2 points "OR", 3 points "PO", 4 orientation
// points. Not copied: the sets belong to it alone.
//
// File block, version 681 and later: the list's own block, then the five
// sets' blocks in index order. Versions up to 680: the older fixed layout
// (stations, points and orientation points only; see LeggeDaFile).
class QVR3DTLC_EXPORT COpzListDisEtp : public COpzListDisEgn {
 public:
  // The list's settings from the ini file, then each set created, titled,
  // reset and read from the ini file.
  COpzListDisEtp();
  COpzListDisEtp(const COpzListDisEtp&) = delete;
  COpzListDisEtp& operator=(const COpzListDisEtp&) = delete;
  ~COpzListDisEtp() override;

  COpzDisEgn& GetOpzSta() { return *OpzSta; }
  COpzDisEgn& GetOpzPun() { return *OpzPun; }
  COpzDisEgn& GetOpzPunOR() { return *OpzPunOR; }
  COpzDisEgn& GetOpzPunPO() { return *OpzPunPO; }
  COpzDisEgn& GetOpzOri() { return *OpzOri; }

  void SalvaInFile(ofpstream& os, short version) const;
  // With apply false the block is read whole and nothing changes; an older
  // block cut short changes nothing either.
  void LeggeDaFile(ifpstream& is, bool apply, short version);

 private:
  void SalvaVecchio(ofpstream& os, short version) const;
  void LeggeVecchio(ifpstream& is, bool apply, short version);
  // The five sets in index order.
  std::array<COpzDisEgn*, 5> GetSets() const {
    return {OpzSta, OpzPun, OpzPunOR, OpzPunPO, OpzOri};
  }

  COpzDisStaEtp* OpzSta;
  COpzDisPunEtp* OpzPun;
  COpzDisPcdEtp* OpzPunOR;
  COpzDisPcdEtp* OpzPunPO;
  COpzDisOriEtp* OpzOri;
};
