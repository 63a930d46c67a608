// The grid page: cell edits, row inserts and deletes, clipboard, refreshes.

#include <mfc/Clipboard.h>
#include <qvr8vspn/GridPage.h>
#include <qvr8vspn/Module.h>

#include <algorithm>

using namespace platform;

// Keeps a grid control in step with data rows reached through hooks such as InsertRowData,
// GetRowData and SetRowData. Data rows count from 0 and sit one grid row lower, because grid row 0
// is the header, while hidden data columns take no grid column. Update events enter at
// OnUpdateView, which rebuilds the grid on a build event and otherwise refills it only when the
// page is dirty. Cell edits travel the other way: validated, read into the data, then written back
// to the grid. Row commands batch their changes between BeginNotify and EndNotify and compare grid
// row counts to learn what changed.
IMPLEMENT_DYNAMIC(CGrid_SheetPage_Ptn, CTarvelinaNodeSheet_PtnPage)

CGrid_SheetPage_Ptn::CGrid_SheetPage_Ptn(UINT templateId, UINT captionId)
    : CTarvelinaNodeSheet_PtnPage(templateId, captionId), grid_(0, 0, 0, 0) {
  ON_NOTIFY(GVN_BEGINLABELEDIT, kGridId, OnBeginLabelEdit);
  ON_NOTIFY(GVN_ENDLABELEDIT, kGridId, OnEndLabelEdit);
  ON_COMMAND(ID_INSERISCE_RIGA, OnInsertRows);
  ON_UPDATE_COMMAND_UI(ID_INSERISCE_RIGA, OnUpdateSelection);
  ON_COMMAND(ID_AGGIUNGE_RIGA, OnAddRows);
  // Adding rows or copied cells uses a different update handler from insert and delete, because
  // OnAddRows and OnAddCopied substitute a range at the grid's end when nothing is selected.
  ON_UPDATE_COMMAND_UI(ID_AGGIUNGE_RIGA, OnUpdateAlways);
  ON_COMMAND(ID_ELIMINA_RIGA, OnDeleteRows);
  ON_UPDATE_COMMAND_UI(ID_ELIMINA_RIGA, OnUpdateSelection);
  ON_COMMAND(ID_TAGLIA, OnCut);
  ON_UPDATE_COMMAND_UI(ID_TAGLIA, OnUpdateSelection);
  ON_COMMAND(ID_COPIA, OnCopy);
  ON_UPDATE_COMMAND_UI(ID_COPIA, OnUpdateSelection);
  ON_COMMAND(ID_INCOLLA, OnPaste);
  ON_UPDATE_COMMAND_UI(ID_INCOLLA, OnUpdatePaste);
  ON_COMMAND(ID_INSERISCI_CELLE, OnInsertCopied);
  ON_UPDATE_COMMAND_UI(ID_INSERISCI_CELLE, OnUpdatePaste);
  ON_COMMAND(ID_AGGIUNGI_CELLE, OnAddCopied);
  ON_UPDATE_COMMAND_UI(ID_AGGIUNGI_CELLE, OnUpdateAlways);
}

CGrid_SheetPage_Ptn::~CGrid_SheetPage_Ptn() = default;

int CGrid_SheetPage_Ptn::OnCreate(CREATESTRUCTA* cs) {
  // A result of -1 makes Windows abandon the window, so the grid is created only after the base
  // class has succeeded.
  if (CTarvelinaNodeSheet_PtnPage::OnCreate(cs) == -1) return -1;
  RECT r;
  GetClientRect(&r);
  grid_.Create(r, this, kGridId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  return 0;
}

void CGrid_SheetPage_Ptn::OnSize(UINT type, int cx, int cy) {
  CTarvelinaNodeSheet_PtnPage::OnSize(type, cx, cy);
  // A size message can arrive before OnCreate has made the grid window, hence the handle test.
  if (grid_.m_hWnd) grid_.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CGrid_SheetPage_Ptn::OnInitDialog() {
  CTarvelinaNodeSheet_PtnPage::OnInitDialog();
  grid_.SetEditable(TRUE);
  grid_.SetListMode(FALSE);
  grid_.EnableDragAndDrop(FALSE);
  grid_.SetTextBkColor(0xE0FFFF);
  grid_.SetHeaderSort(FALSE);
  // The page builds its own grid here, after the options are set, since the sheet passes events
  // only to pages that already have a window.
  CTarvelinaDocEvent event(GetView(), kBuildGrid);
  OnUpdateView(&event);
  return TRUE;
}

BOOL CGrid_SheetPage_Ptn::OnSetActive() {
  BOOL active = CTarvelinaNodeSheet_PtnPage::OnSetActive();
  if (active) {
    // Catches up with events that came while another page was in front. If none marked this page
    // dirty, OnUpdateView returns without refilling.
    CTarvelinaDocEvent event(GetView(), kPageShown);
    OnUpdateView(&event);
  }
  return active;
}

int CGrid_SheetPage_Ptn::GetVisibleColumnCount() const {
  int n = GetColumnCount(), k = n;
  for (int c = 0; c < n; ++c)
    if (!IsColumnVisible(c)) --k;
  return k;
}

// Counts the visible columns to the left. With only data column 1 hidden, data column 3 has
// columns 0 and 2 before it and lands in grid column 2. For a hidden column the result is the
// place of the next visible one.
int CGrid_SheetPage_Ptn::gridColumnOf(int column) const {
  int k = 0;
  for (int c = 0; c < column; ++c)
    if (IsColumnVisible(c)) ++k;
  return k;
}

// A build event always goes through. Other events only mark an inactive page dirty, which
// postpones the work until kPageShown arrives, and a page that is not dirty is left alone. Only
// the build branch sets row and column counts and formats; a plain refill writes row data into the
// grid as it stands.
void CGrid_SheetPage_Ptn::OnUpdateView(CTarvelinaDocEvent* event) {
  if (!event) return;
  const bool build = event->IsViewEvent(kBuildGrid);
  if (!build) {
    if (!IsActivePage() && !event->IsViewEvent(kPageShown)) {
      SetDirty();
      return;
    }
    if (!IsDirty()) return;
  }
  flags_ &= ~1;
  // A page that no node view hosts has no data to show.
  const int n = GetNode() && GetDocument() ? GetRowCount() : 0;
  const int k = GetVisibleColumnCount();
  if (build) {
    grid_.DeleteAllItems();
    try {
      // One row more than the data, for the header.
      grid_.SetRowCount(n + 1);
      grid_.SetColumnCount(k);
      grid_.SetFixedRowCount(1);
      grid_.SetFixedColumnCount(1);
    } catch (CMemoryException& e) {
      e.ReportError();
      e.Delete();
    }
    FormatHeader();
    SetHeaderData();
    for (int i = 0; i < n; ++i) FormatRow(i);
  }
  for (int i = 0; i < n; ++i) SetRowData(i);
  if (build) {
    grid_.AutoSize();
    // Must follow AutoSize, which sets the height being enlarged: a header of 20 becomes 30.
    grid_.SetRowHeight(0, grid_.GetRowHeight(0) * 3 / 2);
    grid_.RedrawWindow();
  }
}

bool CGrid_SheetPage_Ptn::OnRowValidation(int) { return true; }

// The array is indexed by data column, with hidden ones included, while k advances only over
// visible columns. A short array is enlarged in place, so the caller's array may come back longer.
void CGrid_SheetPage_Ptn::SetRowText(int row, CStringArray& texts) {
  const int n = GetColumnCount();
  if (static_cast<int>(texts.size()) < n) texts.resize(static_cast<size_t>(n));
  for (int c = 0, k = 0; c < n; ++c)
    if (IsColumnVisible(c)) grid_.SetItemText(row + 1, k++, texts[static_cast<size_t>(c)]);
  grid_.RedrawWindow();
}

// The reverse of SetRowText. Entries of hidden columns keep whatever the caller put there, so an
// array filled beforehand does not lose those values.
void CGrid_SheetPage_Ptn::GetRowText(int row, CStringArray& texts) {
  const int n = GetColumnCount();
  if (static_cast<int>(texts.size()) < n) texts.resize(static_cast<size_t>(n));
  for (int c = 0, k = 0; c < n; ++c)
    if (IsColumnVisible(c)) texts[static_cast<size_t>(c)] = grid_.GetItemText(row + 1, k++);
}

// The formats array needs one entry per data column, hidden ones included, because it is indexed
// by c and not by the grid column k. A null array leaves the row's formatting untouched.
void CGrid_SheetPage_Ptn::applyFormats(int gridRow, const CGrid_ItemFormat* formats) {
  if (!formats) return;
  for (int c = 0, k = 0, n = GetColumnCount(); c < n; ++c) {
    if (!IsColumnVisible(c)) continue;
    const CGrid_ItemFormat& f = formats[c];
    GV_ITEM item;
    item.row = gridRow;
    item.col = k;
    // Text belongs to the header and row data, so it is masked out here; the state bits are
    // applied separately through SetItemState.
    item.mask = f.mask & ~(GVIF_TEXT | GVIF_STATE | GVIF_FONT);
    item.nFormat = f.format;
    item.crBkClr = f.bkColor;
    item.crFgClr = f.textColor;
    item.iImage = f.image;
    grid_.SetItem(&item);
    if (f.mask & GVIF_STATE) grid_.SetItemState(gridRow, k, f.state);
    ++k;
  }
}

void CGrid_SheetPage_Ptn::FormatHeader() { applyFormats(0, GetHeaderFormat()); }

void CGrid_SheetPage_Ptn::FormatRow(int row) { applyFormats(row + 1, GetColumnFormat()); }

// The header string holds one title per data column, separated by newlines, and hidden columns use
// up a title too. Titles that are missing, or a string that cannot be loaded, show as "?".
void CGrid_SheetPage_Ptn::SetHeaderData() {
  CString all;
  std::vector<std::string> pieces;
  if (all.LoadString(GetHeaderStrID())) {
    const std::string& s = all.str();
    size_t start = 0;
    for (;;) {
      size_t end = s.find('\n', start);
      pieces.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  for (int c = 0, k = 0, n = GetColumnCount(); c < n; ++c) {
    if (!IsColumnVisible(c)) continue;
    grid_.SetItemText(0, k++, static_cast<size_t>(c) < pieces.size() ? pieces[c] : "?");
  }
}

void CGrid_SheetPage_Ptn::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<NM_GRIDVIEW*>(header);
  editing_ = true;
  // Kept so that OnEndLabelEdit can tell a real change from an edit that ended with the same text.
  editText_ = grid_.GetItemText(nm->iRow, nm->iColumn);
  *result = 0;
}

void CGrid_SheetPage_Ptn::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<NM_GRIDVIEW*>(header);
  // Cleared before the early return, otherwise an edit without changes would leave OnCmdMsg
  // refusing commands.
  editing_ = false;
  *result = 0;
  if (grid_.GetItemText(nm->iRow, nm->iColumn) == editText_) return;
  const int row = nm->iRow - 1;
  if (OnRowValidation(row)) {
    GetRowData(row);
    OnRowChanged(row);
    markModified();
  }
  // Runs after a refusal as well: the row is shown again from the data, which replaces the
  // rejected text. After an accepted edit it shows the values as they were stored.
  SetRowData(row);
}

// Only genuine command execution is intercepted; update queries carry a CCmdUI in extra and pass
// straight through. The clipboard commands and the grid's own id are exempt, so they reach their
// handlers without the focus being moved.
BOOL CGrid_SheetPage_Ptn::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  static constexpr UINT kFree[] = {kGridId,    ID_TAGLIA,          ID_COPIA,
                                   ID_INCOLLA, ID_INSERISCI_CELLE, ID_AGGIUNGI_CELLE};
  if (code == CN_COMMAND && !extra && !info &&
      std::find(std::begin(kFree), std::end(kFree), id) == std::end(kFree)) {
    // Taking the focus from the cell editor lets a pending edit finish before the command touches
    // the rows. If editing_ is still set afterwards, the command is swallowed with a beep, and
    // TRUE stops further routing.
    if (grid_.m_hWnd) grid_.SetFocus();
    if (editing_) {
      MessageBeep(MB_ICONEXCLAMATION);
      return TRUE;
    }
  }
  return CTarvelinaNodeSheet_PtnPage::OnCmdMsg(id, code, extra, info);
}

void CGrid_SheetPage_Ptn::markModified() {
  if (CTarvelinaDoc* doc = GetDocument()) doc->SetModifiedFlag(TRUE);
}

CCellRange CGrid_SheetPage_Ptn::selection() const { return grid_.GetSelectedCellRange(); }

void CGrid_SheetPage_Ptn::OnUpdateSelection(CCmdUI* ui) {
  ui->Enable(selection().GetRowSpan() >= 1);
}

void CGrid_SheetPage_Ptn::OnUpdatePaste(CCmdUI* ui) {
  COleDataObject data;
  ui->Enable(selection().GetRowSpan() >= 1 && data.AttachClipboard());
}

// Inserts as many rows as are selected, all at the index of the first one. Grid rows 3 to 5 give
// first = 2 and last = 4, so three insertions at data index 2. The selection is read before it is
// reset.
void CGrid_SheetPage_Ptn::OnInsertRows() {
  QVRNotifyTarget* node = GetNode();
  if (!node) return;
  CCellID focus = grid_.GetFocusCell();
  CCellRange s = selection();
  grid_.ResetSelectedRange();
  if (s.GetRowSpan() < 1) return;
  const int first = s.GetMinRow() - 1, last = s.GetMaxRow() - 1;
  const int before = grid_.GetRowCount();
  node->BeginNotify();
  for (int i = 0; i < last - first + 1; ++i)
    if (InsertRowData(first) < 0) break;
  node->EndNotify(true);
  // Measured after EndNotify, so the count includes grid changes made when the batch closes.
  const int added = grid_.GetRowCount() - before;
  if (added == 0) return;
  if (!focus.IsValid()) focus = s.GetTopLeft();
  // The previously focused row has moved down by the number of added rows, and the focus follows
  // it.
  grid_.SetFocusCell(focus.row + added, focus.col);
  grid_.SetSelectedRange(focus.row + added, 0, focus.row + added, GetVisibleColumnCount() - 1);
  markModified();
}

void CGrid_SheetPage_Ptn::OnAddRows() {
  QVRNotifyTarget* node = GetNode();
  if (!node) return;
  CCellID focus = grid_.GetFocusCell();
  CCellRange s = selection();
  const int m = grid_.GetRowCount();
  // Without a selection a one-row range stands in, so the loop asks for a single row.
  if (s.GetRowSpan() < 1) s = CCellRange(m, 0, m, 0);
  const int first = s.GetMinRow() - 1, last = s.GetMaxRow() - 1;
  node->BeginNotify();
  for (int i = 0; i < last - first + 1; ++i)
    if (InsertRowData(last + 1) < 0) break;
  node->EndNotify(true);
  if (grid_.GetRowCount() == m) return;
  grid_.SetFocusCell(focus);
  grid_.SetSelectedRange(focus.row, 0, focus.row, GetVisibleColumnCount() - 1);
  markModified();
}

void CGrid_SheetPage_Ptn::OnDeleteRows() {
  QVRNotifyTarget* node = GetNode();
  CCellRange s = selection();
  if (!node || s.GetRowSpan() < 1) return;
  const int first = s.GetMinRow() - 1, last = s.GetMaxRow() - 1;
  const int before = grid_.GetRowCount();
  node->BeginNotify();
  // Goes from the bottom up, so that removing a row does not shift the indices still to be
  // deleted. The first refusal ends the loop, and rows already deleted stay deleted.
  for (int r = last; r >= first; --r)
    if (DeleteRowData(r) < 0) break;
  node->EndNotify(true);
  if (grid_.GetRowCount() == before) return;
  grid_.ResetSelectedRange();
  grid_.RedrawWindow();
  markModified();
}

void CGrid_SheetPage_Ptn::OnPaste() {
  CCellRange s = selection();
  if (s.GetRowSpan() < 1) return;
  grid_.SetFocusCell(s.GetTopLeft());
  grid_.OnEditPaste();
}

// Counts newlines plus one: "a\nb" gives 2, and a closing newline adds one more. Text that is
// empty or cannot be read gives 0, which makes both callers return.
int CGrid_SheetPage_Ptn::clipboardLines() const {
  CString text;
  if (!AfxReadClipboardText(text) || text.IsEmpty()) return 0;
  return 1 + static_cast<int>(std::count(text.str().begin(), text.str().end(), '\n'));
}

void CGrid_SheetPage_Ptn::OnInsertCopied() {
  if (!GetNode()) return;
  CCellRange s = selection();
  const int lines = clipboardLines();
  if (lines == 0 || s.GetRowSpan() < 1) return;
  // Only the top selected row matters as the insertion point; the number of new rows comes from
  // the clipboard.
  s.SetMaxRow(s.GetMinRow());
  grid_.SetFocusCell(s.GetTopLeft());
  grid_.SetSelectedRange(s);
  insertRowsAbove(s.GetMinRow() - 1, lines);
  // Grid column 0 is the fixed column, so the paste begins at column 1. The row in s needs no
  // change, since the new rows now occupy that position.
  if (s.GetMinCol() == 0) {
    s.SetMinCol(s.GetMinCol() + 1);
    s.SetMaxCol(s.GetMaxCol() + 1);
  }
  if (s.GetRowSpan() >= 1) {
    grid_.SetFocusCell(s.GetTopLeft());
    grid_.OnEditPaste();
  }
}

// The caller must have checked GetNode(), as the node is used without a test. Each insertion goes
// one index further than the last, so the new rows form one block starting at first.
void CGrid_SheetPage_Ptn::insertRowsAbove(int first, int count) {
  // One batch for all rows; focus, selection and modified flag end as
  // after `count` single insertions, which stop at the first refused row.
  QVRNotifyTarget* node = GetNode();
  CCellID focus = grid_.GetFocusCell();
  grid_.ResetSelectedRange();
  const int before = grid_.GetRowCount();
  node->BeginNotify();
  int inserted = 0;
  while (inserted < count && InsertRowData(first + inserted) >= 0) ++inserted;
  node->EndNotify(true);
  const int added = grid_.GetRowCount() - before;
  if (added == 0) return;
  grid_.SetFocusCell(focus.row + added, focus.col);
  if (inserted == count && added == count)
    grid_.SetSelectedRange(focus.row + added, 0, focus.row + added, GetVisibleColumnCount() - 1);
  markModified();
}

void CGrid_SheetPage_Ptn::OnAddCopied() {
  if (!GetNode()) return;
  CCellRange s = selection();
  const int m = grid_.GetRowCount();
  if (s.GetRowSpan() < 1) s = CCellRange(m, 1, m, 1);
  const int lines = clipboardLines();
  if (lines == 0) return;
  s.SetMinRow(s.GetMaxRow());
  grid_.SetFocusCell(s.GetTopLeft());
  grid_.SetSelectedRange(s);
  // Each call adds one row, because the range was reduced to a single row above.
  for (int i = 0; i < lines; ++i) OnAddRows();
  if (s.GetMinCol() == 0) {
    s.SetMinCol(s.GetMinCol() + 1);
    s.SetMaxCol(s.GetMaxCol() + 1);
  }
  // With a selected row the new rows lie below it, so the paste moves down one: in a grid of m =
  // 10, row 4 becomes 5. Without a selection the range already starts at m, the old end.
  if (s.GetMinRow() < m) {
    s.SetMinRow(s.GetMinRow() + 1);
    s.SetMaxRow(s.GetMaxRow() + 1);
  }
  if (s.GetRowSpan() >= 1) {
    grid_.SetFocusCell(s.GetTopLeft());
    grid_.OnEditPaste();
  }
}
