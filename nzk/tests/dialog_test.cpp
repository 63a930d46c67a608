// Tests of modal dialogs: keys, focus, nesting, threads, watchdog, boxes.

#include <gtest/gtest.h>
#include <nzk/GDC.h>
#include <nzk/GDlg.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/ScriptedUser.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "TestFrame.h"

using namespace platform;
namespace user = platform::user;

namespace {

// kMissing names a template that is not registered. kStatus serves twice: as the id of a control
// and as the id of a string in the module.
enum : int {
  kMain = 100,
  kChild = 101,
  kBare = 102,
  kMissing = 199,
  kLabel = 1000,
  kCheck = 1001,
  kRadioA = 1002,
  kRadioB = 1003,
  kStatus = 1004,
  kOpen = 1005,
};

// Registers three templates and one string on the first call; later calls return the same module.
GModule& dialogModule() {
  static GModule m = [] {
    HINSTANCE h = registerModule("nzk_dialog_test");
    DialogTemplate main;
    main.caption = "Parametri";
    // The order of the items is the tab order. OK is the first tab stop and Annulla the second,
    // which the focus tests count on.
    main.items = {
        {"static", "Quota", kLabel, WS_VISIBLE, 0, 5, 5, 40, 8},
        {"button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 80, 40, 14},
        {"button", "Annulla", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 50, 80, 40, 14},
        {"button", "Verifica", kCheck, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, 5,
         20, 60, 10},
        {"button", "A", kRadioA, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 35,
         30, 10},
        {"button", "B", kRadioB, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 40, 35, 30, 10},
        {"static", "", kStatus, WS_VISIBLE | WS_GROUP, 0, 5, 50, 100, 8},
        {"button", "Altro...", kOpen, WS_VISIBLE | WS_TABSTOP, 0, 100, 80, 40, 14},
    };
    addDialogTemplate(h, kMain, main);
    DialogTemplate child;
    child.caption = "Dettaglio";
    // The button is an ordinary push button, not the default one, so Enter here tests the case of
    // a dialog without a default id.
    child.items = {
        {"button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 5, 5, 40, 14}};
    addDialogTemplate(h, kChild, child);
    DialogTemplate bare;  // no push buttons at all
    bare.items = {
        {"button", "Verifica", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 5, 5, 60, 10},
        {"static", "", kStatus, WS_VISIBLE | WS_TABSTOP, 0, 5, 20, 60, 10}};
    addDialogTemplate(h, kBare, bare);
    // The text that MainDlg::OnOK shows when it refuses to close; messageBox finds it by number.
    addStrings(h, {{kStatus, "Valore non valido"}});
    return GModule(h);
  }();
  return m;
}

// Written by MainDlg in the order of its handlers and emptied in SetUp. A test that runs two
// dialogs must clear it between them.
std::vector<std::string> g_log;

// Screen rectangle to dialog client coordinates.
void OffsetRectForTest(RECT& r, POINT origin) {
  // The same shift goes to both corners, so width and height do not change.
  r.left -= origin.x;
  r.right -= origin.x;
  r.top -= origin.y;
  r.bottom -= origin.y;
}

// A control object bound to a dialog item by the dialog's setupWindow.
class Item : public GWnd {
 public:
  // Only parent and id are given; place, size and style come from the template, and the flag marks
  // the object as belonging to such an item.
  Item(GWnd* parentWnd, int id) : GWnd(parentWnd, id, nullptr, nullptr) { setFlag(wfDialogItem); }
};

// A dialog item that counts its paints.
class Painted : public Item {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  using Item::Item;
  int paints = 0;
  // The paint DC is needed although nothing is drawn: Windows repeats WM_PAINT until the invalid
  // area has been dealt with.
  void OnPaint() {
    GPaintDC dc(handle);
    ++paints;
  }
};

// The map names GWnd as its base because Item, the direct base class, declares no map.
NZK_BEGIN_MESSAGE_MAP(Painted, GWnd)
nzkMessage<12>(WM_PAINT, &Painted::OnPaint), NZK_END_MESSAGE_MAP();

// A dialog item that keeps the Tab key for itself.
class TabEater : public Item {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  using Item::Item;
  int keys = 0;
  // The dialog manager asks this before it uses Tab to move the focus; with this answer the key
  // arrives as WM_KEYDOWN instead.
  UINT OnGetDlgCode() { return DLGC_WANTTAB; }
  void OnKeyDown(UINT, UINT, UINT) { ++keys; }
};

NZK_BEGIN_MESSAGE_MAP(TabEater, GWnd)
nzkMessage<35>(WM_GETDLGCODE, &TabEater::OnGetDlgCode),
    nzkMessage<16>(WM_KEYDOWN, &TabEater::OnKeyDown), NZK_END_MESSAGE_MAP();

// The dialog under most of these tests. It logs its handlers in g_log, refuses OK while the check
// box is clear, and can open a second dialog from its own button.
class MainDlg : public GDlg {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  explicit MainDlg(GThread* threadState, bool focusFirstItem = true)
      : GDlg(nullptr, kMain, &dialogModule(), threadState), focusFirst(focusFirstItem) {
    check = new Item(this, kCheck);
    status = new Painted(this, kStatus);
  }
  // Logs yes if three things hold by now: the object has the handle of the template item, the
  // handle leads back to the object, and the window is subclassed.
  bool OnInitDialog() override {
    g_log.push_back(std::string("init, item bound: ") +
                    (check->getHandle() == GetDlgItem(handle, kCheck) &&
                             FromHandlePermanent(check->getHandle()) == check &&
                             check->isFlagSet(wfSubclassed)
                         ? "yes"
                         : "no"));
    // Whoever sets the focus here must answer false. With true the dialog manager would move it to
    // the first tab stop.
    if (!focusFirst) SetFocus(GetDlgItem(handle, IDCANCEL));
    return focusFirst;
  }
  // Ends only once the check box is checked.
  void OnOK() override {
    g_log.push_back("OnOK");
    // Returning without the call to GDlg::OnOK is what keeps the dialog open; the log entry is
    // made in either case.
    if (isDlgButtonChecked(kCheck) != BST_CHECKED) {
      messageBox(static_cast<long>(kStatus), "Errore", MB_OK | MB_ICONWARNING);
      return;
    }
    GDlg::OnOK();
  }
  void OnCancel() override {
    g_log.push_back("OnCancel");
    GDlg::OnCancel();
  }
  // Runs a nested modal loop inside the click handler, so the entry is written after the child has
  // closed and before this dialog handles its next step.
  void onOpen() {
    GDlg child(this, kChild);
    g_log.push_back("child answered " + std::to_string(child.doModal()));
  }
  Item* check;
  Painted* status;
  bool focusFirst;
};

NZK_BEGIN_MESSAGE_MAP(MainDlg, GDlg)
nzkCommand<12>(BN_CLICKED, kOpen, kOpen, &MainDlg::onOpen), NZK_END_MESSAGE_MAP();

class DialogTest : public ScriptedUserTest {
 protected:
  void SetUp() override {
    g_log.clear();
    dialogModule();
    clearMessageBoxLog();
    ScriptedUserTest::SetUp();
  }
  // Removes the responder, because the one a test sets holds references to locals that end with
  // the test body.
  void TearDown() override {
    setMessageBoxResponder({});
    ScriptedUserTest::TearDown();
  }
};

TEST_F(DialogTest, MissingTemplateAnswersMinusOneWithoutMessages) {
  // The window count is compared with the one after the run, so a window left behind by the failed
  // start would show.
  const int windows = windowCount();
  GDlg dlg(nullptr, kMissing, &dialogModule(), thread);
  // No script is queued, and the fixture's failure handler would fail the test if the platform
  // reported anything.
  EXPECT_EQ(dlg.doModal(), -1);
  EXPECT_EQ(dlg.getHandle(), nullptr);
  EXPECT_FALSE(dlg.isFlagSet(GWnd::wfExists));
  EXPECT_EQ(windowCount(), windows);
}

TEST_F(DialogTest, EscapeCancelsAndEnterOnTheDefaultButtonValidatesFirst) {
  {
    MainDlg dlg(thread);
    expectDialog(kMain, {user::key(VK_ESCAPE)});
    EXPECT_EQ(dlg.doModal(), IDCANCEL);
    EXPECT_EQ(g_log, (std::vector<std::string>{"init, item bound: yes", "OnCancel"}));
    EXPECT_EQ(dlg.getHandle(), nullptr);  // no window after the run
  }
  // Drops the lines of the first run, so that the second dialog's log can be compared whole.
  g_log.clear();
  MainDlg dlg(thread);
  UINT checked = 99;
  expectDialog(kMain,
               {user::focus(kRadioA), user::key(VK_RETURN), user::click(kCheck),
                user::readCheck(kCheck, checked), user::focus(kRadioA), user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(checked, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(g_log, (std::vector<std::string>{"init, item bound: yes", "OnOK", "OnOK"}));
  // The first Enter was refused with the module's text, owned by the dialog.
  const auto boxes = messageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Valore non valido");
  EXPECT_EQ(boxes[0].caption, "Errore");
  EXPECT_NE(boxes[0].owner, nullptr);
}

// OnInitDialog answers false here and has put the focus on Annulla, which is not the first tab
// stop. Closing the window by its box then gives IDCANCEL.
TEST_F(DialogTest, CloseBoxCancelsAndFocusStaysWhereInitPutIt) {
  MainDlg dlg(thread, false);
  HWND focus = nullptr, cancel = nullptr;
  expectDialog(kMain, {user::call([&](HWND d) {
                         focus = GetFocus();
                         cancel = GetDlgItem(d, IDCANCEL);
                       }),
                       user::close()});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  EXPECT_EQ(focus, cancel);
}

TEST_F(DialogTest, KeyboardMovesFocusAndRadiosAreGrouped) {
  MainDlg dlg(thread);
  int afterTab = 0;
  UINT a = 9, b = 9;
  expectDialog(kMain,
               {user::key(VK_TAB), user::call([&](HWND) { afterTab = GetDlgCtrlID(GetFocus()); }),
                user::click(kRadioA), user::click(kRadioB), user::readCheck(kRadioA, a),
                user::readCheck(kRadioB, b), user::key(VK_ESCAPE)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  // The first tab stop had the focus after init; Tab goes to the next one.
  EXPECT_EQ(afterTab, IDCANCEL);
  EXPECT_EQ(a, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(b, static_cast<UINT>(BST_CHECKED));
}

// Both scripts are queued before the first dialog runs. The click on kOpen starts the child, its
// script ends it with IDOK, which is 1, and the outer script goes on with Escape.
TEST_F(DialogTest, NestedDialogsRunTheirOwnScripts) {
  MainDlg dlg(thread);
  expectDialog(kMain, {user::click(kOpen), user::key(VK_ESCAPE)});
  expectDialog(kChild, {user::key(VK_RETURN)});  // no default id: IDOK is sent anyway
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"init, item bound: yes", "child answered 1", "OnCancel"}));
}

TEST_F(DialogTest, AnotherThreadSetsTextsAndEndsTheDialog) {
  MainDlg dlg(thread);
  std::thread reader;
  std::string seen;
  // Without this signal the other thread could end the dialog before the script had read the text.
  std::promise<void> read;  // the script has read the text: the thread may end the dialog
  expectDialog(kMain, {user::call([&](HWND d) {
                         // The thread starts from a step of the script, when the window exists.
                         // The future can't be copied, so it is moved into the lambda.
                         reader = std::thread([&dlg, d, done = read.get_future()] {
                           SetDlgItemTextA(d, kStatus, "Punto 12");  // a send served by the loop
                           // OnOK refuses while the box is clear, so it has to be checked before
                           // the thread calls it.
                           dlg.checkDlgButton(kCheck, BST_CHECKED);
                           done.wait();
                           dlg.OnOK();  // EndDialog from this thread
                         });
                       }),
                       user::waitForText(kStatus, "Punto 12"), user::readText(kStatus, seen),
                       user::call([&](HWND) { read.set_value(); }), user::waitForEnd()});
  EXPECT_EQ(dlg.doModal(), IDOK);
  // Joined before the dialog and the promise, which the thread uses by reference, go out of scope.
  reader.join();
  EXPECT_EQ(seen, "Punto 12");
}

TEST_F(DialogTest, LoopPaintsAndEndDialogOnlyMarksTheEnd) {
  MainDlg dlg(thread);
  bool aliveAfterEnd = false;
  expectDialog(
      kMain, {user::call([&](HWND) {
                // The counter is reset first, so paints from the opening of the dialog can't
                // satisfy the wait below.
                dlg.status->paints = 0;
                dlg.status->invalidate();
              }),
              user::waitFor([&](HWND) { return dlg.status->paints > 0; }), user::call([&](HWND d) {
                dlg.EndDialog(7);
                // Checked in the same step as EndDialog: window and handle still exist, and go
                // only when doModal returns 7.
                aliveAfterEnd = IsWindow(d) && dlg.getHandle() == d;
              })});
  EXPECT_EQ(dlg.doModal(), 7);
  EXPECT_TRUE(aliveAfterEnd);
  EXPECT_EQ(dlg.getHandle(), nullptr);
}

TEST_F(DialogTest, EnterSendsIdOkEvenWithoutSuchAButton) {
  GDlg dlg(nullptr, kBare, &dialogModule(), nullptr);  // no thread state of its own
  auto* eater = new TabEater(&dlg, kStatus);
  int focusAfterTab = 0;
  RECT item;
  expectDialog(kBare, {user::focus(kStatus), user::key(VK_TAB), user::call([&](HWND d) {
                         focusAfterTab = GetDlgCtrlID(GetFocus());
                         GetWindowRect(GetDlgItem(d, kCheck), &item);
                         // The client origin in screen coordinates is subtracted from the screen
                         // rectangle, which leaves the place of the item inside the dialog.
                         POINT origin{0, 0};
                         ClientToScreen(d, &origin);
                         OffsetRectForTest(item, origin);
                       }),
                       user::focus(kCheck), user::key(VK_RETURN)});
  EXPECT_EQ(dlg.doModal(), IDOK);
  EXPECT_EQ(focusAfterTab, kStatus);  // the item wanted the Tab key and got it
  EXPECT_EQ(eater->keys, 1);
  // Dialog units at 6 x 13 pixels per 4 x 8: (5, 5, 60, 10) -> (7, 8, 90, 16).
  EXPECT_EQ(item.left, 7);
  // 5 vertical units give 5 * 13 / 8 = 8.125, cut to 8. Horizontally 5 * 6 / 4 = 7.5 is cut to 7.
  EXPECT_EQ(item.top, 8);
  EXPECT_EQ(item.right - item.left, 90);
  EXPECT_EQ(item.bottom - item.top, 16);
}

TEST_F(DialogTest, UnexpectedDialogFailsAndEndsWithCancel) {
  std::vector<std::string> failures;
  // Replaces the fixture's handler, which would fail the test; the failure is expected here and is
  // collected instead.
  setFailureHandler([&](const std::string& what) { failures.push_back(what); });
  MainDlg dlg(thread);
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("unexpected dialog 100"), std::string::npos);
}

TEST_F(DialogTest, WatchdogEndsADialogThatWaitsForNothing) {
  std::vector<std::string> failures;
  setFailureHandler([&](const std::string& what) { failures.push_back(what); });
  const auto watchdog = watchdogTimeout();
  // Short, so that the unmet wait ends quickly. The former value was saved because the setting
  // outlives this test.
  setWatchdogTimeout(std::chrono::milliseconds(20));
  MainDlg dlg(thread);
  expectDialog(kMain, {user::waitForText(kStatus, "never")});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  // Restored before the ASSERT below, which leaves the test at once if it fails.
  setWatchdogTimeout(watchdog);
  ASSERT_EQ(failures.size(), 1u);
  // The message must name the step that hung and the id of its control, 1004 for kStatus.
  EXPECT_NE(failures[0].find("waiting at \"wait for \"never\" in 1004\""), std::string::npos)
      << failures[0];
}

TEST_F(DialogTest, MessageBoxDisablesItsOwnerAndGivesTheFocusBack) {
  MainDlg dlg(thread);
  // Starts as true, so the test fails if the responder never runs.
  bool enabledWhileShown = true;  // of the owner
  HWND focusWhileShown = nullptr, focusBefore = nullptr, focusAfter = nullptr;
  HWND dialog = nullptr, transientParent = nullptr;
  // Runs while the box is up, the one moment when the owner is disabled and the focus lies
  // elsewhere; both are recorded for comparison after the run.
  setMessageBoxResponder([&](const MessageBoxCall& call) {
    enabledWhileShown = IsWindowEnabled(call.owner) != FALSE;
    transientParent = GetParent(GetFocus());
    focusWhileShown = GetFocus();
    return IDOK;
  });
  expectDialog(kMain, {user::call([&](HWND d) {
                         dialog = d;
                         focusBefore = GetFocus();
                         dlg.messageBox("Salvare ?", "Errore", MB_OK);
                         // messageBox has returned by now, so the focus must be back where it was
                         // in focusBefore.
                         focusAfter = GetFocus();
                       }),
                       user::key(VK_ESCAPE)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  EXPECT_FALSE(enabledWhileShown);
  EXPECT_NE(focusWhileShown, focusBefore);
  EXPECT_EQ(transientParent, dialog);  // the transient window under the owner
  EXPECT_EQ(focusAfter, focusBefore);
  EXPECT_EQ(messageBoxLog().back().thread, std::this_thread::get_id());
}

}  // namespace
