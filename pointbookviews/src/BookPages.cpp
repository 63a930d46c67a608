// The book's and a group's sheets and their grid pages of groups and points.

#include <platform/Gdi.h>
#include <platform/MessageBox.h>
#include <qvr3dtpn/FindInLibPnt.h>
#include <qvr3dtpn/NotifyDataLibPnt.h>
#include <qvr4dgpn/DlgFindPunPnt.h>
#include <qvr7utpn/UscitePnt.h>
#include <qvr8vspn/BookPages.h>
#include <qvr8vspn/Module.h>

#include <algorithm>

using namespace platform;

namespace {

enum : UINT { ID_IMPORTA_FILE = 17004, kContextMenu = 4201 };

constexpr CGrid_ItemFormat headerFormat(COLORREF bk = 0, COLORREF text = 0) {
  return {0x40, 0, 0x8025, bk, text, 0, false};
}

// The static tables below call this while the module is being initialised, so the system colours
// are those of that moment; a later change of colours does not reach them. Without `colours` both
// are 0.
CGrid_ItemFormat columnFormat(UINT mask, UINT state, UINT format, bool colours, bool numeric) {
  return {mask,
          state,
          format,
          colours ? GetSysColor(COLOR_WINDOW) : 0,
          colours ? GetSysColor(COLOR_WINDOWTEXT) : 0,
          0,
          numeric};
}

// The search of the dialog (first) or the last one; false when there is none.
bool askSearch(bool dialog, std::string& name, bool& option1, bool& option2) {
  // The last search fills all three values itself. The dialog instead starts from an empty name
  // with option1 on and option2 off.
  if (!dialog) return FDatiFindPnt(name, option1, option2);
  name.clear();
  option1 = true;
  option2 = false;
  return FDlgFindPunPnt(name, option1, option2);
}

// A search from the dialog (or the last one) handed to `find`.
template <class Find>
void search(bool dialog, Find find) {
  // `find` is not called when the dialog is cancelled or there is no earlier search.
  std::string name;
  bool option1 = true, option2 = false;
  if (askSearch(dialog, name, option1, option2)) find(name, option1, option2);
}

// A row between the grid and the node: shown from the node's texts, or the
// node's texts with the cells over them written back.
template <class Node>
void showRow(CGrid_SheetPage_Ptn& page, Node* node, int row) {
  // When the node is missing or refuses the row, the grid's row keeps the texts it had.
  CStringArray texts(6);
  if (node && node->GetRow(row, texts)) page.SetRowText(row, texts);
}

template <class Node>
void storeRow(CGrid_SheetPage_Ptn& page, Node* node, int row) {
  // The node's texts are read first, so a text that GetRowText does not replace goes back
  // unchanged. Nothing is written for a row the node cannot give.
  CStringArray texts(6);
  if (!node || !node->GetRow(row, texts)) return;
  page.GetRowText(row, texts);
  node->PutRow(row, texts);
}

// The found point's group opens its view on it.
void openFound(CLibPnt& book, int g, int p) {
  // The 100 added to the point index is undone by the group node, which shows grid row param - 99:
  // point 4 travels as 104 and comes out as grid row 5, the heading being row 0. Without such a
  // group nothing is sent.
  if (CGrpPnt* grp = book.GetGrpAt(g)) grp->Notify(7, 2, new CNotifyDataLibPnt(g, p + 100));
}

// Takes over `data`: it is handed on with the notification or, when there is no document or the
// document has no data, freed here. A caller must not use it afterwards.
void notifySuite(CTarvelinaDoc* doc, int code, long param, QVRNotifyObject::CNotifyData* data) {
  if (doc && doc->GetData())
    doc->GetData()->GetNotifySource().Notify(code, param, data);
  else
    QVRNotifyObject::FreeNotifyData(data);
}

void notFound(CWnd* owner, const char* text) {
  MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, "Ricerca - Tarvelina", MB_OK);
}

// The context menu of both pages: the focus on the clicked cell (alone
// selected when outside the selection), the menu with `greyed` greyed and,
// for a click outside the cells, `cellOnly` as well.
void contextMenu(CGrid_SheetPage_Ptn& page, NMHDR* header, LRESULT* result,
                 std::initializer_list<UINT> greyed, std::initializer_list<UINT> cellOnly) {
  *result = 0;
  auto* nm = reinterpret_cast<NM_GRIDVIEW*>(header);
  CGridCtrl& grid = page.grid();
  const CCellID cell(nm->iRow, nm->iColumn);
  const bool valid = cell.row >= 0 && cell.row < grid.GetRowCount() && cell.col >= 0 &&
                     cell.col < grid.GetColumnCount();
  // The selection is read before the focus moves, so `inside` judges it as the user left it. A
  // right click within a selected block keeps the block for the menu's commands; a click elsewhere
  // narrows the selection to the clicked cell.
  if (valid) {
    const CCellRange s = grid.GetSelectedCellRange();
    const bool inside = s.IsValid() && cell.row >= s.GetMinRow() && cell.row <= s.GetMaxRow() &&
                        cell.col >= s.GetMinCol() && cell.col <= s.GetMaxCol();
    grid.SetFocusCell(cell);
    if (!inside) grid.SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
  }
  CMenu menu;
  // Without the menu resource the focus and selection have already moved, but no menu appears.
  if (!menu.LoadMenu(kContextMenu)) return;
  CMenu popup = menu.GetSubMenu(0);
  // These are greyed wherever the click fell; `cellOnly` is added below just for a click outside
  // the cells.
  for (UINT id : greyed) popup.EnableMenuItem(id, CMenu::MF_GRAYED | CMenu::MF_DISABLED);
  if (valid)
    popup.EnableMenuItem(ID_TAGLIA, CMenu::MF_ENABLED);
  else
    for (UINT id : cellOnly) popup.EnableMenuItem(id, CMenu::MF_GRAYED | CMenu::MF_DISABLED);
  // The page is the menu's owner, so the chosen command goes to its own command entries.
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &page);
}

}  // namespace

// Batched refresh.

void CPtnRowRefresh::LockUpdate() {
  // Only the outermost lock starts afresh; an inner one keeps what the batch has gathered.
  // Anything widened before the outermost lock is forgotten here. The inverted range, INT_MAX to
  // INT_MIN, makes the first Widen set both ends.
  if (lock_++ == 0) {
    pending_ = 0;
    low_ = INT_MAX;
    high_ = INT_MIN;
  }
}

void CPtnRowRefresh::Widen(WORD flags, int low, int high) {
  pending_ |= flags;
  low_ = std::min(low_, low);
  high_ = std::max(high_, high);
}

bool CPtnRowRefresh::UnlockUpdate(CGrid_SheetPage_Ptn& page, int count) {
  // An unlock without a lock does not take the counter below zero.
  if (lock_ > 0) --lock_;
  if (lock_ != 0 || pending_ == 0) return false;
  const WORD pending = pending_;
  // Cleared before the window is looked at, so the refresh of a page without a grid window is
  // dropped rather than kept, and is not counted as a rewrite.
  pending_ = 0;
  CGridCtrl& grid = page.grid();
  if (!grid.GetSafeHwnd()) return false;
  ++rewrites_;
  // The range was gathered while the data was changing, so it is cut to the rows that exist now:
  // 3..9 with 5 rows becomes 3..4. With no rows `high` is -1 and the text loop does not run.
  const int low = std::max(low_, 0), high = std::min(high_, count - 1);
  if (pending & kRowCount) {
    // Grid row 0 is the heading, so the grid has one row more than the data. Going from 3 to 5
    // data rows sets 6 grid rows and formats just the new data rows 3 and 4.
    const int rows = grid.GetRowCount() - 1;
    if (count != rows) {
      grid.SetRowCount(count + 1);
      for (int r = std::max(rows, 0); r < count; ++r) page.FormatRow(r);
    }
  }
  // The texts come after the row count, since the rows they go into must exist first. SetRowData
  // takes the data row, AutoSizeRow the grid row, one higher.
  if (pending & kRowTexts)
    for (int r = low; r <= high; ++r) {
      page.SetRowData(r);
      grid.AutoSizeRow(r + 1);
    }
  grid.Invalidate(TRUE);
  return true;
}

// The six-column pages.

CPtnColumnPage::CPtnColumnPage(UINT templateId, const bool (&visible)[kColumns],
                               const CGrid_ItemFormat (&header)[kColumns],
                               const CGrid_ItemFormat (&column)[kColumns])
    : CGrid_SheetPage_Ptn(templateId, 0) {
  // Each page works on its own copy, so a change made through GetHeaderFormat or GetColumnFormat
  // stays within that page and leaves the static defaults alone.
  std::copy(std::begin(visible), std::end(visible), visible_);
  std::copy(std::begin(header), std::end(header), header_);
  std::copy(std::begin(column), std::end(column), column_);
}

// Find is virtual, so the groups page and the points page share these two commands while each
// searches from its own position. The index found is not needed here.
void CPtnColumnPage::OnFind() {
  search(true, [this](const std::string& n, bool o1, bool o2) { Find(n, o1, o2); });
}

void CPtnColumnPage::OnFindNext() {
  search(false, [this](const std::string& n, bool o1, bool o2) { Find(n, o1, o2); });
}

// The groups page.

bool CBook_Sheet_PtnPage1::g_baColumnVisible[6] = {true, true, true, true, true, true};
CGrid_ItemFormat CBook_Sheet_PtnPage1::g_aDefaultHeaderFormat[6] = {
    headerFormat(),
    headerFormat(),
    headerFormat(),
    headerFormat(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)),
    headerFormat(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)),
    headerFormat()};
CGrid_ItemFormat CBook_Sheet_PtnPage1::g_aDefaultColumnFormat[6] = {
    columnFormat(0x40, 0, 0x25, false, false),  columnFormat(0x70, 0, 0x8024, true, false),
    columnFormat(0x70, 0, 0x8024, true, false), columnFormat(0x70, 0, 0x8024, true, false),
    columnFormat(0x70, 0, 0x8024, true, false), columnFormat(0x48, 0x08, 0x8025, false, false)};

// CPtnColumnPage declares no runtime class, so the nearest base that has one is named here. The
// points page below does the same.
IMPLEMENT_DYNCREATE(CBook_Sheet_PtnPage1, CGrid_SheetPage_Ptn)
IMPLEMENT_DYNCREATE(CBook_Sheet_PtnPage2, CTarvelinaNodeSheet_PtnPage)
IMPLEMENT_DYNAMIC(CBook_Sheet_Ptn, CTarvelinaNodeSheet_Ptn)

CBook_Sheet_PtnPage1::CBook_Sheet_PtnPage1()
    : CPtnColumnPage(4221, g_baColumnVisible, g_aDefaultHeaderFormat, g_aDefaultColumnFormat) {
  ON_COMMAND(ID_IMPORTA_FILE, OnImport);
  ON_UPDATE_COMMAND_UI(ID_IMPORTA_FILE, OnUpdateAlways);
  ON_COMMAND(ID_TROVA_LIBRETTO, OnFind);
  ON_UPDATE_COMMAND_UI(ID_TROVA_LIBRETTO, OnUpdateHasRows);
  ON_COMMAND(ID_TROVA_SUCCESSIVO, OnFindNext);
  ON_UPDATE_COMMAND_UI(ID_TROVA_SUCCESSIVO, OnUpdateHasRows);
  // This command stays disabled on the groups page, whose rows are groups and not points; the
  // points page gives it a handler.
  AddUpdateEntry(ID_TROVA_GRAFICA, [](CCmdUI* ui) { ui->Enable(FALSE); });
  ON_NOTIFY(GVN_RCLICK, kGridId, OnRightClick);
}

// Null both without a node and for a node of another type, so the callers need just the one check.
CTarvelinaDataNode_Book_Ptn* CBook_Sheet_PtnPage1::GetBookNode() const {
  return dynamic_cast<CTarvelinaDataNode_Book_Ptn*>(GetNode());
}

int CBook_Sheet_PtnPage1::GetRowCount() const {
  CTarvelinaDataNode_Book_Ptn* node = GetBookNode();
  return node ? node->GetGrpCount() : 0;
}

void CBook_Sheet_PtnPage1::SetRowData(int g) { showRow(*this, GetBookNode(), g); }

void CBook_Sheet_PtnPage1::GetRowData(int g) { storeRow(*this, GetBookNode(), g); }

// Passes on the node's answer, the growth of the group count; without a node it is -1.
int CBook_Sheet_PtnPage1::InsertRowData(int g) {
  CTarvelinaDataNode_Book_Ptn* node = GetBookNode();
  return node ? node->InsertRow(g, 1) : -1;
}

int CBook_Sheet_PtnPage1::DeleteRowData(int g) {
  CTarvelinaDataNode_Book_Ptn* node = GetBookNode();
  return node ? node->DeleteRow(g, 1) : -1;
}

// View events go to the base class, and other events that are not node events are ignored. Code -2
// opens a batch and -1 closes it; the events between them just widen the refresh, so that many
// changes cost one rewrite of the grid.
void CBook_Sheet_PtnPage1::OnUpdateView(CTarvelinaDocEvent* event) {
  if (!event) return;
  if (event->GetKind() == CTarvelinaDocEvent::kView)
    return CGrid_SheetPage_Ptn::OnUpdateView(event);
  if (event->GetKind() != CTarvelinaDocEvent::kNode || !GetBookNode()) return;
  const int kind = event->GetNodeKind(), code = event->GetCode(), n = GetRowCount();
  const int g = event->m_nGrp;
  const WORD both = CPtnRowRefresh::kRowCount | CPtnRowRefresh::kRowTexts;
  // The two batch codes are handled before the node kind is looked at, so batches of the book, its
  // groups and their points nest in one counter.
  if (code == -2) return refresh_.LockUpdate();
  if (code == -1) {
    refresh_.UnlockUpdate(*this, n);
    return;
  }
  if (kind == CTarvelinaDocEvent::kBook) {
    if (code == 1) {
      // The lock pair makes a full refresh work both ways: with no batch open it is carried out at
      // once, within one it waits for the outermost unlock.
      refresh_.LockUpdate();
      refresh_.Widen(both, 0, n - 1);
      refresh_.UnlockUpdate(*this, n);
    } else if (code == 1005) {
      OnGrpCreate(g);
    } else if (code == 1007) {
      OnGrpDestroy(g);
    }
  } else if (kind == CTarvelinaDocEvent::kGroup) {
    // A group's 1005 and 1007 (its points added or removed) change its count.
    if (code == 1000)
      OnGrpCreate(g);
    else if (code == 1004)
      OnGrpDestroy(g);
    else if (code == 1003 || code == 1005 || code == 1007)
      OnGrpChange(g);
  } else if (kind == CTarvelinaDocEvent::kPoint) {
    if (code == 1000)
      OnPtnCreate(g);
    else if (code == 1003)
      OnPtnChange(g);
    else if (code == 1004)
      OnPtnDestroy(g);
  }
}

void CBook_Sheet_PtnPage1::OnGrpCreate(int g) {
  // The rows from g down have shifted, so all their texts are due: group 2 added to make 6 groups
  // gives rows 2..5.
  refresh_.Widen(CPtnRowRefresh::kRowCount | CPtnRowRefresh::kRowTexts, g, GetRowCount() - 1);
}

// A removal shifts the same rows, upwards. For the last group g lies past the new end, so this
// event alone asks for no texts, but the row count still shrinks.
void CBook_Sheet_PtnPage1::OnGrpDestroy(int g) { OnGrpCreate(g); }

// The number of groups is the same, so one row's texts are enough.
void CBook_Sheet_PtnPage1::OnGrpChange(int g) { refresh_.Widen(CPtnRowRefresh::kRowTexts, g, g); }

// The group's point count is one of its row's texts.
void CBook_Sheet_PtnPage1::OnPtnCreate(int g) { OnGrpChange(g); }

void CBook_Sheet_PtnPage1::OnPtnDestroy(int g) { OnGrpChange(g); }

// A changed point leaves its group's point count as it was, so nothing is widened.
void CBook_Sheet_PtnPage1::OnPtnChange(int) {}

int CBook_Sheet_PtnPage1::Find(const std::string& name, bool option1, bool option2) {
  CTarvelinaDataNode_Book_Ptn* node = GetBookNode();
  if (!node || !node->GetLibPnt()) return -1;
  const CCellID focus = grid_.GetFocusCell();
  // Grid row 1 is group 0. Without a selection, or with the focus on the heading, the search
  // starts from the first group.
  int g = grid_.GetSelectedCellRange().IsValid() && focus.row >= 1 ? focus.row - 1 : 0;
  int p = 0;
  // The options are packed into one number: option1 alone gives 1, option2 alone 2, both 3.
  const int flags = (option1 ? 1 : 0) + (option2 ? 2 : 0);
  // g and p go in as the starting place and come back as the place found, which is why they are
  // not const.
  if (CFindInLibPnt(*node->GetLibPnt()).TrovaPtnGlobal(name, flags, g, p) < 0) {
    notFound(this, "Nessun punto trovato!\nRaggiunta la fine");
    return -1;
  }
  openFound(*node->GetLibPnt(), g, p);
  return p;
}

void CBook_Sheet_PtnPage1::OnImport() {
  CTarvelinaDataNode_Book_Ptn* node = GetBookNode();
  // An import that fails or is given up ends here, before anything is notified. The -1 stands
  // where the points page passes its group's index.
  if (!node || !node->GetLibPnt() || !FImportFileAsciLbPn(*node->GetLibPnt(), -1)) return;
  node->Notify(1, 1, nullptr);
  if (QVRTreeWnd* tree = node->GetTree())
    if (QVRTreeNode* first = tree->GetFirstChild()) first->Notify(1, 1, nullptr);
  notifySuite(GetDocument(), 1, 6, nullptr);
}

// The heading counts as a grid row, so more than one row means at least one group.
void CBook_Sheet_PtnPage1::OnUpdateHasRows(CCmdUI* ui) { ui->Enable(grid_.GetRowCount() > 1); }

void CBook_Sheet_PtnPage1::OnRightClick(NMHDR* header, LRESULT* result) {
  contextMenu(
      *this, header, result, {ID_TROVA_GRAFICA, ID_OPERAZIONI_SELEZIONE},
      {ID_TAGLIA, ID_COPIA, ID_INCOLLA, ID_INSERISCI_CELLE, ID_INSERISCE_RIGA, ID_ELIMINA_RIGA});
}

CBook_Sheet_Ptn::CBook_Sheet_Ptn(CWnd* parent) : CTarvelinaNodeSheet_Ptn(4220, parent, 0) {
  AddPage(&m_Page1);
}

CBook_Sheet_Ptn::~CBook_Sheet_Ptn() {
  // The page is a member, destroyed after this body but before the base sheet. Its window is ended
  // here, while the page object is still whole.
  if (m_Page1.GetSafeHwnd()) m_Page1.DestroyWindow();
}

// The points page.

bool CGrpPnt_SheetPage1::g_baColumnVisible[1][6] = {{true, true, true, true, true, true}};
// The same defaults apply to each heading here, unlike the groups page, where two of the headings
// take the window colours.
CGrid_ItemFormat CGrpPnt_SheetPage1::g_aDefaultHeaderFormat[6] = {
    headerFormat(), headerFormat(), headerFormat(), headerFormat(), headerFormat(), headerFormat()};
// The third to fifth columns are marked numeric and differ in their format flags from the text
// columns beside them.
CGrid_ItemFormat CGrpPnt_SheetPage1::g_aDefaultColumnFormat[6] = {
    columnFormat(0x40, 0, 0x25, false, false), columnFormat(0x70, 0, 0x8024, true, false),
    columnFormat(0x70, 0, 0x8026, true, true), columnFormat(0x70, 0, 0x8026, true, true),
    columnFormat(0x70, 0, 0x8026, true, true), columnFormat(0x70, 0, 0x8024, true, false)};

IMPLEMENT_DYNCREATE(CGrpPnt_SheetPage1, CGrid_SheetPage_Ptn)
IMPLEMENT_DYNCREATE(CGrpPnt_SheetPage2, CTarvelinaNodeSheet_PtnPage)
IMPLEMENT_DYNAMIC(CGrpPnt_Sheet, CTarvelinaNodeSheet_Ptn)

CGrpPnt_SheetPage1::CGrpPnt_SheetPage1()
    : CPtnColumnPage(4231, g_baColumnVisible[0], g_aDefaultHeaderFormat, g_aDefaultColumnFormat) {
  ON_COMMAND(ID_IMPORTA_FILE, OnImport);
  ON_UPDATE_COMMAND_UI(ID_IMPORTA_FILE, OnUpdateAlways);
  ON_COMMAND(ID_OPERAZIONI_SELEZIONE, OnModiSpecial);
  ON_UPDATE_COMMAND_UI(ID_OPERAZIONI_SELEZIONE, OnUpdateHasSelection);
  ON_COMMAND(ID_TROVA_LIBRETTO, OnFind);
  ON_UPDATE_COMMAND_UI(ID_TROVA_LIBRETTO, OnUpdateAlways);
  ON_COMMAND(ID_TROVA_SUCCESSIVO, OnFindNext);
  ON_UPDATE_COMMAND_UI(ID_TROVA_SUCCESSIVO, OnUpdateAlways);
  ON_COMMAND(ID_TROVA_GRAFICA, OnShowInDrawing);
  ON_UPDATE_COMMAND_UI(ID_TROVA_GRAFICA, OnUpdateHasSelection);
  ON_NOTIFY(GVN_RCLICK, kGridId, OnRightClick);
}

CTarvelinaDataNode_Grp* CGrpPnt_SheetPage1::GetGrpNode() const {
  return dynamic_cast<CTarvelinaDataNode_Grp*>(GetNode());
}

int CGrpPnt_SheetPage1::GetRowCount() const {
  CTarvelinaDataNode_Grp* node = GetGrpNode();
  return node ? node->GetPtnCount() : 0;
}

void CGrpPnt_SheetPage1::SetRowData(int p) { showRow(*this, GetGrpNode(), p); }

void CGrpPnt_SheetPage1::GetRowData(int p) { storeRow(*this, GetGrpNode(), p); }

int CGrpPnt_SheetPage1::InsertRowData(int p) {
  CTarvelinaDataNode_Grp* node = GetGrpNode();
  // The row must pass validation before the node inserts a point; the answer -1 covers both a
  // refusal and a missing node.
  if (!node || !OnRowValidation(p)) return -1;
  return node->InsertRow(p, 1);
}

int CGrpPnt_SheetPage1::DeleteRowData(int p) {
  CTarvelinaDataNode_Grp* node = GetGrpNode();
  return node ? node->DeleteRow(p, 1) : -1;
}

void CGrpPnt_SheetPage1::OnUpdateView(CTarvelinaDocEvent* event) {
  if (!event) return;
  // Unlike the groups page, this one handles just the events of groups itself and leaves all
  // others to the base class.
  if (!event->IsNodeEvent(CTarvelinaDocEvent::kGroup))
    return CGrid_SheetPage_Ptn::OnUpdateView(event);
  if (!GetGrpNode()) return;
  const int code = event->GetCode(), n = GetRowCount(), p = event->m_nPtn;
  const WORD both = CPtnRowRefresh::kRowCount | CPtnRowRefresh::kRowTexts;
  if (code == -2) {
    refresh_.LockUpdate();
  } else if (code == -1) {
    refresh_.UnlockUpdate(*this, n);
  } else if (code == 1003 || code == 1005 || code == 1007) {
    // These codes refresh the row count and the texts from p down, as later rows may have moved;
    // 1006 below touches the texts of one row. A negative p is raised to 0 when the batch closes.
    refresh_.Widen(both, p, n - 1);
  } else if (code == 1006) {
    refresh_.Widen(CPtnRowRefresh::kRowTexts, p, p);
  }
  // Repaints after each group event without erasing, even when no rows were rewritten.
  grid_.Invalidate(FALSE);
}

int CGrpPnt_SheetPage1::Find(const std::string& name, bool option1, bool option2) {
  CTarvelinaDataNode_Grp* node = GetGrpNode();
  if (!node || !node->GetGrp()) return -1;
  const CCellID focus = grid_.GetFocusCell();
  int g = node->GetIndex();
  // Grid row k shows point k - 1, so the focused row's number is the index of the point after it.
  // With point 4 found, the focus is on row 5 and the next search starts from index 5, which lets
  // a repeated search move on.
  int p = grid_.GetSelectedCellRange().IsValid() && focus.row >= 0 ? focus.row : 0;
  const int flags = (option1 ? 1 : 0) + (option2 ? 2 : 0);
  if (CFindInLibPnt(*node->GetGrp()).TrovaPtnGlobal(name, flags, g, p) < 0) {
    notFound(this, "Raggiunta la fine dei punti.\nNessun punto trovato!");
    return -1;
  }
  // The search may run on into another group and change g. A point of this group is selected here,
  // across columns 0 to 5 of grid row p + 1; one of another group is shown by that group's own
  // view.
  if (g == node->GetIndex()) {
    grid_.EnsureVisible(p + 1, 1);
    grid_.SetFocusCell(p + 1, 1);
    grid_.SetSelectedRange(p + 1, 0, p + 1, 5);
    grid_.RedrawWindow();
  } else {
    openFound(*node->GetGrp(), g, p);
  }
  return p;
}

void CGrpPnt_SheetPage1::OnImport() {
  CTarvelinaDataNode_Grp* node = GetGrpNode();
  // The group's index limits the import to this group, where the groups page passes -1.
  if (!node || !node->GetGrp() || !FImportFileAsciLbPn(*node->GetGrp(), node->GetIndex())) return;
  node->Notify(1, 1, nullptr);
  notifySuite(GetDocument(), 1, 6, nullptr);
}

void CGrpPnt_SheetPage1::OnShowInDrawing() {
  CTarvelinaDataNode_Grp* node = GetGrpNode();
  const CCellID focus = grid_.GetFocusCell();
  // The focus must lie on a data row, 1 to the number of points, since the heading has no point to
  // show.
  if (!node || !grid_.GetSelectedCellRange().IsValid() || focus.row < 1 ||
      focus.row > node->GetPtnCount())
    return;
  // Row 5 is point 4 and travels as 104, the same shift as in openFound. notifySuite takes over
  // the new record even when there is no document.
  notifySuite(GetDocument(), 7, 2, new CNotifyDataLibPnt(node->GetIndex(), focus.row - 1 + 100));
}

void CGrpPnt_SheetPage1::OnUpdateHasSelection(CCmdUI* ui) {
  ui->Enable(grid_.GetSelectedCellRange().GetRowSpan() >= 1);
}

void CGrpPnt_SheetPage1::OnRightClick(NMHDR* header, LRESULT* result) {
  // Nothing is greyed for a click on a cell. Outside the cells the commands on the selection and
  // the drawing go grey along with the editing ones.
  contextMenu(*this, header, result, {},
              {ID_TAGLIA, ID_COPIA, ID_INCOLLA, ID_INSERISCI_CELLE, ID_INSERISCE_RIGA,
               ID_ELIMINA_RIGA, ID_OPERAZIONI_SELEZIONE, ID_TROVA_GRAFICA});
}

CGrpPnt_Sheet::CGrpPnt_Sheet(CWnd* parent) : CTarvelinaNodeSheet_Ptn(4230, parent, 0) {
  AddPage(&m_Page1);
}

CGrpPnt_Sheet::~CGrpPnt_Sheet() {
  // As in the book's sheet, the page's window has to end before the page member does.
  if (m_Page1.GetSafeHwnd()) m_Page1.DestroyWindow();
}
