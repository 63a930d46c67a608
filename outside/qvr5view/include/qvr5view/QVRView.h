#pragma once
// The suite's view, template and child-frame bases.

#include <mfc/Afx.h>
#include <qvr5view/qvr5view_export.h>

class QVR5VIEW_EXPORT QVRViewWnd : public CView {
  DECLARE_DYNAMIC(QVRViewWnd)
 protected:
  int OnCreate(platform::CREATESTRUCTA* cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
};

class QVR5VIEW_EXPORT QVRMDITemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(QVRMDITemplate)
 public:
  using CMultiDocTemplate::CMultiDocTemplate;
  // With the module whose resources the template's menu and texts come from.
  QVRMDITemplate(UINT resourceId, const CRuntimeClass* doc, const CRuntimeClass* frame,
                 const CRuntimeClass* view, UINT, HINSTANCE resources)
      : CMultiDocTemplate(resourceId, doc, frame, view), resources_(resources) {}
  HINSTANCE GetResourceInstance() const { return resources_; }

 private:
  HINSTANCE resources_ = nullptr;
};

class QVR5VIEW_EXPORT QVRMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(QVRMDIChildWnd)
};
