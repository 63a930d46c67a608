// Tests of the controls: check buttons, three states, scroll bar, statics.

#include <gtest/gtest.h>
#include <nzk/GControl.h>
#include <nzk/GDlg.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/ScriptedUser.h>

#include <string>
#include <vector>

#include "TestFrame.h"

using namespace platform;
namespace user = platform::user;

namespace {

// Ids for the template, the controls made from it and the message map, which uses kGroup to
// recognise the commands of the group box.
enum : int {
  kDialog = 200,
  kGroup = 1100,
  kCheck = 1101,
  kRadioA = 1102,
  kRadioB = 1103,
  kLoose = 1104,
  kThree = 1105,
  kValue = 1106,
  kBar = 1107,
};

// Builds the module and its template on the first call and returns the same object afterwards, so
// dialogs can hold its address.
GModule& controlsModule() {
  static GModule m = [] {
    HINSTANCE h = registerModule("nzk_controls_test");
    DialogTemplate t;
    t.caption = "Opzioni";
    // WS_GROUP divides the items: A begins a group, B joins it by lacking the style, and the check
    // box Sciolto begins the next. Without the style on Sciolto the radio group would run on past
    // B.
    t.items = {
        {"button", "Opzioni", kGroup, WS_VISIBLE | BS_GROUPBOX, 0, 0, 0, 100, 60},
        {"button", "Quote", kCheck, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, 5, 10,
         60, 10},
        {"button", "A", kRadioA, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 25,
         30, 10},
        {"button", "B", kRadioB, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 40, 25, 30, 10},
        {"button", "Sciolto", kLoose, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, 5,
         65, 60, 10},
        {"button", "Tre", kThree, WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE, 0, 5, 80, 60, 10},
        {"static", "", kValue, WS_VISIBLE, 0, 5, 95, 80, 8},
        {"scrollbar", "", kBar, WS_VISIBLE | SBS_HORZ, 0, 5, 110, 100, 8},
        {"button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 125, 40, 14},
    };
    addDialogTemplate(h, kDialog, t);
    return GModule(h);
  }();
  return m;
}

// Counts what it asks of the system.
class CountingBar : public GScrollBar {
 public:
  using GScrollBar::GScrollBar;
  int sets = 0;
  // Counts the call before passing it to the real method, so sets tells how often the bar went to
  // the system while the bar still moves.
  void setScrollInfo(SCROLLINFO& info, bool redraw) override {
    ++sets;
    GScrollBar::setScrollInfo(info, redraw);
  }
};

// The dialog records what its controls report: groupChanges counts commands of the group box, and
// scrolls keeps one code:position entry per scroll message.
class OptionsDlg : public GDlg {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  explicit OptionsDlg(GThread* threadState)
      : GDlg(nullptr, kDialog, &controlsModule(), threadState) {
    // The group box comes first because the three buttons after it take its pointer. Loose and
    // three get nullptr and so report to no group.
    group = new GGroupBox(this, kGroup);
    check = new GCheckButton(this, kCheck, group);
    radioA = new GCheckButton(this, kRadioA, group);
    radioB = new GCheckButton(this, kRadioB, group);
    loose = new GCheckButton(this, kLoose, nullptr);
    three = new GCheckButton(this, kThree, nullptr);
    value = new GStatic(this, kValue);
    bar = new CountingBar(this, kBar);
  }
  void onGroup() { ++groupChanges; }
  // Leaves the position argument unused and asks the bar object instead, so an entry shows whether
  // the bar had moved before the parent heard of it. The cast holds because the dialog has a
  // single scroll bar and no other source of WM_HSCROLL.
  void OnHScroll(int code, int, GWnd* from) {
    scrolls.push_back(std::to_string(code) + ":" +
                      std::to_string(static_cast<GScrollBar*>(from)->getPosition()));
  }

  GGroupBox* group;
  GCheckButton *check, *radioA, *radioB, *loose, *three;
  GStatic* value;
  CountingBar* bar;
  int groupChanges = 0;
  std::vector<std::string> scrolls;
};

// A change in a grouped button arrives as a BN_CLICKED command carrying the id of the group box,
// not that of the button.
NZK_BEGIN_MESSAGE_MAP(OptionsDlg, GDlg)
nzkCommand<12>(BN_CLICKED, kGroup, kGroup, &OptionsDlg::onGroup),
    nzkMessage<29>(WM_HSCROLL, &OptionsDlg::OnHScroll), NZK_END_MESSAGE_MAP();

class ControlsTest : public ScriptedUserTest {
 protected:
  void SetUp() override {
    controlsModule();
    ScriptedUserTest::SetUp();
  }
};

// Counts after each step: check 1, B 2, A 3, uncheck by program 4. The loose button leaves 4, and
// so do both changes made after notification is turned off.
TEST_F(ControlsTest, CheckButtonsTellTheirGroupOncePerChange) {
  OptionsDlg dlg(thread);
  std::vector<int> seen;
  // Copies the counter at the moment the step runs, so the sequence shows which step raised it.
  const auto note = [&](HWND) { seen.push_back(dlg.groupChanges); };
  // Start values that are no button state, so a step that fails to read would show in the
  // comparison.
  UINT radioA = 9, radioB = 9;
  expectDialog(kDialog, {user::click(kCheck), user::call(note), user::click(kRadioB),
                         user::call(note), user::click(kRadioA), user::call(note),
                         user::readCheck(kRadioB, radioB), user::readCheck(kRadioA, radioA),
                         // By program: once per setCheck; a button without group tells nobody.
                         user::call([&](HWND) { dlg.check->uncheck(); }), user::call(note),
                         user::call([&](HWND) { dlg.loose->check(); }), user::call(note),
                         // A group box that does not notify swallows the changes.
                         user::call([&](HWND) { dlg.group->setNotifyParent(false); }),
                         user::click(kRadioB), user::call([&](HWND) { dlg.check->check(); }),
                         user::call(note), user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  // The click on A also clears B, yet the count goes from 2 to 3 and not to 4: a switch between
  // radio buttons is one change for the group.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 4, 4}));
  EXPECT_EQ(radioA, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(radioB, static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(ControlsTest, ToggleCyclesThreeStatesOnlyForAutoThreeState) {
  OptionsDlg dlg(thread);
  std::vector<int> three, two;
  expectDialog(kDialog, {user::call([&](HWND) {
                           // Four toggles are enough to go round three states and begin again: 1,
                           // 2, 0, 1. The two-state button alternates 1, 0, 1, 0.
                           for (int i = 0; i < 4; ++i) {
                             dlg.three->toggle();
                             three.push_back(dlg.three->getCheck());
                             dlg.loose->toggle();
                             two.push_back(dlg.loose->getCheck());
                           }
                         }),
                         user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(three, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(two, (std::vector<int>{1, 0, 1, 0}));
}

// First checks that the bar skips needless calls and limits the position to its range, then sends
// scroll codes and compares the positions the parent saw.
TEST_F(ControlsTest, ScrollBarMovesBeforeTheParentReadsIt) {
  OptionsDlg dlg(thread);
  long min = -1, max = -1;
  int setsBefore = 0, setsAfter = 0;
  expectDialog(kDialog, {user::call([&](HWND) {
                           dlg.bar->getRange(min, max);
                           dlg.bar->setPosition(95);
                           // Taken after the first move to 95, so that call is not part of the
                           // difference.
                           setsBefore = dlg.bar->sets;
                           dlg.bar->setPosition(95);  // already there: no call
                           dlg.bar->setPosition(500);
                           setsAfter = dlg.bar->sets;
                           // Puts the bar near its end again, so that the page down that follows
                           // would overshoot: 95 + 10 = 105, held at 100.
                           dlg.bar->setPosition(95);
                         }),
                         user::scroll(kBar, SB_PAGEDOWN), user::scroll(kBar, SB_LINEUP),
                         user::scroll(kBar, SB_PAGEUP), user::scroll(kBar, SB_THUMBTRACK, 40),
                         user::scroll(kBar, SB_TOP), user::scroll(kBar, SB_BOTTOM),
                         user::scroll(kBar, SB_ENDSCROLL), user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 100);
  EXPECT_EQ(dlg.bar->getLineMagnitude(), 1);
  EXPECT_EQ(dlg.bar->getPageMagnitude(), 10);
  EXPECT_EQ(setsAfter - setsBefore, 1);  // 500 was clamped to 100
  // Entries are code:position. From 100 a line up gives 99, a page up 89, the thumb 40, then top 0
  // and bottom 100. The end of scrolling is reported too, but moves nothing.
  EXPECT_EQ(dlg.scrolls,
            (std::vector<std::string>{"3:100", "0:99", "2:89", "5:40", "6:0", "7:100", "8:100"}));
}

TEST_F(ControlsTest, StaticShowsNumbersWithADecimalPoint) {
  OptionsDlg dlg(thread);
  std::vector<std::string> texts;
  // Reads the text from the window rather than the object, so it shows what the control really
  // displays.
  const auto read = [&](HWND) { texts.push_back(windowText(dlg.value->getHandle())); };
  // The suffix L passes a long, shown without decimals; the double in the next step gets six, as
  // with printf's f format.
  expectDialog(kDialog, {user::call([&](HWND) { dlg.value->setValue(-42L); }), user::call(read),
                         user::call([&](HWND) { dlg.value->setValue(1234.5); }), user::call(read),
                         user::call([&](HWND) { dlg.value->clear(); }), user::call(read),
                         user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(texts, (std::vector<std::string>{"-42", "1234.500000", ""}));
}

// Here the objects get positions and sizes and create their own windows instead of taking over
// template items. They must be made before the frame is created, which creates them with it.
TEST_F(ControlsTest, CreatedControlsTakeTheirClassesAndStyles) {
  TestFrame panel(&controlsModule(), thread);
  auto* button = new GButton(&panel, 1, "OK", 0, 0, 40, 14, true);
  auto* check = new GCheckButton(&panel, 2, "Quote", 0, 20, 60, 10, nullptr);
  auto* group = new GGroupBox(&panel, 3, "Opzioni", 0, 40, 100, 50);
  auto* label = new GStatic(&panel, 4, "Quota", 0, 100, 60, 8);
  // A width of 0 with the last argument false asks for a vertical bar of the system's standard
  // width; the height stays 80.
  auto* bar = new GScrollBar(&panel, 5, 0, 120, 0, 80, false);
  ASSERT_EQ(panel.create(), 1);
  const struct {
    GControl* control;
    const char* className;
    DWORD typeBits;
    bool tabStop;
  } cases[] = {
      {button, "button", BS_DEFPUSHBUTTON, true}, {check, "button", BS_AUTOCHECKBOX, true},
      {group, "button", BS_GROUPBOX, false},      {label, "static", 0, false},
      {bar, "scrollbar", SBS_VERT, true},
  };
  for (const auto& c : cases) {
    // Stops the test if the window is missing, because the checks that follow need its handle.
    ASSERT_TRUE(c.control->isWindow()) << c.className;
    char cls[32] = {};
    GetClassNameA(c.control->getHandle(), cls, sizeof cls);
    EXPECT_STREQ(cls, c.className);
    const DWORD style = c.control->getStyle();
    // The low four bits hold the type of a button, and the orientation of a scroll bar; the rest
    // of the style is left out of the comparison.
    EXPECT_EQ(style & 0xF, c.typeBits) << c.className;
    EXPECT_EQ((style & WS_TABSTOP) != 0, c.tabStop) << c.className;
    EXPECT_EQ(c.control->getID(), GetDlgCtrlID(c.control->getHandle()));
  }
  EXPECT_EQ(windowText(button->getHandle()), "OK");
  RECT rc;
  GetWindowRect(bar->getHandle(), &rc);
  EXPECT_EQ(rc.right - rc.left, GetSystemMetrics(SM_CYHSCROLL));
  long min = -1, max = -1;
  bar->getRange(min, max);  // set up although it never saw WM_CREATE
  EXPECT_EQ(max, 100);
}

}  // namespace
