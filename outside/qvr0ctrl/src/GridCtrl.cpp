// The headless grid control: cells, rows, selection, edits and the clipboard.

#include <mfc/Clipboard.h>
#include <qvr0ctrl/GridCtrl.h>

#include <algorithm>
#include <climits>

namespace {
// One limit shared by all grids. At its start value of INT_MAX no count throws, until
// setCountLimit lowers it.
int countLimit = INT_MAX;
}

void CGridCtrl::setCountLimit(int limit) { countLimit = limit; }

// SetRowCount runs while cols_ is still 0 and makes empty rows, which SetColumnCount then widens.
CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) {
  SetRowCount(rows);
  SetColumnCount(cols);
  fixedRows_ = fixedRows;
  fixedCols_ = fixedCols;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  return CreateEx(0, "MFCGridCtrl", "", style, rect, parent, id);
}

// Testing against cols_ is enough because each row in cells_ is kept exactly cols_ cells wide.
bool CGridCtrl::valid(int row, int col) const {
  return row >= 0 && row < GetRowCount() && col >= 0 && col < cols_;
}

// The column count goes too, so columns must be set again before cells can be filled. A running
// edit is dropped without an end-edit notification.
BOOL CGridCtrl::DeleteAllItems() {
  cells_.clear();
  heights_.clear();
  cols_ = fixedRows_ = fixedCols_ = 0;
  focus_ = CCellID();
  editing_ = false;
  return TRUE;
}

BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  if (rows > countLimit) throw CMemoryException();
  // Added rows get cols_ blank cells, so valid() holds for them at once; rows that stay keep their
  // contents.
  cells_.resize(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(cols_)));
  heights_.resize(static_cast<size_t>(rows), kLineHeight);
  // The fixed part may not exceed the grid: with 2 fixed rows, shrinking to 1 row leaves 1 fixed.
  if (fixedRows_ > rows) fixedRows_ = rows;
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int cols) {
  if (cols < 0) return FALSE;
  if (cols > countLimit) throw CMemoryException();
  cols_ = cols;
  for (auto& row : cells_) row.resize(static_cast<size_t>(cols));
  if (fixedCols_ > cols) fixedCols_ = cols;
  return TRUE;
}

int CGridCtrl::InsertRow(const std::string& heading, int before) {
  if (before < 0 || before > GetRowCount()) before = GetRowCount();
  // Checked before anything is inserted, so the throw leaves the grid unchanged.
  if (GetRowCount() + 1 > countLimit) throw CMemoryException();
  std::vector<Cell> row(static_cast<size_t>(cols_));
  // The heading goes into column 0; in a grid without columns it is dropped, but the row is still
  // added.
  if (!row.empty()) row[0].text = heading;
  cells_.insert(cells_.begin() + before, std::move(row));
  // heights_ runs parallel to cells_, index for index, so both must change at the same position.
  heights_.insert(heights_.begin() + before, kLineHeight);
  return before;
}

BOOL CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  cells_.erase(cells_.begin() + row);
  heights_.erase(heights_.begin() + row);
  return TRUE;
}

// Too large a count is refused, not clamped, so the rows must exist before they can be made fixed.
BOOL CGridCtrl::SetFixedRowCount(int rows) {
  if (rows < 0 || rows > GetRowCount()) return FALSE;
  fixedRows_ = rows;
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int cols) {
  if (cols < 0 || cols > cols_) return FALSE;
  fixedCols_ = cols;
  return TRUE;
}

BOOL CGridCtrl::SetItem(const GV_ITEM* item) {
  if (!item || !valid(item->row, item->col)) return FALSE;
  Cell& c = cells_[item->row][item->col];
  // Only fields named in the mask are written; the others keep their value in the cell.
  if (item->mask & GVIF_TEXT) c.text = item->strText;
  if (item->mask & GVIF_STATE) c.state = item->state;
  if (item->mask & GVIF_FORMAT) c.format = item->nFormat;
  if (item->mask & GVIF_IMAGE) c.image = item->iImage;
  if (item->mask & GVIF_BKCLR) c.bk = item->crBkClr;
  if (item->mask & GVIF_FGCLR) c.fg = item->crFgClr;
  if (item->mask & GVIF_PARAM) c.param = item->lParam;
  return TRUE;
}

// Row and col are the input. The other fields are filled whatever the mask says, and the mask
// itself is left alone.
BOOL CGridCtrl::GetItem(GV_ITEM* item) const {
  if (!item || !valid(item->row, item->col)) return FALSE;
  const Cell& c = cells_[item->row][item->col];
  item->strText = c.text;
  item->state = c.state;
  item->nFormat = c.format;
  item->iImage = c.image;
  item->crBkClr = c.bk;
  item->crFgClr = c.fg;
  item->lParam = c.param;
  return TRUE;
}

// Writes directly: the parent is not notified and the read-only state is not consulted, unlike
// writeCell.
BOOL CGridCtrl::SetItemText(int row, int col, const std::string& text) {
  if (!valid(row, col)) return FALSE;
  cells_[row][col].text = text;
  return TRUE;
}

CString CGridCtrl::GetItemText(int row, int col) const {
  return valid(row, col) ? CString(cells_[row][col].text) : CString();
}

// Replaces all state bits. Passing just GVIS_READONLY to a selected cell also deselects it.
BOOL CGridCtrl::SetItemState(int row, int col, UINT state) {
  if (!valid(row, col)) return FALSE;
  cells_[row][col].state = state;
  return TRUE;
}

UINT CGridCtrl::GetItemState(int row, int col) const {
  return valid(row, col) ? cells_[row][col].state : 0;
}

void CGridCtrl::AutoSize() {
  for (int r = 0; r < GetRowCount(); ++r) AutoSizeRow(r);
}

void CGridCtrl::AutoSizeRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  // A row has at least one line, even when its cells are empty. A cell holding "a\nb\nc" has two
  // LFs, so three lines and a height of 60.
  int lines = 1;
  for (const Cell& c : cells_[row])
    lines = std::max(lines, 1 + static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n')));
  heights_[row] = lines * kLineHeight;
}

BOOL CGridCtrl::EnsureVisible(int row, int col) {
  if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return FALSE;
  visible_ = CCellID(row, col);
  return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
  return row >= 0 && row < GetRowCount() ? heights_[row] : 0;
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  heights_[row] = height;
  return TRUE;
}

void CGridCtrl::RedrawWindow() {
  ++redraws_;
  Invalidate(FALSE);
}

void CGridCtrl::SetFocusCell(int row, int col) {
  // The old focus cell may no longer exist after rows or columns were removed, hence the check.
  if (valid(focus_.row, focus_.col)) cells_[focus_.row][focus_.col].state &= ~GVIS_FOCUSED;
  focus_ = CCellID(row, col);
  if (valid(row, col)) cells_[row][col].state |= GVIS_FOCUSED;
}

CCellRange CGridCtrl::GetSelectedCellRange() const {
  // Starting with the minima at INT_MAX and the maxima at -1 lets the first selected cell set all
  // four. Selected cells (1,2) and (3,0) give rows 1 to 3 and columns 0 to 2; a maximum still at
  // -1 means nothing was selected.
  CCellRange r(INT_MAX, INT_MAX, -1, -1);
  for (int i = 0; i < GetRowCount(); ++i)
    for (int j = 0; j < cols_; ++j)
      if (cells_[i][j].state & GVIS_SELECTED) {
        r.SetMinRow(std::min(r.GetMinRow(), i));
        r.SetMinCol(std::min(r.GetMinCol(), j));
        r.SetMaxRow(std::max(r.GetMaxRow(), i));
        r.SetMaxCol(std::max(r.GetMaxCol(), j));
      }
  return r.GetMaxRow() < 0 ? CCellRange() : r;
}

void CGridCtrl::ResetSelectedRange() {
  for (auto& row : cells_)
    for (Cell& c : row) c.state &= ~GVIS_SELECTED;
}

void CGridCtrl::SetSelectedRange(const CCellRange& range) {
  ResetSelectedRange();
  // The range is clipped to the grid. A default range ends at -1, so it selects nothing and only
  // clears the old selection.
  for (int i = std::max(0, range.GetMinRow()); i <= range.GetMaxRow() && i < GetRowCount(); ++i)
    for (int j = std::max(0, range.GetMinCol()); j <= range.GetMaxCol() && j < cols_; ++j)
      cells_[i][j].state |= GVIS_SELECTED;
}

// Returns the parent's answer, or 0 without a parent, which the begin-edit callers take as
// consent. The structure lives on this stack frame, so a handler must not keep its address.
LRESULT CGridCtrl::notify(int code, int row, int col) {
  NM_GRIDVIEW nm;
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = GetDlgCtrlID();
  nm.hdr.code = static_cast<UINT>(code);
  nm.iRow = row;
  nm.iColumn = col;
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(platform::WM_NOTIFY, nm.hdr.idFrom,
                                      reinterpret_cast<LPARAM>(&nm))
                : 0;
}

// A nonzero answer to begin-edit leaves the cell as it was and sends no end-edit. The text is
// stored before end-edit, so the parent's handler reads the new value.
void CGridCtrl::writeCell(int row, int col, const std::string& text) {
  if (!valid(row, col) || row < fixedRows_ || col < fixedCols_) return;
  if (cells_[row][col].state & GVIS_READONLY) return;
  if (notify(GVN_BEGINLABELEDIT, row, col) != 0) return;
  cells_[row][col].text = text;
  notify(GVN_ENDLABELEDIT, row, col);
}

// Copies the whole bounding rectangle, including unselected cells inside it. Without a selection
// the clipboard is left alone.
void CGridCtrl::OnEditCopy() {
  CCellRange s = GetSelectedCellRange();
  if (!s.IsValid()) return;
  std::string text;
  for (int i = s.GetMinRow(); i <= s.GetMaxRow(); ++i) {
    if (i > s.GetMinRow()) text += "\r\n";
    for (int j = s.GetMinCol(); j <= s.GetMaxCol(); ++j) {
      if (j > s.GetMinCol()) text += '\t';
      text += cells_[i][j].text;
    }
  }
  afxclip::setText(text);
}

void CGridCtrl::OnEditCut() {
  CCellRange s = GetSelectedCellRange();
  if (!s.IsValid()) return;
  // The copy must come first, since the loop below empties the cells. Only selected cells are
  // emptied, and the parent can refuse each one.
  OnEditCopy();
  for (int i = s.GetMinRow(); i <= s.GetMaxRow(); ++i)
    for (int j = s.GetMinCol(); j <= s.GetMaxCol(); ++j)
      if (cells_[i][j].state & GVIS_SELECTED) writeCell(i, j, "");
}

void CGridCtrl::OnEditPaste() {
  CString text;
  if (!focus_.IsValid() || !AfxReadClipboardText(text)) return;
  const std::string& t = text.str();
  int row = focus_.row;
  size_t start = 0;
  // With <=, a text ending in LF yields one more, empty line, which goes to the focus column of
  // the next row.
  while (start <= t.size() && row < GetRowCount()) {
    size_t end = t.find('\n', start);
    std::string line = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    int col = focus_.col;
    size_t cs = 0;
    // With the focus in column 1 of 3, "a\tb\tc" puts a in column 1 and b in column 2, and c is
    // dropped. A cell that writeCell skips still uses up its piece, so later pieces stay aligned.
    while (col < cols_) {
      size_t ce = line.find('\t', cs);
      writeCell(row, col, line.substr(cs, ce == std::string::npos ? std::string::npos : ce - cs));
      ++col;
      if (ce == std::string::npos) break;
      cs = ce + 1;
    }
    ++row;
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

bool CGridCtrl::BeginEdit(int row, int col) {
  if (editing_ || !editable_ || !valid(row, col) || row < fixedRows_ || col < fixedCols_ ||
      (cells_[row][col].state & GVIS_READONLY))
    return false;
  if (notify(GVN_BEGINLABELEDIT, row, col) != 0) return false;
  editing_ = true;
  editCell_ = CCellID(row, col);
  // Starting from the cell's own text means that a commit without typing writes back the same
  // text.
  editText_ = cells_[row][col].text;
  return true;
}

void CGridCtrl::EndEdit(const std::string& text) {
  if (!editing_) return;
  // Cleared before the notification, so a handler that calls EndEdit or SetFocus does not end the
  // same edit twice.
  editing_ = false;
  // Checked again because the cell may have been removed while the edit was open; end-edit is sent
  // either way.
  if (valid(editCell_.row, editCell_.col)) cells_[editCell_.row][editCell_.col].text = text;
  notify(GVN_ENDLABELEDIT, editCell_.row, editCell_.col);
}

bool CGridCtrl::EditCell(int row, int col, const std::string& text) {
  if (!BeginEdit(row, col)) return false;
  EndEdit(text);
  return true;
}

void CGridCtrl::RightClick(int row, int col) { notify(GVN_RCLICK, row, col); }

CWnd* CGridCtrl::SetFocus() {
  CWnd* old = CWnd::SetFocus();
  // Commits the text last given to SetEditText, or the cell's original text if there was none.
  if (editing_ && !keepEdit_) EndEdit(editText_);
  return old;
}
