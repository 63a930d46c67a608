// Tests of the grid control: paste, copy and cut, invalid and read-only cells.

#include <gtest/gtest.h>
#include <mfc/Clipboard.h>
#include <qvr0ctrl/GridCtrl.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records the edit notifications of its grid; refuses edits of one cell.
class Parent : public CWnd {
 public:
  // One entry per notification, in order of arrival, so a test can compare the whole sequence.
  std::vector<std::string> log;
  // The default (-1, -1) is no cell of the grid, so every edit is accepted until a test names a
  // cell here.
  CCellID refused{-1, -1};

 protected:
  BOOL OnNotify(WPARAM, LPARAM l, LRESULT* result) override {
    auto* nm = reinterpret_cast<NM_GRIDVIEW*>(l);
    // An entry reads "code@row,column", such as "-105@1,1".
    log.push_back(std::to_string(static_cast<int>(nm->hdr.code)) + "@" + std::to_string(nm->iRow) +
                  "," + std::to_string(nm->iColumn));
    *result = CCellID(nm->iRow, nm->iColumn) == refused ? 1 : 0;
    return TRUE;
  }
};

// Gives each test a fresh grid of 4 rows by 3 columns whose row 0 and column 0 are fixed, which
// leaves rows 1-3 and columns 1-2 editable. The parent is declared first, so the grid is destroyed
// before it.
class GridCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here ends the set-up and keeps the test body from running on windows that
    // were not created.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
    ASSERT_TRUE(grid.Create(RECT{0, 0, 200, 200}, &parent, 1204, WS_CHILD | WS_VISIBLE));
    grid.SetRowCount(4);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
  }
  Parent parent;
  CGridCtrl grid;
};

TEST_F(GridCtrlTest, PasteClipsSkipsFixedAndReadOnlyCellsAndNotifiesEachCell) {
  grid.SetItemState(2, 2, GVIS_READONLY);
  // Mixes "\r\n" and "\n" line ends. From (1,1), "e" meets the read-only cell, the empty third
  // line still covers (3,1), and "f" would fall on row 4, past the last row.
  afxclip::setText("a\tb\tc\r\nd\te\n\nf");
  grid.SetFocusCell(1, 1);
  grid.OnEditPaste();
  EXPECT_EQ(grid.GetItemText(1, 1).str(), "a");
  EXPECT_EQ(grid.GetItemText(1, 2).str(), "b");  // "c" clipped
  EXPECT_EQ(grid.GetItemText(2, 1).str(), "d");
  EXPECT_EQ(grid.GetItemText(2, 2).str(), "");  // read-only
  EXPECT_EQ(grid.GetItemText(3, 1).str(), "");
  // Each cell written gives -105 and then -106, even when the pasted text is empty; the read-only
  // cell (2,2) and the clipped ones give neither.
  EXPECT_EQ(parent.log, (std::vector<std::string>{"-105@1,1", "-106@1,1", "-105@1,2", "-106@1,2",
                                                  "-105@2,1", "-106@2,1", "-105@3,1", "-106@3,1"}));

  // From the fixed column, its cells are skipped.
  parent.log.clear();
  // "x" falls on fixed column 0 and is dropped but still takes up that column, so "y" lands on
  // (3,1).
  afxclip::setText("x\ty");
  grid.SetFocusCell(3, 0);
  grid.OnEditPaste();
  EXPECT_EQ(grid.GetItemText(3, 0).str(), "");
  EXPECT_EQ(grid.GetItemText(3, 1).str(), "y");
}

TEST_F(GridCtrlTest, CopyAndCutOfTheSelection) {
  grid.SetItemText(1, 1, "a");
  grid.SetItemText(1, 2, "b");
  grid.SetItemText(2, 1, "c");
  grid.SetSelectedRange(1, 1, 2, 2);
  grid.OnEditCopy();
  // The empty cell (2,2) keeps its place, hence the tab after "c"; no line break follows the last
  // row.
  EXPECT_EQ(afxclip::text(), "a\tb\r\nc\t");
  parent.refused = CCellID(1, 2);
  grid.OnEditCut();
  EXPECT_EQ(grid.GetItemText(1, 1).str(), "");
  EXPECT_EQ(grid.GetItemText(1, 2).str(), "b");  // its edit was refused
}

TEST_F(GridCtrlTest, InvalidCellsAreToleratedAndEditsNeedAnEditableCell) {
  EXPECT_FALSE(grid.SetItemText(9, 9, "x"));
  EXPECT_EQ(grid.GetItemText(-1, 0).str(), "");
  EXPECT_EQ(grid.GetItemState(9, 0), 0u);
  // Row 0 is the fixed header row, so the edit is turned down although the cell exists.
  EXPECT_FALSE(grid.EditCell(0, 1, "header"));
  EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
  EXPECT_EQ(grid.GetSelectedCellRange().GetRowSpan(), 0);
  grid.SetItemText(1, 1, "two\nlines");
  grid.AutoSize();
  // Two lines of text need twice the height of a one-line row, 40 against 20.
  EXPECT_EQ(grid.GetRowHeight(1), 40);
  EXPECT_EQ(grid.GetRowHeight(2), 20);
  CGridCtrl::setCountLimit(3);
  EXPECT_THROW(grid.SetRowCount(5), CMemoryException);
  // The limit is static and outlives this grid; left at 3, it would reach the set-up of later
  // tests, which asks for 4 rows.
  CGridCtrl::setCountLimit(INT_MAX);
}

}  // namespace
