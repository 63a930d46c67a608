#pragma once
// The dialogs of the calibrations: known coordinates of a scattered point,
// grid parameters, and the wait for a point digitized on the tablet.

#include <digit/CDigit.h>
#include <nzk/GControl.h>
#include <nzk/GDlg.h>
#include <nzk/GEdit.h>

#include <atomic>
#include <string>

class CDlgPtSparsi : public GDlg {
 public:
  explicit CDlgPtSparsi(GWnd* parent);
  void setupWindow() override;
  void OnOK() override;

  double east = 0;
  double north = 0;

 private:
  GEdit* east_;  // owned by the dialog, as every child
  GEdit* north_;
};

class CDlgGriglia : public GDlg {
 public:
  explicit CDlgGriglia(GWnd* parent);
  void setupWindow() override;
  void OnOK() override;

  double firstEast = 0, firstNorth = 0;
  double intervalEast = 0, intervalNorth = 0;
  int squaresEast = 0, squaresNorth = 0;

 private:
  GEdit* edits_[6];  // 14021 to 14026, owned by the dialog
};

// A receiver of the tablet while it is open: a press with the confirm
// function ends it with 1, one with the cancel function with 2.
class CDlgGetPnt : public GDlg, public CDigitNtfy {
 public:
  CDlgGetPnt(GWnd* parent, const char* title, CDigit* digit, double east, double north);
  ~CDlgGetPnt() override;
  void setupWindow() override;
  // Enter sends IDOK, which the dialog has no button for: ignored.
  void OnOK() override {}
  void OnCancel() override;
  void NotifyPos(int x, int y) override;
  void NotifyButt(int button, int x, int y) override;

  int x() const { return x_.load(); }
  int y() const { return y_.load(); }

 private:
  double east_, north_;
  GStatic* eastShown_;  // owned by the dialog
  GStatic* northShown_;
  std::atomic<int> x_{0}, y_{0};
  std::atomic<bool> ending_{false};
  CDigit* digit_;
  std::string title_;
};
