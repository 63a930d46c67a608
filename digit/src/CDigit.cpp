// The tablet object: its record, start-up and reset strings, notification.

#include <digit/CDigit.h>
#include <digit/DigitComm.h>
#include <digit/TabletModels.h>
#include <platform/Cursor.h>
#include <platform/MessageBox.h>
#include <platform/Sync.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "DigitUi.h"

namespace {

// Drives one tablet through the process-wide serial connection. Init copies the record into the
// shared input block and opens the port, SendInitString then sends the model's start-up strings,
// and SetCommNotificationTo names the receiver that the reader thread calls. The order matters,
// because nothing is sent while the port is closed. porta_ marks the object whose opening
// succeeded, and the destructor and the next Init use it to decide whether there is a connection
// to end. The cell tables keep the calibration and are copied with the object, while the
// connection is not.
constexpr int kCellCount = 21 * 21;

// Shows the wait cursor while it lives.
class WaitCursor {
 public:
  WaitCursor()
      : previous_(platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT))) {}
  ~WaitCursor() { platform::SetCursor(previous_); }

 private:
  platform::HCURSOR previous_;
};

// The view carries its own length, so a zero byte can be sent too. The result of the write is
// dropped.
void send(std::string_view bytes) { commWrite(bytes.data(), static_cast<unsigned>(bytes.size())); }

}  // namespace

// With these defaults GetFunzButt answers 1 for button 1 and 8 for button 4, the confirm and
// cancel functions of the point dialog.
CDigit::CDigit() {
  data_.NumPorta = 2;
  data_.Parita = 0x20;
  data_.NumBottoni = 4;
  data_.FunzBott[0] = 1;
  data_.FunzBott[1] = 2;
  data_.FunzBott[2] = 4;
  data_.FunzBott[3] = 8;
  doConstruct();
}

CDigit::CDigit(const TDataDigit& data) : data_(data) { doConstruct(); }

// The three tables must exist before copiaDa, which copies elements into them and allocates
// nothing.
CDigit::CDigit(const CDigit& other)
    : coef_(new CellaCoef[kCellCount]()),
      verticiX_(new CellaVertici[kCellCount]()),
      verticiY_(new CellaVertici[kCellCount]()) {
  copiaDa(other);
}

CDigit& CDigit::operator=(const CDigit& other) {
  if (this != &other) copiaDa(other);
  return *this;
}

CDigit::~CDigit() {
  coef_.reset();
  verticiX_.reset();
  verticiY_.reset();
  if (!porta_) return;
  // The reset string needs an open port, so it goes out before commClose. commClose leaves the
  // block in place, hence the separate commDestroy.
  SendResetSeScelto();
  if (commClose() == 0) {
    digit_ui::messageBox(nullptr, "Disconnessione non effettuata", "Errore", platform::MB_OK);
  }
  if (commDestroy() == 0) {
    digit_ui::messageBox(nullptr, "Deallocazione fallita", "Errore", platform::MB_OK);
  }
}

// Clears the process-wide input block as well as this object's fields, so the receiver and port
// settings go with it. With -1 squares the loops over the grid's cells do not run, and the tables
// start zeroed.
void CDigit::doConstruct() {
  porta_ = nullptr;
  calibrazione_ = kNonCalibrato;
  quadratiEst_ = quadratiNord_ = -1;
  primoEst_ = primoNord_ = intervalloEst_ = intervalloNord_ = 1e-200;
  clearDigitInput();
  coef_.reset(new CellaCoef[kCellCount]());
  verticiX_.reset(new CellaVertici[kCellCount]());
  verticiY_.reset(new CellaVertici[kCellCount]());
}

// porta_ is left out: an assignment neither hands over a connection nor closes the target's own.
void CDigit::copiaDa(const CDigit& other) {
  data_ = other.data_;
  quadratiEst_ = other.quadratiEst_;
  quadratiNord_ = other.quadratiNord_;
  primoEst_ = other.primoEst_;
  primoNord_ = other.primoNord_;
  intervalloEst_ = other.intervalloEst_;
  intervalloNord_ = other.intervalloNord_;
  calibrazione_ = other.calibrazione_;
  std::copy_n(other.coef_.get(), kCellCount, coef_.get());
  std::copy_n(other.verticiX_.get(), kCellCount, verticiX_.get());
  std::copy_n(other.verticiY_.get(), kCellCount, verticiY_.get());
}

bool CDigit::Init(GWnd* parent) {
  // 1. Close the port, and free a block left by an earlier opening.
  if (porta_) {
    WaitCursor cursor;
    commClose();
    commDestroy();
    porta_ = nullptr;
  } else if (commExists()) {
    // commCreate keeps an existing block unchanged, so a leftover one would hide the new settings.
    commDestroy();
  }
  // 2-3. The connection's parameters, taken from the configuration.
  clearDigitInput();
  DigitInput& input = digitInput();
  input.portNumber = static_cast<uint8_t>(data_.NumPorta & 0xFF);
  input.baud = data_.Baud;
  input.parity = static_cast<char>(data_.Parita & 0xFF);
  input.dataBits = static_cast<uint8_t>(data_.BitDati & 0xFF);
  input.stopBits = static_cast<uint8_t>(data_.BitStop & 0xFF);
  // Model 6 runs with XON/XOFF, the others without flow control.
  input.flow = data_.TipoTav == 6 ? 4 : 0;
  input.buttonDown = 0;
  // 4. The connection block.
  if (commCreate(&input) != 1) {
    digit_ui::messageBox(parent, "Creazione parametri conness. non effettuata", "Errore",
                         platform::MB_OK);
  }
  // 5. Open the port.
  if (commOpen(&input)) {
    // From here on this object answers for closing the port.
    porta_ = input.port;
    return true;
  }
  digit_ui::beep(platform::MB_ICONEXCLAMATION);
  digit_ui::messageBox(parent, digit_ui::loadText(14213), digit_ui::loadText(14211),
                       platform::MB_ICONEXCLAMATION);
  return false;
}

// Blocks the caller through all its delays. Model 4 gets no string here; its request goes out in
// SetCommNotificationTo. Model 8 gets only the optional reset.
void CDigit::SendInitString() {
  WaitCursor cursor;
  int model = data_.TipoTav;
  // 1. The model, for the reader of the tablet's input.
  {
    // The lock is held just for the assignment: the reader thread needs it for each read, and the
    // delays below are long.
    DigitInputLock hold;
    digitInput().model = static_cast<int8_t>(model);
  }
  // 2. Wake the models that need the DTR line.
  switch (model) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
      commSetRts();
      commSetDtr();
      if (model == 6) Ritarda(1000);
      break;
    default:
      break;
  }
  // 3. Reset the tablet when the configuration asks for it.
  SendResetSeScelto();
  // 4. The accumulation limit of a known model.
  if (model < 1 || model > 8) return;
  {
    DigitInputLock hold;
    digitInput().accLimit = accumulationLimit(model);
  }
  int resolution = data_.Risoluz;
  // Resolution 2 sends "h"; a value outside 1 to 3 sends nothing and leaves the tablet's
  // resolution alone.
  auto lpi = [&] {
    static constexpr std::string_view kLpi[] = {"e", "h", "j"};
    if (resolution >= 1 && resolution <= 3) send(kLpi[resolution - 1]);
  };
  switch (model) {
    case 1:
    case 2:
    case 3:
      send(model == 3 ? "O" : "@");
      Ritarda(100);
      lpi();
      break;
    case 5: {
      static constexpr std::string_view kMicroGrid[] = {"\x1b", "MB", "\x1b", "M0", "\x1b", "C"};
      // The resolution digit follows directly on the last two writes, so resolution 3 ends the
      // stream with ESC, C, 4.
      for (std::string_view command : kMicroGrid) send(command);
      static constexpr std::string_view kResolution[] = {"0", "2", "4"};
      if (resolution >= 1 && resolution <= 3) send(kResolution[resolution - 1]);
      Ritarda(2000);
      break;
    }
    case 6:
      send("I;");
      Ritarda(100);
      // The two strings differ only in ROUND against FULL; another resolution sends neither.
      if (resolution == 1) send("FLAG;KDOWN;KALPHA;XDEL ,;YDEL ,;SDEL M;MM;ROUND;DEC;INT;\r");
      if (resolution == 2) send("FLAG;KDOWN;KALPHA;XDEL ,;YDEL ,;SDEL M;MM;FULL;DEC;INT;\r");
      Ritarda(100);
      send("MC;");
      send("H;");
      send("V;");
      Ritarda(500);
      break;
    case 7:
      send("\x1b");
      send("%R\r");
      Ritarda(1000);
      break;
    default:
      break;
  }
}

// Pending input and output are dropped even when no reset is wanted. Only the value 1 means no
// reset; a zero in the record resets.
void CDigit::SendResetSeScelto() {
  commClearBuffers();
  commAbortIo();
  if (data_.Reset == 1) return;
  switch (data_.TipoTav) {
    case 1:
    case 2:
    case 3:
      // The length is given because a view made from the literal alone would stop at the zero byte
      // and be empty.
      send(std::string_view("\0", 1));
      Ritarda(1000);
      break;
    case 5:
      send("\x1b");
      send("Z");
      Ritarda(1000);
      break;
    case 6:
      send("R;");
      Ritarda(100);
      break;
    case 7:
      send("\x1b");
      send("%VR\r");
      Ritarda(1000);
      break;
    case 8:
      send(":Z\r");
      Ritarda(1000);
      break;
    default:
      break;
  }
}

int CDigit::SetCommNotificationTo(CDigitNtfy* receiver) {
  // The receiver is stored before notification starts, so the first packet already finds it.
  digitInput().receiver = receiver;
  int started = commStartNotify();
  if (started == 1 && data_.TipoTav == 4) send("?\r\n");
  return started;
}

// The reverse order of the start. Called from another thread, it returns once no call to the
// receiver is running, so the receiver can then be destroyed.
void CDigit::StopCommNotification() {
  commStopNotify();
  removeDigitReceiver();
}

bool CDigit::IsScelto() const { return data_.TipoTav >= 1 && data_.LimitiDef != 0; }

bool CDigit::IsCalibrato() const { return IsScelto() && calibrazione_ != kNonCalibrato; }

bool CDigit::IsCalibratoGriglia() const { return IsScelto() && calibrazione_ == kCalibratoGriglia; }

// Buttons count from 1. With the default record button 4 gives 8 and button 5 gives 0, the answer
// for no function.
int CDigit::GetFunzButt(int button) const {
  int count = std::min<int>(data_.NumBottoni, 16);
  if (data_.TipoTav < 1 || button < 1 || button > count) return 0;
  return data_.FunzBott[button - 1];
}

// A busy wait that serves no messages. When the tick count wraps to zero the wait starts over, so
// it can last longer than asked but not shorter.
void CDigit::Ritarda(long milliseconds) const {
  platform::DWORD start = platform::GetTickCount();
  for (;;) {
    platform::DWORD now = platform::GetTickCount();
    if (now < start) start = now;
    if (static_cast<long>(now - start) >= milliseconds) return;
  }
}
