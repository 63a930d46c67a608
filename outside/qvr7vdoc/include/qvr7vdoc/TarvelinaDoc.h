#pragma once
// The application's document over the project data root, its views and the
// events that the document passes to them.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr5view/QVRView.h>
#include <qvr7vdoc/qvr7vdoc_export.h>

class CTarvelinaView;

// A view event (from one view, with its code) or a document event (kind,
// code and up to three indices).
class QVR7VDOC_EXPORT CTarvelinaDocEvent {
 public:
  enum Kind { kView = 0, kData = 1 };
  CTarvelinaDocEvent(CTarvelinaView* view, int code) : kind_(kView), code_(code), view_(view) {}
  CTarvelinaDocEvent(int code, int i0 = -1, int i1 = -1, int i2 = -1)
      : kind_(kData), code_(code), index_{i0, i1, i2} {}
  Kind GetKind() const { return kind_; }
  int GetCode() const { return code_; }
  int GetIndex(int i) const { return i >= 0 && i < 3 ? index_[i] : -1; }
  CTarvelinaView* GetView() const { return view_; }
  bool IsViewEvent(int code) const { return kind_ == kView && code_ == code; }

 private:
  Kind kind_;
  int code_;
  int index_[3] = {-1, -1, -1};
  CTarvelinaView* view_ = nullptr;
};

class QVR7VDOC_EXPORT CTarvelinaDoc : public CDocument {
  DECLARE_DYNCREATE(CTarvelinaDoc)
 public:
  void SetData(CTarvelDati* data) { data_ = data; }
  CTarvelDati* GetData() const { return data_; }
  CTarvelDati* operator->() const { return data_; }
  // Passes the event at once to every view of the document.
  void SendEvent(CTarvelinaDocEvent& event);

 private:
  CTarvelDati* data_ = nullptr;
};

// A view of one tree node; the node comes with the creation context (its
// extra pointer), so it is known from WM_CREATE on.
class QVR7VDOC_EXPORT CTarvelinaView : public QVRViewWnd {
  DECLARE_DYNAMIC(CTarvelinaView)
 public:
  QVRNotifyTarget* GetNode() const { return node_; }
  void SetNode(QVRNotifyTarget* node) { node_ = node; }
  CTarvelinaDoc* GetDocument() const;
  // The state flag: the view's data may be printed and exported.
  bool GetStateFlag() const { return state_; }
  void SetStateFlag(bool on) { state_ = on; }
  virtual void OnUpdateView(CTarvelinaDocEvent*) {}

 protected:
  int OnCreate(platform::CREATESTRUCTA* cs) override;

 private:
  QVRNotifyTarget* node_ = nullptr;
  bool state_ = true;
};

// The host's status-bar panes, recorded.
QVR7VDOC_EXPORT void ClearPaneDataCoord();
QVR7VDOC_EXPORT void ClearPaneDataLayer();
QVR7VDOC_EXPORT int clearedPaneCoordCount();
QVR7VDOC_EXPORT int clearedPaneLayerCount();
