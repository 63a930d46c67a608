#include <qvr7vdoc/TarvelinaDoc.h>

IMPLEMENT_DYNCREATE(CTarvelinaDoc, CDocument)
IMPLEMENT_DYNAMIC(CTarvelinaView, QVRViewWnd)

void CTarvelinaDoc::SendEvent(CTarvelinaDocEvent& event) {
  std::vector<CView*> views = this->views();
  for (CView* v : views)
    if (v->IsKindOf(RUNTIME_CLASS(CTarvelinaView)))
      static_cast<CTarvelinaView*>(v)->OnUpdateView(&event);
}

CTarvelinaDoc* CTarvelinaView::GetDocument() const {
  CDocument* doc = CView::GetDocument();
  return doc && doc->IsKindOf(RUNTIME_CLASS(CTarvelinaDoc)) ? static_cast<CTarvelinaDoc*>(doc)
                                                            : nullptr;
}

int CTarvelinaView::OnCreate(platform::CREATESTRUCTA* cs) {
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (context && context->m_pExtra) node_ = static_cast<QVRNotifyTarget*>(context->m_pExtra);
  return QVRViewWnd::OnCreate(cs);
}

namespace {
int paneCoord = 0;
int paneLayer = 0;
}  // namespace

void ClearPaneDataCoord() { ++paneCoord; }
void ClearPaneDataLayer() { ++paneLayer; }
int clearedPaneCoordCount() { return paneCoord; }
int clearedPaneLayerCount() { return paneLayer; }
