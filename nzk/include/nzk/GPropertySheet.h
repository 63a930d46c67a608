#pragma once
// Modal property sheets whose pages are dialogs of a module's resources.
// Each page keeps its own page record; the sheet builds the page array only
// while it runs, and pages can be added or removed while it runs. The sheet
// and page objects are bound to their windows when each page is first shown.

#include <nzk/GDlg.h>
#include <nzk/nzk_export.h>
#include <platform/CommCtrl.h>

#include <string>
#include <vector>

using platform::PROPSHEETHEADERA;
using platform::PROPSHEETPAGEA;

class GPropertySheet;

class NZK_EXPORT GPropertyPage : public GDlg {
 public:
  // Module and thread are the sheet's; the sheet makes the window.
  GPropertyPage(GWnd* sheet, long resourceId, const char* title = nullptr);

  void OnOK() override;      // nothing
  void OnCancel() override;  // nothing
  int OnNotify(WPARAM w, LPARAM l, LRESULT* result) override;
  virtual int OnApply();   // OnOK, then 1
  virtual void OnReset();  // OnCancel
  // Nonzero lets the page be shown.
  virtual int OnSetActive();
  // Nonzero lets the page be left.
  virtual int OnKillActive();
  // Nonzero lets the sheet be cancelled.
  virtual int OnQueryCancel();
  // 0: the neighbouring page, -1: stay, else the resource id of a page.
  virtual long OnWizardBack();
  virtual long OnWizardNext();
  // Nonzero lets the wizard end.
  virtual int OnWizardFinish();

  // Tells the sheet that the page has (true) or has no (false) changes to apply.
  void setModified(bool changed);
  LRESULT querySiblings(WPARAM w, LPARAM l);
  // IsWindowEnabled of the sheet's button with that id, 0 when there is none.
  int isButtonEnabled(int id) const;
  // -1 and 0 as they are; a resource id of one of the sheet's pages becomes
  // that page's template value; anything else as it is.
  LRESULT mapWizardResult(LRESULT value) const;
  const PROPSHEETPAGEA& getRecord() const { return m_psp; }

 private:
  static platform::INT_PTR NzkPropertyPageProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  HWND sheetHandle() const;

  PROPSHEETPAGEA m_psp;
  std::string m_title;  // the record's title points here
};

class NZK_EXPORT GPropertySheet : public GWnd {
 public:
  GPropertySheet(GWnd* parent, const char* caption, UINT startPage = 0, GModule* module = nullptr,
                 GThread* thread = nullptr);
  // Frees the page list and any page array; the pages are child objects.
  ~GPropertySheet() override;

  void addPage(GPropertyPage* page);
  void removePage(GPropertyPage* page);
  void removePage(int index);
  int getPageCount() const { return static_cast<int>(m_pages.size()); }
  GPropertyPage* getPage(int index) const;
  int getPageIndex(GPropertyPage* page) const;
  // The first page whose template id is `id`, or null.
  GPropertyPage* getPageID(int id) const;
  GPropertyPage* getActivePage() const;
  int getActiveIndex() const;
  int setActivePage(int index);
  int setActivePage(GPropertyPage* page);
  void setTitle(const char* text, UINT style = 0);
  HWND getTabControl() const;
  // 1 after OK or Finish, 0 after Cancel, -1 when a page cannot be made.
  long doModal();
  const PROPSHEETHEADERA& getHeader() const { return m_psh; }

 private:
  friend class GPropertyPage;
  // Binds the sheet object to the running sheet window (at its first page).
  void bindTo(HWND sheet);
  bool isRunning() const;
  // Replaces the header's page array with copies of the pages' records.
  void rebuildArray();

  PROPSHEETHEADERA m_psh;
  std::vector<GPropertyPage*> m_pages;  // not owned: child objects
  std::string m_caption;                // the header's caption points here
};
