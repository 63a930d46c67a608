// The suite's view, template and child-frame bases.

#include <qvr5view/QVRView.h>

// Supplies the runtime class data for these bases and passes the view's creation, destruction and
// size messages to CView unchanged.
IMPLEMENT_DYNAMIC(QVRViewWnd, CView)
IMPLEMENT_DYNAMIC(QVRMDITemplate, CMultiDocTemplate)
IMPLEMENT_DYNCREATE(QVRMDIChildWnd, CMDIChildWnd)

int QVRViewWnd::OnCreate(platform::CREATESTRUCTA* cs) { return CView::OnCreate(cs); }
void QVRViewWnd::OnDestroy() { CView::OnDestroy(); }
void QVRViewWnd::OnSize(UINT type, int cx, int cy) { CView::OnSize(type, cx, cy); }
