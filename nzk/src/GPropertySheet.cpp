// Modal property sheets and their pages, bound when each page is shown.

#include <nzk/GPropertySheet.h>
#include <platform/Dialog.h>

#include <algorithm>

using namespace platform;

// Pages.

GPropertyPage::GPropertyPage(GWnd* sheet, long resourceId, const char* title)
    : GDlg(sheet, resourceId), m_title(title ? title : "") {
  // The property sheet creates the page window from the template; NzkPropertyPageProc attaches it
  // to this object later.
  disableAutoCreate();
  m_psp = PROPSHEETPAGEA{};
  m_psp.dwSize = sizeof(PROPSHEETPAGEA);
  // Without a title the caption of the dialog template is used, so PSP_USETITLE is set only
  // together with pszTitle.
  m_psp.dwFlags = title ? PSP_USETITLE : PSP_DEFAULT;
  m_psp.hInstance = module ? static_cast<HINSTANCE>(*module) : nullptr;
  m_psp.pszTemplate = MAKEINTRESOURCEA(static_cast<uintptr_t>(resourceId) & 0xFFFF);
  m_psp.hIcon = nullptr;
  // Points into m_title, so that string must stay unchanged while the record or a copy of it is in
  // use.
  m_psp.pszTitle = title ? m_title.c_str() : nullptr;
  m_psp.pfnDlgProc = &GPropertyPage::NzkPropertyPageProc;
  // Carries the object to NzkPropertyPageProc, so the page must stay alive while the sheet can
  // still create its window.
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
}

void GPropertyPage::OnOK() {}
void GPropertyPage::OnCancel() {}
// Runs OnOK and accepts; an override returning 0 makes OnNotify refuse the apply and keep the
// page.
int GPropertyPage::OnApply() {
  OnOK();
  return 1;
}
void GPropertyPage::OnReset() { OnCancel(); }
int GPropertyPage::OnSetActive() { return 1; }
int GPropertyPage::OnKillActive() { return 1; }
int GPropertyPage::OnQueryCancel() { return 1; }
// 0 lets the wizard move to the adjacent page, -1 stays, and another value is taken as a page ID
// by mapWizardResult.
long GPropertyPage::OnWizardBack() { return 0; }
long GPropertyPage::OnWizardNext() { return 0; }
int GPropertyPage::OnWizardFinish() { return 1; }

// Once the page has a window, its parent window is the sheet. Before that, the handle of the
// parent object is used, which may still be null.
HWND GPropertyPage::sheetHandle() const {
  if (handle) return GetParent(handle);
  return parent ? parent->getHandle() : nullptr;
}

void GPropertyPage::setModified(bool changed) {
  if (!handle) return;
  SendMessageA(sheetHandle(), changed ? PSM_CHANGED : PSM_UNCHANGED,
               reinterpret_cast<WPARAM>(handle), 0);
}

// The sheet forwards the message to its pages in turn and stops at the first nonzero answer, which
// is returned here.
LRESULT GPropertyPage::querySiblings(WPARAM w, LPARAM l) {
  return SendMessageA(sheetHandle(), PSM_QUERYSIBLINGS, w, l);
}

int GPropertyPage::isButtonEnabled(int id) const {
  HWND button = GetDlgItem(sheetHandle(), id);
  return button ? IsWindowEnabled(button) : 0;
}

// The sheet expects a dialog template, while the wizard methods return a page ID. -1 and 0 keep
// their special meaning, a known ID becomes that page's pszTemplate, and an unknown one passes
// through unchanged.
LRESULT GPropertyPage::mapWizardResult(LRESULT value) const {
  if (value == -1 || value == 0) return value;
  auto* sheet = dynamic_cast<GPropertySheet*>(parent);
  GPropertyPage* page = sheet ? sheet->getPageID(static_cast<int>(value)) : nullptr;
  return page ? reinterpret_cast<LRESULT>(page->m_psp.pszTemplate) : value;
}

int GPropertyPage::OnNotify(WPARAM w, LPARAM l, LRESULT* result) {
  // The base class goes first; if it handles the notification, the page methods below are not
  // called.
  if (GWnd::OnNotify(w, l, result)) return 1;
  const auto* header = reinterpret_cast<const NMHDR*>(l);
  // Notifications from the page's child controls stop here, so their codes cannot be mistaken for
  // sheet codes.
  if (header->hwndFrom != handle && header->hwndFrom != sheetHandle()) return 0;
  LRESULT r = 0;
  switch (header->code) {
    case PSN_SETACTIVE:
      // The refusal value depends on the code: -1 rejects activation, whereas leaving, finishing
      // and cancelling are refused with 1.
      r = OnSetActive() ? 0 : -1;
      break;
    case PSN_KILLACTIVE:
      r = OnKillActive() ? 0 : 1;
      break;
    case PSN_APPLY:
      r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
      break;
    case PSN_RESET:
      OnReset();
      // A reset cannot be refused, so *result stays untouched.
      return 1;
    // A wizard button that is disabled keeps the page.
    case PSN_WIZBACK:
      r = isButtonEnabled(ID_WIZBACK) ? mapWizardResult(OnWizardBack()) : -1;
      break;
    case PSN_WIZNEXT:
      r = isButtonEnabled(ID_WIZNEXT) ? mapWizardResult(OnWizardNext()) : -1;
      break;
    case PSN_WIZFINISH:
      r = OnWizardFinish() ? 0 : 1;
      break;
    case PSN_QUERYCANCEL:
      r = OnQueryCancel() ? 0 : 1;
      break;
    default:
      return 0;
  }
  if (result) *result = r;
  return 1;
}

// Binds the object to its new window. WM_INITDIALOG brings the PROPSHEETPAGEA record in lParam,
// and its lParam holds the page pointer; other messages get FALSE, which leaves them to default
// dialog handling.
INT_PTR GPropertyPage::NzkPropertyPageProc(HWND hwnd, UINT message, WPARAM, LPARAM l) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* page = reinterpret_cast<GPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(l)->lParam);
  // 1. The page window.
  page->attach(hwnd);
  page->subclassWindowFunction();
  // 2. Temporary wrappers made from here on go at the end.
  GThread* state = page->dispatchThread();
  const long memento = state->createMemento();
  // 3. The sheet window, at the first page shown.
  if (auto* sheet = dynamic_cast<GPropertySheet*>(page->parent); sheet && !sheet->getHandle())
    sheet->bindTo(GetParent(hwnd));
  // 4. The page's control objects.
  page->setupWindow();
  // Wrappers listed since the memento are deleted here, before OnInitDialog, so pointers to them
  // must not be kept for use there.
  state->setMemento(memento);
  page->setFlag(wfExists);
  // TRUE lets the dialog manager set the default focus; return 0 from OnInitDialog after setting
  // the focus yourself.
  return page->OnInitDialog() ? TRUE : FALSE;
}

// Sheets.

GPropertySheet::GPropertySheet(GWnd* parentWnd, const char* caption, UINT startPage,
                               GModule* ownerModule, GThread* threadState)
    : GWnd(parentWnd, ownerModule, threadState), m_caption(caption ? caption : "") {
  disableAutoCreate();  // PropertySheetA makes the window
  m_psh = PROPSHEETHEADERA{};
  m_psh.dwSize = sizeof(PROPSHEETHEADERA);
  // Tells PropertySheetA to read the pages from the ppsp record array instead of from page
  // handles.
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  m_psh.hwndParent = parentWnd ? parentWnd->getHandle() : nullptr;
  m_psh.hInstance = this->module ? static_cast<HINSTANCE>(*this->module) : nullptr;
  m_psh.pszCaption = m_caption.c_str();
  m_psh.nPages = 0;
  m_psh.nStartPage = startPage;
  m_psh.ppsp = nullptr;
}

// Frees the record array; the page objects in m_pages are not deleted here.
GPropertySheet::~GPropertySheet() {
  delete[] m_psh.ppsp;
  m_psh.ppsp = nullptr;
}

// Called from NzkPropertyPageProc at the first page shown, when the sheet window already exists.
// Until then the sheet has no handle and isRunning() is false.
void GPropertySheet::bindTo(HWND sheet) {
  attach(sheet);
  subclassWindowFunction();
  setupWindow();
  setFlag(wfExists);
}

bool GPropertySheet::isRunning() const { return handle && IsWindow(handle); }

// Copies the page records in m_pages order, so array positions match page indices. A later change
// to a page's record does not reach the array until the next rebuild.
void GPropertySheet::rebuildArray() {
  auto* array = new PROPSHEETPAGEA[m_pages.size()];
  for (size_t i = 0; i < m_pages.size(); ++i) array[i] = m_pages[i]->getRecord();
  delete[] m_psh.ppsp;
  m_psh.ppsp = array;
}

void GPropertySheet::addPage(GPropertyPage* page) {
  if (!page) return;
  m_pages.push_back(page);
  m_psh.nPages = static_cast<UINT>(m_pages.size());
  // Before the sheet runs, the list and count are enough, since doModal builds the array. A
  // running sheet needs a page handle made from the new last record.
  if (!isRunning()) return;
  rebuildArray();
  HPROPSHEETPAGE made = CreatePropertySheetPageA(&m_psh.ppsp[m_pages.size() - 1]);
  if (!made) return;
  // A refused handle still belongs to the caller and has to be destroyed here.
  if (!sendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(made))) DestroyPropertySheetPage(made);
}

// An unknown page gives index -1, which the other overload ignores.
void GPropertySheet::removePage(GPropertyPage* page) { removePage(getPageIndex(page)); }

void GPropertySheet::removePage(int index) {
  if (index < 0 || index >= getPageCount()) return;
  // Sent before the erase, while the index still means the same page in the sheet and in m_pages.
  if (isRunning()) sendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index), 0);
  m_pages.erase(m_pages.begin() + index);
  m_psh.nPages = static_cast<UINT>(m_pages.size());
  if (isRunning()) rebuildArray();
}

GPropertyPage* GPropertySheet::getPage(int index) const {
  return index >= 0 && index < getPageCount() ? m_pages[index] : nullptr;
}

int GPropertySheet::getPageIndex(GPropertyPage* page) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

GPropertyPage* GPropertySheet::getPageID(int id) const {
  for (GPropertyPage* page : m_pages)
    if (page->GetID() == id) return page;
  return nullptr;
}

GPropertyPage* GPropertySheet::getActivePage() const {
  if (!isRunning()) return getPage(getActiveIndex());
  const auto current = reinterpret_cast<HWND>(SendMessageA(handle, PSM_GETCURRENTPAGEHWND, 0, 0));
  // A page not shown yet has no window, so the test of current prevents a null match.
  for (GPropertyPage* page : m_pages)
    if (current && page->getHandle() == current) return page;
  return nullptr;
}

int GPropertySheet::getActiveIndex() const {
  if (!isRunning()) return static_cast<int>(m_psh.nStartPage);
  return static_cast<int>(SendMessageA(getTabControl(), TCM_GETCURSEL, 0, 0));
}

// Before the sheet runs, the index is kept as the start page and 1 is returned; afterwards the
// sheet switches at once and its answer is returned.
int GPropertySheet::setActivePage(int index) {
  if (isRunning()) return static_cast<int>(sendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)));
  m_psh.nStartPage = static_cast<UINT>(index);
  return 1;
}

int GPropertySheet::setActivePage(GPropertyPage* page) { return setActivePage(getPageIndex(page)); }

void GPropertySheet::setTitle(const char* text, UINT style) {
  // A running sheet gets the text directly, and m_caption keeps its old value.
  if (isRunning()) {
    sendMessage(PSM_SETTITLEA, style, reinterpret_cast<LPARAM>(text));
    return;
  }
  m_caption = text ? text : "";
  // The assignment may move the string's storage, so the pointer is taken again. Next, only the
  // PSH_PROPTITLE bit is replaced.
  m_psh.pszCaption = m_caption.c_str();
  m_psh.dwFlags = (m_psh.dwFlags & ~DWORD(PSH_PROPTITLE)) | (style & PSH_PROPTITLE);
}

HWND GPropertySheet::getTabControl() const {
  return reinterpret_cast<HWND>(SendMessageA(handle, PSM_GETTABCONTROL, 0, 0));
}

// Blocks until the sheet closes and returns the result of PropertySheetA. The parent handle is
// read again because its window may have been created after this object.
long GPropertySheet::doModal() {
  if (parent) m_psh.hwndParent = parent->getHandle();
  m_psh.nPages = static_cast<UINT>(m_pages.size());
  rebuildArray();
  const INT_PTR result = PropertySheetA(&m_psh);
  delete[] m_psh.ppsp;  // the array current now, after any page added or removed
  m_psh.ppsp = nullptr;
  return static_cast<long>(result);
}
