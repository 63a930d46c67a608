#pragma once
// The tablet object that a host owns, its configuration record and the
// receiver of tablet events.

#include <digit/digit_export.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class GWnd;

// The tablet configuration that the host stores: 52 bytes, little-endian.
struct TDataDigit {
  int16_t TipoTav;       // row of the model table: 0 no tablet, 1 to 8
  int16_t NumPorta;      // port number, 1 to 4
  int16_t Baud;          // 4800, 9600, 19200
  int16_t Parita;        // parity letter in the low byte: 'N', 'E', 'O'
  int16_t BitDati;       // 7 or 8
  int16_t BitStop;       // 1 or 2
  int16_t Reset;         // 1 no reset, 2 reset at start-up and at release
  int16_t Risoluz;       // resolution choice, 1 to 3
  int16_t NumBottoni;    // 4 or 16
  uint8_t FunzBott[16];  // function code of buttons 1 to 16
  uint8_t LimitiDef;     // limits defined, 0 or 1
  uint8_t Riservato;     // not read
  int32_t LimInfX;       // lower-left tablet limit, tablet counts
  int32_t LimInfY;
  int32_t LimSupX;  // upper-right tablet limit
  int32_t LimSupY;
};

static_assert(std::endian::native == std::endian::little, "TDataDigit is little-endian");
static_assert(sizeof(TDataDigit) == 52);
static_assert(offsetof(TDataDigit, TipoTav) == 0);
static_assert(offsetof(TDataDigit, NumPorta) == 2);
static_assert(offsetof(TDataDigit, Baud) == 4);
static_assert(offsetof(TDataDigit, Parita) == 6);
static_assert(offsetof(TDataDigit, BitDati) == 8);
static_assert(offsetof(TDataDigit, BitStop) == 10);
static_assert(offsetof(TDataDigit, Reset) == 12);
static_assert(offsetof(TDataDigit, Risoluz) == 14);
static_assert(offsetof(TDataDigit, NumBottoni) == 16);
static_assert(offsetof(TDataDigit, FunzBott) == 18);
static_assert(offsetof(TDataDigit, LimitiDef) == 34);
static_assert(offsetof(TDataDigit, Riservato) == 35);
static_assert(offsetof(TDataDigit, LimInfX) == 36);
static_assert(offsetof(TDataDigit, LimInfY) == 40);
static_assert(offsetof(TDataDigit, LimSupX) == 44);
static_assert(offsetof(TDataDigit, LimSupY) == 48);

// The receiver of tablet events; called on the reader thread. A receiver
// stays valid until StopCommNotification has returned.
class DIGIT_EXPORT CDigitNtfy {
 public:
  CDigitNtfy() = default;
  CDigitNtfy(const CDigitNtfy&) {}
  CDigitNtfy& operator=(const CDigitNtfy&) { return *this; }

  // The position moved while no button is down.
  virtual void NotifyPos(int x, int y) = 0;
  // A button went down at (x, y).
  virtual void NotifyButt(int button, int x, int y) = 0;

 protected:
  ~CDigitNtfy() = default;
};

// The tablet: its configuration, the serial port it opens, its receiver and
// its calibration. One tablet per process: constructing any CDigit clears the
// shared input block and removes the installed receiver.
class DIGIT_EXPORT CDigit {
 public:
  CDigit();
  explicit CDigit(const TDataDigit& data);
  // A copy takes the record, grid, calibration and tables into tables of its
  // own; the open port stays with the source (the copy has none).
  CDigit(const CDigit& other);
  // The target keeps its own port.
  CDigit& operator=(const CDigit& other);
  // Resets the tablet and closes the port when it is open.
  ~CDigit();

  TDataDigit& GetDataDigit() { return data_; }
  void GetDataDigit(TDataDigit& out) const { out = data_; }
  // Takes the record; the port is not reopened and the calibration stays.
  void SetDataDigit(const TDataDigit& data) { data_ = data; }

  // Opens the port with the record's settings (closing it first when open);
  // false, after a beep and a message owned by the parent, when it does not open.
  bool Init(GWnd* parent);
  // The model's start-up and reset sequences.
  void SendInitString();
  void SendResetSeScelto();
  // Installs the receiver and starts notification; the result of starting.
  int SetCommNotificationTo(CDigitNtfy* receiver);
  // Stops notification and removes the receiver; from another thread than
  // the reader's, returns when no call to the receiver runs.
  void StopCommNotification();

  bool IsScelto() const;
  bool IsCalibrato() const;
  bool IsCalibratoGriglia() const;
  void SetToNotCalibrato() { calibrazione_ = kNonCalibrato; }
  // The function code of a button (1 to the record's count, at most 16); 0 otherwise.
  int GetFunzButt(int button) const;

  // Calibration with the user: by 3 to 21 scattered points of known east and
  // north, or by the nodes of a grid of up to 21 x 21 squares. False, with no
  // calibration, when cancelled or when the points give no map; true, keeping
  // the old calibration, when the user declines to replace it.
  bool CalibraPtSparsi(GWnd* parent);
  bool CalibraGriglia(GWnd* parent);
  // Map coordinates of the last decoded packet and the button of its press
  // (-1 unless it reported a new press); false, outputs untouched, when not
  // calibrated.
  bool TrasformaCoordDigit(double& east, double& north, int& button);
  // Map coordinates of tablet counts through the calibration in force.
  bool CalcoloCoordTrasfCalibrFine(int x, int y, double& east, double& north) const;
  // The grid's extent widened by a quarter interval (whole units); grid only.
  bool GetSoloAreaCalibrata(double& east1, double& north1, double& east2, double& north2) const;
  // Map coordinates of the record's lower-left and upper-right tablet limits.
  bool GetMaxAreaCalibrata(double& east1, double& north1, double& east2, double& north2) const;

 private:
  static constexpr int kCelle = 21;
  static constexpr int kNonCalibrato = 1;
  static constexpr int kCalibratoGriglia = 2;
  static constexpr int kCalibratoPtSparsi = 4;
  static constexpr int kMaxPtSparsi = 21;

  struct CellaCoef {
    double c[8];
  };
  struct CellaVertici {
    int32_t v[4];
  };

  friend class CDigitCalibrazione;  // fitting from given points, for tests and benchmarks

  // True east and north of the four corners of each cell, as they are taken.
  struct CelleVere {
    double e[kCelle * kCelle][4];
    double n[kCelle * kCelle][4];
  };

  // Least-squares affine maps east and north = c0 + c1 x + c2 y.
  bool CalcoloCoefficientiPtSparsi(const double* x, const double* y, const double* east,
                                   const double* north, int count);
  bool CalcoloTrasfCoord(double x, double y, double& east, double& north) const;
  // Solves the normal equations of a rows x unknowns system (at most 3 unknowns).
  static void LeastSqareMatrix(const double* matrix, const double* rhs, double* solution, int rows,
                               int unknowns, bool& singular);
  // Gauss-Jordan with full pivoting on an n x n matrix (overwritten).
  static void SolGausJ(double* a, const double* b, double* solution, int n, bool& singular);
  static void Swap(double& a, double& b);
  // Takes a grid node's tablet counts and true coordinates into its cells.
  void PrendiNodo(int i, int j, int x, int y, double east, double north, CelleVere& vere);
  bool CalcoloCoefficientiOmog(const CelleVere& vere);
  bool CalcoloCoefOmog(int cell, const CelleVere& vere);
  void CalcoloTrasfOmog(int cell, double x, double y, double& east, double& north) const;
  bool CalcoloTrasfGriglia(int x, int y, double& east, double& north) const;
  // The cell whose middle of corners 0 and 3 is nearest; the first of equals.
  int CellaPiuVicina(int x, int y) const;
  bool PtInRect(int cell, int x, int y) const;
  static bool PtInTri(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* p);
  static int Ccw(const int32_t* p0, const int32_t* p1, const int32_t* p2);
  // Asks before a calibrated tablet is calibrated again (false when
  // declined), then clears the calibration and opens the port.
  bool IniziaCalibrazione(GWnd* parent, const std::string& title);

  void doConstruct();
  void copiaDa(const CDigit& other);
  // Busy-waits on the tick count.
  void Ritarda(long milliseconds) const;

  void* porta_ = nullptr;  // the open port, null while closed
  TDataDigit data_{};
  int quadratiEst_ = -1;
  int quadratiNord_ = -1;
  double primoEst_ = 1e-200;
  double primoNord_ = 1e-200;
  double intervalloEst_ = 1e-200;
  double intervalloNord_ = 1e-200;
  int calibrazione_ = kNonCalibrato;  // 1 none, 2 by grid, 4 by scattered points
  std::unique_ptr<CellaCoef[]> coef_;
  std::unique_ptr<CellaVertici[]> verticiX_;
  std::unique_ptr<CellaVertici[]> verticiY_;
};
