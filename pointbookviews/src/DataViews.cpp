// The views of the known-points book and of one group, and their templates.

#include <qvr8vspn/DataViews.h>
#include <qvr8vspn/Module.h>

using namespace platform;

// The document templates create the views from their runtime class, which needs dynamic creation.
IMPLEMENT_DYNCREATE(CTarvelinaDataView_Book_Ptn, CTarvelinaNodeView_Ptn)
IMPLEMENT_DYNCREATE(CTarvelinaDataView_Grp, CTarvelinaNodeView_Ptn)

namespace {

// A null doc falls back to CTarvelinaDoc, but a frame class is required. The checks come before
// the allocation, so a refusal leaves nothing behind.
BOOL registerTemplate(UINT id, const CRuntimeClass* view, const CRuntimeClass* frame,
                      const CRuntimeClass* doc) {
  if (!doc) doc = RUNTIME_CLASS(CTarvelinaDoc);
  if (!doc->IsDerivedFrom(RUNTIME_CLASS(CTarvelinaDoc))) return FALSE;
  if (!frame || !frame->IsDerivedFrom(RUNTIME_CLASS(QVRMDIChildWnd))) return FALSE;
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  app->AddDocTemplate(new QVRMDITemplate(id, doc, frame, view, 0, Qvr8vspnInstance()));
  return TRUE;
}

// Asks the node for a refresh once the view is up.
void askRefresh(QVRNotifyTarget* node) {
  // Posted instead of sent, and called only after the base class has finished its initial update.
  if (node) node->PostNotify(1, 0, nullptr);
}

}  // namespace

CTarvelinaNodeSheet_Ptn* CTarvelinaDataView_Book_Ptn::CreateSheetObject() {
  return new CBook_Sheet_Ptn(this);
}

void CTarvelinaDataView_Book_Ptn::OnInitialUpdate() {
  CTarvelinaNodeView_Ptn::OnInitialUpdate();
  askRefresh(CTarvelinaView::GetNode());
}

void CTarvelinaDataView_Book_Ptn::OnProperties() {
  CBook_Sheet_Ptn sheet(nullptr);
  sheet.DoModal();
}

BOOL CTarvelinaDataView_Book_Ptn::RegisterTemplate(const CRuntimeClass* frame,
                                                   const CRuntimeClass* doc) {
  // The id must match the templateId that the book node's Create puts in its record; 193 pairs
  // with the group node in the same way.
  return registerTemplate(192, RUNTIME_CLASS(CTarvelinaDataView_Book_Ptn), frame, doc);
}

CTarvelinaNodeSheet_Ptn* CTarvelinaDataView_Grp::CreateSheetObject() {
  return new CGrpPnt_Sheet(this);
}

void CTarvelinaDataView_Grp::OnInitialUpdate() {
  CTarvelinaNodeView_Ptn::OnInitialUpdate();
  askRefresh(CTarvelinaView::GetNode());
}

void CTarvelinaDataView_Grp::OnProperties() {
  CGrpPnt_Sheet sheet(nullptr);
  sheet.DoModal();
}

BOOL CTarvelinaDataView_Grp::RegisterTemplate(const CRuntimeClass* frame,
                                              const CRuntimeClass* doc) {
  return registerTemplate(193, RUNTIME_CLASS(CTarvelinaDataView_Grp), frame, doc);
}

CTarvelinaDataNode_Grp* CTarvelinaDataView_Grp::GetNode() const {
  return dynamic_cast<CTarvelinaDataNode_Grp*>(CTarvelinaView::GetNode());
}

void CTarvelinaDataView_Grp::OnUpdateView(CTarvelinaDocEvent* event) {
  CTarvelinaDataNode_Grp* node = GetNode();
  if (!event || !node) return;
  if (event->IsNodeEvent(CTarvelinaDocEvent::kGroup) && event->m_nGrp == node->GetIndex()) {
    switch (event->GetCode()) {
      case 1003:
        // Only marks the title as stale; code -1 rewrites it once.
        flags_ |= 1;
        break;
      case 1004:
        // The close is posted so that the window outlives this handler, and the base class is
        // skipped for a group that is going away.
        PostMessage(WM_CLOSE);
        return;
      case -1:
        if (flags_ & 1) {
          flags_ &= ~1;
          CString title;
          // The shown number is one-based: index 0 reads as Gruppo 1.
          title.Format("Gruppo %d: %s", node->GetIndex() + 1, node->GetGrpName().c_str());
          SetWindowTextA(m_hWnd, title.c_str());
        }
        break;
      default:
        break;
    }
  }
  // Events for other groups or nodes reach the base class too.
  CTarvelinaNodeView_Ptn::OnUpdateView(event);
}
