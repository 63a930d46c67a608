#pragma once
// The views of the known-points book and of one group, and their templates.

#include <qvr8vspn/BookPages.h>
#include <qvr8vspn/NodeView.h>
#include <qvr8vspn/qvr8vspn_export.h>

class QVR8VSPN_EXPORT CTarvelinaDataView_Book_Ptn : public CTarvelinaNodeView_Ptn {
  DECLARE_DYNCREATE(CTarvelinaDataView_Book_Ptn)
 public:
  CTarvelinaNodeSheet_Ptn* CreateSheetObject() override;
  void OnDraw(platform::HDC) override {}
  void OnInitialUpdate() override;
  // The book's sheet as a modal dialog of its own.
  void OnProperties();
  // Registers the template 192 in the application: FALSE for a document
  // class not derived from CTarvelinaDoc (null stands for it) or a frame
  // class not derived from QVRMDIChildWnd.
  static BOOL RegisterTemplate(const CRuntimeClass* frame, const CRuntimeClass* doc);

 protected:
  CTarvelinaDataView_Book_Ptn() = default;
  ~CTarvelinaDataView_Book_Ptn() override = default;
};

class QVR8VSPN_EXPORT CTarvelinaDataView_Grp : public CTarvelinaNodeView_Ptn {
  DECLARE_DYNCREATE(CTarvelinaDataView_Grp)
 public:
  CTarvelinaNodeSheet_Ptn* CreateSheetObject() override;
  void OnDraw(platform::HDC) override {}
  void OnInitialUpdate() override;
  void OnProperties();
  // Template 193, as the book view's.
  static BOOL RegisterTemplate(const CRuntimeClass* frame, const CRuntimeClass* doc);
  CTarvelinaDataNode_Grp* GetNode() const;
  // The title follows the group's name; the view closes with its group.
  void OnUpdateView(CTarvelinaDocEvent* event) override;

 protected:
  CTarvelinaDataView_Grp() = default;
  ~CTarvelinaDataView_Grp() override = default;

 private:
  WORD flags_ = 0;
};
