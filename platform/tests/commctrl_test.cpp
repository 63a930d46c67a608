// Tests of the common controls: classes, bad records, property sheets.

#include <gtest/gtest.h>
#include <platform/CommCtrl.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>
#include <platform/ScriptedUser.h>

#include <string>
#include <vector>

using namespace platform;
namespace user = platform::user;

namespace {

// Drives list views and modal property sheets through their messages and checks both the answers
// and the order in which pages are notified. The fixture builds a sheet header over two page
// records that share one dialog template and one procedure. That procedure logs creations and
// notifications in g_events, tagged with the page's lParam, and SetUp empties the log before a
// test. PropertySheetA returns when the sheet has closed, so a script must be announced beforehand
// and its steps run inside the call.
std::vector<std::string> g_events;

// A page that answers through DWLP_MSGRESULT; its second page refuses to be shown.
INT_PTR pageProc(HWND h, UINT m, WPARAM, LPARAM l) {
  if (m == WM_INITDIALOG) {
    const auto* rec = reinterpret_cast<const PROPSHEETPAGEA*>(l);
    // WM_NOTIFY carries a PSHNOTIFY instead of the page record, so the page number is kept in the
    // window for later.
    SetWindowLongA(h, DWLP_USER, rec->lParam);
    g_events.push_back("init " + std::to_string(rec->lParam));
    return TRUE;
  }
  if (m != WM_NOTIFY) return FALSE;
  const auto* n = reinterpret_cast<const PSHNOTIFY*>(l);
  const LONG_PTR page = GetWindowLongA(h, DWLP_USER);
  // The code is unsigned but holds a small negative number: PSN_SETACTIVE is -200 and is logged as
  // 200.
  g_events.push_back(std::to_string(page) + " notify " +
                     std::to_string(-static_cast<int>(n->hdr.code)));
  // TRUE only says that the message was handled; the sheet takes the real answer from this slot.
  // The slot keeps its value, so 0 has to be written too, or page 2's -1 would stand at its next
  // notification.
  SetWindowLongA(h, DWLP_MSGRESULT, n->hdr.code == PSN_SETACTIVE && page == 2 ? -1 : 0);
  return TRUE;
}

class CommCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    instance = registerModule("commctrl_test");
    DialogTemplate t;
    t.caption = "Pagina";
    addDialogTemplate(instance, 600, t);
    setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    for (int i = 0; i < 2; ++i) {
      pages[i].hInstance = instance;
      pages[i].pszTemplate = MAKEINTRESOURCEA(600);
      pages[i].pfnDlgProc = &pageProc;
      pages[i].lParam = i + 1;
    }
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hInstance = instance;
    header.pszCaption = "Foglio";
    header.nPages = 2;
    // The header points at the fixture's own array, so a test that changes pages[1] changes what
    // the sheet reads.
    header.ppsp = pages;
  }
  void TearDown() override {
    EXPECT_EQ(pendingExpectedDialogs(), 0);
    clearExpectedDialogs();
    // A test's handler may refer to its local variables, so it must not outlast the test.
    setFailureHandler({});
  }
  HINSTANCE instance = nullptr;
  PROPSHEETPAGEA pages[2];
  PROPSHEETHEADERA header;
};

TEST_F(CommCtrlTest, ClassesExistOnlyAfterInitCommonControls) {
  // A fresh process under CTest: nothing has initialised them yet.
  if (!GetClassInfoExA(nullptr, "SysTabControl32", nullptr)) {
    EXPECT_EQ(CreateWindowExA(0, "SysListView32", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              instance, nullptr),
              nullptr);
  }
  InitCommonControls();
  InitCommonControls();  // a second call changes nothing
  HWND lv = CreateWindowExA(0, "SysListView32", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                            instance, nullptr);
  ASSERT_NE(lv, nullptr);
  LVITEMA item;
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>("Caposaldo");
  EXPECT_EQ(SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 0);
  LVFINDINFOA find;
  find.flags = LVFI_PARTIAL;
  find.psz = "capo";
  // Start -1 searches from the first item, and "capo" matches the beginning of "Caposaldo"
  // whatever the case.
  EXPECT_EQ(
      SendMessageA(lv, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 0);
  EXPECT_EQ(listViewCalls(lv).size(), 2u);
  EXPECT_EQ(listViewCalls(lv)[1].text, "capo");
  DestroyWindow(lv);
}

TEST_F(CommCtrlTest, BadRecordsAreRefused) {
  PROPSHEETPAGEA wrong = pages[0];
  wrong.dwSize = 40;
  EXPECT_EQ(CreatePropertySheetPageA(&wrong), nullptr);
  EXPECT_EQ(CreatePropertySheetPageA(nullptr), nullptr);
  EXPECT_FALSE(DestroyPropertySheetPage(nullptr));
  PROPSHEETHEADERA bad = header;
  bad.dwSize = 40;
  EXPECT_EQ(PropertySheetA(&bad), -1);
  bad = header;
  bad.dwFlags = 0;
  EXPECT_EQ(PropertySheetA(&bad), -1);
  // The first page is still valid here, so the empty log shows that the records are checked before
  // a page is created.
  pages[1].dwSize = 0;
  EXPECT_EQ(PropertySheetA(&header), -1);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(CommCtrlTest, SheetReadsThePagesAnswersDirectly) {
  HWND tab = nullptr;
  expectPropertySheet({
      user::selectTab(1),  // the second page refuses to be shown
      user::call([&](HWND h) {
        tab = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETTABCONTROL, 0, 0));
        EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(SendMessageA(h, PSM_SETCURSEL, 1, 0), FALSE);
        EXPECT_EQ(SendMessageA(h, PSM_ADDPAGE, 0, 0), FALSE);
      }),
      user::clickSheetButton(IDCANCEL),
  });
  EXPECT_EQ(PropertySheetA(&header), 0);
  // Selecting tab 1 asks page 1 to leave (201), creates page 2 and offers it activation (200),
  // which it refuses. PSM_SETCURSEL repeats 201 and 200 without a second init, because the page's
  // window was kept. Cancel asks the active page 1 (209), then resets both pages (203).
  EXPECT_EQ(g_events, (std::vector<std::string>{"init 1", "1 notify 200", "1 notify 201", "init 2",
                                                "2 notify 200", "1 notify 201", "2 notify 200",
                                                "1 notify 209", "1 notify 203", "2 notify 203"}));
}

TEST_F(CommCtrlTest, AnUnannouncedSheetIsReportedAndCancelled) {
  std::vector<std::string> failures;
  // Replaces the fixture's handler, which would turn the expected report into a test failure.
  setFailureHandler([&](const std::string& what) { failures.push_back(what); });
  EXPECT_EQ(PropertySheetA(&header), 0);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Foglio"), std::string::npos);
}

}  // namespace
