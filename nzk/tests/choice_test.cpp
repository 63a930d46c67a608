// Tests of list and combo boxes: selection, exact search, check list, drawing.

#include <gtest/gtest.h>
#include <nzk/GChoiceBox.h>
#include <nzk/GDlg.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/Gdi.h>
#include <platform/MessageBox.h>
#include <platform/ScriptedUser.h>

#include <string>
#include <vector>

#include "TestFrame.h"

using namespace platform;
namespace user = platform::user;

namespace {

// The ids of the boxes run without gaps from kSingle to kNoChecks. ChoiceDlg::OnCommand relies on
// this and takes that range as its own controls, so a new box id must fall inside it.
enum : int {
  kDialog = 400,
  kSingle = 1301,
  kMultiple = 1302,
  kCombo = 1303,
  kDropList = 1304,
  kChecks = 1305,
  kNoChecks = 1306,
};

// The check list sits at 100,5 dialog units: 150,8 pixels.
constexpr int kChecksX = 150;
// Also the origin for the clicks of the check list test, which are given in pixels of the dialog,
// while rasterPixel is asked with coordinates of the list itself.
constexpr int kChecksY = 8;
// Row height in pixels: row n of the check list begins n * 13 below its top, so row 2 begins at 26
// in the list and at 34 in the dialog.
constexpr int kRow = 13;

// The module is a function static, so the template is registered on the first call alone and all
// tests share one object. Dialogs keep using its address, which therefore must not change.
GModule& choiceModule() {
  static GModule m = [] {
    HINSTANCE h = registerModule("nzk_choice_test");
    DialogTemplate t;
    t.caption = "Scelta";
    // Tab stops let the keyboard reach the boxes. The sort, multiple selection and notify styles
    // are added per item, because the tests depend on which box has them.
    const DWORD item = WS_VISIBLE | WS_TABSTOP;
    // No LBS_SORT here: the rows must keep the order of the items array, since the tests find an
    // item by its row.
    const DWORD checks = item | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    t.items = {
        {"listbox", "", kSingle, item | LBS_SORT | LBS_NOTIFY, 0, 5, 5, 60, 40},
        {"listbox", "", kMultiple, item | LBS_SORT | LBS_MULTIPLESEL, 0, 5, 50, 60, 40},
        {"combobox", "", kCombo, item | CBS_DROPDOWN | CBS_SORT, 0, 70, 5, 25, 12},
        {"combobox", "", kDropList, item | CBS_DROPDOWNLIST, 0, 70, 20, 25, 12},
        {"listbox", "", kChecks, checks, 0, 100, 5, 60, 40},
        {"listbox", "", kNoChecks, checks, 0, 100, 50, 60, 20},
        {"button", "OK", IDOK, item | BS_DEFPUSHBUTTON, 0, 5, 100, 40, 14},
    };
    addDialogTemplate(h, kDialog, t);
    return GModule(h);
  }();
  return m;
}

class ChoiceDlg : public GDlg {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  // The control objects are made before any window exists and meet their template items when the
  // dialog runs. The check list works on the caller's array, so items must outlive the dialog;
  // with nullptr and 0 the list is empty.
  ChoiceDlg(GThread* threadState, GCheckListItem* items, int count)
      : GDlg(nullptr, kDialog, &choiceModule(), threadState) {
    single = new GListBox(this, kSingle);
    multiple = new GListBox(this, kMultiple);
    // The limit of 6 counts the terminating null: typing 1234567 leaves 12345.
    combo = new GComboBox(this, kCombo, 6);
    dropList = new GComboBox(this, kDropList);
    checks = new GCheckList(this, kChecks, items, count);
    noChecks = new GCheckList(this, kNoChecks, nullptr, 0);
  }
  // Runs once the controls have windows, as strings can't be added earlier. The answer true leaves
  // the first focus to the dialog manager.
  bool OnInitDialog() override {
    // Both lists have LBS_SORT, which orders without regard to case, so the indexes become alfa 0,
    // Beta 1, Zeta 2 whatever the order of adding.
    for (GChoiceBox* box : {static_cast<GChoiceBox*>(single), static_cast<GChoiceBox*>(multiple)})
      for (const char* text : {"Zeta", "alfa", "Beta"})
        static_cast<GListBox*>(box)->addString(text);
    for (const char* text : {"Zeta", "alfa", "Beta"}) combo->addString(text);
    // This box has no CBS_SORT, so the order of adding stays: Leica 0, Topcon 1, Nikon 2.
    for (const char* text : {"Leica", "Topcon", "Nikon"}) dropList->addString(text);
    return true;
  }
  // Selection changes (1) and close-ups (8).
  void onCommand(UINT id, UINT code) {
    // List and combo boxes share code 1 for a changed selection; 8 comes from combo boxes. Other
    // codes, such as focus or edit changes, are dropped so that tests can compare the log exactly.
    // An entry reads id:code, for example 1304:8.
    if (code == 1 || code == 8) events.push_back(std::to_string(id) + ":" + std::to_string(code));
  }
  // Commands of the list and combo boxes, with their notification codes.
  int OnCommand(WPARAM w, LPARAM l) override {
    // WM_COMMAND packs the control id in the low word of w and the notification code in the high
    // word.
    const UINT id = LOWORD(w);
    if (id >= kSingle && id <= kNoChecks) onCommand(id, HIWORD(w));
    // The base class must still see the command after it is logged; otherwise the OK button would
    // no longer end the dialog.
    return GDlg::OnCommand(w, l);
  }
  // Set in the constructor and still usable after doModal, when their windows are gone and their
  // handles are null.
  GListBox *single, *multiple;
  GComboBox *combo, *dropList;
  GCheckList *checks, *noChecks;
  std::vector<std::string> events;
};

// The map is empty because notifications are caught in the OnCommand override, before the base
// class handles them.
NZK_BEGIN_MESSAGE_MAP(ChoiceDlg, GDlg)
NZK_END_MESSAGE_MAP();

class ChoiceTest : public ScriptedUserTest {
 protected:
  // Registers the template before the base fixture makes the library thread, so both are ready
  // when a test builds its dialog.
  void SetUp() override {
    choiceModule();
    ScriptedUserTest::SetUp();
  }
};

// Runs the same kinds of call on a single and a multiple selection list. Calls that belong to the
// other kind answer -1 and leave the selection alone.
TEST_F(ChoiceTest, ListBoxesSelectSinglyOrMultiplyByStyle) {
  ChoiceDlg dlg(thread, nullptr, 0);
  std::vector<int> single, multiple;
  char cut[3] = {}, whole[16] = {};
  int cutAnswer = 0, wholeAnswer = 0;
  std::vector<std::string> texts;
  // expectDialog just queues the script; the steps run inside doModal. Hence results go to locals
  // captured by reference and are compared after the dialog has ended.
  expectDialog(kDialog, {user::call([&](HWND) {
                           GListBox& s = *dlg.single;
                           // A braced list is evaluated from left to right, so these calls act on
                           // the list in the order written. The selection of index 1 succeeds, the
                           // count is 1, and the three calls for multiple selection answer -1.
                           single = {s.setSelIndex(1), s.getSelCount(), s.getSelIndexes(nullptr, 0),
                                     s.setSelIndexes(nullptr, -1, true),
                                     s.setSelStrings(nullptr, -1, true)};
                           // Three bytes hold Be and the null. The answer is 3 for the cut text,
                           // while the whole text below answers its length, 4.
                           cutAnswer = s.getSelString(cut, sizeof cut);
                           wholeAnswer = s.getSelString(whole, sizeof whole);
                           GListBox& m = *dlg.multiple;
                           // Index 7 does not exist in a list of three, so the call with these two
                           // indexes counts one change.
                           const int some[] = {0, 7};
                           const char* names[] = {"beta", "gamma"};
                           // Trace: setSelIndex is refused (-1) and nothing is selected (0); a
                           // null array with count -1 selects all (3, count 3); index 0 is
                           // deselected (1); beta matches Beta and gamma nothing (1). Zeta alone
                           // remains (count 1), and getSelIndex answers -1 on this kind of list.
                           multiple = {m.setSelIndex(0),
                                       m.getSelCount(),
                                       m.setSelIndexes(nullptr, -1, true),
                                       m.getSelCount(),
                                       m.setSelIndexes(some, 2, false),
                                       m.setSelStrings(names, 2, false),
                                       m.getSelCount(),
                                       m.getSelIndex()};
                           // The buffers start uninitialised, so the loop below reads just the n
                           // that getSelStrings filled; here n is 1.
                           char a[8], b[8];
                           char* buffers[] = {a, b};
                           const int n = m.getSelStrings(buffers, 2, sizeof a);
                           for (int i = 0; i < n; ++i) texts.push_back(buffers[i]);
                         }),
                         user::choose(kSingle, "ze"), user::click(kSingle), user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(single, (std::vector<int>{1, 1, -1, -1, -1}));
  EXPECT_STREQ(cut, "Be");  // sorted without case: alfa, Beta, Zeta
  EXPECT_EQ(cutAnswer, 3);
  EXPECT_STREQ(whole, "Beta");
  EXPECT_EQ(wholeAnswer, 4);
  EXPECT_EQ(multiple, (std::vector<int>{-1, 0, 3, 3, 1, 1, 1, -1}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Zeta"}));
  // The scripted choice, then the click on the first row, each notified.
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"1301:1", "1301:1"}));
  EXPECT_EQ(dlg.single->getHandle(), nullptr);
}

// An exact search has to look past rows that merely begin with the text or differ in case. The
// list box and the combo box must give the same four answers.
TEST_F(ChoiceTest, FindExactStringSearchesOnFromEachPrefixMatch) {
  ChoiceDlg dlg(thread, nullptr, 0);
  std::vector<int> found;
  expectDialog(kDialog, {user::call([&](HWND) {
                           // findExactString belongs to the common base, but inserting and
                           // clearing are done through the derived classes. For each box one of
                           // the two casts below gives null, and that decides which call is made.
                           for (GChoiceBox* box : {static_cast<GChoiceBox*>(dlg.single),
                                                   static_cast<GChoiceBox*>(dlg.dropList)}) {
                             auto* list = dynamic_cast<GListBox*>(box);
                             auto* combo = dynamic_cast<GComboBox*>(box);
                             const auto insert = [&](const char* text, int at) {
                               list ? list->insertString(text, at) : combo->insertString(text, at);
                             };
                             // Removes the strings of OnInitDialog, so the indexes below count
                             // from an empty box.
                             list ? list->clearList() : combo->clearList();
                             // Index -1 appends even in the sorted list, because inserting, unlike
                             // adding, does not sort. The rows end up as abc 0, AB 1, ab 2.
                             insert("abc", -1);
                             // The row abc is a prefix match but not an exact one, so the answer
                             // is -1.
                             found.push_back(box->findExactString("ab", -1));
                             insert("AB", -1);
                             insert("ab", -1);
                             // Starting at -1 searches from the top: abc is too long, AB differs
                             // in case, and row 2 is the match.
                             found.push_back(box->findExactString("ab", -1));
                             // The search begins after row 2, passes the end and comes back to row
                             // 2, which still counts as a find.
                             found.push_back(box->findExactString("ab", 2));  // wraps
                             found.push_back(box->findExactString("x", -1));
                           }
                         }),
                         user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(found, (std::vector<int>{-1, 2, 2, -1, -1, 2, 2, -1}));
}

TEST_F(ChoiceTest, ComboBoxSetsItsTextBySelectingAMatch) {
  ChoiceDlg dlg(thread, nullptr, 0);
  std::vector<std::string> texts;
  std::vector<int> answers;
  size_t eventsBefore = 0, eventsAfterSetCursel = 0;
  const auto text = [&](GComboBox* c) { texts.push_back(windowText(c->getHandle())); };
  // The typed text is read in a step of its own, after the typing, and shows the edit limit at
  // work.
  expectDialog(kDialog, {user::type(kCombo, "1234567"),
                         user::call([&](HWND) { text(dlg.combo); }),  // limit 6
                         user::call([&](HWND) {
                           // The match ignores case and needs just the beginning: be selects Beta
                           // at index 1, and the box then shows the text of the row.
                           dlg.combo->setText("be");
                           text(dlg.combo);
                           answers.push_back(dlg.combo->getSelIndex());
                           // No row begins with Quota, so the selection becomes -1 and the text
                           // goes into the edit field, all of it selected: 0 to 5.
                           dlg.combo->setText("Quota");
                           text(dlg.combo);
                           int start = -1, end = -1;
                           dlg.combo->getEditSel(start, end);
                           answers.insert(answers.end(), {dlg.combo->getSelIndex(), start, end});
                           GComboBox& d = *dlg.dropList;
                           d.setWindowText("Pentax");  // refused
                           text(&d);
                           // A drop-down list has no edit field to select in, so the answer is
                           // CB_ERR. Asking for the data of item -1 while nothing is selected
                           // answers CB_ERR too.
                           answers.push_back(d.setEditSel(0, 1));
                           answers.push_back(static_cast<int>(d.getItemData(-1)));
                           // The log length is taken around setSelIndex, so entries from earlier
                           // steps do not matter. Selecting by program sends no notification,
                           // unlike user::choose.
                           eventsBefore = dlg.events.size();
                           d.setSelIndex(1);  // notifies nothing
                           text(&d);
                           eventsAfterSetCursel = dlg.events.size();
                         }),
                         user::choose(kDropList, "le"),
                         user::call([&](HWND) { text(dlg.dropList); }), user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(texts, (std::vector<std::string>{"12345", "Beta", "Quota", "", "Topcon", "Leica"}));
  EXPECT_EQ(answers, (std::vector<int>{1, -1, 0, 5, CB_ERR, CB_ERR}));
  EXPECT_EQ(eventsAfterSetCursel, eventsBefore);
  // The choice: selection change, then close-up.
  ASSERT_GE(dlg.events.size(), 2u);
  // Compares the last two entries alone, so whatever the earlier steps logged is ignored. The size
  // check above keeps end() - 2 inside the vector.
  EXPECT_EQ(std::vector<std::string>(dlg.events.end() - 2, dlg.events.end()),
            (std::vector<std::string>{"1304:1", "1304:8"}));
}

TEST(CheckListItemTest, StatesCycleAndCopiesOwnTheirText) {
  // The initial state 2 makes this a three-state item without a call to setThreeStates; four
  // toggles then lead from 2 to 0, 1, 2 and 0.
  GCheckListItem three("Quote", 2);
  EXPECT_TRUE(three.hasThreeStates());
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    three.toggle();
    states.push_back(three.getState());
  }
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 0}));
  // An item that gives up its third state while indeterminate must land in one of the two left: it
  // becomes checked.
  three.setIndeterminate();
  three.setThreeStates(false);
  EXPECT_TRUE(three.isChecked());
  GCheckListItem two("Punti");
  two.toggle();
  EXPECT_TRUE(two.isChecked());
  two.toggle();
  EXPECT_EQ(two.getState(), 0);

  // The new text of the copy must not reach two, which is checked below to still say Punti.
  GCheckListItem copy(two);
  copy.setText("Stazioni");
  GCheckListItem assigned;
  assigned = copy;
  // Self-assignment must keep the text; releasing the old text before copying would lose it.
  assigned = assigned;
  // Room for four characters and the null, so Stazioni is cut to Staz.
  char buffer[5];
  assigned.getText(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Staz");
  EXPECT_STREQ(two.text(), "Punti");
  // The moved-from item is not used again; the test makes no demand on what is left in it.
  GCheckListItem moved(std::move(copy));
  EXPECT_STREQ(moved.text(), "Stazioni");
}

TEST_F(ChoiceTest, CheckListTogglesBySpaceOrABoxClickAndDrawsTheBox) {
  // Rows 0 and 1 have two states, and row 2 has three because it starts at 2. The digits in the
  // expected states follow this order.
  GCheckListItem items[] = {{"Stazioni", 0}, {"Punti", 1}, {"Quote", 2}};
  ChoiceDlg dlg(thread, items, 3);
  std::vector<std::string> states;
  // Reads the caller's array rather than the control, which shows that a toggle reaches the
  // original items.
  const auto note = [&](HWND) {
    std::string s;
    for (const GCheckListItem& item : items) s += std::to_string(item.getState());
    states.push_back(s);
  };
  // Four pixels below the top of each row: 8 + 13 + 4 = 25 and 8 + 26 + 4 = 38, in dialog
  // coordinates. The box answers up to x = 14 in the list; at 15 a click merely selects.
  const int row1 = kChecksY + kRow + 4, row2 = kChecksY + 2 * kRow + 4;
  // The start value 1 is not black, so a mark or an edge that was not read cannot pass as drawn.
  COLORREF checkMark = 1, emptyBox = 1, boxEdge = 1, indeterminate = 1, selected = 1, other = 1;
  HWND list = nullptr;
  expectDialog(
      kDialog,
      {user::call([&](HWND) {
         list = dlg.checks->getHandle();
         // The raster is switched on first and the list is then invalidated, so that the rows are
         // painted again with pixels that can be read.
         enableRaster(list);
         dlg.checks->invalidate();
       }),
       user::type(kChecks, " "), user::call(note),            // row 0 at the caret
       user::clickAt(kChecksX + 14, row1), user::call(note),  // on the box
       user::clickAt(kChecksX + 15, row1), user::call(note),  // beside it: selects only
       user::clickAt(kChecksX + 14, row2), user::call(note), user::clickAt(kChecksX + 14, row2),
       user::call(note), user::clickAt(kChecksX + 14, row2), user::call(note),
       user::type(kNoChecks, " "),  // nothing to toggle
       user::call([&](HWND) {
         // These points are relative to the list: x = 7 is inside a box, x = 1 on its left edge,
         // and x = 60 to the right of the box, where the row shows its background.
         checkMark = rasterPixel(list, 7, 7);        // row 0 checked
         boxEdge = rasterPixel(list, 1, kRow + 6);   // row 1's box outline
         emptyBox = rasterPixel(list, 7, kRow + 7);  // row 1 unchecked
         indeterminate = rasterPixel(list, 3, 2 * kRow + 3);
         selected = rasterPixel(list, 60, 2 * kRow + 6);  // the last clicked row, inverted
         other = rasterPixel(list, 60, kRow + 6);
       }),
       user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  // Space checks row 0 (112), the box click clears row 1 (102), the click beside it changes
  // nothing, and three clicks take row 2 from 2 through 0 and 1 back to 2.
  EXPECT_EQ(states, (std::vector<std::string>{"112", "102", "102", "100", "101", "102"}));
  EXPECT_EQ(checkMark, RGB(0, 0, 0));
  EXPECT_EQ(boxEdge, RGB(0, 0, 0));
  EXPECT_EQ(emptyBox, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(indeterminate, GetSysColor(COLOR_BTNFACE));
  // Selection inverts the row, so the expected colour is the window colour with its 24 bits
  // flipped.
  EXPECT_EQ(selected, GetSysColor(COLOR_WINDOW) ^ 0xFFFFFFu);
  EXPECT_EQ(other, GetSysColor(COLOR_WINDOW));
  // Index 3 is one past the last of three items and must answer null rather than a pointer beyond
  // the array.
  EXPECT_EQ(dlg.checks->getItemAtIndex(3), nullptr);
}

// An owner-drawn combo box that counts the rows it is asked to draw.
class DrawnCombo : public GComboBox {
 public:
  using GComboBox::GComboBox;
  std::vector<int> drawn;
  // Records the row and draws nothing. The cast turns an itemID of all ones, which Windows uses
  // for no item, into -1.
  void drawItem(DRAWITEMSTRUCT* item) override { drawn.push_back(static_cast<int>(item->itemID)); }
};

// Windows sends WM_DRAWITEM to the parent, so the frame has to pass it on to the combo object
// before drawItem can run.
TEST_F(ChoiceTest, OwnerDrawnComboDrawsThroughItsOwnDrawItem) {
  TestFrame frame(&choiceModule(), thread);
  auto* combo = new DrawnCombo(&frame, 9, 0, 0, 100, 20, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0);
  ASSERT_EQ(frame.create(), 1);
  // Without CBS_HASSTRINGS an owner-drawn box keeps the pointer value as item data and reads no
  // text, so the value 1 serves as a row.
  combo->addString(reinterpret_cast<const char*>(1));
  combo->setSelIndex(0);
  // Forces the pending paint now, as no message loop runs in this test.
  UpdateWindow(combo->getHandle());
  EXPECT_EQ(combo->drawn, (std::vector<int>{0}));
}

}  // namespace
