// The node view hosting a modeless property sheet, and its sheet and pages.

#include <qvr3dtpn/CLibPnt.h>
#include <qvr7utpn/UscitePnt.h>
#include <qvr8vspn/Module.h>
#include <qvr8vspn/NodeView.h>

using namespace platform;

// Sheet.

IMPLEMENT_DYNAMIC(CTarvelinaNodeSheet_Ptn, CPropertySheet)

CTarvelinaNodeSheet_Ptn::CTarvelinaNodeSheet_Ptn(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage) {}

CTarvelinaNodeSheet_Ptn::~CTarvelinaNodeSheet_Ptn() = default;

// The cast is unchecked, so the sheet may contain only pages derived from
// CTarvelinaNodeSheet_PtnPage. A null result stays null.
CTarvelinaNodeSheet_PtnPage* CTarvelinaNodeSheet_Ptn::GetPage(int i) const {
  return static_cast<CTarvelinaNodeSheet_PtnPage*>(CPropertySheet::GetPage(i));
}

CTarvelinaNodeSheet_PtnPage* CTarvelinaNodeSheet_Ptn::GetActivePage() const {
  return static_cast<CTarvelinaNodeSheet_PtnPage*>(CPropertySheet::GetActivePage());
}

// The run-time class test gives null when the sheet has another kind of parent or none. GetNode
// and GetDocument here, and the page's accessors of the same names, pass that null on, so callers
// have to test for it.
CTarvelinaNodeView_Ptn* CTarvelinaNodeSheet_Ptn::GetView() const {
  CWnd* parent = GetParent();
  return parent && parent->IsKindOf(RUNTIME_CLASS(CTarvelinaNodeView_Ptn))
             ? static_cast<CTarvelinaNodeView_Ptn*>(parent)
             : nullptr;
}

QVRNotifyTarget* CTarvelinaNodeSheet_Ptn::GetNode() const {
  CTarvelinaNodeView_Ptn* view = GetView();
  return view ? view->GetNode() : nullptr;
}

CTarvelinaDoc* CTarvelinaNodeSheet_Ptn::GetDocument() const {
  CTarvelinaNodeView_Ptn* view = GetView();
  return view ? view->GetDocument() : nullptr;
}

BOOL CTarvelinaNodeSheet_Ptn::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  return TRUE;
}

void CTarvelinaNodeSheet_Ptn::OnSize(UINT type, int cx, int cy) {
  CPropertySheet::OnSize(type, cx, cy);
  // The tab control belongs to the base sheet and does not exist until the sheet has been built;
  // earlier size messages end here.
  HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
  if (!tab) return;
  RECT r{0, 0, cx, cy};
  // Leaves one border width free on each side: with cx = 300 and a border of 1, the tab runs from
  // 1 to 299 and is 298 wide.
  r.left += GetSystemMetrics(SM_CXBORDER);
  r.right -= GetSystemMetrics(SM_CXBORDER);
  r.top += GetSystemMetrics(SM_CYBORDER);
  r.bottom -= GetSystemMetrics(SM_CYBORDER);
  platform::SetWindowPos(tab, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
  CTarvelinaNodeSheet_PtnPage* page = GetActivePage();
  if (page && page->m_hWnd) {
    // With FALSE the message turns the tab's window rectangle into its display area, in place, so
    // the page lands below the tab labels. Only the active page is resized.
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    page->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The active page is served first, then the loop reaches all pages that have a window, the active
// one again included. Page handlers must therefore accept the same event twice. Pages without a
// window are skipped.
void CTarvelinaNodeSheet_Ptn::OnUpdateView(CTarvelinaDocEvent* event) {
  if (CTarvelinaNodeSheet_PtnPage* active = GetActivePage(); active && active->m_hWnd)
    active->OnUpdateView(event);
  for (int i = 0; i < GetPageCount(); ++i)
    if (CTarvelinaNodeSheet_PtnPage* page = GetPage(i); page->m_hWnd) page->OnUpdateView(event);
}

// Page.

IMPLEMENT_DYNAMIC(CTarvelinaNodeSheet_PtnPage, CPropertyPage)

CTarvelinaNodeSheet_PtnPage::CTarvelinaNodeSheet_PtnPage(UINT templateId, UINT captionId)
    : CPropertyPage(templateId, captionId) {}

CTarvelinaNodeSheet_PtnPage::~CTarvelinaNodeSheet_PtnPage() = default;

CTarvelinaNodeSheet_Ptn* CTarvelinaNodeSheet_PtnPage::GetSheet() const {
  CWnd* parent = GetParent();
  return parent && parent->IsKindOf(RUNTIME_CLASS(CTarvelinaNodeSheet_Ptn))
             ? static_cast<CTarvelinaNodeSheet_Ptn*>(parent)
             : nullptr;
}

CTarvelinaNodeView_Ptn* CTarvelinaNodeSheet_PtnPage::GetView() const {
  CTarvelinaNodeSheet_Ptn* sheet = GetSheet();
  return sheet ? sheet->GetView() : nullptr;
}

QVRNotifyTarget* CTarvelinaNodeSheet_PtnPage::GetNode() const {
  CTarvelinaNodeSheet_Ptn* sheet = GetSheet();
  return sheet ? sheet->GetNode() : nullptr;
}

CTarvelinaDoc* CTarvelinaNodeSheet_PtnPage::GetDocument() const {
  CTarvelinaNodeSheet_Ptn* sheet = GetSheet();
  return sheet ? sheet->GetDocument() : nullptr;
}

bool CTarvelinaNodeSheet_PtnPage::IsActivePage() const {
  CTarvelinaNodeSheet_Ptn* sheet = GetSheet();
  // Identity with the sheet's active page decides; a page outside such a sheet is never active.
  return sheet && sheet->GetActivePage() == this;
}

BOOL CTarvelinaNodeSheet_PtnPage::OnInitDialog() {
  // The base initialisation must run only once, although OnInitDialog can be entered again. The
  // flag is set before the call, so a nested entry skips it too.
  if (!initialised_) {
    initialised_ = true;
    CPropertyPage::OnInitDialog();
  }
  return TRUE;
}

// Sends the dialog's initialisation message straight to OnInitDialog, so a derived page's version
// runs without the base class's own handling around it.
BOOL CTarvelinaNodeSheet_PtnPage::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CTarvelinaNodeSheet_PtnPage::OnSetActive() { return CPropertyPage::OnSetActive(); }

int CTarvelinaNodeSheet_PtnPage::OnCreate(CREATESTRUCTA* cs) {
  return CPropertyPage::OnCreate(cs) == -1 ? -1 : 0;
}

// The view and then the parent frames see a message before the dialog does. Otherwise the dialog's
// keyboard handling could consume keys that are meant as accelerators.
BOOL CTarvelinaNodeSheet_PtnPage::PreTranslateMessage(MSG* msg) {
  if (CTarvelinaNodeView_Ptn* view = GetView(); view && view->PreTranslateMessage(msg)) return TRUE;
  // In help mode the message is left alone, so that the frame can handle it as a help request.
  if (CFrameWnd* top = GetTopLevelFrame(); top && top->m_bHelpMode) return FALSE;
  for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
    if (frame->PreTranslateMessage(msg)) return TRUE;
  // Dialog key handling is useful only when the page has a child control.
  if (m_hWnd && platform::GetWindow(m_hWnd, GW_CHILD))
    return CPropertyPage::PreTranslateMessage(msg);
  return FALSE;
}

// View.

IMPLEMENT_DYNCREATE(CTarvelinaNodeView_Ptn, CTarvelinaView)

namespace {
// Set while a command is offered to the active page.
bool routingToPage = false;

// Resets the flag on leaving the scope, even through an exception. It clears the flag instead of
// restoring an earlier value, which is enough because OnCmdMsg returns before creating a second
// guard while the flag is set.
class RoutingGuard {
 public:
  RoutingGuard() { routingToPage = true; }
  ~RoutingGuard() { routingToPage = false; }
  RoutingGuard(const RoutingGuard&) = delete;
  RoutingGuard& operator=(const RoutingGuard&) = delete;
};

// The current resource handle is the library's while the guard lives.
class LibraryResources {
 public:
  // The previous handle is saved before it is replaced, and the destructor puts it back on each
  // way out of the scope.
  LibraryResources() : old_(AfxGetResourceHandle()) {
    AfxSetResourceHandle(Qvr8vspnModule().hResource);
  }
  ~LibraryResources() { AfxSetResourceHandle(old_); }
  LibraryResources(const LibraryResources&) = delete;
  LibraryResources& operator=(const LibraryResources&) = delete;

 private:
  HINSTANCE old_;
};
}  // namespace

CTarvelinaNodeView_Ptn::CTarvelinaNodeView_Ptn() {
  for (UINT id : {ID_STAMPA_TUTTO, ID_STAMPA_SELEZ, ID_FILE_ASCII})
    ON_UPDATE_COMMAND_UI(id, OnUpdateOutput);
  ON_COMMAND(ID_STAMPA_TUTTO, OnPrintAll);
  ON_COMMAND(ID_STAMPA_SELEZ, OnPrintChosen);
  ON_COMMAND(ID_FILE_ASCII, OnAsciiFile);
}

// Covers a view whose OnDestroy never ran; otherwise sheet_ is already null and the delete does
// nothing.
CTarvelinaNodeView_Ptn::~CTarvelinaNodeView_Ptn() { delete sheet_; }

// The caller owns the result. 191 is a string id in this library, so the call belongs inside a
// LibraryResources scope, as in OnCreate.
CTarvelinaNodeSheet_Ptn* CTarvelinaNodeView_Ptn::CreateSheetObject() {
  return new CTarvelinaNodeSheet_Ptn(191, this, 0);
}

void CTarvelinaNodeView_Ptn::OnInitialUpdate() { CTarvelinaView::OnInitialUpdate(); }

void CTarvelinaNodeView_Ptn::OnUpdateView(CTarvelinaDocEvent* event) {
  if (sheet_) sheet_->OnUpdateView(event);
}

int CTarvelinaNodeView_Ptn::OnCreate(CREATESTRUCTA* cs) {
  if (CTarvelinaView::OnCreate(cs) == -1) return -1;
  bool created;
  {
    // The guard covers both construction and creation, since both may load resources. Its block
    // ends before the failure check, so the old handle is back by then.
    LibraryResources resources;
    sheet_ = CreateSheetObject();
    created = sheet_ && sheet_->Create(this, WS_CHILD | WS_VISIBLE, 0);
  }
  if (!created) {
    // Clearing the pointer keeps the destructor from deleting the sheet a second time after the
    // failed creation.
    delete sheet_;
    sheet_ = nullptr;
    return -1;
  }
  sheet_->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  RECT r;
  GetClientRect(&r);
  sheet_->SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void CTarvelinaNodeView_Ptn::OnDestroy() {
  if (sheet_) {
    // The window goes first, while its C++ object still exists to receive the closing messages.
    // Clearing the pointer then makes later size, focus and command handlers skip the sheet.
    sheet_->DestroyWindow();
    delete sheet_;
    sheet_ = nullptr;
  }
  CTarvelinaView::OnDestroy();
}

void CTarvelinaNodeView_Ptn::OnSize(UINT type, int cx, int cy) {
  CTarvelinaView::OnSize(type, cx, cy);
  if (sheet_ && sheet_->m_hWnd)
    sheet_->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTarvelinaNodeView_Ptn::OnSetFocus(CWnd* old) {
  CTarvelinaView::OnSetFocus(old);
  ClearPaneDataCoord();
  ClearPaneDataLayer();
  // The view has no input of its own, so the focus passes on to the sheet.
  if (sheet_ && sheet_->m_hWnd) sheet_->SetFocus();
}

void CTarvelinaNodeView_Ptn::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CTarvelinaView::OnActivate(state, other, minimized);
  if (sheet_ && sheet_->m_hWnd)
    sheet_->SendMessage(WM_ACTIVATE,
                        MAKEWPARAM(static_cast<WORD>(state), static_cast<WORD>(minimized)),
                        reinterpret_cast<LPARAM>(other ? other->m_hWnd : nullptr));
}

BOOL CTarvelinaNodeView_Ptn::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  // An MFC dialog offers unhandled commands to its parent, which can lead from the page back to
  // this view. Answering FALSE while the page is being asked breaks that circle.
  if (routingToPage) return FALSE;
  if (sheet_ && sheet_->m_hWnd) {
    BOOL handled = FALSE;
    {
      RoutingGuard guard;
      CTarvelinaNodeSheet_PtnPage* page = sheet_->GetActivePage();
      if (page && page->m_hWnd) handled = page->OnCmdMsg(id, code, extra, info);
    }
    if (handled) return TRUE;
  }
  // Reached only if the page did not handle the command, so a page's handler takes precedence over
  // the view's.
  return CTarvelinaView::OnCmdMsg(id, code, extra, info);
}

namespace {
// Gives null without a document or without data in it, and GetData() is tested before the data is
// reached through the document. The pointer refers to a book held by the document, so callers must
// not delete it.
CLibPnt* bookOf(const CTarvelinaNodeView_Ptn& view) {
  CTarvelinaDoc* doc = view.GetDocument();
  return doc && doc->GetData() ? &(*doc)->GetLibPnt() : nullptr;
}
std::string pathOf(const CTarvelinaNodeView_Ptn& view) {
  CTarvelinaDoc* doc = view.GetDocument();
  return doc ? doc->GetPathName().str() : std::string();
}
}  // namespace

void CTarvelinaNodeView_Ptn::OnUpdateOutput(CCmdUI* ui) {
  CLibPnt* book = bookOf(*this);
  // Output needs the view's state flag and a book with at least one group.
  ui->Enable(GetStateFlag() && book && book->GetGrpArSize() > 0);
}

void CTarvelinaNodeView_Ptn::OnPrintAll() {
  // The printing object is a temporary that lives until the end of this statement. Without a book
  // the command does nothing.
  if (CLibPnt* book = bookOf(*this)) CPrtLbPn(*book, pathOf(*this)).StampaTutto(m_hWnd);
}

void CTarvelinaNodeView_Ptn::OnPrintChosen() {
  if (CLibPnt* book = bookOf(*this)) CPrtLbPn(*book, pathOf(*this)).StampaSelez(m_hWnd);
}

void CTarvelinaNodeView_Ptn::OnAsciiFile() {
  if (CLibPnt* book = bookOf(*this)) CCreaFileAsciLbPn(*book).CreaFile(pathOf(*this));
}
