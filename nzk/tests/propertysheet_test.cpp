// Tests of property sheets: binding, apply, cancel, wizards, page changes.

#include <gtest/gtest.h>
#include <nzk/GControl.h>
#include <nzk/GPropertySheet.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/ScriptedUser.h>

#include <string>
#include <vector>

#include "TestFrame.h"

using namespace platform;
namespace user = platform::user;

namespace {

// The page ids are also the ids of the dialog templates. kMissing gets no template in sheetModule,
// which the tests use for lookups and runs that must fail.
enum : int { kGeneral = 401, kStations = 402, kPrint = 403, kExtra = 404, kMissing = 499 };
enum : int { kName = 1001 };

// The static is built on the first call, so the templates are added once and shared by the tests.
// Each template holds a static control with id kName, which the GStatic of LogPage is bound to.
GModule& sheetModule() {
  static GModule m = [] {
    HINSTANCE h = registerModule("nzk_propertysheet_test");
    for (int id : {kGeneral, kStations, kPrint, kExtra}) {
      DialogTemplate t;
      t.style = WS_CHILD | WS_CAPTION;
      t.caption = "Pagina " + std::to_string(id);
      t.items = {{"static", "Nome", kName, WS_VISIBLE, 0, 5, 5, 60, 10}};
      addDialogTemplate(h, id, t);
    }
    return GModule(h);
  }();
  return m;
}

// One list for all pages keeps the order of events between pages, not just within one page.
std::vector<std::string> g_log;

// A page that logs every answer it gives; what it answers is set by the test.
class LogPage : public GPropertyPage {
 public:
  LogPage(GWnd* sheet, long id)
      : GPropertyPage(sheet, id, nullptr), name(new GStatic(this, kName)) {}
  bool OnInitDialog() override {
    note("init");
    return GPropertyPage::OnInitDialog();
  }
  // The comma operator logs the call and then yields the field. The field is read at the time of
  // the call, so a script step can change the answer between two clicks.
  int OnSetActive() override { return note("setactive"), showable; }
  int OnKillActive() override { return note("killactive"), leavable; }
  int OnApply() override { return note("apply"), applies; }
  void OnReset() override { note("reset"); }
  int OnQueryCancel() override { return note("querycancel"), cancels; }
  long OnWizardBack() override { return note("back"), back; }
  long OnWizardNext() override { return note("next"), next; }
  int OnWizardFinish() override { return note("finish"), finishes; }
  // The page id goes in front, as in "401 apply", so that entries of different pages can be told
  // apart in the shared log.
  void note(const std::string& what) { g_log.push_back(std::to_string(GetID()) + " " + what); }

  GStatic* name;
  // A 1 agrees and a 0 refuses, so by default a page lets every action of the sheet through.
  int showable = 1, leavable = 1, applies = 1, cancels = 1, finishes = 1;
  // A 0 moves to the neighbouring page, -1 stays, and a page id jumps to that page.
  long back = 0, next = 0;
};

// A test adds its pages, queues a script with expectPropertySheet and then calls doModal, which
// plays it. Checks on live windows therefore sit in script steps, and checks after doModal see the
// sheet once its window is gone.
class PropertySheetTest : public ScriptedUserTest {
 protected:
  void SetUp() override {
    g_log.clear();
    ScriptedUserTest::SetUp();
    // This has to follow the base SetUp, because the sheet takes thread, which is not set in this
    // class.
    sheet = new GPropertySheet(nullptr, "Impostazioni", 0, &sheetModule(), thread);
  }
  void TearDown() override {
    // The sheet goes before the base TearDown, in the reverse order of SetUp, since it was made
    // with the thread state of the fixture.
    delete sheet;
    ScriptedUserTest::TearDown();
  }
  // The page is handed to the sheet as its parent and through addPage. The returned pointer is for
  // setting answers and reading state, and the tests do not delete it.
  LogPage* page(long id) {
    auto* p = new LogPage(sheet, id);
    sheet->addPage(p);
    return p;
  }
  // A step that checks which page the sheet shows.
  UserAction shows(int index) {
    // The index is captured by value because the step runs during doModal, long after shows has
    // returned.
    return user::call([this, index](HWND) {
      EXPECT_EQ(sheet->getActiveIndex(), index);
      GPropertyPage* active = sheet->getActivePage();
      EXPECT_EQ(active, sheet->getPage(index));
    });
  }
  GPropertySheet* sheet = nullptr;
};

TEST_F(PropertySheetTest, PagesBindWhenFirstShownAndMayRefuseToBeLeft) {
  LogPage* general = page(kGeneral);
  LogPage* stations = page(kStations);
  page(kPrint);
  HWND sheetWindow = nullptr;
  expectPropertySheet({
      user::call([&](HWND h) {
        // Kept for the check after the run, when sheet->getHandle() is already null and could not
        // tell whether the window itself was destroyed.
        sheetWindow = h;
        EXPECT_EQ(sheet->getHandle(), h);
        EXPECT_EQ(GetParent(general->getHandle()), h);
        EXPECT_NE(general->name->getHandle(), nullptr);  // bound at init
        EXPECT_EQ(stations->getHandle(), nullptr);       // not shown yet
        EXPECT_EQ(windowText(h), "Impostazioni");
        general->leavable = 0;
      }),
      user::selectTab(1),
      shows(0),
      user::call([&](HWND) { general->leavable = 1; }),
      user::selectTab(1),
      shows(1),
      user::call([&](HWND) { EXPECT_NE(stations->name->getHandle(), nullptr); }),
      user::clickSheetButton(IDOK),
  });
  EXPECT_EQ(sheet->doModal(), 1);
  // The first "401 killactive" is refused, so nothing of 402 follows it. The second one agrees,
  // and only then is 402 initialised and activated. OK first asks the page shown to let go, then
  // applies the pages in sheet order, including 401, which is no longer shown.
  EXPECT_EQ(g_log, (std::vector<std::string>{"401 init", "401 setactive", "401 killactive",
                                             "401 killactive", "402 init", "402 setactive",
                                             "402 killactive", "401 apply", "402 apply"}));
  // The objects outlive their windows: after the run the handles are null and the header no longer
  // points to page records, so the sheet can be run again.
  EXPECT_EQ(sheet->getHandle(), nullptr);
  EXPECT_EQ(general->getHandle(), nullptr);
  EXPECT_EQ(sheet->getHeader().ppsp, nullptr);
  EXPECT_FALSE(IsWindow(sheetWindow));
}

TEST_F(PropertySheetTest, RefusedApplyKeepsTheSheetOnThePage) {
  LogPage* general = page(kGeneral);
  LogPage* stations = page(kStations);
  stations->applies = 0;
  // Starts as true, so the first check passes only if readEnabled really wrote false.
  bool applyEnabled = true;
  expectPropertySheet({
      user::readEnabled(ID_APPLY_NOW, applyEnabled),
      user::call([&](HWND) {
        EXPECT_FALSE(applyEnabled);
        general->setModified(true);
      }),
      user::readEnabled(ID_APPLY_NOW, applyEnabled),
      user::call([&](HWND) { EXPECT_TRUE(applyEnabled); }),
      user::selectTab(1),
      user::clickSheetButton(IDOK),
      shows(1),
      user::call([&](HWND) {
        // The refused OK left the sheet open with the refusing page still current. From here on
        // the page agrees.
        EXPECT_EQ(sheet->getActivePage(), stations);
        stations->applies = 1;
      }),
      user::clickSheetButton(ID_APPLY_NOW),
      user::readEnabled(ID_APPLY_NOW, applyEnabled),
      user::call([&](HWND) { EXPECT_FALSE(applyEnabled); }),
      user::clickSheetButton(IDOK),
  });
  EXPECT_EQ(sheet->doModal(), 1);
  // There are three rounds: the refused OK, Apply Now and the last OK. Each begins again with 401,
  // although that page had already agreed in the round before.
  const std::vector<std::string> applies = {"401 apply", "402 apply", "401 apply",
                                            "402 apply", "401 apply", "402 apply"};
  std::vector<std::string> seen;
  for (const auto& e : g_log)
    if (e.find("apply") != std::string::npos) seen.push_back(e);
  EXPECT_EQ(seen, applies);
}

TEST_F(PropertySheetTest, CancelAsksTheCurrentPageAndResetsEveryPage) {
  LogPage* general = page(kGeneral);
  page(kStations);
  // The Cancel button is refused with this 0, so the sheet must still show page 0 in the next
  // step. After the change to 1, closing the window takes the same path and asks again.
  general->cancels = 0;
  expectPropertySheet({
      user::clickSheetButton(IDCANCEL),
      shows(0),
      user::call([&](HWND) { general->cancels = 1; }),
      user::close(),
  });
  EXPECT_EQ(sheet->doModal(), 0);
  // There is no "402 reset": the second tab was never selected, so that page had no init and is
  // not reset either.
  EXPECT_EQ(g_log, (std::vector<std::string>{"401 init", "401 setactive", "401 querycancel",
                                             "401 querycancel", "401 reset"}));
}

TEST_F(PropertySheetTest, WizardButtonsMoveJumpStayAndFinish) {
  LogPage* first = page(kGeneral);
  LogPage* second = page(kStations);
  LogPage* third = page(kPrint);
  // The walk starts at index 0, and the id 403 leads to index 2. There the 0 of third goes back
  // one page to index 1, where the -1 of second keeps the sheet.
  first->next = kPrint;  // jumps over the second page
  third->back = 0;
  second->back = -1;
  expectPropertySheet({
      user::clickSheetButton(ID_WIZNEXT),
      shows(2),
      user::clickSheetButton(ID_WIZBACK),
      shows(1),
      user::clickSheetButton(ID_WIZBACK),
      shows(1),
      // A disabled Next button keeps the page without asking it.
      user::enableSheetButton(ID_WIZNEXT, false),
      user::call([&](HWND h) {
        g_log.clear();
        PSHNOTIFY n;
        n.hdr.hwndFrom = h;
        n.hdr.code = PSN_WIZNEXT;
        // The notification is sent straight to the page, as if it came from the sheet. The answer
        // -1 keeps the page, and the empty log shows that OnWizardNext was not called.
        EXPECT_EQ(SendMessageA(second->getHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)),
                  -1);
        EXPECT_TRUE(g_log.empty());
        EXPECT_EQ(second->isButtonEnabled(ID_WIZNEXT), 0);
        EXPECT_NE(second->isButtonEnabled(ID_WIZBACK), 0);
        // An id that is no button of the sheet counts as disabled.
        EXPECT_EQ(second->isButtonEnabled(777), 0);
        second->finishes = 0;
      }),
      user::clickSheetButton(ID_WIZFINISH),
      shows(1),
      user::call([&](HWND) { second->finishes = 1; }),
      user::clickSheetButton(ID_WIZFINISH),
  });
  EXPECT_EQ(sheet->doModal(), 1);
}

TEST_F(PropertySheetTest, WizardResultMapsPageIdsToTemplates) {
  LogPage* first = page(kGeneral);
  page(kStations);
  // Both 0 and -1 pass unchanged. An id is turned into a template name only if a page of this
  // sheet has it, so 402 becomes MAKEINTRESOURCEA(402) while 499 stays a plain number.
  EXPECT_EQ(first->mapWizardResult(0), 0);
  EXPECT_EQ(first->mapWizardResult(-1), -1);
  EXPECT_EQ(first->mapWizardResult(kStations),
            reinterpret_cast<LRESULT>(MAKEINTRESOURCEA(kStations)));
  EXPECT_EQ(first->mapWizardResult(kMissing), kMissing);
  EXPECT_EQ(first->getRecord().dwSize, sizeof(PROPSHEETPAGEA));
  EXPECT_EQ(first->getRecord().dwFlags, 0u);
  // The record carries the page object in lParam, which ties the system's page back to its C++
  // object.
  EXPECT_EQ(first->getRecord().lParam, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(sheet->getHeader().dwSize, sizeof(PROPSHEETHEADERA));
  EXPECT_EQ(sheet->getHeader().nPages, 2u);
  EXPECT_EQ(sheet->getPageID(kStations), sheet->getPage(1));
  EXPECT_EQ(sheet->getPageID(kMissing), nullptr);
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedBeforeAndWhileRunning) {
  page(kGeneral);
  LogPage* stations = page(kStations);
  page(kPrint);
  sheet->removePage(stations);  // before the run: two pages
  EXPECT_EQ(sheet->getPageCount(), 2);
  // After the removal index 1 is kPrint. The sheet is not running yet, so the call only chooses
  // the page to start with.
  EXPECT_EQ(sheet->setActivePage(1), 1);  // shown first
  sheet->removePage(7);                   // not in the sheet: ignored
  // Captured by reference in the steps, because the page is made in one step and used in later
  // ones.
  LogPage* extra = nullptr;
  // Asks the tab control itself, so the window side is checked as well as the header's page count.
  // It is used only in script steps, while the sheet has a window.
  auto tabs = [&] { return SendMessageA(sheet->getTabControl(), TCM_GETITEMCOUNT, 0, 0); };
  expectPropertySheet({
      shows(1),
      user::call([&](HWND) {
        EXPECT_EQ(tabs(), 2);
        extra = new LogPage(sheet, kExtra);
        sheet->addPage(extra);
        EXPECT_EQ(tabs(), 3);
        EXPECT_EQ(sheet->getHeader().nPages, 3u);
      }),
      user::selectTab(2),
      shows(2),
      user::call([&](HWND) {
        EXPECT_EQ(sheet->getActivePage(), extra);
        // Removing a page in front of the current one must not change the page shown, only its
        // index, which drops from 2 to 1.
        sheet->removePage(0);
        EXPECT_EQ(tabs(), 2);
        EXPECT_EQ(sheet->getActivePage(), extra);
        EXPECT_EQ(sheet->getActiveIndex(), 1);
        // The current page is now the last one, so the neighbour that takes over is the one before
        // it, at index 0.
        sheet->removePage(extra);  // the current page: its neighbour is shown
        EXPECT_EQ(tabs(), 1);
        EXPECT_EQ(sheet->getActiveIndex(), 0);
        EXPECT_EQ(sheet->getHeader().nPages, 1u);
      }),
      user::clickSheetButton(IDOK),
  });
  EXPECT_EQ(sheet->doModal(), 1);
  EXPECT_EQ(sheet->getHeader().ppsp, nullptr);
  EXPECT_EQ(sheet->getPageCount(), 1);
  // kStations was removed before the run, and kGeneral and kExtra during it, which leaves kPrint
  // alone.
  EXPECT_EQ(sheet->getPage(0)->GetID(), kPrint);
}

TEST_F(PropertySheetTest, SetActivePageAndTitleWhileRunning) {
  page(kGeneral);
  page(kStations);
  // PSH_PROPTITLE puts the system's prefix in front of the text, and \xE0 in the expected title is
  // the accented a in Windows-1252. Setting a title with flags 0 during the run drops the prefix
  // again.
  sheet->setTitle("Rilievo", PSH_PROPTITLE);
  expectPropertySheet({
      user::call([&](HWND h) {
        EXPECT_EQ(windowText(h), "Propriet\xE0 - Rilievo");
        sheet->setTitle("Strade", 0);
        EXPECT_EQ(windowText(h), "Strade");
        EXPECT_EQ(sheet->setActivePage(1), 1);
      }),
      shows(1),
      user::clickSheetButton(IDOK),
  });
  EXPECT_EQ(sheet->doModal(), 1);
}

TEST_F(PropertySheetTest, APageRunsItsOwnScriptWhileItIsShown) {
  page(kGeneral);
  LogPage* stations = page(kStations);
  std::vector<std::string> steps;
  expectPropertySheet({
      user::call([&](HWND) { steps.push_back("sheet"); }),
      user::selectTab(1),
      user::call([&](HWND) { steps.push_back("sheet again"); }),
      user::clickSheetButton(IDOK),
  });
  // This script is tied to the page by its template id and runs when the page is shown, inside the
  // sheet's own selectTab(1) step. That is why "page" comes before "sheet again".
  expectDialog(kStations, {
                              user::call([&](HWND h) {
                                EXPECT_EQ(h, stations->getHandle());
                                steps.push_back("page");
                              }),
                              user::selectTab(0),
                          });
  EXPECT_EQ(sheet->doModal(), 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"sheet", "page", "sheet again"}));
  // The page's own tab change went back to the first page before OK.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"401 init", "401 setactive", "401 killactive", "402 init",
                                      "402 setactive", "402 killactive", "401 setactive",
                                      "401 killactive", "401 apply", "402 apply"}));
}

TEST_F(PropertySheetTest, SheetOfAWindowIsOwnedByItAndNotMadeWithIt) {
  // The parent's window is made after the sheet object, and its setup
  // leaves the sheet to PropertySheetA.
  GWnd frame(static_cast<GWnd*>(nullptr), &sheetModule(), thread);
  frame.disableAutoCreate();
  GPropertySheet* owned = new GPropertySheet(&frame, "Stampa", 0);
  owned->addPage(new LogPage(owned, kPrint));
  // getAttrs gives a const view, hence the cast. The style must be set before create, which makes
  // the window from these attributes; the frame has no parent window and so has to be a popup.
  auto* popup = const_cast<GWndCreateAttrs*>(frame.getAttrs());
  popup->style = WS_POPUP;
  ASSERT_TRUE(frame.create());
  EXPECT_EQ(owned->getHandle(), nullptr);
  expectPropertySheet({
      user::call([&](HWND h) { EXPECT_EQ(GetParent(h), frame.getHandle()); }),
      user::clickSheetButton(IDOK),
  });
  EXPECT_EQ(owned->doModal(), 1);
}

TEST_F(PropertySheetTest, RefusedPagesAndMissingTemplates) {
  LogPage* general = page(kGeneral);
  LogPage* stations = page(kStations);
  // The page refuses to be activated, so selecting its tab must end with page 0 shown.
  stations->showable = 0;
  expectPropertySheet({user::selectTab(1), shows(0), user::clickSheetButton(IDOK)});
  EXPECT_EQ(sheet->doModal(), 1);
  (void)general;

  // A run can follow another, and a page without template ends it at once.
  sheet->addPage(new LogPage(sheet, kMissing));
  // Index 2 is the page without a template. Starting on it makes the run meet the missing template
  // at once, and doModal answers -1, apart from 0 for cancel and 1 for OK.
  sheet->setActivePage(2);
  EXPECT_EQ(sheet->doModal(), -1);
  EXPECT_EQ(sheet->getHeader().ppsp, nullptr);
  clearExpectedDialogs();
}

}  // namespace
