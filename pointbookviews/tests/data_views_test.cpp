// Tests of the book and group views: templates, refreshes, find, menus, import.

#include <mfc/Clipboard.h>
#include <platform/MessageBox.h>
#include <platform/Window.h>
#include <qvr4dgpn/DlgFindPunPnt.h>
#include <qvr7utpn/UscitePnt.h>
#include <qvr8vspn/DataViews.h>

#include "NodeFixture.h"

using namespace platform;

namespace {

// Adds to the nodes a main frame and the two registered view templates, so that a node can be
// opened as a window. The page helpers open a view on demand and return the page inside its sheet;
// the reference is valid only while that view exists.
class ViewsOfNodes : public NodesTest {
 protected:
  void SetUp() override {
    // The base comes first, as the templates belong to the library it loads. The dialog and import
    // responders are global and are cleared at both ends.
    NodesTest::SetUp();
    clearMessageBoxLog();
    setFindDialogResponder({});
    clearLastFind();
    setImportResponder({});
    main = new CMDIFrameWnd;
    ASSERT_TRUE(main->LoadFrame(0, WS_VISIBLE, nullptr, nullptr));
    app.m_pMainWnd = main;
    ASSERT_TRUE(
        CTarvelinaDataView_Book_Ptn::RegisterTemplate(RUNTIME_CLASS(QVRMDIChildWnd), nullptr));
    ASSERT_TRUE(CTarvelinaDataView_Grp::RegisterTemplate(RUNTIME_CLASS(QVRMDIChildWnd), nullptr));
    create({"A", "B", "C"});
  }
  void TearDown() override {
    setFindDialogResponder({});
    setImportResponder({});
    // The windows are destroyed while the nodes and the document still exist, since the views
    // refer to both; the frame object itself is deleted after the base has finished.
    main->DestroyWindow();
    NodesTest::TearDown();
    delete main;
    app.m_pMainWnd = nullptr;
  }
  // Runs the queued openings, notifications and messages until none is left.
  void pump() {
    // One delivery can post further work, so the queues are run in rounds. The limit of ten keeps
    // a test from hanging on work that posts itself again.
    for (int i = 0; i < 10; ++i) {
      const int n = tree.DeliverPosted() + QVRNotifyTarget::DeliverPosted();
      app.PumpMessages();
      if (n == 0) break;
    }
  }
  void openView(CTarvelinaNode* node) {
    tree.PostOpenNode(node, 0);
    pump();
    ASSERT_NE(node->GetView(), nullptr);
  }
  CBook_Sheet_PtnPage1& bookPage() {
    openView(bookNode);
    return static_cast<CBook_Sheet_Ptn*>(
               static_cast<CTarvelinaNodeView_Ptn*>(bookNode->GetView())->GetSheet())
        ->m_Page1;
  }
  CGrpPnt_SheetPage1& pointsPage(int g) {
    openView(child(g));
    return static_cast<CGrpPnt_Sheet*>(child(g)->GetView()->GetSheet())->m_Page1;
  }
  static std::string title(CWnd* w) {
    char buffer[256] = {};
    GetWindowTextA(w->GetSafeHwnd(), buffer, sizeof buffer);
    return buffer;
  }
  static std::vector<std::string> column(CGridCtrl& g, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < g.GetRowCount(); ++r) out.push_back(g.GetItemText(r, c).str());
    return out;
  }
  // Looks at the menu shown last. An entry which that menu lacks counts as disabled.
  static bool enabled(UINT id) {
    for (const CMenu::ItemState& s : CMenu::lastStates())
      if (s.id == id) return s.enabled;
    return false;
  }
  // Sends the command through the frame, so its routing down to the page is exercised as well as
  // the handler.
  void run(CGrid_SheetPage_Ptn& page, UINT id) { page.GetView()->GetParentFrame()->RunCommand(id); }
  CMDIFrameWnd* main = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(ViewsOfNodes, TemplatesRegisterWithTheDocumentClassAndRefuseOtherClasses) {
  // Registration order decides the index: the book's template is 0, the group's 1. The null
  // document class stood for CTarvelinaDoc.
  auto* t = dynamic_cast<QVRMDITemplate*>(app.templates()[0]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_nIDResource, 192u);
  EXPECT_EQ(t->m_pDocClass, RUNTIME_CLASS(CTarvelinaDoc));
  EXPECT_EQ(t->m_pViewClass, RUNTIME_CLASS(CTarvelinaDataView_Book_Ptn));
  EXPECT_EQ(t->GetResourceInstance(), Qvr8vspnInstance());
  EXPECT_EQ(app.templates()[1]->m_nIDResource, 193u);
  EXPECT_FALSE(CTarvelinaDataView_Grp::RegisterTemplate(RUNTIME_CLASS(CMDIChildWnd), nullptr));
  EXPECT_FALSE(CTarvelinaDataView_Grp::RegisterTemplate(RUNTIME_CLASS(QVRMDIChildWnd),
                                                        RUNTIME_CLASS(CDocument)));
  EXPECT_EQ(app.templates().size(), 2u);
}

TEST_F(ViewsOfNodes, GroupsPageShowsTheBookAndRefreshesOncePerBatch) {
  CBook_Sheet_PtnPage1& page = bookPage();
  CGridCtrl& g = page.grid();
  EXPECT_EQ(column(g, 1), (Texts{"Nome", "A", "B", "C"}));
  EXPECT_EQ(column(g, 5), (Texts{"N.Ptn.", "1", "2", "3"}));
  EXPECT_EQ(g.GetItemState(2, 5) & GVIS_READONLY, GVIS_READONLY);

  // Two groups inserted above row 2 in one command: one rewrite.
  const int before = page.refresh().rewrites();
  g.SetFocusCell(2, 1);
  g.SetSelectedRange(2, 1, 3, 1);
  run(page, ID_INSERISCE_RIGA);
  EXPECT_EQ(page.refresh().rewrites(), before + 1);
  EXPECT_EQ(column(g, 1), (Texts{"Nome", "A", "", "", "B", "C"}));
  EXPECT_EQ(column(g, 0), (Texts{"N.", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(g.GetItemState(5, 5) & GVIS_READONLY, GVIS_READONLY);
  EXPECT_TRUE(doc.IsModified());
  expectBound();

  // Editing a name writes the labels and keeps the points.
  ASSERT_TRUE(g.EditCell(4, 1, "Nuovo"));
  EXPECT_EQ(child(3)->GetGrpName(), "Nuovo");
  EXPECT_EQ(book().GetPtnArSize(3), 2);
  EXPECT_EQ(g.GetItemText(4, 5).str(), "2");
  EXPECT_EQ(child(3)->GetItemText(), "Gruppo Nuovo (2 Pt.)");

  // F8 on the last group.
  g.SetFocusCell(5, 1);
  g.SetSelectedRange(5, 1, 5, 1);
  run(page, ID_ELIMINA_RIGA);
  EXPECT_EQ(column(g, 1), (Texts{"Nome", "A", "", "", "Nuovo"}));
  EXPECT_EQ(bookNode->GetLabel(), "Libretto Punti noti (4 Grup.)");
}

TEST_F(ViewsOfNodes, AGroupViewTitleFollowsItsNameAndItClosesWithItsGroup) {
  CGrpPnt_SheetPage1& page = pointsPage(1);
  CTarvelinaView* view = child(1)->GetView();
  pump();
  // Titles count groups from 1, so child 1 is group 2.
  EXPECT_EQ(title(view), "Gruppo 2: B");
  EXPECT_EQ(column(page.grid(), 1), (Texts{"Nome", "BP1", "BP2"}));

  CStringArray texts;
  bookNode->GetRow(1, texts);
  texts[1] = "Rinominato";
  bookNode->PutRow(1, texts);
  // No pump comes before this check: the title has to change within PutRow.
  EXPECT_EQ(title(view), "Gruppo 2: Rinominato");
  // Another group's change leaves the title alone.
  bookNode->GetRow(0, texts);
  texts[1] = "Altro";
  bookNode->PutRow(0, texts);
  EXPECT_EQ(title(view), "Gruppo 2: Rinominato");

  CFrameWnd* frame = view->GetParentFrame();
  EXPECT_EQ(bookNode->DeleteRow(1, 1), 1);
  // The view lets go of its node at once, while the frame closes only when the queue is pumped. In
  // between it must not reach a node that has been deleted.
  EXPECT_EQ(view->GetNode(), nullptr);
  pump();
  EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
  EXPECT_EQ(child(1)->GetView(), nullptr);
}

TEST_F(ViewsOfNodes, PointsPageEditsAndAnEventOfAnotherGroupRewritesFromItsPoint) {
  CGrpPnt_SheetPage1& page = pointsPage(2);
  CGridCtrl& g = page.grid();
  // Grid row 3, column 2 is the Y of point 2; the shown text is normalised to 2222.500 and X keeps
  // its value.
  ASSERT_TRUE(g.EditCell(3, 2, "2222.5"));
  EXPECT_EQ(book().GetPtnAt(2, 2)->GetCoordY(), 2222.5);
  EXPECT_EQ(book().GetPtnAt(2, 2)->GetCoordX(), 1002.0);
  EXPECT_EQ(g.GetItemText(3, 2).str(), "2222.500");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(suite.calls.back(), (SuiteCall{1, 3, 2, 102, 3}));

  // A point added to group 0 rewrites this page from row 1 down.
  book().GetPtnAt(2, 1)->SetNome("fuori");
  book().GetPtnAt(2, 0)->SetNome("fuori");
  child(0)->InsertRow(-1, 1);
  EXPECT_EQ(column(g, 1), (Texts{"Nome", "CP1", "fuori", "CP3"}));

  // F6 with nothing selected appends.
  g.ResetSelectedRange();
  run(page, ID_AGGIUNGE_RIGA);
  EXPECT_EQ(book().GetPtnArSize(2), 4);
  EXPECT_EQ(g.GetRowCount(), 5);
}

TEST_F(ViewsOfNodes, FindWithinAGroupMovesTheSelectionAndAcrossGroupsOpensTheOther) {
  // Makes a match for ap in group C, past group B, which has none. The match ignores case and,
  // with whole off, accepts part of a name.
  book().GetPtnAt(2, 0)->SetNome("AP9");
  CGrpPnt_SheetPage1& page = pointsPage(0);
  CGridCtrl& g = page.grid();
  setFindDialogResponder([](std::string& name, bool& whole, bool&) {
    name = "ap";
    whole = false;
    return true;
  });
  run(page, ID_TROVA_LIBRETTO);
  // The match lies in the group already open, so no pump is needed: focus, scrolling and the
  // selected row change within the command.
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(g.lastEnsuredVisible(), CCellID(1, 1));
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 0, 1, 5));
  // Next: after the focused point, in group C.
  run(page, ID_TROVA_SUCCESSIVO);
  pump();
  ASSERT_NE(child(2)->GetView(), nullptr);
  CGridCtrl& other = static_cast<CGrpPnt_Sheet*>(child(2)->GetView()->GetSheet())->m_Page1.grid();
  EXPECT_EQ(other.GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(other.lastEnsuredVisible(), CCellID(1, 1));
  EXPECT_EQ(other.GetSelectedCellRange(), CCellRange(1, 0, 1, 5));

  setFindDialogResponder([](std::string& name, bool&, bool&) {
    name = "nessuno";
    return true;
  });
  run(page, ID_TROVA_LIBRETTO);
  // One box in total, so the two successful searches before it showed none.
  ASSERT_EQ(messageBoxLog().size(), 1u);
  EXPECT_EQ(messageBoxLog()[0].text, "Raggiunta la fine dei punti.\nNessun punto trovato!");
  EXPECT_EQ(messageBoxLog()[0].caption, "Ricerca - Tarvelina");
}

TEST_F(ViewsOfNodes, FindFromTheGroupsPageStartsAtGroupZeroWithoutAFocusedRow) {
  CBook_Sheet_PtnPage1& page = bookPage();
  // No selection and a focus in the header row leave no start row, so the search begins at group 0
  // and returns the index of the group with the match.
  page.grid().ResetSelectedRange();
  page.grid().SetFocusCell(0, 1);
  EXPECT_EQ(page.Find("BP2", true, false), 1);
  pump();
  ASSERT_NE(child(1)->GetView(), nullptr);
  EXPECT_EQ(page.Find("ZZ", true, false), -1);
  EXPECT_EQ(messageBoxLog().back().text, "Nessun punto trovato!\nRaggiunta la fine");
}

TEST_F(ViewsOfNodes, ShowInTheDrawingSendsTheFocusedPointOnly) {
  CGrpPnt_SheetPage1& page = pointsPage(2);
  CGridCtrl& g = page.grid();
  suite.calls.clear();
  g.SetFocusCell(0, 1);  // the header row
  g.SetSelectedRange(0, 1, 0, 1);
  run(page, ID_TROVA_GRAFICA);
  EXPECT_TRUE(suite.calls.empty());
  g.SetFocusCell(3, 1);
  g.SetSelectedRange(3, 1, 3, 1);
  run(page, ID_TROVA_GRAFICA);
  EXPECT_EQ(suite.calls, (std::vector<SuiteCall>{{7, 2, 2, 102, 3}}));
}

TEST_F(ViewsOfNodes, ImportChangingTheBookResynchronisesTheNodes) {
  CBook_Sheet_PtnPage1& page = bookPage();
  setImportResponder([](CLibPnt& b, int grp) {
    EXPECT_EQ(grp, -1);
    b.DelGrpAt(0);
    b.AddGrp()->SetLabels("Importato", "", "", "");
    b.AddPtn(b.GetGrpArSize() - 1);
    return true;
  });
  suite.calls.clear();
  run(page, 17004);
  pump();
  // The book lost one group and gained one, yet the suite gets a single notification for the whole
  // import.
  EXPECT_EQ(suite.calls, (std::vector<SuiteCall>{{1, 6, -1, -1, -1}}));
  expectBound();
  EXPECT_EQ(column(page.grid(), 1), (Texts{"Nome", "B", "C", "Importato"}));
  EXPECT_EQ(labels().back(), "Gruppo Importato (1 Pt.)");

  // A cancelled import sends nothing.
  setImportResponder({});
  suite.calls.clear();
  run(page, 17004);
  EXPECT_TRUE(suite.calls.empty());
}

TEST_F(ViewsOfNodes, ContextMenusGreyWhatDoesNotApplyAndSelectTheClickedCell) {
  CBook_Sheet_PtnPage1& page = bookPage();
  CGridCtrl& g = page.grid();
  g.SetFocusCell(1, 1);
  g.SetSelectedRange(1, 1, 2, 2);
  g.RightClick(2, 2);  // inside: the selection stays
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 2, 2));
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 2));
  // These two need a point, so the groups page keeps them grey even on a valid row.
  EXPECT_FALSE(enabled(ID_TROVA_GRAFICA));
  EXPECT_FALSE(enabled(ID_OPERAZIONI_SELEZIONE));
  EXPECT_TRUE(enabled(ID_TAGLIA));
  g.RightClick(3, 4);  // outside: that cell alone
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(3, 4, 3, 4));
  // A click off the cells leaves appending as the one entry of the three that applies.
  g.RightClick(-1, -1);
  EXPECT_FALSE(enabled(ID_TAGLIA));
  EXPECT_FALSE(enabled(ID_ELIMINA_RIGA));
  EXPECT_TRUE(enabled(ID_AGGIUNGE_RIGA));

  CGrpPnt_SheetPage1& points = pointsPage(1);
  points.grid().SetFocusCell(1, 1);
  points.grid().SetSelectedRange(1, 1, 1, 1);
  points.grid().RightClick(1, 1);
  EXPECT_TRUE(enabled(ID_TROVA_GRAFICA));
  EXPECT_TRUE(enabled(ID_OPERAZIONI_SELEZIONE));
  points.grid().RightClick(-1, -1);
  EXPECT_FALSE(enabled(ID_TROVA_GRAFICA));
  EXPECT_FALSE(enabled(ID_OPERAZIONI_SELEZIONE));
  // A chosen entry reaches the page as a command.
  points.grid().SetFocusCell(1, 1);
  points.grid().SetSelectedRange(1, 1, 1, 1);
  // Makes the next menu answer as if the user had picked this entry.
  CMenu::setChoice(ID_TROVA_GRAFICA);
  suite.calls.clear();
  points.grid().RightClick(1, 1);
  EXPECT_EQ(suite.calls, (std::vector<SuiteCall>{{7, 2, 1, 100, 2}}));
}

}  // namespace

namespace {

// What the two ways of inserting are compared by; the defaulted operator includes focus, selection
// and the modified flag, not just the cells.
struct PageState {
  std::vector<std::vector<std::string>> cells;
  CCellID focus;
  CCellRange selection;
  bool modified;
  bool operator==(const PageState&) const = default;
};

// Inserting copied cells in one batch ends as the single insertions would.
TEST_F(ViewsOfNodes, InsertCopiedCellsEndsAsSingleInsertRows) {
  // Groups 1 and 2 alike: three points.
  book().AddPtn(1);
  for (int g : {1, 2})
    for (int p = 0; p < 3; ++p) {
      book().GetPtnAt(g, p)->SetNome("Q" + std::to_string(p));
      book().GetPtnAt(g, p)->SetCoordY(2000.0 + p);
    }
  auto state = [&](CGridCtrl& g) {
    PageState s{{}, g.GetFocusCell(), g.GetSelectedCellRange(), doc.IsModified() != FALSE};
    // Only the name and Y columns are compared, the two that the loop above makes alike and the
    // clipboard text fills.
    for (int r = 0; r < g.GetRowCount(); ++r) s.cells.push_back({column(g, 1)[r], column(g, 2)[r]});
    return s;
  };
  afxclip::setText("N1\t5\nN2\t6\nN3\t7");

  CGrpPnt_SheetPage1& batched = pointsPage(1);
  batched.grid().SetFocusCell(2, 1);
  batched.grid().SetSelectedRange(2, 1, 2, 1);
  // Three clipboard lines at row 2 put three new points before Q1 in one command.
  run(batched, ID_INSERISCI_CELLE);
  const PageState one = state(batched.grid());
  // Cleared so that the second way has to set the flag itself.
  doc.SetModifiedFlag(FALSE);

  CGrpPnt_SheetPage1& single = pointsPage(2);
  CGridCtrl& g = single.grid();
  g.SetFocusCell(2, 1);
  g.SetSelectedRange(2, 1, 2, 1);
  // One selected row inserts one point each time; afterwards the focus returns to row 2 so that
  // the paste fills the three new rows.
  for (int i = 0; i < 3; ++i) run(single, ID_INSERISCE_RIGA);
  g.SetFocusCell(2, 1);
  g.OnEditPaste();
  EXPECT_EQ(one.cells, state(g).cells);
  EXPECT_EQ(one, state(g));
  EXPECT_EQ(column(g, 1), (Texts{"Nome", "Q0", "N1", "N2", "N3", "Q1", "Q2"}));
  EXPECT_EQ(book().GetPtnAt(1, 2)->GetCoordY(), 6.0);
  afxclip::clear();
}

// A book node that records what its view tells it.
class HookedBook : public CTarvelinaDataNode_Book_Ptn {
 public:
  using CTarvelinaDataNode_Book_Ptn::CTarvelinaDataNode_Book_Ptn;
  std::vector<std::string> hooks;
  void OnCreateView(QVRViewWnd*) override { hooks.push_back("create"); }
  void OnActivateView(QVRViewWnd*) override { hooks.push_back("activate"); }
  void OnDestroyView(QVRViewWnd*) override { hooks.push_back("destroy"); }
};

TEST_F(ViewsOfNodes, ANodeHearsItsViewMadeBroughtForwardAndDestroyed) {
  // The plain node gives up the book first, so that the book is bound to one node. The helpers use
  // bookNode, so it has to name the new one.
  bookNode->Destroy();
  auto* hooked = new HookedBook(root);
  bookNode = hooked;
  ASSERT_TRUE(bookNode->Create(&book()));
  pump();
  openView(bookNode);
  // The view already exists, so the second opening brings it forward instead of making another.
  openView(bookNode);
  EXPECT_EQ(hooked->hooks, (Texts{"create", "activate"}));
  CFrameWnd* frame = bookNode->GetView()->GetParentFrame();
  // No pump follows: the hook and the cleared view pointer come within DestroyWindow.
  frame->DestroyWindow();
  EXPECT_EQ(hooked->hooks, (Texts{"create", "activate", "destroy"}));
  EXPECT_EQ(bookNode->GetView(), nullptr);
}

}  // namespace
