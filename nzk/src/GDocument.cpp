// The document and its views: attaching, detaching and change notices.

#include <nzk/GDocument.h>

#include <algorithm>
#include <vector>

GDocument::~GDocument() {
  while (!m_views.empty()) {
    GView* view = m_views.front();
    m_views.pop_front();
    view->setDocument(nullptr);
    delete view;
  }
}

void GDocument::attach(GView& view) {
  m_views.push_back(&view);
  view.setDocument(this);
}

void GDocument::detach(GView& view) {
  auto it = std::find(m_views.begin(), m_views.end(), &view);
  if (it == m_views.end()) return;
  m_views.erase(it);
  view.setDocument(nullptr);
}

bool GDocument::isAlive(const GView* view) const {
  return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void GDocument::notify(GView* sender, long hint, void* data) {
  // A view may go while it is told; the others are still told once.
  const std::vector<GView*> views(m_views.begin(), m_views.end());
  for (GView* view : views)
    if (view != sender && isAlive(view)) view->OnUpdate(sender, hint, data);
}

GView::GView(GDocument& document, GWnd* parentWnd, GModule* ownerModule, GThread* threadState)
    : GWnd(parentWnd, ownerModule, threadState) {
  document.attach(*this);
}

GView::~GView() {
  if (m_document) m_document->detach(*this);
}

void GView::OnUpdate(GView*, long, void*) { invalidate(platform::TRUE); }
