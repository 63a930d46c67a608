// Tests of the grid page: edits, row inserts and deletes, clipboard, refreshes.

#include "Fixture.h"

using namespace platform;

// Grid row 0 is the header, so grid row n shows source.rows[n - 1]: the edit of cell (2, 2) lands
// in source.rows[1], and source.changed records data index 1. An edit goes from the cell to the
// data and the cell is then filled from the data again, which is why a refused edit leaves no
// trace on screen.
TEST_F(ViewsTest, EditsWriteTheRowBackOnlyWhenTheTextChanges) {
  ASSERT_TRUE(open());
  CGridCtrl& g = grid();
  // "250" is typed, but the data stores "250.000"; the cell must show the stored form and not the
  // typed one.
  ASSERT_TRUE(g.EditCell(2, 2, "250"));
  EXPECT_EQ(source.rows[1], (std::vector<std::string>{"P2", "250.000", "20.000", "b"}));
  EXPECT_EQ(g.GetItemText(2, 2).str(), "250.000");  // shown as the data holds it
  EXPECT_EQ(source.changed, std::vector<int>{1});
  EXPECT_TRUE(doc.IsModified());

  doc.SetModifiedFlag(FALSE);
  // Row 3 already reads "P3", so this edit ends with the same text: no write to the data, no
  // modified flag, and source.changed keeps its single entry.
  ASSERT_TRUE(g.EditCell(3, 1, "P3"));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(source.changed.size(), 1u);

  // A refused row is shown again from the data.
  source.refusedRows = {2};
  // refusedRows holds data indexes, so the 2 set above refuses grid row 3.
  ASSERT_TRUE(g.EditCell(3, 1, "X"));
  EXPECT_EQ(g.GetItemText(3, 1).str(), "P3");
  EXPECT_EQ(source.rows[2][0], "P3");
  EXPECT_FALSE(doc.IsModified());
  // The hidden note column kept its value throughout.
  EXPECT_EQ(source.rows[1][3], "b");
}

TEST_F(ViewsTest, CommandsDuringAnOpenEditBeepAndDoNothing) {
  ASSERT_TRUE(open());
  CGridCtrl& g = grid();
  select(1, 1, 1, 1);
  // With the edit held open the command cannot close it by taking the focus, so the insert is
  // refused with one beep and the four rows stay.
  g.KeepEditOpen(true);
  ASSERT_TRUE(g.BeginEdit(1, 1));
  frame->RunCommand(ID_INSERISCE_RIGA);
  EXPECT_EQ(beepLog(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  EXPECT_EQ(source.rows.size(), 4u);
  // Clipboard commands are not refused.
  frame->RunCommand(ID_COPIA);
  EXPECT_EQ(afxclip::text(), "P1");

  // Taking the focus normally commits the edit, and the command runs.
  g.KeepEditOpen(false);
  // "Q1" must reach row 1 before the insert runs. The new empty row then goes above it, giving "",
  // "Q1", "P2" and so on, with no second beep.
  g.SetEditText("Q1");
  frame->RunCommand(ID_INSERISCE_RIGA);
  EXPECT_EQ(beepLog().size(), 1u);
  EXPECT_EQ(names(), (std::vector<std::string>{"", "Q1", "P2", "P3", "P4"}));
}

TEST_F(ViewsTest, InsertRowsPutsEmptyRowsAboveTheSelectionInOneBatch) {
  ASSERT_TRUE(open());
  // The number of new rows is the height of the selection: rows 2 to 4 give three empty rows above
  // row 2, which moves P2 from grid row 2 to 2 + 3 = 5.
  select(2, 1, 4, 2);
  frame->RunCommand(ID_INSERISCE_RIGA);
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "", "", "", "P2", "P3", "P4"}));
  // The two codes arrive once for all three rows; a notification per row would make this list
  // longer.
  EXPECT_EQ(node.codes, (std::vector<int>{-2, -1}));
  EXPECT_EQ(grid().GetFocusCell(), CCellID(5, 1));
  // The selection follows the data that was at its top: it shrinks to the whole of row 5, columns
  // 0 to 3, where P2 now stands.
  EXPECT_EQ(grid().GetSelectedCellRange(), CCellRange(5, 0, 5, 3));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(grid().GetItemText(5, 1).str(), "P2");

  // Refused: the selection stays cleared, nothing else moves.
  doc.SetModifiedFlag(FALSE);
  // The data already holds seven rows (4 + 3), so a limit of 7 refuses the next one.
  source.maxRows = 7;
  select(2, 1, 2, 1);
  frame->RunCommand(ID_INSERISCE_RIGA);
  EXPECT_EQ(source.rows.size(), 7u);
  EXPECT_FALSE(grid().GetSelectedCellRange().IsValid());
  EXPECT_EQ(grid().GetFocusCell(), CCellID(2, 1));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(frame->IsCommandEnabled(ID_INSERISCE_RIGA));
}

TEST_F(ViewsTest, AddRowsFollowsTheSelectionOrAppends) {
  ASSERT_TRUE(open());
  frame->RunCommand(ID_AGGIUNGE_RIGA);
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2", "P3", "P4", ""}));
  // Five data rows and the header.
  EXPECT_EQ(grid().GetRowCount(), 6);

  // Two selected rows add two rows, placed below the last selected one, grid row 2. The rows above
  // do not move, so the focus stays at (1, 1) and the selection becomes the whole of row 1.
  select(1, 1, 2, 1);
  frame->RunCommand(ID_AGGIUNGE_RIGA);
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2", "", "", "P3", "P4", ""}));
  EXPECT_EQ(grid().GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(grid().GetSelectedCellRange(), CCellRange(1, 0, 1, 3));
}

TEST_F(ViewsTest, DeleteRowsFromTheLastSelectedUpToARefusal) {
  ASSERT_TRUE(open());
  // Data index 1 is P2 in grid row 2. Deletion starts at the bottom of the selection, so P3 in
  // grid row 3 goes first and the refusal of P2 then ends it.
  source.refusedRows = {1};
  select(2, 1, 3, 1);
  frame->RunCommand(ID_ELIMINA_RIGA);
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2", "P4"}));
  EXPECT_FALSE(grid().GetSelectedCellRange().IsValid());
  EXPECT_TRUE(doc.IsModified());

  doc.SetModifiedFlag(FALSE);
  // Here the first row tried is the refused one. Nothing is deleted, so the selection survives and
  // the document stays unmodified, unlike the partial deletion above.
  select(2, 1, 2, 1);
  frame->RunCommand(ID_ELIMINA_RIGA);
  EXPECT_EQ(source.rows.size(), 3u);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(grid().GetSelectedCellRange().IsValid());
}

TEST_F(ViewsTest, CutCopyAndPasteGoThroughTheCellEdits) {
  ASSERT_TRUE(open());
  select(1, 1, 2, 2);
  frame->RunCommand(ID_COPIA);
  // Columns are parted by tabs and rows by CR LF, with no line end after the last row.
  EXPECT_EQ(afxclip::text(), "P1\t100.000\r\nP2\t200.000");

  // One selected cell is enough for a block of two by two: it spreads from (3, 1) over rows 3 and
  // 4, columns 1 and 2, and leaves heights and notes alone.
  select(3, 1, 3, 1);
  frame->RunCommand(ID_INCOLLA);
  EXPECT_EQ(source.rows[2], (std::vector<std::string>{"P1", "100.000", "30.000", "c"}));
  EXPECT_EQ(source.rows[3], (std::vector<std::string>{"P2", "200.000", "40.000", "d"}));

  doc.SetModifiedFlag(FALSE);
  select(4, 2, 4, 3);
  frame->RunCommand(ID_TAGLIA);
  EXPECT_EQ(afxclip::text(), "200.000\t40.000");
  // Cut cells become empty text, not "0.000".
  EXPECT_EQ(source.rows[3], (std::vector<std::string>{"P2", "", "", "d"}));
  EXPECT_TRUE(doc.IsModified());

  // Only the availability of the commands is checked here: the two that are disabled depend on the
  // clipboard being readable, while ID_AGGIUNGI_CELLE stays enabled.
  afxclip::setUnattachable(true);
  EXPECT_FALSE(frame->IsCommandEnabled(ID_INCOLLA));
  EXPECT_FALSE(frame->IsCommandEnabled(ID_INSERISCI_CELLE));
  EXPECT_TRUE(frame->IsCommandEnabled(ID_AGGIUNGI_CELLE));
}

struct CopiedCase {
  const char* clip;
  UINT command;
  CCellRange selection;
  std::vector<std::string> names;
  std::vector<std::string> norths;
};

class CopiedCellsTest : public ViewsTest, public ::testing::WithParamInterface<CopiedCase> {};

TEST_P(CopiedCellsTest, RowsPerClipboardLineThenPaste) {
  const CopiedCase& c = GetParam();
  ASSERT_TRUE(open());
  afxclip::setText(c.clip);
  // A default CCellRange is not valid and stands for "nothing selected"; the grid is then left as
  // open() made it.
  if (c.selection.IsValid())
    select(c.selection.GetMinRow(), c.selection.GetMinCol(), c.selection.GetMaxRow(),
           c.selection.GetMaxCol());
  frame->RunCommand(c.command);
  std::vector<std::string> norths;
  // Read from the data and not from the grid, so the paste must have been written back for the
  // case to pass.
  for (auto& r : source.rows) norths.push_back(r[1]);
  EXPECT_EQ(names(), c.names);
  EXPECT_EQ(norths, c.norths);
}

using S = std::vector<std::string>;
// The clipboard's lines set the number of new rows, not the selection: "A\t1\nB\t2" over the
// single row 2 inserts two rows above it. Pasted numbers pass through the data's formatting, so
// "1" is expected as "1.000". A line with fewer fields than columns leaves the rest empty: "A"
// after rows 1 and 2 gives a row with no north.
INSTANTIATE_TEST_SUITE_P(
    Grid, CopiedCellsTest,
    ::testing::Values(
        // Two lines, then the same ending in a newline (one more, empty).
        CopiedCase{"A\t1\nB\t2", ID_INSERISCI_CELLE, CCellRange(2, 1, 2, 2),
                   S{"P1", "A", "B", "P2", "P3", "P4"},
                   S{"100.000", "1.000", "2.000", "200.000", "300.000", "400.000"}},
        CopiedCase{"A\t1\r\nB\t2\r\n", ID_INSERISCI_CELLE, CCellRange(2, 1, 2, 2),
                   S{"P1", "A", "B", "", "P2", "P3", "P4"},
                   S{"100.000", "1.000", "2.000", "", "200.000", "300.000", "400.000"}},
        // From the row-number column the paste starts one column right.
        CopiedCase{"A\t1", ID_INSERISCI_CELLE, CCellRange(3, 0, 3, 3),
                   S{"P1", "P2", "A", "P3", "P4"},
                   S{"100.000", "200.000", "1.000", "300.000", "400.000"}},
        // Nothing selected: appended, pasted from column 1 of the first new row.
        CopiedCase{"A\t1\nB\t2", ID_AGGIUNGI_CELLE, CCellRange(),
                   S{"P1", "P2", "P3", "P4", "A", "B"},
                   S{"100.000", "200.000", "300.000", "400.000", "1.000", "2.000"}},
        CopiedCase{"A", ID_AGGIUNGI_CELLE, CCellRange(1, 0, 2, 0), S{"P1", "P2", "A", "P3", "P4"},
                   S{"100.000", "200.000", "", "300.000", "400.000"}},
        // No text: nothing inserted.
        CopiedCase{"", ID_AGGIUNGI_CELLE, CCellRange(), S{"P1", "P2", "P3", "P4"},
                   S{"100.000", "200.000", "300.000", "400.000"}}));

TEST_F(ViewsTest, PlainPasteStartsAtTheSelectionsTopLeft) {
  ASSERT_TRUE(open());
  afxclip::setText("Z");
  select(2, 0, 2, 3);
  frame->RunCommand(ID_INCOLLA);  // the row-number column is fixed: skipped
  EXPECT_EQ(names(), (S{"P1", "P2", "P3", "P4"}));
  // Two rows are selected but only P2 changes: one copied cell is not repeated over the selection.
  select(2, 1, 3, 1);
  frame->RunCommand(ID_INCOLLA);
  EXPECT_EQ(names(), (S{"P1", "Z", "P3", "P4"}));
}

TEST_F(ViewsTest, AHiddenPageDefersRefreshesUntilShown) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet()->SetActivePage(1));
  TestGridPage& hidden = sheet()->points;
  ASSERT_FALSE(hidden.IsActivePage());
  source.rows[0][0] = "N1";
  CTarvelinaDocEvent changed(5, 0);
  doc.SendEvent(changed);
  EXPECT_TRUE(hidden.IsDirty());
  // The data already says "N1"; the hidden grid keeps the old text until its page is shown.
  EXPECT_EQ(grid().GetItemText(1, 1).str(), "P1");

  int before = hidden.rebuilt;
  ASSERT_TRUE(sheet()->SetActivePage(0));
  EXPECT_EQ(grid().GetItemText(1, 1).str(), "N1");
  EXPECT_EQ(hidden.rebuilt, before + 4);
  // Hiding and showing the page again with no event in between must not rebuild it, so the counter
  // stays at before + 4.
  ASSERT_TRUE(sheet()->SetActivePage(1));
  ASSERT_TRUE(sheet()->SetActivePage(0));
  EXPECT_EQ(hidden.rebuilt, before + 4);
}

TEST_F(ViewsTest, OutOfMemoryWhileSizingTheGridIsReported) {
  // Set before open(), because opening the view sizes the grid. These data need five rows and four
  // columns, more than the limit of 3.
  CGridCtrl::setCountLimit(3);
  ASSERT_TRUE(open());
  auto boxes = messageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Memoria insufficiente.");
  // After the failure the grid is empty, without even its header row, though open() itself
  // succeeded.
  EXPECT_EQ(grid().GetRowCount(), 0);
}

TEST_F(ViewsTest, AParentlessModalSheetShowsNoRowsAndDoesNothing) {
  HINSTANCE old = AfxGetResourceHandle();
  // The page templates are found only under the current resource handle, so the library's handle
  // must be in place until DoModal returns; the host's is put back afterwards.
  AfxSetResourceHandle(Qvr8vspnInstance());
  TestSheet modal(nullptr, &source, &other);
  // -1 cannot be a row count, so the check for 1 below also proves that the responder ran.
  int rows = -1;
  CPropertySheet::setModalResponder([&](CPropertySheet&) {
    rows = modal.points.grid().GetRowCount();
    modal.points.grid().SetSelectedRange(0, 0, 0, 0);
    // The commands are sent straight to the page, with the header cell selected, while DoModal has
    // the sheet open; neither may add a row to the data.
    modal.points.OnCmdMsg(ID_INSERISCE_RIGA, CN_COMMAND, nullptr, nullptr);
    modal.points.OnCmdMsg(ID_AGGIUNGE_RIGA, CN_COMMAND, nullptr, nullptr);
    return IDOK;
  });
  EXPECT_EQ(modal.DoModal(), IDOK);
  // The responder holds references to this test's local variables, so it must be removed before
  // they go out of scope.
  CPropertySheet::setModalResponder({});
  AfxSetResourceHandle(old);
  // Only the header row, although the source holds four rows.
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(source.rows.size(), 4u);
  EXPECT_EQ(modal.m_hWnd, nullptr);
}
