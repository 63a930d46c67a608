// Arithmetic, a value or renumbering over the selected cells of a grid page.

#include <qvr0util/Stringhe.h>
#include <qvr4dglc/DlgOpeSpe.h>
#include <qvr8vspn/GridPage.h>

using namespace platform;

namespace {
// Applies one operation, chosen in a dialog together with a text operand, to the selected cells.
// OnModiSpecial checks the first selected row, changes cell texts in the grid, and after each row
// passes that row to the data through GetRowData and OnRowChanged. These values are compared with
// the code the dialog fills in, so their order must agree with it. The document is marked modified
// once, at the end.
enum { kAdd = 0, kSubtract, kMultiply, kDivide, kSet, kRenumber };

// The text before the last run of digits, the run, and the text after it.
void splitLastNumber(const std::string& text, std::string& prefix, std::string& digits,
                     std::string& suffix) {
  // "A12-07b" splits into "A12-", "07" and "b"; only the last run counts. Without a digit the
  // whole text becomes the prefix.
  size_t end = text.find_last_of("0123456789");
  if (end == std::string::npos) {
    prefix = text;
    digits.clear();
    suffix.clear();
    return;
  }
  size_t start = end;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  prefix = text.substr(0, start);
  digits = text.substr(start, end - start + 1);
  suffix = text.substr(end + 1);
}
}  // namespace

void CGrid_SheetPage_Ptn::OnModiSpecial() {
  const CCellRange s = grid_.GetSelectedCellRange();
  if (s.GetRowSpan() < 1) return;
  int op = 0;
  std::string text;
  if (!FDlgOpeSpe(op, text)) return;
  if (!OnRowValidation(s.GetMinRow() - 1)) return;
  const double v = DoubleDaString(text);
  const CGrid_ItemFormat* formats = GetColumnFormat();
  const int columns = GetColumnCount();
  // The range is just a bounding rectangle, so cells inside it may be unselected and need their
  // own test.
  auto selected = [&](int r, int c) { return (grid_.GetItemState(r, c) & GVIS_SELECTED) != 0; };
  auto numeric = [&](int c) { return formats && c < columns && formats[c].numeric; };
  auto rowDone = [&](int r) {
    GetRowData(r - 1);
    OnRowChanged(r - 1);
  };

  switch (op) {
    case kAdd:
    case kSubtract:
    case kMultiply:
    case kDivide:
      // Tested before the loop, so that a zero divisor leaves the cells untouched.
      if (op == kDivide && v == 0) {
        MessageBoxA(m_hWnd, "Divisione per zero!!\nL'operazione non verr\xE0 eseguita.",
                    "ERRORE - Tarvelina", MB_ICONERROR);
        return;
      }
      for (int r = s.GetMinRow(); r <= s.GetMaxRow(); ++r) {
        // An addition ends at the first refused row; rows already handled keep their new values.
        if (op == kAdd && !OnRowValidation(r - 1)) break;
        for (int c = s.GetMinCol(); c <= s.GetMaxCol(); ++c) {
          if (!selected(r, c) || !numeric(c)) continue;
          double x = DoubleDaString(grid_.GetItemText(r, c));
          // A cell whose text gives the undefined marker counts as 0, so adding 5 yields 5 and
          // multiplying yields 0.
          if (x == DOUBLE_DA_STRING_INDEFINITO) x = 0;
          double result = op == kAdd        ? x + v
                          : op == kSubtract ? x - v
                          : op == kMultiply ? x * v
                                            : x / v;
          grid_.SetItemText(r, c, StringDaDouble(result, 0, 4));
        }
        rowDone(r);
      }
      break;
    case kSet:
      for (int r = s.GetMinRow(); r <= s.GetMaxRow(); ++r) {
        for (int c = s.GetMinCol(); c <= s.GetMaxCol(); ++c)
          if (selected(r, c)) grid_.SetItemText(r, c, text);
        rowDone(r);
      }
      break;
    case kRenumber: {
      std::string prefix, digits, suffix;
      splitLastNumber(text, prefix, digits, suffix);
      double n = DoubleDaString(digits);
      // The number advances on each row of the range, selected or not, so skipped rows leave gaps.
      // Starting from "P7a", three rows use 7, 8 and 9, and only the leftmost column of the range
      // is written.
      for (int r = s.GetMinRow(); r <= s.GetMaxRow(); ++r, n += 1) {
        if (selected(r, s.GetMinCol()))
          grid_.SetItemText(r, s.GetMinCol(), prefix + StringDaDouble(n, 1, 0) + suffix);
        rowDone(r);
      }
      break;
    }
    default:
      // Leaves before markModified, as nothing was changed.
      return;
  }
  markModified();
}
