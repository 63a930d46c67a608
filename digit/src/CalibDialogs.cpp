#include "CalibDialogs.h"

#include <digit/DigitDialogs.h>
#include <number/Number.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>

#include "DigitUi.h"

namespace {

constexpr double kUndefined = 1.7e200;
constexpr int kMaxSquares = 21;

double decimalOf(platform::HWND dialog, int id) {
  double value = kUndefined;
  if (!digit_ui::readDouble(digit_ui::itemText(dialog, id), value)) return kUndefined;
  return value;
}

int wholeOf(platform::HWND dialog, int id) {
  int value = -1;
  if (!digit_ui::readInt(digit_ui::itemText(dialog, id), value)) return -1;
  return value;
}

void clearItems(platform::HWND dialog, int first, int last) {
  for (int id = first; id <= last; ++id) platform::SetDlgItemTextA(dialog, id, "");
}

}  // namespace

// Scattered point.

CDlgPtSparsi::CDlgPtSparsi(GWnd* parent)
    : GDlg(parent, 14010, digit_ui::module(), digit_ui::threadOf(parent)) {}

void CDlgPtSparsi::setupWindow() {
  GWnd::setupWindow();
  clearItems(handle, 14011, 14012);
}

void CDlgPtSparsi::OnOK() {
  const double e = decimalOf(handle, 14011);
  const double n = decimalOf(handle, 14012);
  if (e >= kUndefined || n >= kUndefined) {
    digit_ui::beep(platform::MB_ICONEXCLAMATION);
    return;
  }
  east = e;
  north = n;
  GDlg::OnOK();
}

// Grid.

CDlgGriglia::CDlgGriglia(GWnd* parent)
    : GDlg(parent, 14020, digit_ui::module(), digit_ui::threadOf(parent)) {}

void CDlgGriglia::setupWindow() {
  GWnd::setupWindow();
  clearItems(handle, 14021, 14026);
}

void CDlgGriglia::OnOK() {
  const int se = wholeOf(handle, 14021);
  const int sn = wholeOf(handle, 14022);
  const double fe = decimalOf(handle, 14023);
  const double fn = decimalOf(handle, 14024);
  const double ie = decimalOf(handle, 14025);
  const double in = decimalOf(handle, 14026);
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

CDlgGetPnt::CDlgGetPnt(GWnd* parent, const char* title, CDigit* digit, double east, double north)
    : GDlg(parent, 14030, digit_ui::module(), digit_ui::threadOf(parent)),
      east_(east),
      north_(north),
      digit_(digit),
      title_(title ? title : "") {}

CDlgGetPnt::~CDlgGetPnt() {
  if (digit_) digit_->StopCommNotification();
}

void CDlgGetPnt::setupWindow() {
  GWnd::setupWindow();
  platform::SetDlgItemTextA(handle, 14031, num::formatFixed(east_, 6).c_str());
  platform::SetDlgItemTextA(handle, 14032, num::formatFixed(north_, 6).c_str());
  platform::SetWindowTextA(handle, title_.c_str());
  if (digit_) digit_->SetCommNotificationTo(this);
}

void CDlgGetPnt::OnCancel() {
  ending_ = true;
  GDlg::OnCancel();
}

void CDlgGetPnt::NotifyPos(int, int) {}

void CDlgGetPnt::NotifyButt(int button, int x, int y) {
  if (ending_.load()) return;
  const int function = digit_->GetFunzButt(button);
  if (function != 1 && function != 8) {
    x_ = x;
    y_ = y;
    return;
  }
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
  CDlgGetPnt dialog(parent, title, digit, east, north);
  const long result = dialog.doModal();
  if (result == 1) {
    x = dialog.x();
    y = dialog.y();
  }
  return result;
}
