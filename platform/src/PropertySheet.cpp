// The "SysTabControl32" control and modal property sheets: a "#32770" sheet
// with a tab control and its buttons, whose pages are dialogs made from their
// templates when first shown and told of every step through WM_NOTIFY.

#include <platform/CommCtrl.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/Resource.h>

#include <algorithm>
#include <memory>
#include <set>

#include "WindowInternal.h"

// Runs a property sheet as a modal dialog. PropertySheetA copies the caller's page records, builds
// the frame and one tab per page, then shows the first willing page and enters the modal loop.
// Clicks and PSM_ messages arrive in sheetDlgProc and go through sheetMessage to activate, apply,
// wizardStep or removePage, which ask the pages by notify. An index means the same page in the
// page vector and in the tab control, so both must change together. Page records belong to the
// sheet and are freed after the windows that use them.
struct platform::PropSheetPage__ {
  platform::PROPSHEETPAGEA record;
  std::string title;  // the record's title points here
};

namespace platform {
namespace {

// Tab controls.

struct TabState {
  std::vector<std::string> texts;
  // Index of the selected tab, -1 while there are no tabs.
  int current = -1;
};

// Answers the TCM_ messages from TabState alone. TCM_SETCURSEL sends no notification, so the sheet
// can move the selection without setting off another page change.
LRESULT tabMessage(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto tab = detail::controlData<TabState>(h);
  if (!tab) return 0;
  const int index = static_cast<int>(static_cast<intptr_t>(w));
  const int count = static_cast<int>(tab->texts.size());
  switch (m) {
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_INSERTITEMA: {
      const auto* item = reinterpret_cast<const TCITEMA*>(l);
      if (!item || index < 0) return -1;
      // An index past the end appends: with 2 tabs, 9 becomes 2, and that real position is
      // returned.
      const int at = std::min(index, count);
      tab->texts.insert(tab->texts.begin() + at,
                        (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "");
      // The first tab becomes the selected one. A tab inserted at or before the selection pushes
      // the index up, so the same tab stays selected.
      if (tab->current < 0)
        tab->current = 0;
      else if (at <= tab->current)
        ++tab->current;
      return at;
    }
    case TCM_DELETEITEM:
      if (index < 0 || index >= count) return FALSE;
      tab->texts.erase(tab->texts.begin() + index);
      // count is still the size before the erase. With 3 tabs and the last selected, deleting
      // index 2 gives 1; deleting the sole tab gives -1. Deleting a selected middle tab keeps the
      // index, which then names the tab after it.
      if (tab->current > index || tab->current >= count - 1) --tab->current;
      return TRUE;
    case TCM_GETCURSEL:
      return tab->current;
    case TCM_SETCURSEL: {
      if (index < 0 || index >= count) return -1;
      const int old = tab->current;
      tab->current = index;
      return old;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

// Sheets.

struct Page {
  HPROPSHEETPAGE record = nullptr;  // owned
  // Null until the page is first shown.
  HWND hwnd = nullptr;
  // Shared, so that a running step keeps its script even if it removes the page.
  std::shared_ptr<detail::Script> script;
};

struct Sheet {
  HWND hwnd = nullptr;
  HWND tab = nullptr;
  std::vector<Page> pages;
  // Index of the shown page, -1 when there is none.
  int current = -1;
  // Windows of the pages that reported unsaved changes; a set, so a page that reports twice counts
  // once.
  std::set<HWND> changed;
  std::shared_ptr<detail::Script> script;
};

// The shared pointer lets a caller keep using the state after the window is destroyed, as
// PropertySheetA does when it frees the pages.
std::shared_ptr<Sheet> sheetOf(HWND h) { return detail::controlData<Sheet>(h); }

// Windows-1252 text: byte E0 is an accented a. The hex escape ends at the space, which is no hex
// digit.
const char* kProperties = "Propriet\xE0 - ";

// A null or integer caption counts as empty text, so with PSH_PROPTITLE the prefix then stands
// alone.
std::string captionOf(DWORD flags, const char* text) {
  const std::string t = text && !IS_INTRESOURCE(text) ? text : "";
  return (flags & PSH_PROPTITLE) ? kProperties + t : t;
}

// The tab's text: the record's own title if it is flagged and is a real string, otherwise the
// caption of the page's dialog template. A missing template gives an empty title.
std::string titleOf(const PROPSHEETPAGEA& p) {
  if ((p.dwFlags & PSP_USETITLE) && p.pszTitle && !IS_INTRESOURCE(p.pszTitle)) return p.pszTitle;
  HRSRC res = FindResourceA(p.hInstance, p.pszTemplate, RT_DIALOG);
  HGLOBAL data = res ? LoadResource(p.hInstance, res) : nullptr;
  if (!data) return "";
  // Copied into a string before the resource is released.
  const std::string caption = static_cast<const DialogTemplate*>(LockResource(data))->caption;
  FreeResource(data);
  return caption;
}

// Sends one PSN_ code to a page and returns its answer. A bad index or a page without a window
// yields 0, which callers read as consent, so pages never shown cannot block the sheet.
LRESULT notify(Sheet& s, int index, UINT code) {
  if (index < 0 || index >= static_cast<int>(s.pages.size()) || !s.pages[index].hwnd) return 0;
  PSHNOTIFY n;
  n.hdr.hwndFrom = s.hwnd;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  return SendMessageA(s.pages[index].hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// Makes the page's window from its template; false when it cannot be made.
bool makePage(Sheet& s, int index) {
  Page& page = s.pages[index];
  PROPSHEETPAGEA& rec = page.record->record;
  // Templates passed in memory are not supported; activate reports such a page as cannotMake.
  if (rec.dwFlags & PSP_DLGINDIRECT) return false;
  HRSRC res = FindResourceA(rec.hInstance, rec.pszTemplate, RT_DIALOG);
  HGLOBAL data = res ? LoadResource(rec.hInstance, res) : nullptr;
  if (!data) return false;
  // A full copy, so the resource can be released before the windows are made.
  const DialogTemplate tpl = *static_cast<const DialogTemplate*>(LockResource(data));
  FreeResource(data);
  // The page's place inside the sheet, in dialog units until MapDialogRect turns it into pixels.
  RECT frame{4, 16, 4 + tpl.cx, 16 + tpl.cy};
  MapDialogRect(nullptr, &frame);
  // Templates are written as top-level dialogs. The frame bits go because the page is a child, and
  // WS_VISIBLE goes so the page stays hidden until activate shows it.
  const DWORD style = (tpl.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE |
                                     WS_THICKFRAME | DS_MODALFRAME)) |
                      WS_CHILD;
  HWND h = CreateWindowExA(tpl.exStyle | WS_EX_CONTROLPARENT, "#32770", "", style, frame.left,
                           frame.top, frame.right - frame.left, frame.bottom - frame.top, s.hwnd,
                           nullptr, rec.hInstance, nullptr);
  if (!h) return false;
  // Set after creation, so the page's procedure does not see the messages sent while its window is
  // being created.
  SetWindowLongA(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(rec.pfnDlgProc));
  for (const DialogItem& item : tpl.items) {
    RECT rc{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(nullptr, &rc);
    if (!CreateWindowExA(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, rc.left,
            rc.top, rc.right - rc.left, rc.bottom - rc.top, h,
            reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), rec.hInstance, nullptr)) {
      // Takes the items made so far with it. page.hwnd is still null, so a later activation starts
      // afresh.
      DestroyWindow(h);
      return false;
    }
  }
  // Stored before WM_INITDIALOG, whose handler may already send messages to the sheet. After that
  // call the page reference must not be used, since PSM_ADDPAGE can reallocate the vector.
  page.hwnd = h;
  // Scripts are looked up by integer id; a template named by text uses 0.
  const int templateId = IS_INTRESOURCE(rec.pszTemplate)
                             ? static_cast<int>(reinterpret_cast<uintptr_t>(rec.pszTemplate))
                             : 0;
  page.script = std::make_shared<detail::Script>(detail::takeScript(rec.hInstance, templateId));
  const HWND first = GetNextDlgTabItem(h, nullptr, FALSE);
  // The page gets the address of the sheet's own record, which stays put on the heap until the
  // page is removed or the sheet ends.
  SendMessageA(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&rec));
  return true;
}

// showFirst goes on to the next page after refused but gives up on cannotMake.
enum class Move { done, refused, cannotMake };

// Shows the page at `index` in place of the current one; the current page is
// asked to let go first when `leave` is set.
Move activate(Sheet& s, int index, bool leave) {
  // Out of range counts as a refusal, so callers may pass -1 from indexOf or step beyond either
  // end.
  if (index < 0 || index >= static_cast<int>(s.pages.size())) return Move::refused;
  if (index == s.current) return Move::done;
  // Skipped when leave is false, for callers whose page has already been asked, such as the tab
  // change after TCN_SELCHANGING.
  if (leave && s.current >= 0 && notify(s, s.current, PSN_KILLACTIVE) != 0) return Move::refused;
  if (!s.pages[index].hwnd && !makePage(s, index)) return Move::cannotMake;
  // A page that answers -1 keeps its hidden window for later, and the current page stays on view.
  if (notify(s, index, PSN_SETACTIVE) == -1) return Move::refused;
  if (s.current >= 0 && s.pages[s.current].hwnd) ShowWindow(s.pages[s.current].hwnd, SW_HIDE);
  ShowWindow(s.pages[index].hwnd, SW_SHOW);
  s.current = index;
  // Brings the tabs into line when the change did not come from a click on them.
  SendMessageA(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  return Move::done;
}

// Position of a page by its handle, or -1, which activate and removePage turn down as out of
// range.
int indexOf(const Sheet& s, HPROPSHEETPAGE page) {
  for (size_t i = 0; i < s.pages.size(); ++i)
    if (s.pages[i].record == page) return static_cast<int>(i);
  return -1;
}

// The page must already be in s.pages at this index. The tab control copies the text, so the local
// title need only last through the call.
void insertTab(Sheet& s, int index) {
  std::string title = titleOf(s.pages[index].record->record);
  TCITEMA item;
  item.mask = TCIF_TEXT;
  item.pszText = title.data();
  SendMessageA(s.tab, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// OK and Apply: the current page lets go, then every page made applies.
bool apply(Sheet& s) {
  if (s.current >= 0 && notify(s, s.current, PSN_KILLACTIVE) != 0) return false;
  for (int i = 0; i < static_cast<int>(s.pages.size()); ++i) {
    // A page never shown has no window and nothing to save.
    if (!s.pages[i].hwnd) continue;
    const LRESULT r = notify(s, i, PSN_APPLY);
    // PSNRET_INVALID also brings the objecting page forward. Either refusal stops here: if page 1
    // of 3 objects, page 0 has applied and page 2 is not told.
    if (r == PSNRET_INVALID) activate(s, i, false);
    if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) return false;
  }
  // Reached once no page objected, so nothing is left to apply.
  s.changed.clear();
  EnableWindow(GetDlgItem(s.hwnd, ID_APPLY_NOW), FALSE);
  return true;
}

// Back and Next: 0 moves by one, -1 stays, anything else names a template.
void wizardStep(Sheet& s, UINT code, int step) {
  // The page's answer to the step is its consent, so the moves below do not ask it with
  // PSN_KILLACTIVE as well.
  const LRESULT r = notify(s, s.current, code);
  if (r == -1) return;
  if (r == 0) {
    // Next on the last page gives an index out of range, which activate refuses, and the sheet
    // stays put.
    activate(s, s.current + step, false);
    return;
  }
  // Compares the raw template pointer: integer ids match by value, text names by address. With no
  // match the current page stays.
  for (int i = 0; i < static_cast<int>(s.pages.size()); ++i)
    if (reinterpret_cast<LRESULT>(s.pages[i].record->record.pszTemplate) == r) {
      activate(s, i, false);
      return;
    }
}

// Removes one page with its tab, window and record. FALSE for an index out of range.
LRESULT removePage(Sheet& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.pages.size())) return FALSE;
  // Shows a neighbour first: the following page, or the previous one when the last page goes.
  if (index == s.current && s.pages.size() > 1) {
    const int next = index + 1 < static_cast<int>(s.pages.size()) ? index + 1 : index - 1;
    activate(s, next, false);
  }
  // Keeps the handles, which are still needed after the entry is erased.
  Page page = s.pages[index];
  s.pages.erase(s.pages.begin() + index);
  SendMessageA(s.tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  // Removing current page 1 of 3 first activates 2, which then moves down to 1. If the neighbour
  // refused, current still equals index and no page is shown.
  if (s.current == index)
    s.current = -1;
  else if (s.current > index)
    --s.current;
  if (page.hwnd) {
    s.changed.erase(page.hwnd);
    // The window goes before the record, whose address it was given in WM_INITDIALOG.
    DestroyWindow(page.hwnd);
  }
  DestroyPropertySheetPage(page.record);
  return TRUE;
}

// Handles one message for the sheet. handled ends up false for whatever should fall through to the
// default dialog handling; otherwise the return value is the answer.
LRESULT sheetMessage(Sheet& s, UINT m, WPARAM w, LPARAM l, bool& handled) {
  handled = true;
  switch (m) {
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDOK:
          // A refused apply leaves the sheet open.
          if (apply(s)) EndDialog(s.hwnd, 1);
          return 0;
        case IDCANCEL:
          // The current page alone can veto Cancel; after that each page made so far is told to
          // reset.
          if (s.current >= 0 && notify(s, s.current, PSN_QUERYCANCEL) != 0) return 0;
          for (int i = 0; i < static_cast<int>(s.pages.size()); ++i) notify(s, i, PSN_RESET);
          EndDialog(s.hwnd, 0);
          return 0;
        case ID_APPLY_NOW:
          apply(s);
          return 0;
        case ID_WIZBACK:
          wizardStep(s, PSN_WIZBACK, -1);
          return 0;
        case ID_WIZNEXT:
          wizardStep(s, PSN_WIZNEXT, 1);
          return 0;
        case ID_WIZFINISH:
          if (notify(s, s.current, PSN_WIZFINISH) == 0) EndDialog(s.hwnd, 1);
          return 0;
        default:
          handled = false;
          return 0;
      }
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(l);
      // Notifications from other windows are left unhandled.
      if (!hdr || hdr->hwndFrom != s.tab) break;
      // TRUE forbids the tab change, so the tab control keeps its selection.
      if (hdr->code == TCN_SELCHANGING)
        return s.current >= 0 && notify(s, s.current, PSN_KILLACTIVE) != 0 ? TRUE : FALSE;
      if (hdr->code == TCN_SELCHANGE) {
        const int wanted = static_cast<int>(SendMessageA(s.tab, TCM_GETCURSEL, 0, 0));
        // The tab has already moved by now, so it is set back when the page cannot be shown.
        if (activate(s, wanted, false) != Move::done)
          SendMessageA(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(s.current), 0);
        return 0;
      }
      break;
    }
    case PSM_SETCURSEL: {
      // A page handle in l wins over the index in w.
      const int index = l ? indexOf(s, reinterpret_cast<HPROPSHEETPAGE>(l)) : static_cast<int>(w);
      return activate(s, index, true) == Move::done ? TRUE : FALSE;
    }
    case PSM_ADDPAGE: {
      auto* page = reinterpret_cast<HPROPSHEETPAGE>(l);
      // A page may be listed once: two entries with the same record would delete it twice.
      if (!page || indexOf(s, page) >= 0) return FALSE;
      s.pages.push_back(Page{page, nullptr, nullptr});
      insertTab(s, static_cast<int>(s.pages.size()) - 1);
      return TRUE;
    }
    case PSM_REMOVEPAGE:
      return removePage(s,
                        l ? indexOf(s, reinterpret_cast<HPROPSHEETPAGE>(l)) : static_cast<int>(w));
    case PSM_CHANGED:
      s.changed.insert(reinterpret_cast<HWND>(w));
      EnableWindow(GetDlgItem(s.hwnd, ID_APPLY_NOW), TRUE);
      return 0;
    case PSM_UNCHANGED:
      s.changed.erase(reinterpret_cast<HWND>(w));
      // With two changed pages, one PSM_UNCHANGED leaves Apply enabled; the second disables it.
      if (s.changed.empty()) EnableWindow(GetDlgItem(s.hwnd, ID_APPLY_NOW), FALSE);
      return 0;
    case PSM_QUERYSIBLINGS:
      // Loops over a copy, because a page's handler may add or remove pages. The first nonzero
      // answer ends the round.
      for (const Page& page : std::vector<Page>(s.pages))
        if (page.hwnd)
          if (const LRESULT r = SendMessageA(page.hwnd, PSM_QUERYSIBLINGS, w, l)) return r;
      return 0;
    case PSM_SETTITLEA:
      SetWindowTextA(s.hwnd,
                     captionOf(static_cast<DWORD>(w), reinterpret_cast<const char*>(l)).c_str());
      return 0;
    case PSM_GETTABCONTROL:
      return reinterpret_cast<LRESULT>(s.tab);
    case PSM_GETCURRENTPAGEHWND:
      return s.current >= 0 ? reinterpret_cast<LRESULT>(s.pages[s.current].hwnd) : 0;
    default:
      break;
  }
  handled = false;
  return 0;
}

// Follows the dialog procedure convention: the answer goes into DWLP_MSGRESULT, and TRUE says the
// message was handled. The local shared pointer keeps the state alive during the call.
INT_PTR sheetDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto s = sheetOf(h);
  if (!s || s->hwnd != h) return FALSE;
  bool handled = false;
  const LRESULT r = sheetMessage(*s, m, w, l, handled);
  if (handled) SetWindowLongA(h, DWLP_MSGRESULT, r);
  return handled ? TRUE : FALSE;
}

// One idle turn: the current page's script first, then the sheet's.
bool sheetIdle(Sheet& s) {
  if (s.current >= 0) {
    // A copy, since the step may remove this very page. Once its script has run out, the sheet's
    // script takes over.
    const Page page = s.pages[s.current];
    if (page.script && page.script->next < page.script->actions.size())
      return detail::runScriptStep(*page.script, page.hwnd);
  }
  const auto script = s.script;
  return detail::runScriptStep(*script, s.hwnd);
}

// Describes the action the sheet is waiting at, picking the script in the same order as sheetIdle;
// empty when nothing is left.
std::string waitingAt(const Sheet& s) {
  const detail::Script* script = s.script.get();
  if (s.current >= 0 && s.pages[s.current].script &&
      s.pages[s.current].script->next < s.pages[s.current].script->actions.size())
    script = s.pages[s.current].script.get();
  return script->next < script->actions.size() ? script->actions[script->next].what : std::string();
}

// Climbs out of child windows, so that a sheet opened from a control disables the whole window
// around it.
HWND topLevel(HWND hwnd) {
  while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

// The sheet window with its tab control and buttons, or null.
HWND makeSheetWindow(const PROPSHEETHEADERA& header, HWND owner) {
  // Created hidden; PropertySheetA shows it once the first page is in place.
  HWND h = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, "#32770",
                           captionOf(header.dwFlags, header.pszCaption).c_str(),
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 400, 320,
                           owner, nullptr, header.hInstance, nullptr);
  if (!h) return nullptr;
  struct Item {
    const char* cls;
    const char* text;
    int id;
    DWORD style;
    int x, y, cx, cy;
  };
  // One set of buttons serves plain sheets and wizards alike. Apply starts disabled until a page
  // sends PSM_CHANGED.
  const Item items[] = {
      {"SysTabControl32", "", IDC_SHEET_TAB, WS_TABSTOP, 6, 6, 388, 250},
      {"button", "< Indietro", ID_WIZBACK, WS_TABSTOP, 6, 290, 60, 22},
      {"button", "Avanti >", ID_WIZNEXT, WS_TABSTOP, 70, 290, 60, 22},
      {"button", "Fine", ID_WIZFINISH, WS_TABSTOP, 134, 290, 60, 22},
      {"button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 198, 290, 60, 22},
      {"button", "Annulla", IDCANCEL, WS_TABSTOP, 262, 290, 60, 22},
      {"button", "Applica", ID_APPLY_NOW, WS_TABSTOP | WS_DISABLED, 326, 290, 60, 22},
  };
  for (const Item& i : items)
    if (!CreateWindowExA(0, i.cls, i.text, WS_CHILD | WS_VISIBLE | i.style, i.x, i.y, i.cx, i.cy, h,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(i.id)), header.hInstance,
                         nullptr)) {
      DestroyWindow(h);
      return nullptr;
    }
  return h;
}

// The first page that lets itself be shown, from the start page on.
Move showFirst(Sheet& s, int start) {
  const int n = static_cast<int>(s.pages.size());
  for (int k = 0; k < n; ++k) {
    // Wraps round: with 3 pages and start 1 the order is 1, 2, 0.
    const Move m = activate(s, (start + k) % n, false);
    if (m != Move::refused) return m;
  }
  return Move::refused;
}

}  // namespace

namespace detail {
LRESULT tabControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Claims the arrow keys, which dialog navigation would otherwise use to move the focus.
  if (m == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return tabMessage(h, m, w, l);
}
}  // namespace detail

// Makes a page handle from a copy of the record; null if the structure's size does not match.
HPROPSHEETPAGE CreatePropertySheetPageA(const PROPSHEETPAGEA* page) {
  if (!page || page->dwSize != sizeof(PROPSHEETPAGEA)) return nullptr;
  auto* copy = new PropSheetPage__{*page, std::string()};
  // The title text is copied so the caller's buffer may go. Other pointers, such as a text
  // template name, still belong to the caller.
  if ((page->dwFlags & PSP_USETITLE) && page->pszTitle && !IS_INTRESOURCE(page->pszTitle)) {
    copy->title = page->pszTitle;
    // Points into this same object, so a PropSheetPage__ must not be copied or moved without
    // setting pszTitle again.
    copy->record.pszTitle = copy->title.c_str();
  }
  return copy;
}

// For pages not in a sheet; a sheet frees its own pages.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  if (!page) return FALSE;
  delete page;
  return TRUE;
}

INT_PTR PropertySheetA(const PROPSHEETHEADERA* header) {
  // Pages must come as an array of records. An empty sheet may leave ppsp null.
  if (!header || header->dwSize != sizeof(PROPSHEETHEADERA) ||
      !(header->dwFlags & PSH_PROPSHEETPAGE) || (header->nPages > 0 && !header->ppsp))
    return -1;
  InitCommonControls();
  const HWND owner = topLevel(header->hwndParent);
  const HWND h = makeSheetWindow(*header, owner);
  if (!h) return -1;
  auto s = sheetOf(h);
  s->hwnd = h;
  s->tab = GetDlgItem(h, IDC_SHEET_TAB);
  // Call after DestroyWindow, since page windows hold addresses of these records.
  auto release = [&] {
    for (const Page& page : s->pages) DestroyPropertySheetPage(page.record);
    s->pages.clear();
  };
  for (UINT i = 0; i < header->nPages; ++i) {
    HPROPSHEETPAGE page = CreatePropertySheetPageA(&header->ppsp[i]);
    if (!page) {
      DestroyWindow(h);
      release();
      return -1;
    }
    s->pages.push_back(Page{page, nullptr, nullptr});
    insertTab(*s, static_cast<int>(i));
  }
  SetWindowLongA(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&sheetDlgProc));
  // From here on there is no early return, so endModal is reached on each path.
  detail::beginModal(h, 0, IDOK);
  // Taken before showFirst makes a page. Scripts come from the front of one queue, so the sheet's
  // must be queued ahead of its pages'.
  s->script =
      std::make_shared<detail::Script>(detail::takeScript(nullptr, detail::kPropertySheetScript));

  const HWND focusBefore = GetFocus();
  // Remembered so that an owner already disabled, say by another modal dialog, stays that way
  // afterwards.
  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (owner) EnableWindow(owner, FALSE);
  // Clamps the start page: 7 with 3 pages gives 2. The test for no pages avoids subtracting from
  // an unsigned 0.
  const int start =
      header->nPages ? static_cast<int>(std::min(header->nStartPage, header->nPages - 1)) : 0;
  INT_PTR result = -1;
  if (s->pages.empty() || showFirst(*s, start) != Move::cannotMake) {
    if (s->current < 0 && !s->pages.empty()) {  // every page refused: the start page all the same
      // Set directly, as activate would only be refused again. The window exists, because a
      // refusal comes after the page is made.
      s->current = start;
      ShowWindow(s->pages[start].hwnd, SW_SHOW);
      SendMessageA(s->tab, TCM_SETCURSEL, static_cast<WPARAM>(start), 0);
    }
    if (!s->script->expected) {
      reportFailure("unexpected property sheet \"" + windowText(h) + "\"");
      EndDialog(h, 0);
    }
    ShowWindow(h, SW_SHOW);
    result = detail::modalLoop(
        h, "property sheet", [&] { return sheetIdle(*s); }, [&] { return waitingAt(*s); });
  }
  // Before the sheet is destroyed, because Windows cannot hand activation back to a disabled
  // owner.
  if (owner && ownerEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(h);
  detail::endModal(h);
  release();
  // Code run in the sheet may have destroyed the window that had the focus.
  if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
  return result;
}

}  // namespace platform
