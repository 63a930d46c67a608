// The configuration dialog with its button-function, limits and test dialogs.

#include "ConfigDialogs.h"

#include <digit/DigitDialogs.h>
#include <digit/TabletModels.h>
#include <number/Number.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Sync.h>

#include <algorithm>
#include <cmath>

#include "DigitUi.h"

using namespace platform;

namespace {

// Lets the user edit a working copy of the tablet's record, which reaches the caller only on OK.
// showChoices turns the record into checked radios and readChoices turns the radios back into the
// record, so the handlers that use the record call readChoices first. The limits and test steps
// then hand it to the tablet through applyToTablet, and a second copy, the one last applied, shows
// whether the limits and the connection still hold. The limits and test dialogs receive tablet
// events on the reader thread, hence their atomic end flags and their strict order of set-up and
// teardown.
constexpr int kModelList = 14041;
constexpr int kFirstRadio = 14053;
constexpr int kLastRadio = 14073;

// A host record's type outside the table counts as no tablet.
int typeOf(const TDataDigit& data) {
  return data.TipoTav >= 0 && data.TipoTav < kTabletModelCount ? data.TipoTav : 0;
}

// Keeps row indices inside the 16 lists of CDlgFunzButt: a record with 20 buttons gives 16, a
// negative count gives no rows.
int buttonCount(const TDataDigit& data) { return std::clamp<int>(data.NumBottoni, 0, 16); }

// Selects the first item with that data; none when no item has it.
void selectByData(GComboBox& list, LPARAM data) {
  // The old selection goes first, so a value found in no item shows as no choice; selectedData
  // then returns false and the stored value is kept.
  list.setSelIndex(-1);
  const int count = list.getCount();
  for (int k = 0; k < count; ++k) {
    if (list.getItemData(k) == data) {
      list.setSelIndex(k);
      return;
    }
  }
}

// The data of the selected item; false without a selection.
bool selectedData(const GComboBox& list, LRESULT& data) {
  const int index = list.getSelIndex();
  if (index < 0) return false;
  data = list.getItemData(index);
  return true;
}

void addItem(GComboBox& list, const char* text, LPARAM data) {
  const int index = list.addString(text);
  if (index >= 0) list.setItemData(index, data);
}

// Changing what the counts mean makes coefficients fitted for the old ones useless.
void forgetCalibrationOnChange(CDigit& digit, const TDataDigit& next) {
  // Compares with the record the tablet holds now, so this must run before SetDataDigit;
  // afterwards no change would be found.
  const TDataDigit& now = digit.GetDataDigit();
  if (now.TipoTav != next.TipoTav || now.Risoluz != next.Risoluz) digit.SetToNotCalibrato();
}

}  // namespace

// Configuration.

NZK_BEGIN_MESSAGE_MAP(CDlgConfig, GDlg)
nzkCommand<12>(CBN_CLOSEUP, kModelList, kModelList, &CDlgConfig::onModelChanged),
    nzkCommand<12>(CBN_SELCHANGE, kModelList, kModelList, &CDlgConfig::onModelChanged),
    nzkCommand<12>(BN_CLICKED, 14050, 14050, &CDlgConfig::onButtons),
    nzkCommand<12>(BN_CLICKED, 14051, 14051, &CDlgConfig::onLimits),
    nzkCommand<12>(BN_CLICKED, 14052, 14052, &CDlgConfig::onTest),
    nzkCommand<12>(BN_CLICKED, 14053, 14053, &CDlgConfig::onPort),
    nzkCommand<12>(BN_CLICKED, 14054, 14054, &CDlgConfig::onPort),
    nzkCommand<12>(BN_CLICKED, 14055, 14055, &CDlgConfig::onPort),
    nzkCommand<12>(BN_CLICKED, 14056, 14056, &CDlgConfig::onPort), NZK_END_MESSAGE_MAP();

CDlgConfig::CDlgConfig(GWnd* parentWnd, CDigit* digit, const TDataDigit& data)
    : GDlg(parentWnd, 14040, digit_ui::module(), digit_ui::threadOf(parentWnd)),
      working_(data),
      reference_(data),
      digit_(digit),
      models_(new GComboBox(this, kModelList)) {
  for (int id = kFirstRadio; id <= kLastRadio; ++id) {
    radios_[id - kFirstRadio] = new GCheckButton(this, id, nullptr);
  }
  // From here on the type can index the model table. reference_ keeps the raw value, so a type
  // outside the table counts as a change in readChoices and drops the limits.
  working_.TipoTav = static_cast<int16_t>(typeOf(working_));
}

// The result also indexes the value list readChoices gives for the group, so a group's radio ids
// must be consecutive and in the order of those values.
int CDlgConfig::checkedOf(int first, int count) const {
  for (int k = 0; k < count; ++k) {
    if (radio(first + k)->getCheck() == BST_CHECKED) return k;
  }
  return -1;
}

void CDlgConfig::setupWindow() {
  GWnd::setupWindow();
  for (int row = 0; row < kTabletModelCount; ++row) {
    // The item data is the table row, which is also the value of TipoTav; selectModel and
    // onModelChanged depend on that.
    addItem(*models_, tabletModels[row].name, row);
  }
  selectModel(working_.TipoTav);
  if (working_.NumPorta < 1 || working_.NumPorta > 4) working_.NumPorta = 1;
  showChoices();
}

void CDlgConfig::selectModel(int type) { selectByData(*models_, type); }

// Unchecks in both cases. With no radio checked, readChoices leaves the stored values alone, so a
// record without a model keeps its settings.
void CDlgConfig::enableChoices(bool enable) {
  for (GCheckButton* button : radios_) {
    button->uncheck();
    button->enableWindow(enable ? TRUE : FALSE);
  }
}

void CDlgConfig::showChoices() {
  // 1. The resolution labels of the model.
  const TabletModel& model = tabletModels[typeOf(working_)];
  // Unused slots become empty strings, and an empty label is what disables its radio further down:
  // with two resolutions only the third is blank.
  const char* labels[3] = {model.resolution[0],
                           model.resolutionCount == 1 ? "" : model.resolution[1],
                           model.resolutionCount < 3 ? "" : model.resolution[2]};
  for (int k = 0; k < 3; ++k) radio(14069 + k)->setWindowText(labels[k]);
  // 2. No model: nothing to choose.
  if (working_.TipoTav == 0) {
    enableChoices(false);
    return;
  }
  // 3. The choices the model offers are enabled.
  enableChoices(true);
  for (int k = 0; k < 3; ++k) {
    if (labels[k][0] == '\0') radio(14069 + k)->enableWindow(FALSE);
  }
  if (model.resetCount == 1) radio(14068)->enableWindow(FALSE);
  auto check = [&](int id) { radio(id)->check(); };
  // Ports count from 1, so port 1 checks 14053 and port 4 checks 14056.
  if (working_.NumPorta >= 1 && working_.NumPorta <= 4) check(14052 + working_.NumPorta);
  if (working_.Baud == 4800) check(14057);
  if (working_.Baud == 9600) check(14058);
  if (working_.Baud == 19200) check(14059);
  const char parity = static_cast<char>(working_.Parita & 0xFF);
  if (parity == 'N') check(14060);
  if (parity == 'E') check(14061);
  if (parity == 'O') check(14062);
  // The two-way groups from here on fall to one side for unlisted values, and readChoices then
  // stores that side: a count of 12 buttons checks 14073 and becomes 16. An unlisted speed or
  // parity checks nothing and is kept.
  check(working_.BitDati == 7 ? 14063 : 14064);
  check(working_.BitStop == 1 ? 14065 : 14066);
  check(working_.Reset == 1 ? 14067 : 14068);
  if (working_.Risoluz >= 1 && working_.Risoluz <= 3) check(14068 + working_.Risoluz);
  check(working_.NumBottoni == 4 ? 14072 : 14073);
}

// Replaces the settings with the model's defaults but leaves the port and the limits alone;
// readChoices drops the limits later if they no longer fit. It also runs when the list closes, so
// picking the same model again restores its defaults.
void CDlgConfig::onModelChanged() {
  LRESULT type = 0;
  if (!selectedData(*models_, type) || type < 0 || type >= kTabletModelCount) return;
  const TabletModel& model = tabletModels[type];
  working_.TipoTav = static_cast<int16_t>(type);
  working_.Baud = model.baud;
  working_.Parita = model.parity;
  working_.BitDati = model.dataBits;
  working_.BitStop = model.stopBits;
  working_.Reset = model.resetDefault;
  working_.Risoluz = model.resolutionDefault;
  working_.NumBottoni = model.buttons;
  showChoices();
}

// Stores the port at once, because readChoices does not read this group and showChoices checks it
// again from working_ after a model change.
void CDlgConfig::onPort() {
  const int port = checkedOf(14053, 4);
  if (port >= 0) working_.NumPorta = static_cast<int16_t>(port + 1);
}

bool CDlgConfig::readChoices(bool requireType) {
  // 1. A model is required when asked.
  if (requireType && working_.TipoTav == 0) {
    digit_ui::beep(MB_ICONQUESTION);
    return false;
  }
  // 2. Each group by its first checked radio; none keeps the value.
  auto read = [&](int first, std::initializer_list<int> values, int16_t& field) {
    const int k = checkedOf(first, static_cast<int>(values.size()));
    if (k >= 0) field = static_cast<int16_t>(values.begin()[k]);
  };
  read(14057, {4800, 9600, 19200}, working_.Baud);
  read(14060, {'N', 'E', 'O'}, working_.Parita);
  read(14063, {7, 8}, working_.BitDati);
  read(14065, {1, 2}, working_.BitStop);
  read(14067, {1, 2}, working_.Reset);
  read(14069, {1, 2, 3}, working_.Risoluz);
  read(14072, {4, 16}, working_.NumBottoni);
  // 3. A new model or resolution undoes the limits.
  if (working_.TipoTav != reference_.TipoTav || working_.Risoluz != reference_.Risoluz) {
    // onTest refuses to run until onLimits has set this again.
    working_.LimitiDef = 0;
    upToDate_ = false;
  }
  // 4. A new connection must be set up again.
  if (working_.NumPorta != reference_.NumPorta || working_.Baud != reference_.Baud ||
      working_.Parita != reference_.Parita || working_.BitDati != reference_.BitDati ||
      working_.BitStop != reference_.BitStop || working_.Reset != reference_.Reset) {
    upToDate_ = false;
  }
  return true;
}

// Hands over the record on each call, so that new limits reach the tablet, but sets up the
// connection again only when upToDate_ is false.
void CDlgConfig::applyToTablet() {
  if (!digit_) return;
  forgetCalibrationOnChange(*digit_, working_);
  digit_->SetDataDigit(working_);
  if (upToDate_) return;
  digit_->Init(this);
  digit_->SendInitString();
  upToDate_ = true;
  // Without this step readChoices would go on seeing the old difference and would clear limits
  // taken after the change.
  reference_ = working_;
}

void CDlgConfig::onButtons() {
  if (!readChoices(true)) return;
  // The child builds its rows from NumBottoni, so the radios are read before it. It writes into
  // working_ directly, on its own OK.
  CDlgFunzButt dialog(this, &working_);
  dialog.doModal();
}

void CDlgConfig::onLimits() {
  if (!readChoices(true)) return;
  // Forces a fresh Init and init string even when no setting changed.
  upToDate_ = false;
  applyToTablet();
  CDlgLimiti dialog(this, digit_);
  if (dialog.doModal() != IDOK) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!dialog.getLimits(x1, y1, x2, y2)) return;
  working_.LimInfX = x1;
  working_.LimInfY = y1;
  working_.LimSupX = x2;
  working_.LimSupY = y2;
  working_.LimitiDef = 1;
}

void CDlgConfig::onTest() {
  if (!readChoices(true)) return;
  // Tested after readChoices, which may just have cleared it.
  if (!working_.LimitiDef) {
    digit_ui::beep(MB_ICONEXCLAMATION);
    messageBox(14206, 14205, MB_ICONEXCLAMATION);
    return;
  }
  // CDlgProva takes its limits from the tablet's record, not from working_, so the record must be
  // handed over first.
  applyToTablet();
  CDlgProva dialog(this, digit_);
  dialog.doModal();
}

void CDlgConfig::OnOK() {
  // With false the reading cannot fail, so OK also accepts a record without a model.
  readChoices(false);
  GDlg::OnOK();
}

long configDigit(GWnd* parent, CDigit* digit, TDataDigit& data) {
  // 1. A calibrated tablet is reconfigured only if the user agrees.
  if (digit && digit->IsCalibrato()) {
    digit_ui::beep(MB_ICONQUESTION);
    if (digit_ui::messageBox(parent, digit_ui::loadText(14209), digit_ui::loadText(14205),
                             MB_YESNO | MB_ICONQUESTION) == IDNO) {
      return IDNO;
    }
  }
  // 2. The dialog; on OK the configuration is taken.
  CDlgConfig dialog(parent, digit, data);
  const long result = dialog.doModal();
  if (result == IDOK) {
    data = dialog.working();
    // If the limits or test step has already applied this model and resolution, no difference is
    // left here; applyToTablet dropped the calibration then.
    if (digit) forgetCalibrationOnChange(*digit, data);
  }
  return result;
}

// Button functions.

CDlgFunzButt::CDlgFunzButt(GWnd* parentWnd, TDataDigit* data)
    : GDlg(parentWnd, 14080, digit_ui::module(), digit_ui::threadOf(parentWnd)),
      data_(data),
      count_(buttonCount(*data)) {
  // Entries from count_ upwards stay null, so loops over the lists must stop at count_.
  for (int k = 0; k < count_; ++k) lists_[k] = new GComboBox(this, 14081 + k);
}

void CDlgFunzButt::setupWindow() {
  GWnd::setupWindow();
  // In the order of the strings from 14215 on, so the third text, 14217, carries code 8.
  // CDlgLimiti accepts a point on code 1 and cancels on code 8.
  static constexpr int kCodes[] = {0, 1, 8, 2, 4, 5, 6};
  std::string texts[7];
  for (int k = 0; k < 7; ++k) texts[k] = digit_ui::loadText(14215 + k);
  for (int button = 1; button <= count_; ++button) {
    for (int k = 0; k < 7; ++k) addItem(*lists_[button - 1], texts[k].c_str(), kCodes[k]);
    selectByData(*lists_[button - 1], data_->FunzBott[button - 1]);
  }
  // These rows have no control objects and are reached by id: with 4 buttons, 14085 to 14096 and
  // 14101 to 14112.
  for (int button = count_ + 1; button <= 16; ++button) {
    EnableWindow(GetDlgItem(handle, 14096 + button), FALSE);
    EnableWindow(GetDlgItem(handle, 14080 + button), FALSE);
  }
}

void CDlgFunzButt::OnOK() {
  GDlg::OnOK();
  for (int button = 1; button <= count_; ++button) {
    LRESULT code = 0;
    // A row without a choice keeps its code.
    if (selectedData(*lists_[button - 1], code)) {
      data_->FunzBott[button - 1] = static_cast<uint8_t>(code);
    }
  }
}

// Limits.

CDlgLimiti::CDlgLimiti(GWnd* parentWnd, CDigit* digit)
    : GDlg(parentWnd, 14034, digit_ui::module(), digit_ui::threadOf(parentWnd)), digit_(digit) {}

CDlgLimiti::~CDlgLimiti() {
  // The reader thread calls into this object, so the calls are stopped before its members go away.
  if (digit_) digit_->StopCommNotification();
}

void CDlgLimiti::setupWindow() {
  GWnd::setupWindow();
  SetDlgItemTextA(handle, 14035, digit_ui::loadText(14203).c_str());
  // The state is reset before the tablet is pointed at this dialog, because a press may arrive
  // right after that.
  step_ = 0;
  done_ = false;
  if (digit_) digit_->SetCommNotificationTo(this);
}

void CDlgLimiti::OnCancel() {
  if (ending_.exchange(true)) return;  // a press ends it already
  GDlg::OnCancel();
}

void CDlgLimiti::NotifyPos(int, int) {}

// Step 0 waits for the first corner and step 1 for the opposite one. Function 1 confirms, function
// 8 cancels, and other functions change no step.
void CDlgLimiti::NotifyButt(int button, int x, int y) {
  if (ending_.load()) return;
  const int function = digit_->GetFunzButt(button);
  auto end = [&](int result) {
    // The exchange lets just one caller end the dialog: the first gets false and goes on, while a
    // later press or OnCancel gets true and returns.
    if (ending_.exchange(true)) return;
    EndDialog(result);
  };
  if (step_ == 0) {
    x1_ = x;
    y1_ = y;
    if (function == 1) {
      SetDlgItemTextA(handle, 14035, digit_ui::loadText(14204).c_str());
      step_ = 1;
      // Holds up the calling thread for half a second before another press can be handled as the
      // second corner.
      Sleep(500);
    } else if (function == 8) {
      end(IDCANCEL);
    }
    return;
  }
  x2_ = x;
  y2_ = y;
  if (function == 1) {
    // A corner in line with the first would give the working area no extent.
    if (x == x1_ || y == y1_) {
      // step_ stays 1, so the user can try again: after (100, 200) the point (100, 900) is refused
      // and (4000, 900) accepted.
      digit_ui::beep(MB_ICONEXCLAMATION);
      return;
    }
    // Set before the dialog ends, since onLimits calls getLimits once doModal returns.
    done_ = true;
    end(IDOK);
  } else if (function == 8) {
    end(IDCANCEL);
  }
}

// Fills the outputs even when it returns false. The corners come in the order pressed, not sorted.
bool CDlgLimiti::getLimits(int& x1, int& y1, int& x2, int& y2) const {
  x1 = x1_;
  y1 = y1_;
  x2 = x2_;
  y2 = y2_;
  return done_;
}

// Test.

CDlgProva::CDlgProva(GWnd* parentWnd, CDigit* digit)
    : GDlg(parentWnd, 14120, digit_ui::module(), digit_ui::threadOf(parentWnd)),
      frameStatic_(new GStatic(this, 14121)),
      digit_(digit) {
  // Zeroed so that without a tablet the limits coincide and setupWindow finds no span.
  TDataDigit data{};
  if (digit) digit->GetDataDigit(data);
  x1_ = data.LimInfX;
  y1_ = data.LimInfY;
  x2_ = data.LimSupX;
  y2_ = data.LimSupY;
}

CDlgProva::~CDlgProva() {
  // The reader thread draws with the DC and the pen, so it is stopped first. The DC is released
  // before the pen is deleted because the pen may still be selected into it.
  if (digit_) digit_->StopCommNotification();
  if (dc_) ReleaseDC(frame_, dc_);
  if (pen_) DeleteObject(pen_);
}

void CDlgProva::setupWindow() {
  GWnd::setupWindow();
  frame_ = frameStatic_->getHandle();
  RECT r{};
  frameStatic_->getClientRect(r);
  const double left = r.left + 1, top = r.top + 1, right = r.right - 1, bottom = r.bottom - 1;
  // Converted to double before subtracting, so limits far apart cannot overflow.
  const double spanX = static_cast<double>(x2_) - x1_, spanY = static_cast<double>(y2_) - y1_;
  // A zero extent would divide by zero below; without a span no cross is drawn and only the
  // numbers appear.
  span_ = spanX != 0 && spanY != 0;
  if (span_) {
    scaleX_ = (right - left) / spanX;
    // Negative for ascending limits, as tablet counts grow upwards and pixels downwards. With a
    // 202 by 102 client area and limits (0, 0) to (4000, 2000), the scales are 0.05 and -0.05 and
    // the offsets 1 and 101, so (2000, 1000) lands on pixel (101, 51).
    scaleY_ = (top - bottom) / spanY;
    offsetX_ = left - x1_ * scaleX_;
    offsetY_ = bottom - y1_ * scaleY_;
  }
  dc_ = GetDC(frame_);
  pen_ = CreatePen(PS_SOLID, 0, RGB(0, 255, 255));
  // Comes last, because the first position may arrive at once and needs the scales, DC and pen.
  if (digit_) digit_->SetCommNotificationTo(this);
}

void CDlgProva::OnCancel() {
  if (ending_.exchange(true)) return;
  if (digit_) digit_->StopCommNotification();
  GDlg::OnCancel();
}

// Button 0 marks a plain position, which NotifyButt shows as <=>.
void CDlgProva::NotifyPos(int x, int y) { NotifyButt(0, x, y); }

void CDlgProva::cross(int x, int y) {
  // LineTo leaves out its end point, so +5 gives arms of equal length: at x = 50 the line covers
  // 46 to 54.
  MoveToEx(dc_, x - 4, y, nullptr);
  LineTo(dc_, x + 5, y);
  MoveToEx(dc_, x, y - 4, nullptr);
  LineTo(dc_, x, y + 5);
}

void CDlgProva::NotifyButt(int button, int x, int y) {
  if (ending_.load()) return;
  if (span_ && dc_) {
    SetROP2(dc_, R2_XORPEN);
    SelectObject(dc_, pen_);
    // In XOR mode drawing the same cross again restores the background, so the old one is erased
    // this way; -1000 means none has been drawn yet.
    if (centreX_ != -1000) cross(centreX_, centreY_);
    // Converting a double beyond the int range is undefined, and 1e9 also leaves room for the few
    // pixels cross adds.
    auto toPixel = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    centreX_ = toPixel(x * scaleX_ + offsetX_);
    centreY_ = toPixel(y * scaleY_ + offsetY_);
    cross(centreX_, centreY_);
  }
  SetDlgItemTextA(handle, 14122, ("[" + num::formatInt(x, 6, true) + "]").c_str());
  SetDlgItemTextA(handle, 14123, ("[" + num::formatInt(y, 6, true) + "]").c_str());
  const std::string shown = button == 0 ? "<=>" : "<" + num::formatInt(button) + ">";
  SetDlgItemTextA(handle, 14124, shown.c_str());
}
