// The project tree: its nodes and the tree window that opens their views.

#include <qvr5view/QVRTree.h>

#include <algorithm>

// Keeps a tree whose nodes own their children but join their parent's list only on receiving code
// 2, not when constructed. Destroy announces the removal and closes the view, while plain deletion
// does neither. The window at the root queues opening requests, and a node leaving the tree
// cancels its own, so the queue holds no pointer to a deleted node.
QVRTreeNode::CNotifyDataCreaNodo::~CNotifyDataCreaNodo() = default;

QVRTreeNode::QVRTreeNode(QVRTreeNode* parent) : parent_(parent) {}

// The copy has the same parent but is not in its list; it starts without children, item or label.
QVRTreeNode::QVRTreeNode(const QVRTreeNode& other)
    : QVRNotifyTarget(other), parent_(other.parent_), templateId_(other.templateId_) {}

QVRTreeNode::~QVRTreeNode() {
  // Done while parent_ is still set, since the tree window is found by climbing through it.
  if (QVRTreeWnd* tree = GetTreeWnd()) tree->forget(this);
  // Each child erases itself from children_ as it dies, so the loop runs over a separate list.
  std::vector<QVRTreeNode*> children;
  children.swap(children_);
  for (QVRTreeNode* c : children) delete c;
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
}

QVRTreeNode* QVRTreeNode::GetChildAt(int i) const {
  return i >= 0 && i < GetChildCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

QVRTreeNode* QVRTreeNode::GetSiblingAt(int i) const {
  return parent_ ? parent_->GetChildAt(i) : nullptr;
}

int QVRTreeNode::GetIndexInParent() const {
  if (!parent_) return -1;
  auto& s = parent_->children_;
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() ? -1 : static_cast<int>(it - s.begin());
}

QVRTreeWnd* QVRTreeNode::GetTreeWnd() const {
  const QVRTreeNode* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<QVRTreeWnd*>(const_cast<QVRTreeNode*>(n));
}

void QVRTreeNode::Destroy() {
  while (!children_.empty()) children_.back()->Destroy();
  // Sent before parent_ is cleared, because OnNotify passes code 3 on to the parent.
  Notify(3, 0, nullptr);
  CloseView();
  if (QVRTreeWnd* tree = GetTreeWnd()) tree->forget(this);
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Keeps the destructor from searching the parent's list again.
    parent_ = nullptr;
  }
  delete this;
}

bool QVRTreeNode::OnNotify(QVRNotifySource*, int code, long, CNotifyData* data) {
  bool answer = true;
  if (code == 2) {
    auto* record = dynamic_cast<CNotifyDataCreaNodo*>(data);
    const bool joined = parent_ && std::find(parent_->children_.begin(), parent_->children_.end(),
                                             this) != parent_->children_.end();
    if (!record || !parent_ || joined) {
      answer = false;
    } else {
      auto& s = parent_->children_;
      // A position that is not among the siblings also puts the node at the end.
      auto at = std::find(s.begin(), s.end(), record->position);
      s.insert(record->position ? at : s.end(), this);
      item_ = true;
      text_ = record->title;
      templateId_ = record->templateId;
      parent_->OnInsertChild(this);
    }
  } else if (code == 3) {
    if (parent_) parent_->OnRemoveChild(this);
  }
  FreeNotifyData(data);
  return answer;
}

QVRTreeWnd::QVRTreeWnd() : QVRTreeNode(nullptr) {}

QVRTreeWnd::~QVRTreeWnd() {
  // Children go first, while the requests they cancel are still here.
  while (GetChildCount() > 0) delete GetChildAt(GetChildCount() - 1);
}

void QVRTreeWnd::PostOpenNode(QVRTreeNode* node, long param) {
  if (node) requests_.push_back({node, param});
}

int QVRTreeWnd::DeliverPosted() {
  int n = 0;
  while (!requests_.empty()) {
    // Copied and removed before it runs, because opening a view may queue or cancel requests.
    // Those queued meanwhile run in this same loop.
    Request r = requests_.front();
    requests_.erase(requests_.begin());
    ++n;
    if (r.node->OpenView()) r.node->OnPostOpenMsg(r.param);
  }
  return n;
}

void QVRTreeWnd::forget(QVRTreeNode* node) {
  requests_.erase(std::remove_if(requests_.begin(), requests_.end(),
                                 [node](const Request& r) { return r.node == node; }),
                  requests_.end());
}
