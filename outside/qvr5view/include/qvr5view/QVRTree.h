#pragma once
// The project tree: nodes that are notification targets, and the tree
// window at their root, which opens the nodes' views.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr5view/qvr5view_export.h>

#include <string>
#include <vector>

class QVRTreeWnd;
class QVRViewWnd;

// A node of the tree; it owns its children. Code 2 with a creation record
// puts the node into its parent's children, code 3 announces its removal.
class QVR5VIEW_EXPORT QVRTreeNode : public QVRNotifyTarget {
 public:
  // The record a node sends itself with code 2: the sibling it goes before
  // (null: at the end), the template id of its view and its label.
  class QVR5VIEW_EXPORT CNotifyDataCreaNodo : public CNotifyData {
   public:
    ~CNotifyDataCreaNodo() override;
    QVRTreeNode* position = nullptr;
    int reserved = 0;
    int templateId = 0;
    std::string title;
  };

  explicit QVRTreeNode(QVRTreeNode* parent);
  QVRTreeNode(const QVRTreeNode& other);
  QVRTreeNode& operator=(const QVRTreeNode&) = delete;
  ~QVRTreeNode() override;

  QVRTreeNode* GetParentNode() const { return parent_; }
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  // Null out of range.
  QVRTreeNode* GetChildAt(int i) const;
  QVRTreeNode* GetFirstChild() const { return GetChildAt(0); }
  // The parent's child at i (null out of range or without a parent).
  QVRTreeNode* GetSiblingAt(int i) const;
  int GetIndexInParent() const;
  // The tree window at the root (null when the node hangs from none).
  QVRTreeWnd* GetTreeWnd() const;

  // Destroys the children, delivers code 3, closes the node's view, takes
  // the node out of its parent and deletes it.
  void Destroy();

  // The tree item: made by code 2, with its label.
  bool HasItem() const { return item_; }
  const std::string& GetItemText() const { return text_; }
  void SetItemText(const std::string& text) { text_ = text; }
  int GetTemplateId() const { return templateId_; }

  virtual void OnInsertChild(QVRTreeNode*) {}
  virtual void OnRemoveChild(QVRTreeNode*) {}
  // A request from a source that wants an answer rather than news; the
  // tree's nodes answer none.
  virtual bool OnNotifyRequest(QVRNotifySource*, int, long, CNotifyData*) { return false; }
  bool OnNotify(QVRNotifySource* source, int code, long param, CNotifyData* data) override;
  // After the tree window opened the node's view on PostOpenNode.
  virtual void OnPostOpenMsg(long) {}
  // Opens (or activates) the node's view; false when there is none.
  virtual bool OpenView() { return false; }
  // Lets go of the node's view, which stays open without a node.
  virtual void CloseView() {}
  // The node's view was made, brought forward again, or is going away.
  virtual void OnCreateView(QVRViewWnd*) {}
  virtual void OnActivateView(QVRViewWnd*) {}
  virtual void OnDestroyView(QVRViewWnd*) {}

 private:
  QVRTreeNode* parent_;
  std::vector<QVRTreeNode*> children_;
  bool item_ = false;
  std::string text_;
  int templateId_ = 0;
};

// The tree window: the root of the tree, whose first child is the project.
// Opening requests are queued until the host (or a test) delivers them.
class QVR5VIEW_EXPORT QVRTreeWnd : public QVRTreeNode {
 public:
  QVRTreeWnd();
  ~QVRTreeWnd() override;
  // Queues: open the node's view, then call its OnPostOpenMsg(param).
  void PostOpenNode(QVRTreeNode* node, long param);
  // Runs the queued requests (those of nodes destroyed meanwhile are
  // dropped); answers how many ran.
  int DeliverPosted();

 private:
  friend class QVRTreeNode;
  void forget(QVRTreeNode* node);
  struct Request {
    QVRTreeNode* node;
    long param;
  };
  std::vector<Request> requests_;
};
