// The application's document, its views, nodes and document events.

#include <qvr7vdoc/TarvelinaDoc.h>
#include <qvr7vdoc/TarvelinaNode.h>

// Links each project-tree node to the view it opens and passes document events to the views.
// OpenView builds a frame from the matching template with the node as creation extra; OnCreate
// stores that extra in the view, and the document takes over the frame. Node and view then point
// at each other, so whichever goes first must clear the other's pointer: CloseView does it from
// the node, OnDestroy from the view. Events run from an Update method through broadcast to the
// sender's document, whose SendEvent calls the views directly.
IMPLEMENT_DYNCREATE(CTarvelinaDoc, CDocument)
IMPLEMENT_DYNAMIC(CTarvelinaView, QVRViewWnd)

void CTarvelinaDoc::SendEvent(CTarvelinaDocEvent& event) {
  // The copy fixes the receivers before the first handler runs, so a view opened by a handler does
  // not get this event.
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
  // The cast must name the type OpenView passes, QVRNotifyTarget, because that base may lie at
  // another address than the node itself.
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

void CTarvelinaDocEvent::broadcast(int nodeKind, int code) {
  nodeKind_ = nodeKind;
  code_ = code;
  if (sender_ && sender_->GetDocument()) sender_->GetDocument()->SendEvent(*this);
}

void CTarvelinaDocEvent::UpdateLbPn(int code) { broadcast(kBook, code); }

void CTarvelinaDocEvent::UpdateGrp(int grp, int code) {
  // Set before broadcast, since the views read the event during that call; m_nPtn keeps its
  // earlier value here.
  m_nGrp = grp;
  broadcast(kGroup, code);
}

void CTarvelinaDocEvent::UpdatePtn(int grp, int ptn, int code) {
  m_nGrp = grp;
  m_nPtn = ptn;
  broadcast(kPoint, code);
}

void CTarvelinaDoc::AdoptFrame(CFrameWnd* frame) {
  // Entries whose window is gone are dropped first: after one frame was closed, adopting a second
  // leaves one entry, not two.
  std::erase_if(frames_, [](const std::unique_ptr<CFrameWnd>& f) { return !f->GetSafeHwnd(); });
  frames_.emplace_back(frame);
}

CTarvelinaDoc::~CTarvelinaDoc() {
  // The views leave the document before it goes.
  frames_.clear();
}

LRESULT CTarvelinaView::WindowProc(UINT message, WPARAM w, LPARAM l) {
  if (message == platform::WM_CLOSE) {
    if (CFrameWnd* frame = GetParentFrame()) {
      frame->DestroyWindow();
      return 0;
    }
  }
  return QVRViewWnd::WindowProc(message, w, l);
}

void CTarvelinaView::OnDestroy() {
  if (auto* node = dynamic_cast<CTarvelinaNode*>(node_); node && node->view_ == this) {
    // Called while view_ is still set, so the node can reach its view in the handler.
    node->OnDestroyView(this);
    node->view_ = nullptr;
  }
  node_ = nullptr;
  QVRViewWnd::OnDestroy();
}

CTarvelinaNode::CTarvelinaNode(QVRTreeWnd* tree, CTarvelinaDoc* doc)
    : QVRTreeNode(tree), doc_(doc) {}

CTarvelinaNode::CTarvelinaNode(CTarvelinaNode* parent)
    : QVRTreeNode(parent), doc_(parent ? parent->doc_ : nullptr) {}

CTarvelinaNode::CTarvelinaNode(const CTarvelinaNode& other)
    : QVRTreeNode(other), doc_(other.doc_) {}

CTarvelinaNode::~CTarvelinaNode() { CloseView(); }

bool CTarvelinaNode::OpenView() {
  if (view_) {
    OnActivateView(view_);
    return true;
  }
  CWinApp* app = AfxGetApp();
  if (!app || !doc_) return false;
  for (CDocTemplate* t : app->templates()) {
    if (static_cast<int>(t->m_nIDResource) != GetTemplateId()) continue;
    CFrameWnd* frame =
        t->CreateNewFrame(doc_, app->m_pMainWnd, static_cast<QVRNotifyTarget*>(this));
    if (!frame) return false;
    // The document owns the frame from here on, even when the cast below finds no view and the
    // method answers false.
    doc_->AdoptFrame(frame);
    view_ = dynamic_cast<CTarvelinaView*>(frame->GetActiveView());
    if (view_) OnCreateView(view_);
    return view_ != nullptr;
  }
  return false;
}

void CTarvelinaNode::CloseView() {
  // A view that has since been given to another node keeps that node.
  if (view_ && view_->GetNode() == this) view_->SetNode(nullptr);
  view_ = nullptr;
}
