// Tests of the node view: resources, sheet building, sizing, focus, commands.

#include <qvr7utpn/UscitePnt.h>

#include <filesystem>
#include <fstream>

#include "Fixture.h"

// Dynamic creation calls the view's constructor without arguments, so the row sources cannot be
// passed that way; the static pointers below hold them.
IMPLEMENT_DYNCREATE(TestView, CTarvelinaNodeView_Ptn)
RowSource* TestView::first = nullptr;
RowSource* TestView::second = nullptr;

using namespace platform;

TEST_F(ViewsTest, LoadJoinsTheResourceChainAndUnloadLeavesIt) {
  HINSTANCE lib = Qvr8vspnInstance();
  auto chain = AfxResourceChain();
  // Exactly one entry: a library joined twice would still be in the chain after one unload.
  EXPECT_EQ(std::count(chain.begin(), chain.end(), lib), 1);
  EXPECT_EQ(Qvr8vspnModule().hResource, lib);

  // Texts come through the chain while the host's handle is current.
  ASSERT_EQ(AfxGetResourceHandle(), app.m_hInstance);
  CString caption;
  ASSERT_TRUE(caption.LoadString(191));
  EXPECT_EQ(caption.str(), "Propriet\xE0");
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(192));
  EXPECT_EQ(menu.GetMenuString(13111), "T&rova nel libretto..\tCtrl+F");
  // Item 13122 is missing from menu 192 and present in menu 193, so the two menus are told apart
  // by it.
  EXPECT_EQ(menu.GetMenuString(13122), "");
  ASSERT_TRUE(menu.LoadMenu(193));
  EXPECT_EQ(menu.GetMenuString(13122), "O&perazioni sulla Selezione...");

  // Calling the entry point directly plays the unloading. The library leaves the chain, and its
  // strings can no longer be found while the host's handle is current.
  Qvr8vspnEntry(lib, DLL_PROCESS_DETACH, nullptr);
  chain = AfxResourceChain();
  EXPECT_EQ(std::count(chain.begin(), chain.end(), lib), 0);
  EXPECT_FALSE(caption.LoadString(13101));

  // Makes the next attach fail; the entry point must pass the failure on and leave nothing in the
  // chain.
  AfxFailNextExtensionInit(true);
  EXPECT_FALSE(Qvr8vspnEntry(lib, DLL_PROCESS_ATTACH, nullptr));
  chain = AfxResourceChain();
  EXPECT_EQ(std::count(chain.begin(), chain.end(), lib), 0);
}

TEST_F(ViewsTest, EveryTemplateMapsTheShortcutsItsMenuShows) {
  ASSERT_TRUE(open());
  // The Ctrl flag must match in both directions, so a plain F3 entry is not satisfied by Ctrl+F3.
  // Virtual key codes are cast to char because the table's keys are compared as that type.
  auto has = [&](char key, UINT cmd, bool ctrl) {
    for (const AfxAccel& a : frame->accelerators())
      if (a.key == key && a.cmd == cmd && ((a.flags & AfxAccel::FCONTROL) != 0) == ctrl)
        return true;
    return false;
  };
  EXPECT_TRUE(has('F', 13111, true));
  EXPECT_TRUE(has(static_cast<char>(VK_F3), 13115, false));
  EXPECT_TRUE(has('I', 13105, true));
  EXPECT_TRUE(has(static_cast<char>(VK_F8), 13121, false));
}

TEST_F(ViewsTest, OpeningAViewBuildsTheSheetInOrderAndTheActivePageOnly) {
  ASSERT_TRUE(open());
  // "page create" occurs once although the sheet has two pages: the second gets its window only
  // when it is shown, as the null handle of summary confirms below.
  EXPECT_EQ(source.log, (std::vector<std::string>{"sheet create", "page create", "page init",
                                                  "page active", "sheet init"}));
  EXPECT_EQ(sheet()->caption().str(), "Propriet\xE0");
  EXPECT_NE(sheet()->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_EQ(sheet()->GetView(), view());
  EXPECT_EQ(page().GetNode(), &node);
  EXPECT_EQ(page().GetDocument(), &doc);
  EXPECT_EQ(sheet()->summary.m_hWnd, nullptr);
  // The library's handle was current only while the sheet was made.
  EXPECT_EQ(AfxGetResourceHandle(), app.m_hInstance);

  CGridCtrl& g = grid();
  // Four data rows and the header; the four columns are the row number, name, north and height.
  // The data's fourth field, the note, has no column.
  EXPECT_EQ(g.GetRowCount(), 5);
  EXPECT_EQ(g.GetColumnCount(), 4);
  EXPECT_EQ(g.GetFixedRowCount(), 1);
  EXPECT_EQ(g.GetFixedColumnCount(), 1);
  EXPECT_EQ(g.GetDlgCtrlID(), 1204u);
  EXPECT_EQ(g.GetTextBkColor(), 0xE0FFFFu);
  EXPECT_FALSE(g.GetHeaderSort());
  EXPECT_FALSE(g.GetDragAndDrop());
  // The header string has three pieces for four visible columns.
  EXPECT_EQ(g.GetItemText(0, 0).str(), "N.");
  EXPECT_EQ(g.GetItemText(0, 2).str(), "Nord");
  // A column without a piece of the header string shows "?".
  EXPECT_EQ(g.GetItemText(0, 3).str(), "?");
  EXPECT_EQ(g.GetRowHeight(0), 30);
  EXPECT_EQ(g.GetItemText(2, 0).str(), "2");
  EXPECT_EQ(g.GetItemText(2, 1).str(), "P2");
  EXPECT_EQ(g.GetItemText(4, 3).str(), "40.000");
  // Formats without text, state or font bits; the state on its own.
  GV_ITEM item;
  item.row = 1;
  item.col = 2;
  ASSERT_TRUE(g.GetItem(&item));
  EXPECT_EQ(item.crFgClr, 0x123456u);
  EXPECT_EQ(item.nFormat, 0x22u);
  // Column 0 holds the row numbers, which the user may not edit.
  EXPECT_EQ(g.GetItemState(1, 0) & GVIS_READONLY, GVIS_READONLY);
}

TEST_F(ViewsTest, SheetPagesLoadOnlyFromTheCurrentResourceHandle) {
  // Made under the host's handle, the page templates are not found.
  CTarvelinaDoc lone;
  TestSheet direct(nullptr, &source, &other);
  // Creation must fail as a whole and leave no sheet window behind.
  EXPECT_FALSE(direct.Create(main, WS_CHILD, 0));
  EXPECT_EQ(direct.m_hWnd, nullptr);

  // Without the library, the view cannot make its sheet and is refused.
  Qvr8vspnEntry(Qvr8vspnInstance(), DLL_PROCESS_DETACH, nullptr);
  // The detach takes the library out of the chain, and clearing the handle removes the other way
  // to its templates, so the sheet has nowhere to load its pages from.
  Qvr8vspnModule().hResource = nullptr;
  int before = windowCount();
  EXPECT_FALSE(open());
  // A refused view must leave no window behind, and the document must not keep it in its list.
  EXPECT_EQ(windowCount(), before);
  EXPECT_TRUE(doc.views().empty());
}

TEST_F(ViewsTest, ResizingTheFrameResizesSheetTabAndActivePage) {
  ASSERT_TRUE(open());
  // The new size passes down step by step: the sheet fills the frame's 500 by 300, the tab control
  // is one border smaller on each side, the active page loses the tab's insets as well, and the
  // grid takes the page's full width.
  frame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOZORDER);
  RECT r;
  sheet()->GetClientRect(&r);
  EXPECT_EQ(r.right, 500);
  EXPECT_EQ(r.bottom, 300);
  const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
  sheet()->GetTabControl()->GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 500 - 2 * bx);
  EXPECT_EQ(r.bottom - r.top, 300 - 2 * by);
  page().GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 500 - 2 * bx - CTabCtrl::kInsetLeft - CTabCtrl::kInsetRight);
  EXPECT_EQ(r.bottom - r.top, 300 - 2 * by - CTabCtrl::kInsetTop - CTabCtrl::kInsetBottom);
  grid().GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 500 - 2 * bx - CTabCtrl::kInsetLeft - CTabCtrl::kInsetRight);
}

TEST_F(ViewsTest, FocusAndActivationReachTheSheet) {
  ASSERT_TRUE(open());
  // Only the increase counts, so the values are taken just before the focus is set.
  int coord = clearedPaneCoordCount(), layer = clearedPaneLayerCount();
  view()->SetFocus();
  EXPECT_EQ(clearedPaneCoordCount(), coord + 1);
  EXPECT_EQ(clearedPaneLayerCount(), layer + 1);
  // The focus was given to the view but must end on the sheet inside it.
  EXPECT_EQ(GetFocus(), sheet()->m_hWnd);
  view()->SendMessage(WM_ACTIVATE, 1, 0);
  // The 1 in the log is the message's wParam, passed on to the sheet.
  EXPECT_EQ(source.log.back(), "sheet activate 1");
}

TEST_F(ViewsTest, FrameCommandsReachTheActivePageUnlessDisabled) {
  ASSERT_TRUE(open());
  // Nothing selected: delete is disabled and does nothing.
  EXPECT_FALSE(frame->IsCommandEnabled(ID_ELIMINA_RIGA));
  // Sent as a raw message and not through RunCommand, so the disabled state must hold on this way
  // too.
  frame->SendMessage(WM_COMMAND, ID_ELIMINA_RIGA, 0);
  EXPECT_EQ(source.rows.size(), 4u);

  select(2, 0, 2, 3);
  EXPECT_TRUE(frame->IsCommandEnabled(ID_ELIMINA_RIGA));
  frame->RunCommand(ID_ELIMINA_RIGA);
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P3", "P4"}));

  // A command routed from inside a page command finds the view closed.
  frame->RunCommand(50001);
  EXPECT_FALSE(page().reentryAnswer);
  // A handler that throws leaves the routing open for the next command.
  EXPECT_THROW(view()->OnCmdMsg(50002, CN_COMMAND, nullptr, nullptr), std::runtime_error);
  // The working command is the proof that the routing was opened again: three rows were left after
  // the deletion, and one more makes four.
  frame->RunCommand(ID_AGGIUNGE_RIGA);
  EXPECT_EQ(source.rows.size(), 4u);
}

TEST_F(ViewsTest, AcceleratorsWorkFromTheGridExceptInHelpMode) {
  ASSERT_TRUE(open());
  grid().SetFocus();
  select(1, 1, 1, 1);
  // The key is pressed while the grid has the focus and must still arrive as the insert command:
  // an empty row appears above P1.
  app.PressKey(VK_F5);
  EXPECT_EQ(source.rows.size(), 5u);
  EXPECT_EQ(source.rows[0][0], "");

  // Both frames are put in help mode; the same key must then leave the five rows alone.
  main->m_bHelpMode = TRUE;
  frame->m_bHelpMode = TRUE;
  select(1, 1, 1, 1);
  app.PressKey(VK_F5);
  EXPECT_EQ(source.rows.size(), 5u);
}

TEST_F(ViewsTest, PrintAndExportNeedTheStateFlagAndAGroup) {
  ASSERT_TRUE(open());
  // At this point the book has no group yet, so all three commands are disabled.
  for (UINT id : {ID_STAMPA_TUTTO, ID_STAMPA_SELEZ, ID_FILE_ASCII})
    EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
  CLibPnt& book = data->GetLibPnt();
  book.AddGrp()->SetLabels("Caposaldi", "", "", "");
  CPunPnt* p = book.AddPtn(0);
  p->SetNome("CS1");
  p->SetCode("ch");
  // The group now exists, but with the flag off the command stays disabled; neither condition is
  // enough alone.
  view()->SetStateFlag(false);
  EXPECT_FALSE(frame->IsCommandEnabled(ID_STAMPA_TUTTO));
  view()->SetStateFlag(true);
  EXPECT_TRUE(frame->IsCommandEnabled(ID_STAMPA_TUTTO));

  CPrtLbPn::clearCalls();
  frame->RunCommand(ID_STAMPA_TUTTO);
  frame->RunCommand(ID_STAMPA_SELEZ);
  auto calls = CPrtLbPn::calls();
  ASSERT_EQ(calls.size(), 2u);
  // Both commands end in the same print call and differ in this flag: true for the whole book,
  // false for the selection.
  EXPECT_TRUE(calls[0].all);
  EXPECT_FALSE(calls[1].all);
  EXPECT_EQ(calls[0].window, view()->m_hWnd);
  EXPECT_EQ(calls[0].path, "C:\\lavori\\rilievo.jx1");

  auto dir = std::filesystem::temp_directory_path() / "qvr8vspn_ascii";
  std::filesystem::create_directories(dir);
  std::string project = (dir / "rilievo.jx1").string();
  { std::ofstream(project) << "project"; }
  // The export takes its target from the document's path, so rilievo.jx1 leads to rilievo.txt in
  // the same folder. The path must be set before the command runs, and the project file already
  // has content to show that the export does not overwrite it.
  doc.SetPathName(project);
  frame->RunCommand(ID_FILE_ASCII);
  std::ifstream text(dir / "rilievo.txt");
  std::string first;
  std::getline(text, first);
  // getline removes only the newline, so the carriage return of the line end is still in the
  // string.
  EXPECT_EQ(first, "G Caposaldi\r");
  std::ifstream kept(project);
  std::string body;
  std::getline(kept, body);
  EXPECT_EQ(body, "project");
  std::filesystem::remove_all(dir);
}

// An empty path is refused before anything is written. The .jx1 extension is replaced, a name
// without one gets .txt added, and the dot in the folder "dir.v2" is not taken for an extension.
// "elenco.txt" becomes "elenco.txt.txt", so the export cannot land on the file it was named after.
TEST(AsciiFile, PathsBesideTheProjectAndEmptyPathRefused) {
  CLibPnt book;
  EXPECT_FALSE(CCreaFileAsciLbPn(book).CreaFile(""));
  EXPECT_EQ(CCreaFileAsciLbPn::TextPath("a\\b.jx1"), "a\\b.txt");
  EXPECT_EQ(CCreaFileAsciLbPn::TextPath("progetto"), "progetto.txt");
  EXPECT_EQ(CCreaFileAsciLbPn::TextPath("dir.v2/progetto"), "dir.v2/progetto.txt");
  EXPECT_EQ(CCreaFileAsciLbPn::TextPath("elenco.txt"), "elenco.txt.txt");
}
