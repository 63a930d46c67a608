#pragma once
// A node of the project tree that belongs to a document and may show a view.

#include <qvr5view/QVRTree.h>
#include <qvr7vdoc/TarvelinaDoc.h>
#include <qvr7vdoc/qvr7vdoc_export.h>

class QVR7VDOC_EXPORT CTarvelinaNode : public QVRTreeNode {
 public:
  // The project's node under the tree window, over the document.
  CTarvelinaNode(QVRTreeWnd* tree, CTarvelinaDoc* doc);
  // A node under `parent`, of the parent's document.
  explicit CTarvelinaNode(CTarvelinaNode* parent);
  CTarvelinaNode(const CTarvelinaNode& other);
  ~CTarvelinaNode() override;

  CTarvelinaNode* GetParent() const { return dynamic_cast<CTarvelinaNode*>(GetParentNode()); }
  CTarvelinaDoc* GetDocument() const { return doc_; }
  QVRTreeWnd* GetTree() const { return GetTreeWnd(); }
  CTarvelinaView* GetView() const { return view_; }
  // The tree item's label.
  const std::string& GetLabel() const { return GetItemText(); }

  // Opens the view through the application's template of the node's
  // template id, in a child frame of the main frame; an open view is kept.
  bool OpenView() override;
  // The view lets go of the node and stays open.
  void CloseView() override;

 private:
  friend class CTarvelinaView;
  CTarvelinaDoc* doc_;
  CTarvelinaView* view_ = nullptr;
};
