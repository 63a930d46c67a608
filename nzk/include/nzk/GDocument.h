#pragma once
// A minimal document and view pair. A document owns the views that show it
// and passes a change notice from one view to all the others; a view is a
// window that joins its document when made, leaves it when deleted, and
// repaints when told of a change. A view has two owners, its parent window
// object and its document: whichever is deleted first takes the view out of
// the other, so each view is deleted once.

#include <nzk/GWnd.h>
#include <nzk/nzk_export.h>

#include <list>

class GView;

class NZK_EXPORT GDocument {
 public:
  // Deletes every view, each first taken out of the document.
  virtual ~GDocument();
  GDocument(const GDocument&) = delete;
  GDocument& operator=(const GDocument&) = delete;

  virtual void setModified(bool modified) { m_modified = modified; }
  bool isModified() const { return m_modified; }

  // Appends the view and makes this its document.
  void attach(GView& view);
  // Takes the view out (a view not in the list is ignored); it has no document then.
  void detach(GView& view);
  long getNoChild() const { return static_cast<long>(m_views.size()); }
  const std::list<GView*>& getListView() const { return m_views; }
  bool isAlive(const GView* view) const;
  // OnUpdate of every view but the sender, in list order.
  void notify(GView* sender, long hint, void* data);

 protected:
  GDocument() = default;

 private:
  bool m_modified = false;
  std::list<GView*> m_views;  // owned
};

class NZK_EXPORT GView : public GWnd {
 public:
  // An auto-create child window of the parent, attached to the document.
  GView(GDocument& document, GWnd* parent, GModule* module = nullptr, GThread* thread = nullptr);
  // Leaves its document first.
  ~GView() override;

  GDocument* getDocument() const { return m_document; }
  void setDocument(GDocument* document) { m_document = document; }
  // Invalidates the whole window.
  virtual void OnUpdate(GView* sender, long hint, void* data);

 private:
  GDocument* m_document = nullptr;
};
