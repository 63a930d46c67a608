// Calibration dialogs: scattered point, grid, and the wait for a tablet press.

#include "CalibDialogs.h"

#include <digit/DigitDialogs.h>
#include <nzk/GValidator.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>

#include "DigitUi.h"

namespace {

// Runs the modal dialogs of the calibrations and copies their values to the caller only on result
// 1. The two entry dialogs read their edits in OnOK and stay open with a beep until every value is
// acceptable. The point dialog is ended by the tablet instead: setupWindow registers it as the
// receiver, and the reader thread then calls NotifyButt. A press and the Cancel button can
// therefore arrive on different threads, and the atomic ending_ lets only the first of them end
// the dialog.
constexpr double kUndefined = 1.7e200;
constexpr int kMaxSquares = 21;

// An edit's text, up to 50 characters.
std::string textOf(const GEdit* edit) {
  char buffer[51] = {};
  edit->getText(buffer, sizeof buffer);
  return buffer;
}

// Empty, or anything but one number, reads as undefined.
double decimalOf(const GEdit* edit) {
  // Callers test with >=, so a typed number of 1.7e200 or more counts as undefined too.
  double value = kUndefined;
  if (!digit_ui::readDouble(textOf(edit), value)) return kUndefined;
  return value;
}

// -1 lies outside the accepted range of squares, so an empty or unreadable text fails the same
// check as a wrong number.
int wholeOf(const GEdit* edit) {
  int value = -1;
  if (!digit_ui::readInt(textOf(edit), value)) return -1;
  return value;
}

GEdit* numberEdit(GWnd* dialog, int id) { return new GEdit(dialog, id, new GDoubleValidator()); }

}  // namespace

// Scattered point.

CDlgPtSparsi::CDlgPtSparsi(GWnd* parentWnd)
    : GDlg(parentWnd, 14010, digit_ui::module(), digit_ui::threadOf(parentWnd)),
      east_(numberEdit(this, 14011)),
      north_(numberEdit(this, 14012)) {}

void CDlgPtSparsi::setupWindow() {
  GWnd::setupWindow();
  east_->setText("");
  north_->setText("");
}

void CDlgPtSparsi::OnOK() {
  const double e = decimalOf(east_);
  const double n = decimalOf(north_);
  // Returning without GDlg::OnOK keeps the dialog open. The public fields are written only once
  // both numbers are good.
  if (e >= kUndefined || n >= kUndefined) {
    digit_ui::beep(platform::MB_ICONEXCLAMATION);
    return;
  }
  east = e;
  north = n;
  GDlg::OnOK();
}

// Grid.

CDlgGriglia::CDlgGriglia(GWnd* parentWnd)
    : GDlg(parentWnd, 14020, digit_ui::module(), digit_ui::threadOf(parentWnd)) {
  // Controls 14021 and 14022 take the squares and admit digits only; 14023 to 14026 take decimals.
  // OnOK reads the edits by these same positions.
  for (int k = 0; k < 2; ++k) {
    edits_[k] = new GEdit(this, 14021 + k, new GFilterValidator(GCharSet("0-9")));
  }
  for (int k = 2; k < 6; ++k) edits_[k] = numberEdit(this, 14021 + k);
}

void CDlgGriglia::setupWindow() {
  GWnd::setupWindow();
  for (GEdit* edit : edits_) edit->setText("");
}

void CDlgGriglia::OnOK() {
  const int se = wholeOf(edits_[0]);
  const int sn = wholeOf(edits_[1]);
  const double fe = decimalOf(edits_[2]);
  const double fn = decimalOf(edits_[3]);
  const double ie = decimalOf(edits_[4]);
  const double in = decimalOf(edits_[5]);
  // 1 and 21 pass, 0 and 22 do not. The upper limit matches the 21 by 21 cells of the calibration
  // tables.
  const bool squaresOk = se >= 1 && se <= kMaxSquares && sn >= 1 && sn <= kMaxSquares;
  if (!squaresOk || fe >= kUndefined || fn >= kUndefined || ie >= kUndefined || in >= kUndefined) {
    digit_ui::beep(platform::MB_ICONEXCLAMATION);
    return;
  }
  squaresEast = se;
  squaresNorth = sn;
  firstEast = fe;
  firstNorth = fn;
  intervalEast = ie;
  intervalNorth = in;
  GDlg::OnOK();
}

// Point on the tablet.

CDlgGetPnt::CDlgGetPnt(GWnd* parentWnd, const char* title, CDigit* digit, double east, double north)
    : GDlg(parentWnd, 14030, digit_ui::module(), digit_ui::threadOf(parentWnd)),
      east_(east),
      north_(north),
      eastShown_(new GStatic(this, 14031)),
      northShown_(new GStatic(this, 14032)),
      digit_(digit),
      title_(title ? title : "") {}

CDlgGetPnt::~CDlgGetPnt() {
  // Waits out a call still running on the reader thread, before the members that NotifyButt uses
  // are destroyed.
  if (digit_) digit_->StopCommNotification();
}

void CDlgGetPnt::setupWindow() {
  GWnd::setupWindow();
  eastShown_->setValue(east_);
  northShown_->setValue(north_);
  platform::SetWindowTextA(handle, title_.c_str());
  // Registered last, because a press can arrive from this moment on. Without a tablet object
  // nothing is registered.
  if (digit_) digit_->SetCommNotificationTo(this);
}

void CDlgGetPnt::OnCancel() {
  if (ending_.exchange(true)) return;  // a press ends it already
  GDlg::OnCancel();
}

void CDlgGetPnt::NotifyPos(int, int) {}

// Runs on the reader thread. With the default button functions, button 1 confirms, button 4
// cancels, and buttons 2 and 3 only record their position while the dialog goes on waiting.
void CDlgGetPnt::NotifyButt(int button, int x, int y) {
  if (ending_.load()) return;
  const int function = digit_->GetFunzButt(button);
  if (function != 1 && function != 8) {
    x_ = x;
    y_ = y;
    return;
  }
  // Cancel may have come in since the first test, so the exchange decides. The winner stores its
  // counts before ending the dialog, and later presses stop at the first test and cannot overwrite
  // them.
  if (ending_.exchange(true)) return;
  x_ = x;
  y_ = y;
  if (function == 1) {
    GDlg::OnOK();
  } else {
    GDlg::OnCancel();
  }
}

// Exported functions.

long dialogSelectPtiSparsi(GWnd* parent, double& east, double& north) {
  CDlgPtSparsi dialog(parent);
  const long result = dialog.doModal();
  if (result == 1) {
    east = dialog.east;
    north = dialog.north;
  }
  return result;
}

long dialogCalibraGriglia(GWnd* parent, int& squaresEast, int& squaresNorth, double& firstEast,
                          double& firstNorth, double& intervalEast, double& intervalNorth) {
  CDlgGriglia dialog(parent);
  const long result = dialog.doModal();
  if (result == 1) {
    squaresEast = dialog.squaresEast;
    squaresNorth = dialog.squaresNorth;
    firstEast = dialog.firstEast;
    firstNorth = dialog.firstNorth;
    intervalEast = dialog.intervalEast;
    intervalNorth = dialog.intervalNorth;
  }
  return result;
}

long dialogGetPnt(GWnd* parent, const char* title, CDigit* digit, double east, double north, int& x,
                  int& y) {
  // The dialog is destroyed on return, which also removes it as receiver, so each point registers
  // anew.
  CDlgGetPnt dialog(parent, title, digit, east, north);
  const long result = dialog.doModal();
  if (result == 1) {
    x = dialog.x();
    y = dialog.y();
  }
  return result;
}
