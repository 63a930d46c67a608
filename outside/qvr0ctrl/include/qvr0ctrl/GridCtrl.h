#pragma once
// An editable grid of text cells with fixed rows and columns, headless. Every
// cell text the user changes (in-place edit, paste, cut) goes through the
// parent's begin-edit (-105) and end-edit (-106) notifications.

#include <mfc/Afx.h>
#include <qvr0ctrl/qvr0ctrl_export.h>

#include <string>
#include <vector>

class QVR0CTRL_EXPORT CCellID {
 public:
  CCellID(int r = -1, int c = -1) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  friend bool operator==(const CCellID& a, const CCellID& b) {
    return a.row == b.row && a.col == b.col;
  }
  int row;
  int col;
};

class QVR0CTRL_EXPORT CCellRange {
 public:
  CCellRange(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1)
      : minRow_(minRow), minCol_(minCol), maxRow_(maxRow), maxCol_(maxCol) {}
  bool IsValid() const {
    return minRow_ >= 0 && minCol_ >= 0 && maxRow_ >= minRow_ && maxCol_ >= minCol_;
  }
  int GetMinRow() const { return minRow_; }
  int GetMinCol() const { return minCol_; }
  int GetMaxRow() const { return maxRow_; }
  int GetMaxCol() const { return maxCol_; }
  void SetMinRow(int v) { minRow_ = v; }
  void SetMinCol(int v) { minCol_ = v; }
  void SetMaxRow(int v) { maxRow_ = v; }
  void SetMaxCol(int v) { maxCol_ = v; }
  // 0 for an invalid range.
  int GetRowSpan() const { return IsValid() ? maxRow_ - minRow_ + 1 : 0; }
  int GetColSpan() const { return IsValid() ? maxCol_ - minCol_ + 1 : 0; }
  CCellID GetTopLeft() const { return CCellID(minRow_, minCol_); }
  friend bool operator==(const CCellRange& a, const CCellRange& b) {
    return a.minRow_ == b.minRow_ && a.minCol_ == b.minCol_ && a.maxRow_ == b.maxRow_ &&
           a.maxCol_ == b.maxCol_;
  }

 private:
  int minRow_, minCol_, maxRow_, maxCol_;
};

// Item mask bits and cell states.
enum : UINT {
  GVIF_TEXT = 0x01,
  GVIF_IMAGE = 0x02,
  GVIF_PARAM = 0x04,
  GVIF_STATE = 0x08,
  GVIF_BKCLR = 0x10,
  GVIF_FGCLR = 0x20,
  GVIF_FORMAT = 0x40,
  GVIF_FONT = 0x80,
};
enum : UINT { GVIS_FOCUSED = 0x01, GVIS_SELECTED = 0x02, GVIS_READONLY = 0x08 };
// Notifications to the parent (WM_NOTIFY with an NM_GRIDVIEW).
enum : int { GVN_RCLICK = -1, GVN_BEGINLABELEDIT = -105, GVN_ENDLABELEDIT = -106 };

struct GV_ITEM {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT state = 0;
  UINT nFormat = 0;
  std::string strText;
  int iImage = 0;
  COLORREF crBkClr = 0;
  COLORREF crFgClr = 0;
  LPARAM lParam = 0;
};

struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow = 0;
  int iColumn = 0;
};

class QVR0CTRL_EXPORT CGridCtrl : public CWnd {
 public:
  enum : int { kLineHeight = 20 };
  CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  // The window of class "MFCGridCtrl".
  BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style);

  BOOL DeleteAllItems();
  // Counts beyond the test limit throw CMemoryException.
  BOOL SetRowCount(int rows);
  BOOL SetColumnCount(int cols);
  BOOL SetFixedRowCount(int rows);
  BOOL SetFixedColumnCount(int cols);
  int GetRowCount() const { return static_cast<int>(cells_.size()); }
  int GetColumnCount() const { return cols_; }
  int GetFixedRowCount() const { return fixedRows_; }
  int GetFixedColumnCount() const { return fixedCols_; }
  // A new empty row before `before` (at the end for -1 or past the end);
  // its index, or -1.
  int InsertRow(const std::string& heading, int before = -1);
  BOOL DeleteRow(int row);
  static void setCountLimit(int limit);

  void SetEditable(BOOL on) { editable_ = on; }
  BOOL IsEditable() const { return editable_; }
  void SetListMode(BOOL on) { listMode_ = on; }
  BOOL GetListMode() const { return listMode_; }
  void EnableDragAndDrop(BOOL on) { dragDrop_ = on; }
  BOOL GetDragAndDrop() const { return dragDrop_; }
  void SetTextBkColor(COLORREF c) { textBk_ = c; }
  COLORREF GetTextBkColor() const { return textBk_; }
  void SetHeaderSort(BOOL on) { headerSort_ = on; }
  BOOL GetHeaderSort() const { return headerSort_; }

  // Invalid cells are ignored (setters false, getters empty).
  BOOL SetItem(const GV_ITEM* item);
  BOOL GetItem(GV_ITEM* item) const;
  BOOL SetItemText(int row, int col, const std::string& text);
  CString GetItemText(int row, int col) const;
  BOOL SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;

  // Row heights: 20 pixels per text line of the tallest cell.
  void AutoSize();
  void AutoSizeRow(int row);
  int GetRowHeight(int row) const;
  BOOL SetRowHeight(int row, int height);
  void RedrawWindow();
  int redraws() const { return redraws_; }
  // Scrolls the cell into view (headless: remembers it); false out of range.
  BOOL EnsureVisible(int row, int col);
  CCellID lastEnsuredVisible() const { return visible_; }

  CCellID GetFocusCell() const { return focus_; }
  void SetFocusCell(int row, int col);
  void SetFocusCell(CCellID cell) { SetFocusCell(cell.row, cell.col); }
  // The bounding range of the selected cells.
  CCellRange GetSelectedCellRange() const;
  void SetSelectedRange(const CCellRange& range);
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol) {
    SetSelectedRange(CCellRange(minRow, minCol, maxRow, maxCol));
  }
  void ResetSelectedRange();

  // Clipboard: TAB between cells, CR LF between rows, no line end at the end.
  void OnEditCopy();
  void OnEditCut();
  // From the focus cell: lines at LF (CR dropped), cells at TAB, clipped;
  // fixed and read-only cells are skipped.
  void OnEditPaste();

  // Drivers. A whole in-place edit (false when the parent refuses it).
  bool EditCell(int row, int col, const std::string& text);
  bool BeginEdit(int row, int col);
  // The text typed so far in the running edit.
  void SetEditText(const std::string& text) { editText_ = text; }
  void EndEdit(const std::string& text);
  bool IsEditing() const { return editing_; }
  // While set, taking the focus leaves a running edit open.
  void KeepEditOpen(bool keep) { keepEdit_ = keep; }
  void RightClick(int row, int col);
  // Taking the focus commits a running edit (unless it is kept open).
  CWnd* SetFocus();

 private:
  struct Cell {
    std::string text;
    UINT state = 0, format = 0;
    COLORREF bk = 0, fg = 0;
    int image = 0;
    LPARAM param = 0;
  };
  bool valid(int row, int col) const;
  LRESULT notify(int code, int row, int col);
  void writeCell(int row, int col, const std::string& text);
  std::vector<std::vector<Cell>> cells_;
  std::vector<int> heights_;
  int cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
  BOOL editable_ = TRUE, listMode_ = FALSE, dragDrop_ = TRUE, headerSort_ = TRUE;
  COLORREF textBk_ = 0xFFFFFF;
  CCellID focus_;
  bool editing_ = false, keepEdit_ = false;
  CCellID editCell_;
  std::string editText_;
  int redraws_ = 0;
  CCellID visible_;
};
