// Modal dialogs from module templates, bound to their objects on creation.

#include <nzk/GDlg.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>

using namespace platform;

// Runs a modal dialog from a template and ties its window to this object. doModal() hands the
// object to Windows as the creation parameter; NzkDialogProc() gets it back in WM_INITDIALOG,
// attaches and subclasses the window and calls OnInitDialog(). OnOK() and OnCancel() end the
// dialog, and the value they pass becomes the result of doModal().
NZK_BEGIN_MESSAGE_MAP(GDlg, GWnd)
nzkCommand<12>(0, IDOK, IDOK, &GDlg::_OnOK),
    nzkCommand<12>(0, IDCANCEL, IDCANCEL, &GDlg::_OnCancel), NZK_END_MESSAGE_MAP();

GDlg::GDlg(GWnd* parentWnd, long resourceId, GModule* ownerModule, GThread* threadState)
    : GWnd(parentWnd, static_cast<int>(resourceId), ownerModule, threadState),
      m_resourceId(resourceId) {}

long GDlg::doModal() {
  const HINSTANCE instance = module ? static_cast<HINSTANCE>(*module) : nullptr;
  return static_cast<long>(DialogBoxParamA(instance,
                                           MAKEINTRESOURCEA(static_cast<uintptr_t>(m_resourceId)),
                                           parent ? parent->getHandle() : nullptr,
                                           &GDlg::NzkDialogProc, reinterpret_cast<LPARAM>(this)));
}

void GDlg::EndDialog(int result) { platform::EndDialog(handle, result); }

void GDlg::OnOK() { EndDialog(IDOK); }

void GDlg::OnCancel() { EndDialog(IDCANCEL); }

bool GDlg::OnInitDialog() { return true; }

INT_PTR GDlg::NzkDialogProc(HWND hwnd, UINT message, WPARAM, LPARAM l) {
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when l does not hold the object.
  if (message != WM_INITDIALOG) return FALSE;
  auto* dlg = reinterpret_cast<GDlg*>(l);
  dlg->attach(hwnd);
  dlg->subclassWindowFunction();
  dlg->setupWindowScoped();
  dlg->setFlag(wfExists);
  // TRUE lets Windows set the initial focus; OnInitDialog() should return false if it has set the
  // focus itself.
  return dlg->OnInitDialog() ? TRUE : FALSE;
}
