#pragma once
// The configuration dialog and its three children: button functions, the
// tablet's working limits and the test of the tablet.

#include <digit/CDigit.h>
#include <nzk/GChoiceBox.h>
#include <nzk/GControl.h>
#include <nzk/GDlg.h>
#include <platform/Gdi.h>

#include <atomic>

class CDlgConfig : public GDlg {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  CDlgConfig(GWnd* parent, CDigit* digit, const TDataDigit& data);
  void setupWindow() override;
  void OnOK() override;

  const TDataDigit& working() const { return working_; }

  void onModelChanged();
  void onPort();
  void onButtons();
  void onLimits();
  void onTest();
  // Reads the radios into the working record; false (a beep) when a type is
  // required and none is chosen.
  bool readChoices(bool requireType);
  void showChoices();
  void enableChoices(bool enable);
  // Gives the tablet the working record, reopening its port when needed.
  void applyToTablet();
  void selectModel(int type);

 private:
  TDataDigit working_;
  TDataDigit reference_;
  CDigit* digit_;
  bool upToDate_ = false;
  GCheckButton* radios_[21];  // 14053 to 14073; children owned by the dialog
  GComboBox* models_;

  GCheckButton* radio(int id) const { return radios_[id - 14053]; }
  // The first checked radio of a group (0-based), -1 for none.
  int checkedOf(int first, int count) const;
};

class CDlgFunzButt : public GDlg {
 public:
  CDlgFunzButt(GWnd* parent, TDataDigit* data);
  void setupWindow() override;
  void OnOK() override;

 private:
  TDataDigit* data_;
  int count_;
  GComboBox* lists_[16] = {};  // of the record's buttons, owned by the dialog
};

// Receives the presses that give the lower-left and upper-right limits.
class CDlgLimiti : public GDlg, public CDigitNtfy {
 public:
  CDlgLimiti(GWnd* parent, CDigit* digit);
  ~CDlgLimiti() override;
  void setupWindow() override;
  void OnCancel() override;
  void NotifyPos(int x, int y) override;
  void NotifyButt(int button, int x, int y) override;
  // The two corners; true when both were confirmed.
  bool getLimits(int& x1, int& y1, int& x2, int& y2) const;

 private:
  std::atomic<int> x1_{0}, y1_{0}, x2_{0}, y2_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> ending_{false};
  int step_ = 0;  // reader thread only
  CDigit* digit_;
};

// Shows the tablet position as a cross within the limits, and its counts.
class CDlgProva : public GDlg, public CDigitNtfy {
 public:
  CDlgProva(GWnd* parent, CDigit* digit);
  ~CDlgProva() override;
  void setupWindow() override;
  void OnOK() override {}
  void OnCancel() override;
  void NotifyPos(int x, int y) override;
  void NotifyButt(int button, int x, int y) override;

 private:
  void cross(int x, int y);

  int32_t x1_, y1_, x2_, y2_;
  int centreX_ = -1000, centreY_ = -1000;
  double scaleX_ = 0, scaleY_ = 0, offsetX_ = 0, offsetY_ = 0;
  bool span_ = false;
  GStatic* frameStatic_;            // owned by the dialog
  platform::HWND frame_ = nullptr;  // its window, drawn on by the reader thread  // its window,
                                    // drawn on by the reader thread
  platform::HDC dc_ = nullptr;
  platform::HPEN pen_ = nullptr;
  std::atomic<bool> ending_{false};
  CDigit* digit_;
};
