// The calibration dialogs under the scripted user, with tablet presses sent
// through the memory port.

#include <digit/DigitDialogs.h>

#include "DialogTestSupport.h"

namespace {

using namespace digit_test;
using namespace platform;
namespace u = platform::user;

// Scripted runs of the coordinate, press and grid dialogs, and of the two calibrations built on
// them. A test first queues each expected dialog with the user's actions, then calls the function
// that opens them. Presses travel through the memory port to the reader and arrive in the dialog
// as notifications, so a script must wait for them before acting on their effect. The fixture's
// teardown fails a test that leaves a queued dialog unopened.
std::string captionOf(HWND dialog) {
  char buffer[64] = {};
  GetWindowTextA(dialog, buffer, sizeof buffer);
  return buffer;
}

class PointDialog : public TabletDialogs {
 protected:
  // The base step comes first because it maps COM3 to memory, and Init then opens that port. A
  // failed Init ends the test before a dialog could wait for presses that never come.
  void SetUp() override {
    TabletDialogs::SetUp();
    ASSERT_TRUE(digit.Init(nullptr));
    digit.SendInitString();
  }
  // A model-8 tablet on port 3, the port the fixture maps. Its buttons carry the functions 1, 2, 4
  // and 8 in that order.
  CDigit digit{tavoletta()};
};

// Neither a press of button 2 nor a bare IDOK command may end the dialog. Had the press at (10,
// 20) been taken, x would come back as 10 instead of 30.
TEST_F(PointDialog, OtherFunctionsWaitAndAConfirmingPressGivesItsCounts) {
  std::string east, north, caption;
  // The settled step holds the script until both chunks of the first press were dispatched.
  // Without it the later press could arrive while the earlier one was still unread, and the test
  // would not show that button 2 is ignored.
  expectDialog(14030, {u::readText(14031, east), u::readText(14032, north),
                       u::call([&](HWND d) { caption = captionOf(d); }), pressAt(2, 10, 20),
                       settled(), u::call([](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }),
                       pressAt(1, 30, 40), u::waitForEnd()});
  int x = -1, y = -1;
  EXPECT_EQ(dialogGetPnt(nullptr, "Titolo", &digit, 1500.25, 4920, x, y), 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(east, "1500.250000");
  EXPECT_EQ(north, "4920.000000");
  EXPECT_EQ(caption, "Titolo");
  // The dialog must detach its receiver before returning, since the reader is still running and
  // would go on notifying a dialog that has ended.
  EXPECT_EQ(digitInput().receiver.load(), nullptr);
}

TEST_F(PointDialog, ACancellingPressOrTheCancelButtonLeaveTheCountsAlone) {
  // Three ways to cancel: button 4, the Cancel button after an ignored press of button 3, and
  // Escape. All give 2, and x and y keep their -1.
  const std::vector<std::vector<UserAction>> scripts = {
      {pressAt(4, 30, 40), u::waitForEnd()},
      {pressAt(3, 30, 40), settled(), u::click(IDCANCEL)},
      {u::key(VK_ESCAPE)},
  };
  for (const auto& script : scripts) {
    expectDialog(14030, script);
    int x = -1, y = -1;
    EXPECT_EQ(dialogGetPnt(nullptr, "", &digit, 0, 0, x, y), 2);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
  }
}

TEST_F(TabletDialogs, ScatteredPointDialogRefusesEmptyOrMalformedNumbers) {
  // Setting the text directly bypasses the filter on typed characters, so "49x" reaches the check
  // made on OK. The first OK finds the north field empty, the second finds it malformed, and the
  // third is accepted.
  expectDialog(14010, {u::setText(14011, "1500.25"), u::click(IDOK), u::setText(14012, "49x"),
                       u::click(IDOK), u::setText(14012, "4920"), u::click(IDOK)});
  double east = 0, north = 0;
  EXPECT_EQ(dialogSelectPtiSparsi(nullptr, east, north), 1);
  EXPECT_EQ(east, 1500.25);
  EXPECT_EQ(north, 4920);
  // One beep for each refused OK; the dialog stays open after both.
  EXPECT_EQ(beepLog(), (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}));

  expectDialog(14010, {u::setText(14011, "1"), u::setText(14012, "2"), u::click(IDCANCEL)});
  EXPECT_EQ(dialogSelectPtiSparsi(nullptr, east, north), 2);
  // Cancelling discards even well-formed numbers: east keeps 1500.25 from the first dialog
  // although "1" was entered.
  EXPECT_EQ(east, 1500.25);
}

// The filter works on single characters. The coordinate field drops 'a' and ';' but keeps signs,
// point and exponent; the squares field keeps digits alone, so "1-2.x" becomes "12".
TEST_F(TabletDialogs, TheEditsRefuseTypedCharactersOutsideTheirSets) {
  std::string number, squares;
  expectDialog(14010,
               {u::type(14011, "-1a5.2e+1;"), u::readText(14011, number), u::click(IDCANCEL)});
  double east = 0, north = 0;
  EXPECT_EQ(dialogSelectPtiSparsi(nullptr, east, north), 2);
  EXPECT_EQ(number, "-15.2e+1");
  expectDialog(14020, {u::type(14021, "1-2.x"), u::readText(14021, squares), u::click(IDCANCEL)});
  int se = 0, sn = 0;
  double fe = 0, fn = 0, ie = 0, in = 0;
  EXPECT_EQ(dialogCalibraGriglia(nullptr, se, sn, fe, fn, ie, in), 2);
  EXPECT_EQ(squares, "12");
}

TEST_F(TabletDialogs, GridDialogTakesSquaresFrom1To21AndEveryValue) {
  const std::pair<int, std::string> fields[] = {{14021, "2"},    {14022, "3"},  {14023, "1000"},
                                                {14024, "5000"}, {14025, "10"}, {14026, "-10"}};
  std::vector<UserAction> script;
  for (auto [id, text] : fields) script.push_back(u::setText(id, text));
  // Each refused change is put right before the next.
  const std::pair<int, std::string> refused[] = {
      {14021, "0"}, {14022, "22"}, {14025, ""}, {14023, ""}, {14021, "2.5"}};
  for (auto [id, text] : refused) {
    script.push_back(u::setText(id, text));
    script.push_back(u::click(IDOK));
  }
  // Writing all six fields again replaces the refused texts still standing, so the last OK
  // succeeds.
  for (auto [id, text] : fields) script.push_back(u::setText(id, text));
  script.push_back(u::click(IDOK));
  expectDialog(14020, script);
  int se = 0, sn = 0;
  double fe = 0, fn = 0, ie = 0, in = 0;
  EXPECT_EQ(dialogCalibraGriglia(nullptr, se, sn, fe, fn, ie, in), 1);
  // Five refused clicks beep and the sixth is silent.
  EXPECT_EQ(beepLog().size(), 5u);
  EXPECT_EQ(se, 2);
  EXPECT_EQ(sn, 3);
  EXPECT_EQ(fe, 1000);
  EXPECT_EQ(fn, 5000);
  EXPECT_EQ(ie, 10);
  // An interval may be negative, unlike a number of squares.
  EXPECT_EQ(in, -10);
}

// One scattered point: its coordinates typed, then a confirming press.
void expectPoint(TabletDialogs& t, const std::string& east, const std::string& north, int x,
                 int y) {
  // Both dialogs are queued here and open later, when the calibration runs. Calls must therefore
  // come before it, in the order of the points.
  expectDialog(14010, {u::setText(14011, east), u::setText(14012, north), u::click(IDOK)});
  expectDialog(14030, {t.pressAt(1, x, y), u::waitForEnd()});
}

TEST_F(TabletDialogs, ScatteredCalibrationFitsThePointsTakenUntilCancelled) {
  CDigit digit(tavoletta());
  expectPoint(*this, "100", "200", 0, 0);
  expectPoint(*this, "110", "200", 1000, 0);
  expectPoint(*this, "100", "210", 0, 1000);
  expectDialog(14010, {u::click(IDCANCEL)});
  ASSERT_TRUE(digit.CalibraPtSparsi(nullptr));
  double e = 0, n = 0;
  // The three points give 0.01 per count on both axes, so (500, 300) becomes 100 + 5 and 200 + 3.
  ASSERT_TRUE(digit.CalcoloCoordTrasfCalibrFine(500, 300, e, n));
  EXPECT_NEAR(e, 105, 1e-9);
  EXPECT_NEAR(n, 203, 1e-9);

  // Declining keeps the calibration; accepting and giving two points loses it.
  std::vector<std::string> asked;
  // The first question is answered No and later ones Yes. The number of captions collected tells
  // them apart.
  setMessageBoxResponder([&](const MessageBoxCall& call) {
    asked.push_back(call.caption);
    return asked.size() == 1 ? IDNO : IDYES;
  });
  EXPECT_TRUE(digit.CalibraPtSparsi(nullptr));
  EXPECT_TRUE(digit.IsCalibrato());
  expectPoint(*this, "1", "2", 5, 5);
  expectPoint(*this, "3", "4", 50, 5);
  expectDialog(14010, {u::click(IDCANCEL)});
  // Two points cannot fix an affine map, so the call fails, and the calibration given up by
  // answering Yes does not come back.
  EXPECT_FALSE(digit.CalibraPtSparsi(nullptr));
  EXPECT_FALSE(digit.IsCalibrato());
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Calibrazione Punti Sparsi", "Calibrazione Punti Sparsi"}));
}

TEST_F(TabletDialogs, ScatteredCalibrationStopsAtThe21stPoint) {
  CDigit digit(tavoletta());
  for (int k = 0; k < 21; ++k) {
    // The remainder terms scatter the points. With 100 * k and 60 * k alone they would all lie on
    // one line and no fit would exist.
    const int x = 100 * k + 7 * (k % 4), y = 60 * k + 90 * (k % 3);
    expectPoint(*this, std::to_string(2 * x + 3), std::to_string(y - x), x, y);
  }
  // No cancelled dialog is queued after the 21 points, so the calibration has to stop by itself.
  // The points follow east = 2x + 3 and north = y - x, which gives 2003 and -667 at (1000, 333).
  ASSERT_TRUE(digit.CalibraPtSparsi(nullptr));
  double e = 0, n = 0;
  ASSERT_TRUE(digit.CalcoloCoordTrasfCalibrFine(1000, 333, e, n));
  EXPECT_NEAR(e, 2003, 1e-6);
  EXPECT_NEAR(n, -667, 1e-6);
}

TEST_F(TabletDialogs, GridCalibrationAsksTheNodesNorthWithinEast) {
  CDigit digit(tavoletta());
  expectDialog(14020, {u::setText(14021, "1"), u::setText(14022, "1"), u::setText(14023, "1000"),
                       u::setText(14024, "5000"), u::setText(14025, "10"), u::setText(14026, "10"),
                       u::click(IDOK)});
  // Sized in advance because the scripts keep references to its elements; growing it later would
  // leave them dangling.
  std::vector<std::string> asked(8);
  // One square has four nodes, and these counts follow the order asked: north changes first, then
  // east. In another order the counts would belong to the wrong nodes.
  const std::pair<int, int> counts[] = {{0, 0}, {0, 1000}, {1000, 0}, {1000, 1000}};
  for (int k = 0; k < 4; ++k) {
    expectDialog(14030, {u::readText(14031, asked[2 * k]), u::readText(14032, asked[2 * k + 1]),
                         pressAt(1, counts[k].first, counts[k].second), u::waitForEnd()});
  }
  ASSERT_TRUE(digit.CalibraGriglia(nullptr));
  EXPECT_EQ(asked,
            (std::vector<std::string>{"1000.000000", "5000.000000", "1000.000000", "5010.000000",
                                      "1010.000000", "5000.000000", "1010.000000", "5010.000000"}));
  double e = 0, n = 0;
  ASSERT_TRUE(digit.CalcoloCoordTrasfCalibrFine(250, 750, e, n));
  EXPECT_NEAR(e, 1002.5, 1e-9);
  EXPECT_NEAR(n, 5007.5, 1e-9);

  // A node cancelled ends without a calibration.
  setMessageBoxResponder([](const MessageBoxCall&) { return IDYES; });
  expectDialog(14020, {u::setText(14021, "1"), u::setText(14022, "1"), u::setText(14023, "0"),
                       u::setText(14024, "0"), u::setText(14025, "1"), u::setText(14026, "1"),
                       u::click(IDOK)});
  // Cancelling at the first node is enough to fail the call, and the earlier grid is lost too.
  expectDialog(14030, {u::click(IDCANCEL)});
  EXPECT_FALSE(digit.CalibraGriglia(nullptr));
  EXPECT_FALSE(digit.IsCalibrato());
}

}  // namespace
