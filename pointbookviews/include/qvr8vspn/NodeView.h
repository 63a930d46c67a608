#pragma once
// A view of a tree node that hosts a modeless property sheet filling it, and
// the bases of that sheet and of its pages.

#include <qvr7vdoc/TarvelinaDoc.h>
#include <qvr8vspn/qvr8vspn_export.h>

class CTarvelinaNodeView_Ptn;
class CTarvelinaNodeSheet_PtnPage;

class QVR8VSPN_EXPORT CTarvelinaNodeSheet_Ptn : public CPropertySheet {
  DECLARE_DYNAMIC(CTarvelinaNodeSheet_Ptn)
 public:
  CTarvelinaNodeSheet_Ptn(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CTarvelinaNodeSheet_Ptn() override;
  CTarvelinaNodeSheet_PtnPage* GetPage(int i) const;
  CTarvelinaNodeSheet_PtnPage* GetActivePage() const;
  // Null for a sheet that no node view hosts.
  CTarvelinaNodeView_Ptn* GetView() const;
  QVRNotifyTarget* GetNode() const;
  CTarvelinaDoc* GetDocument() const;
  BOOL OnInitDialog() override;
  // The active page first, then every page that has a window.
  virtual void OnUpdateView(CTarvelinaDocEvent* event);

 protected:
  void OnSize(UINT type, int cx, int cy) override;
};

class QVR8VSPN_EXPORT CTarvelinaNodeSheet_PtnPage : public CPropertyPage {
  DECLARE_DYNAMIC(CTarvelinaNodeSheet_PtnPage)
 public:
  CTarvelinaNodeSheet_PtnPage(UINT templateId, UINT captionId);
  ~CTarvelinaNodeSheet_PtnPage() override;
  CTarvelinaNodeSheet_Ptn* GetSheet() const;
  CTarvelinaNodeView_Ptn* GetView() const;
  QVRNotifyTarget* GetNode() const;
  CTarvelinaDoc* GetDocument() const;
  bool IsActivePage() const;
  virtual void OnUpdateView(CTarvelinaDocEvent*) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // The view, then the frames from the nearest out, take the message first,
  // so the frame's accelerators work from inside a page.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL HandleInitDialog(WPARAM w, LPARAM l) override;
  int OnCreate(platform::CREATESTRUCTA* cs) override;

 private:
  bool initialised_ = false;
};

class QVR8VSPN_EXPORT CTarvelinaNodeView_Ptn : public CTarvelinaView {
  DECLARE_DYNCREATE(CTarvelinaNodeView_Ptn)
 public:
  CTarvelinaNodeSheet_Ptn* GetSheet() const { return sheet_; }
  virtual CTarvelinaNodeSheet_Ptn* CreateSheetObject();
  void OnDraw(platform::HDC) override {}
  void OnInitialUpdate() override;
  void OnUpdateView(CTarvelinaDocEvent* event) override;
  // The active page is offered the command first.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

 protected:
  CTarvelinaNodeView_Ptn();
  ~CTarvelinaNodeView_Ptn() override;
  int OnCreate(platform::CREATESTRUCTA* cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnSetFocus(CWnd* old) override;
  void OnActivate(UINT state, CWnd* other, BOOL minimized) override;

 private:
  void OnUpdateOutput(CCmdUI* ui);
  void OnPrintAll();
  void OnPrintChosen();
  void OnAsciiFile();
  CTarvelinaNodeSheet_Ptn* sheet_ = nullptr;
};
