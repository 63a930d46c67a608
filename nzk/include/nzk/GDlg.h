#pragma once
// Modal dialogs from a module's dialog templates. Once the dialog window
// exists it is bound to its object and subclassed, and the control objects
// the dialog owns are bound to their items before OnInitDialog runs.

#include <nzk/GWnd.h>
#include <nzk/nzk_export.h>

class NZK_EXPORT GDlg : public GWnd {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  // Module and thread default to the parent's; without parent give both.
  GDlg(GWnd* parent, long resourceId, GModule* module = nullptr, GThread* thread = nullptr);

  // Runs the dialog; answers what EndDialog was given, -1 when the dialog
  // cannot be made (no template of that id).
  long doModal();
  // Marks the end of the dialog; the window goes when the modal loop sees it.
  void EndDialog(int result);
  virtual void OnOK();      // EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  // Answers true to let the dialog manager focus the first control.
  virtual bool OnInitDialog();
  long GetID() const { return m_resourceId; }

 private:
  void _OnOK() { OnOK(); }
  void _OnCancel() { OnCancel(); }
  static platform::INT_PTR NzkDialogProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);

  long m_resourceId;
};
