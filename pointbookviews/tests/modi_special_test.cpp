// Tests of the cell operations: each operation, division by zero, refusals.

#include <qvr4dglc/DlgOpeSpe.h>

#include "Fixture.h"

using namespace platform;

namespace {
using Texts = std::vector<std::string>;

// One answer of the operation dialog, the cells it applies to, and the grid's three visible data
// columns expected afterwards. The columns list all five rows, so a change outside the selection
// fails the case too.
struct OperationCase {
  int op;
  const char* value;
  CCellRange selection;
  Texts column1;  // names of grid rows 1..5 afterwards
  Texts column2;  // norths
  Texts column3;  // heights
  bool modified;
};

class OperationsTest : public ViewsTest, public ::testing::WithParamInterface<OperationCase> {
 protected:
  void SetUp() override {
    // The base fixture fills the first four rows, and this fifth one goes behind them. It must be
    // added before open() for the grid to show it. Its empty height lets the cases cover
    // arithmetic on a cell without text.
    ViewsTest::SetUp();
    source.rows.push_back({"P5", "500.000", "", "e"});
  }
  // Reads what the grid displays, not the data; the two can differ in decimals.
  Texts column(int c) {
    Texts out;
    for (int r = 1; r <= 5; ++r) out.push_back(grid().GetItemText(r, c).str());
    return out;
  }
  void run(int op, const char* value, bool accepted = true) {
    // The answer must be set before the command runs, since the command asks for it at once. With
    // accepted false the dialog counts as cancelled.
    SetRispDlgOpeSpe({accepted, op, value});
    frame->RunCommand(ID_OPERAZIONI_SELEZIONE);
  }
};

const Texts kNames{"P1", "P2", "P3", "P4", "P5"};
const Texts kNorths{"100.000", "200.000", "300.000", "400.000", "500.000"};
const Texts kHeights{"10.000", "20.000", "30.000", "40.000", ""};
}  // namespace

TEST_P(OperationsTest, AppliesToTheSelectedCells) {
  const OperationCase& c = GetParam();
  ASSERT_TRUE(open());
  select(c.selection.GetMinRow(), c.selection.GetMinCol(), c.selection.GetMaxRow(),
         c.selection.GetMaxCol());
  run(c.op, c.value);
  EXPECT_EQ(column(1), c.column1);
  EXPECT_EQ(column(2), c.column2);
  EXPECT_EQ(column(3), c.column3);
  EXPECT_EQ(doc.IsModified() != FALSE, c.modified);
}

// Codes 0 to 3 add, subtract, multiply and divide: 100.000 + 10 gives "110.0000", and 20.000 / 4
// gives "5.0000". The name column keeps its text even when selected. An empty cell counts as 0, so
// the fifth height becomes 0 - 0.5 = "-0.5000". Code 5 gives the first selected row the value's
// own number and each next row one more. In "P12-34xy" only 34 counts up, to 35, and "P007" loses
// its leading zeros and continues as "P8".
INSTANTIATE_TEST_SUITE_P(
    Grid, OperationsTest,
    ::testing::Values(
        // Numeric columns only, four decimals.
        OperationCase{0, "10", CCellRange(1, 1, 3, 3), kNames,
                      Texts{"110.0000", "210.0000", "310.0000", "400.000", "500.000"},
                      Texts{"20.0000", "30.0000", "40.0000", "40.000", ""}, true},
        OperationCase{1, "0.5", CCellRange(4, 2, 5, 3), kNames,
                      Texts{"100.000", "200.000", "300.000", "399.5000", "499.5000"},
                      Texts{"10.000", "20.000", "30.000", "39.5000", "-0.5000"}, true},
        OperationCase{2, "2", CCellRange(1, 2, 1, 2), kNames,
                      Texts{"200.0000", "200.000", "300.000", "400.000", "500.000"}, kHeights,
                      true},
        OperationCase{3, "4", CCellRange(2, 3, 2, 3), kNames, kNorths,
                      Texts{"10.000", "5.0000", "30.000", "40.000", ""}, true},
        // Division by zero changes nothing.
        OperationCase{3, "0", CCellRange(1, 1, 3, 3), kNames, kNorths, kHeights, false},
        OperationCase{3, "0.000", CCellRange(1, 1, 3, 3), kNames, kNorths, kHeights, false},
        // Set: every selected cell, names too.
        OperationCase{4, "ABC", CCellRange(1, 1, 3, 3), Texts{"ABC", "ABC", "ABC", "P4", "P5"},
                      Texts{"ABC", "ABC", "ABC", "400.000", "500.000"},
                      Texts{"ABC", "ABC", "ABC", "40.000", ""}, true},
        // Renumbering: the last run of digits counts.
        OperationCase{5, "P7", CCellRange(1, 1, 5, 1), Texts{"P7", "P8", "P9", "P10", "P11"},
                      kNorths, kHeights, true},
        OperationCase{5, "A12B", CCellRange(1, 1, 2, 1), Texts{"A12B", "A13B", "P3", "P4", "P5"},
                      kNorths, kHeights, true},
        OperationCase{5, "PT5-nord", CCellRange(1, 1, 2, 1),
                      Texts{"PT5-nord", "PT6-nord", "P3", "P4", "P5"}, kNorths, kHeights, true},
        OperationCase{5, "P12-34xy", CCellRange(1, 1, 2, 1),
                      Texts{"P12-34xy", "P12-35xy", "P3", "P4", "P5"}, kNorths, kHeights, true},
        OperationCase{5, "P007", CCellRange(1, 1, 2, 1), Texts{"P7", "P8", "P3", "P4", "P5"},
                      kNorths, kHeights, true},
        // An unknown code changes nothing and marks nothing.
        OperationCase{9, "1", CCellRange(1, 1, 3, 3), kNames, kNorths, kHeights, false}));

TEST_F(OperationsTest, DivisionByZeroIsReportedWithTheStopIcon) {
  ASSERT_TRUE(open());
  select(1, 2, 2, 2);
  run(3, "0");
  auto boxes = messageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  // \xE0 is one byte of the Windows code page. The space after it ends the escape, which would
  // otherwise take in any following hex digits.
  EXPECT_EQ(boxes[0].text, "Divisione per zero!!\nL'operazione non verr\xE0 eseguita.");
  EXPECT_EQ(boxes[0].caption, "ERRORE - Tarvelina");
  EXPECT_EQ(boxes[0].type, MB_ICONERROR);
}

TEST_F(OperationsTest, RowsReachTheDataAndHolesInTheSelectionStay) {
  ASSERT_TRUE(open());
  select(1, 2, 3, 2);
  // Punches a hole in the selected range, so its outer bounds alone no longer say which cells to
  // change.
  grid().SetItemState(2, 2, 0);  // not selected
  run(0, "1");
  EXPECT_EQ(column(2), (Texts{"101.0000", "200.000", "301.0000", "400.000", "500.000"}));
  // The grid shows "101.0000" with the operation's four decimals, while the data keeps its own
  // three.
  EXPECT_EQ(source.rows[0][1], "101.000");
  // Data row 1 is written back too, although its only cell in the range was not selected and its
  // text stayed the same.
  EXPECT_EQ(source.changed, (std::vector<int>{0, 1, 2}));
}

TEST_F(OperationsTest, RefusalsAndCancelStopTheOperation) {
  ASSERT_TRUE(open());
  select(1, 2, 3, 2);
  run(0, "1", false);
  EXPECT_EQ(column(2), kNorths);
  // Data index 0 is the first selected row; its refusal leaves all three cells as they were.
  source.refusedRows = {0};
  run(4, "X");
  EXPECT_EQ(column(2), kNorths);
  EXPECT_FALSE(doc.IsModified());

  // The addition stops at the first refused row; other operations go on.
  source.refusedRows = {1};
  // Row 1 becomes 101.0000, row 2 is refused and keeps 200.000, and row 3 is never reached.
  run(0, "1");
  EXPECT_EQ(column(2), (Texts{"101.0000", "200.000", "300.000", "400.000", "500.000"}));
  run(4, "X");
  // column() reads the grid, so this shows only that the set operation went past the refused row,
  // not what the data holds for it.
  EXPECT_EQ(column(2), (Texts{"X", "X", "X", "400.000", "500.000"}));

  // No selection: the dialog is not even asked.
  grid().ResetSelectedRange();
  // Compared with its value before the command, as earlier runs in this test have already raised
  // the count.
  int asked = GetChiamateDlgOpeSpe();
  run(4, "Y");
  EXPECT_EQ(GetChiamateDlgOpeSpe(), asked);
}
