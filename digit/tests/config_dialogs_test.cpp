// The configuration dialog and its button-function, limits and test dialogs
// under the scripted user, with tablet reports through the memory port.

#include <digit/DigitDialogs.h>
#include <platform/Gdi.h>

#include "CalibrationAccess.h"
#include "DialogTestSupport.h"

namespace {

using namespace digit_test;
using namespace platform;
namespace u = platform::user;

// The script runs while configDigit has the dialog open and stores what it reads in the locals, so
// the checks on them come after the call has returned. Two models are chosen in turn, and OK fills
// the record from the last one only.
TEST_F(TabletDialogs, ModelChoicesFillTheRadiosAndOkReturnsTheRecord) {
  CDigit digit;
  TDataDigit data{};
  // Each flag starts at the opposite of the value expected below, so a read that never ran fails
  // the test. The first read comes before a model is chosen, when the speed button 14057 is still
  // disabled.
  bool baudEnabled = true, res2 = true, res3 = true, si = true;
  std::vector<UINT> summa(7), oce(2);
  std::string label2, oceLabel1, oceLabel2;
  const int summaChecks[] = {14058, 14062, 14064, 14065, 14068, 14070, 14072};
  std::vector<UserAction> script = {u::readEnabled(14057, baudEnabled),
                                    u::choose(14041, " SummaGraph.MM ASCII ")};
  for (int k = 0; k < 7; ++k) script.push_back(u::readCheck(summaChecks[k], summa[k]));
  script.push_back(u::readText(14070, label2));
  // Choosing the second model has to replace the labels and enabled states left by the first. This
  // one has a label for its first resolution only, so 14070, which showed 500 lpi, becomes empty
  // and disabled. The last clicks then override the speed with 14059 and the port with 14055,
  // which arrive in the record as 19200 and 3.
  for (auto action :
       {u::choose(14041, " OCE G 6830"), u::readText(14069, oceLabel1),
        u::readText(14070, oceLabel2), u::readEnabled(14070, res2), u::readEnabled(14071, res3),
        u::readEnabled(14068, si), u::readCheck(14073, oce[0]), u::readCheck(14053, oce[1]),
        u::click(14059), u::click(14055), u::click(IDOK)}) {
    script.push_back(action);
  }
  expectDialog(14040, script);
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_FALSE(baudEnabled);
  EXPECT_EQ(summa, std::vector<UINT>(7, BST_CHECKED));
  EXPECT_EQ(label2, "  500 lpi            ");
  EXPECT_EQ(oceLabel1, " STANDARD            ");
  EXPECT_EQ(oceLabel2, "");
  EXPECT_FALSE(res2);
  EXPECT_FALSE(res3);
  EXPECT_FALSE(si);
  EXPECT_EQ(oce, (std::vector<UINT>{BST_CHECKED, BST_CHECKED}));  // 16 buttons, port 1
  // The type is the row of the chosen name in tabletModels, where row 4 holds the OCE entry.
  EXPECT_EQ(data.TipoTav, 4);
  EXPECT_EQ(data.Baud, 19200);
  EXPECT_EQ(data.NumPorta, 3);
  EXPECT_EQ(data.NumBottoni, 16);
  EXPECT_EQ(data.Parita, 'E');
}

// All three values lie outside their tables: model rows run from 0 to 8, and FunzBott has entries
// for 16 buttons. The dialog must fall back to type 0 and port 1 instead of indexing with them,
// and OK still returns 1. With no model the port radio 14053 is disabled.
TEST_F(TabletDialogs, AHostRecordOutsideTheTablesCountsAsNoTabletOnPort1) {
  CDigit digit;
  TDataDigit data{};
  data.TipoTav = 12;
  data.NumPorta = 9;
  data.NumBottoni = 40;
  bool enabled = true;
  expectDialog(14040, {u::readEnabled(14053, enabled), u::click(IDOK)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(data.TipoTav, 0);
  EXPECT_EQ(data.NumPorta, 1);
}

TEST_F(TabletDialogs, ACalibratedTabletIsAskedAboutAndLosesItsCalibrationToANewModel) {
  CDigit digit(tavoletta());
  // Three points that are not on one line, each mapped to itself, are enough for a calibration.
  ASSERT_TRUE(CDigitCalibrazione::puntiSparsi(digit, {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}}));
  TDataDigit data = tavoletta();
  // No dialog script is set up here: answering No ends the call before the dialog opens, and
  // configDigit hands the answer back, IDNO being 7.
  setMessageBoxResponder([](const MessageBoxCall&) { return IDNO; });
  EXPECT_EQ(configDigit(nullptr, &digit, data), 7);
  EXPECT_EQ(messageBoxLog().at(0).caption, "Scelta Tavoletta");

  // With the responder gone the question no longer ends the call, so the dialog script can run.
  setMessageBoxResponder({});
  // The clicked speed reaches the caller's record only on OK. After Cancel the call returns 2 and
  // Baud is what it was.
  expectDialog(14040, {u::click(14057), u::click(IDCANCEL)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 2);
  EXPECT_EQ(data.Baud, tavoletta().Baud);
  expectDialog(14040, {u::click(14057), u::click(IDOK)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_EQ(data.Baud, 4800);
  EXPECT_TRUE(digit.IsCalibrato());  // same model and resolution
  // The model passes through Numonics before it settles on Calcomp 9500, which is row 7. A
  // different model makes the old limits meaningless, so LimitiDef comes back as 0.
  expectDialog(14040,
               {u::choose(14041, " Numonics"), u::choose(14041, " Calcomp 9500"), u::click(IDOK)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_EQ(data.TipoTav, 7);
  EXPECT_EQ(data.LimitiDef, 0);
  // The tablet object gets the new record first, then is asked for a fine transformation. That
  // call returns false, so e and n, which have no initial value, must not be read.
  digit.SetDataDigit(data);
  double e, n;
  EXPECT_FALSE(digit.CalcoloCoordTrasfCalibrFine(1, 1, e, n));
}

// Row k of the functions dialog has the id 14080 + k. OK writes back the rows that were changed
// and must leave the other entries of FunzBott alone, including those it cannot show.
TEST_F(TabletDialogs, ButtonFunctionsOfTheRecordsButtonsOnly) {
  CDigit digit;
  TDataDigit data = tavoletta();
  data.FunzBott[2] = 9;  // not a function of the list
  data.FunzBott[4] = 5;
  bool row4 = false, row5 = true, number5 = true;
  // Clicking 14050 opens dialog 14080 on top of 14040, so a script is set up for each before
  // configDigit runs.
  expectDialog(14040, {u::click(14050), u::click(IDOK)});
  expectDialog(14080, {u::readEnabled(14084, row4), u::readEnabled(14085, row5),
                       u::readEnabled(14101, number5), u::choose(14081, "Annulla - Fine"),
                       u::choose(14082, "Inizia Polilinea - Fine"), u::click(IDOK)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_TRUE(row4);
  EXPECT_FALSE(row5);
  EXPECT_FALSE(number5);
  // Buttons 1 and 2 take the chosen functions, 8 and 6. The 9 that is not in the list survives,
  // and so does the 5 of the fifth entry, whose row was disabled.
  EXPECT_EQ(std::vector<int>(data.FunzBott, data.FunzBott + 5), (std::vector<int>{8, 6, 9, 8, 5}));

  // Without a tablet type the buttons only beep.
  TDataDigit none{};
  expectDialog(14040, {u::click(14050), u::click(14051), u::click(14052), u::click(IDCANCEL)});
  EXPECT_EQ(configDigit(nullptr, &digit, none), 2);
  EXPECT_EQ(beepLog(), std::vector<unsigned>(3, MB_ICONQUESTION));
}

TEST_F(TabletDialogs, LimitsAreTwoConfirmedCornersApart) {
  std::atomic<int> sleeps{0};
  // Only waits of 500 ms are counted, since the handler sees other lengths too. The counter is
  // atomic so that the handler may run on whichever thread sleeps.
  setSleepHandler([&](DWORD ms) {
    if (ms == 500) ++sleeps;
  });
  CDigit digit;
  TDataDigit data = tavoletta();
  data.LimitiDef = 0;
  std::string first, stillFirst;
  expectDialog(14040, {u::click(14051), u::click(IDOK)});
  // Button 2 does not confirm a corner, so the prompt stays the same. Button 1 at (100, 200) fixes
  // the lower left corner. A second press at (100, 300) has the same x and would give limits of no
  // width, so it is not taken. The press at (900, 800) is, and the dialog then ends without a
  // click on OK.
  expectDialog(14034, {u::readText(14035, first), pressAt(2, 10, 10), settled(),
                       u::readText(14035, stillFirst), pressAt(1, 100, 200),
                       u::waitForText(14035, "il punto superiore a destra"), pressAt(1, 100, 300),
                       settled(), pressAt(1, 900, 800), u::waitForEnd()});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  // The handler refers to the local counter and must be removed before that goes out of scope.
  setSleepHandler({});
  EXPECT_EQ(first, "il punto inferiore a sinistra");
  EXPECT_EQ(stillFirst, first);
  EXPECT_EQ(sleeps.load(), 1);
  EXPECT_EQ(beepLog(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  EXPECT_EQ(data.LimitiDef, 1);
  EXPECT_EQ(data.LimInfX, 100);
  EXPECT_EQ(data.LimInfY, 200);
  EXPECT_EQ(data.LimSupX, 900);
  EXPECT_EQ(data.LimSupY, 800);
  EXPECT_EQ(digitInput().receiver.load(), nullptr);
}

// The order of the clicks matters. Choosing resolution 1 with 14069 clears LimitiDef, cancelling
// the limits dialog leaves it cleared, and the test button 14052 then answers with a message box
// instead of opening dialog 14120, for which no script is set up.
TEST_F(TabletDialogs, ANewResolutionForgetsTheLimitsBeforeTheTest) {
  CDigit digit;
  TDataDigit data = record(1, 3);
  data.LimitiDef = 1;
  expectDialog(14040, {u::click(14069), u::click(14051), u::click(14052), u::click(IDOK)});
  expectDialog(14034, {u::click(IDCANCEL)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_EQ(data.LimitiDef, 0);
  EXPECT_EQ(data.Risoluz, 1);
  auto log = messageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Per effettuare la prova \noccorre prima definire i limiti");
  EXPECT_EQ(log[0].caption, "Scelta Tavoletta");
}

TEST_F(TabletDialogs, TheTestDrawsACrossThatItsNextDrawingErases) {
  CDigit digit;
  TDataDigit data = tavoletta();
  data.LimInfX = data.LimInfY = 0;
  data.LimSupX = data.LimSupY = 1000;
  RECT frame{};
  std::string x, y, button, buttonAfterPress;
  std::vector<COLORREF> first, second;
  const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
  // Maps tablet coordinates from 0 to 1000 into the frame less a border of one pixel, with y
  // turned upside down. In a frame of 202 by 102, (500, 250) gives x = 500 * 200 / 1000 + 1 = 101
  // and y = 250 * -100 / 1000 + 101 = 76. It reads frame by reference, so it may be called only
  // after the script has filled that in.
  auto centre = [&](int tx, int ty) {
    const double l = frame.left + 1, t = frame.top + 1, r = frame.right - 1, b = frame.bottom - 1;
    return POINT{static_cast<int>(tx * (r - l) / 1000 + l),
                 static_cast<int>(ty * (t - b) / 1000 + b)};
  };
  // Arm, centre (drawn twice) and the excluded end of the cross.
  auto pixels = [&](HWND d, POINT c) {
    HWND f = GetDlgItem(d, 14121);
    return std::vector<COLORREF>{rasterPixel(f, c.x + 2, c.y), rasterPixel(f, c.x, c.y - 3),
                                 rasterPixel(f, c.x, c.y), rasterPixel(f, c.x + 5, c.y)};
  };
  expectDialog(14040, {u::click(14052), u::click(IDOK)});
  // The IDOK sent after the set-up must not close the dialog, because the moves and reads after it
  // still need the window. Only the click on Cancel ends it.
  expectDialog(14120,
               {u::call([&](HWND d) {
                  // The window exists only while the dialog is open, so its size is taken from
                  // inside the script. The raster is switched on before the first report, or the
                  // first cross would not be recorded.
                  HWND f = GetDlgItem(d, 14121);
                  GetClientRect(f, &frame);
                  enableRaster(f);
                }),
                u::call([](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }), moveTo(500, 250),
                settled(), u::readText(14122, x), u::readText(14123, y), u::readText(14124, button),
                u::call([&](HWND d) { first = pixels(d, centre(500, 250)); }), pressAt(3, 123, 250),
                settled(), u::readText(14124, buttonAfterPress), u::call([&](HWND d) {
                  // The old centre is sampled again before the new one is appended: the first four
                  // colours show the old cross erased, the last four show the new one.
                  second = pixels(d, centre(500, 250));
                  auto now = pixels(d, centre(123, 250));
                  second.insert(second.end(), now.begin(), now.end());
                }),
                u::click(IDCANCEL)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_EQ(x, "[000500]");
  EXPECT_EQ(y, "[000250]");
  EXPECT_EQ(button, "<=>");
  EXPECT_EQ(buttonAfterPress, "<3>");
  // Both arms are red, but the centre is white because the second stroke cancels the first there.
  // Drawing the whole cross again removes it in the same way.
  EXPECT_EQ(first, (std::vector<COLORREF>{red, red, white, white}));
  EXPECT_EQ(second, (std::vector<COLORREF>{white, white, white, white, red, red, white, white}));
  EXPECT_EQ(digitInput().receiver.load(), nullptr);
}

TEST_F(TabletDialogs, TheTestDrawsNothingWithinLimitsWithoutExtent) {
  CDigit digit;
  TDataDigit data = tavoletta();
  // Equal x limits would make the scaling to the frame divide by zero. The coordinates must still
  // be shown as text, while no line may reach the draw log.
  data.LimInfX = data.LimSupX = 500;
  data.LimInfY = 0;
  data.LimSupY = 900;
  std::string x;
  std::vector<std::string> drawn{"none yet"};
  expectDialog(14040, {u::click(14052), u::click(IDOK)});
  expectDialog(14120, {moveTo(500, 7), settled(), u::readText(14122, x),
                       u::call([&](HWND d) { drawn = windowDrawLog(GetDlgItem(d, 14121)); }),
                       u::click(IDCANCEL)});
  EXPECT_EQ(configDigit(nullptr, &digit, data), 1);
  EXPECT_EQ(x, "[000500]");
  for (const std::string& call : drawn) EXPECT_EQ(call.find("LineTo"), std::string::npos) << call;
}

}  // namespace
