#pragma once
// The application's document over the project data root, its views and the
// events that the document passes to them.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr5view/QVRView.h>
#include <qvr7vdoc/qvr7vdoc_export.h>

#include <memory>
#include <vector>

class CTarvelinaView;
class CTarvelinaNode;

// A view event (from one view, with its code), a document event (kind,
// code and up to three indices) or a node event: a node's news of the
// known-points book (1013), of a group (1014) or of a point (1015), with a
// code, broadcast to every view of the node's document.
class QVR7VDOC_EXPORT CTarvelinaDocEvent {
 public:
  enum Kind { kView = 0, kData = 1, kNode = 2 };
  enum : int { kBook = 1013, kGroup = 1014, kPoint = 1015 };
  CTarvelinaDocEvent(CTarvelinaView* view, int code) : kind_(kView), code_(code), view_(view) {}
  CTarvelinaDocEvent(int code, int i0 = -1, int i1 = -1, int i2 = -1)
      : kind_(kData), code_(code), index_{i0, i1, i2} {}
  CTarvelinaDocEvent(CTarvelinaNode* sender, int code, int)
      : kind_(kNode), code_(code), sender_(sender) {}
  Kind GetKind() const { return kind_; }
  int GetCode() const { return code_; }
  // 1013, 1014 or 1015 for a node event, else 0.
  int GetNodeKind() const { return nodeKind_; }
  CTarvelinaNode* GetSender() const { return sender_; }
  bool IsNodeEvent(int nodeKind) const { return kind_ == kNode && nodeKind_ == nodeKind; }
  // Broadcast through the sender's document (nothing without one).
  void UpdateLbPn(int code);
  void UpdateGrp(int grp, int code);
  void UpdatePtn(int grp, int ptn, int code);
  int m_nGrp = -1;
  int m_nPtn = -1;
  int GetIndex(int i) const { return i >= 0 && i < 3 ? index_[i] : -1; }
  CTarvelinaView* GetView() const { return view_; }
  bool IsViewEvent(int code) const { return kind_ == kView && code_ == code; }

 private:
  Kind kind_;
  int code_;
  int index_[3] = {-1, -1, -1};
  CTarvelinaView* view_ = nullptr;
  CTarvelinaNode* sender_ = nullptr;
  int nodeKind_ = 0;
  void broadcast(int nodeKind, int code);
};

class QVR7VDOC_EXPORT CTarvelinaDoc : public CDocument {
  DECLARE_DYNCREATE(CTarvelinaDoc)
 public:
  void SetData(CTarvelDati* data) { data_ = data; }
  CTarvelDati* GetData() const { return data_; }
  CTarvelDati* operator->() const { return data_; }
  // Passes the event at once to every view of the document.
  void SendEvent(CTarvelinaDocEvent& event);
  // Keeps a frame opened from the tree until the document goes; frames
  // already closed are let go on the way.
  void AdoptFrame(CFrameWnd* frame);
  ~CTarvelinaDoc() override;

 private:
  CTarvelDati* data_ = nullptr;
  std::vector<std::unique_ptr<CFrameWnd>> frames_;
};

// A view of one tree node; the node comes with the creation context (its
// extra pointer), so it is known from WM_CREATE on.
class QVR7VDOC_EXPORT CTarvelinaView : public QVRViewWnd {
  DECLARE_DYNAMIC(CTarvelinaView)
 public:
  QVRNotifyTarget* GetNode() const { return node_; }
  void SetNode(QVRNotifyTarget* node) { node_ = node; }
  // WM_CLOSE closes the view's frame.
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
  CTarvelinaDoc* GetDocument() const;
  // The state flag: the view's data may be printed and exported.
  bool GetStateFlag() const { return state_; }
  void SetStateFlag(bool on) { state_ = on; }
  virtual void OnUpdateView(CTarvelinaDocEvent*) {}

 protected:
  int OnCreate(platform::CREATESTRUCTA* cs) override;
  void OnDestroy() override;

 private:
  QVRNotifyTarget* node_ = nullptr;
  bool state_ = true;
};

// The host's status-bar panes, recorded.
QVR7VDOC_EXPORT void ClearPaneDataCoord();
QVR7VDOC_EXPORT void ClearPaneDataLayer();
QVR7VDOC_EXPORT int clearedPaneCoordCount();
QVR7VDOC_EXPORT int clearedPaneLayerCount();
