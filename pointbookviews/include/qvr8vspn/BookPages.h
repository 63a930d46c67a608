#pragma once
// The sheets of the book's and a group's views, with their grid pages: the
// groups of the book and the points of a group.

#include <qvr8vspn/DataNodes.h>
#include <qvr8vspn/GridPage.h>
#include <qvr8vspn/qvr8vspn_export.h>

#include <climits>
#include <string>

// Document events widen a pending refresh of a grid page, carried out when
// the outermost batch closes.
class QVR8VSPN_EXPORT CPtnRowRefresh {
 public:
  enum : WORD { kRowCount = 1, kRowTexts = 2 };
  void LockUpdate();
  // With the data's row count; `erase` repaints with erasing. Answers
  // whether the page was rewritten.
  bool UnlockUpdate(CGrid_SheetPage_Ptn& page, int count);
  void Widen(WORD flags, int low, int high);
  int GetLockCount() const { return lock_; }
  // Rewrites caused, for the benchmark.
  int rewrites() const { return rewrites_; }

 private:
  int lock_ = 0;
  WORD pending_ = 0;
  int low_ = INT_MAX;
  int high_ = INT_MIN;
  int rewrites_ = 0;
};

// A grid page of six columns: the visibility and formats of its columns,
// copied from the page kind's defaults, its batched refresh and the search
// commands handed to Find.
class QVR8VSPN_EXPORT CPtnColumnPage : public CGrid_SheetPage_Ptn {
 public:
  enum : int { kColumns = 6 };
  int GetColumnCount() const override { return kColumns; }
  bool IsColumnVisible(int c) const override { return c >= 0 && c < kColumns && visible_[c]; }
  CGrid_ItemFormat* GetHeaderFormat() override { return header_; }
  CGrid_ItemFormat* GetColumnFormat() override { return column_; }
  bool OnRowValidation(int) override { return true; }
  void OnRowChanged(int) override {}
  // The index of the point found, or -1.
  virtual int Find(const std::string& name, bool option1, bool option2) = 0;
  CPtnRowRefresh& refresh() { return refresh_; }

 protected:
  CPtnColumnPage(UINT templateId, const bool (&visible)[kColumns],
                 const CGrid_ItemFormat (&header)[kColumns],
                 const CGrid_ItemFormat (&column)[kColumns]);
  // Find with the search of the dialog, or with the last one.
  void OnFind();
  void OnFindNext();

  CPtnRowRefresh refresh_;

 private:
  bool visible_[kColumns];
  CGrid_ItemFormat header_[kColumns];
  CGrid_ItemFormat column_[kColumns];
};

class QVR8VSPN_EXPORT CBook_Sheet_PtnPage1 : public CPtnColumnPage {
  DECLARE_DYNCREATE(CBook_Sheet_PtnPage1)
 public:
  CBook_Sheet_PtnPage1();
  static bool g_baColumnVisible[6];
  static CGrid_ItemFormat g_aDefaultHeaderFormat[6];
  static CGrid_ItemFormat g_aDefaultColumnFormat[6];

  CTarvelinaDataNode_Book_Ptn* GetBookNode() const;
  int GetRowCount() const override;
  UINT GetHeaderStrID() const override { return 4221; }
  void SetRowData(int g) override;
  void GetRowData(int g) override;
  int InsertRowData(int g) override;
  int DeleteRowData(int g) override;
  void OnUpdateView(CTarvelinaDocEvent* event) override;
  // The point index found, or -1.
  int Find(const std::string& name, bool option1, bool option2) override;

 private:
  // What each node event of group g adds to the pending refresh.
  void OnGrpCreate(int g);
  void OnGrpDestroy(int g);
  void OnGrpChange(int g);
  void OnPtnCreate(int g);
  void OnPtnDestroy(int g);
  void OnPtnChange(int g);
  void OnImport();
  void OnUpdateHasRows(CCmdUI* ui);
  void OnRightClick(NMHDR* header, LRESULT* result);
};

class QVR8VSPN_EXPORT CBook_Sheet_PtnPage2 : public CTarvelinaNodeSheet_PtnPage {
  DECLARE_DYNCREATE(CBook_Sheet_PtnPage2)
 public:
  CBook_Sheet_PtnPage2() : CTarvelinaNodeSheet_PtnPage(4222, 0) {}
};

class QVR8VSPN_EXPORT CBook_Sheet_Ptn : public CTarvelinaNodeSheet_Ptn {
  DECLARE_DYNAMIC(CBook_Sheet_Ptn)
 public:
  explicit CBook_Sheet_Ptn(CWnd* parent);
  ~CBook_Sheet_Ptn() override;
  CBook_Sheet_PtnPage1 m_Page1;
};

class QVR8VSPN_EXPORT CGrpPnt_SheetPage1 : public CPtnColumnPage {
  DECLARE_DYNCREATE(CGrpPnt_SheetPage1)
 public:
  CGrpPnt_SheetPage1();
  static bool g_baColumnVisible[1][6];
  static CGrid_ItemFormat g_aDefaultHeaderFormat[6];
  static CGrid_ItemFormat g_aDefaultColumnFormat[6];

  CTarvelinaDataNode_Grp* GetGrpNode() const;
  int GetRowCount() const override;
  UINT GetHeaderStrID() const override { return 4231; }
  void SetRowData(int p) override;
  void GetRowData(int p) override;
  int InsertRowData(int p) override;
  int DeleteRowData(int p) override;
  void OnUpdateView(CTarvelinaDocEvent* event) override;
  int Find(const std::string& name, bool option1, bool option2) override;

 private:
  void OnImport();
  void OnShowInDrawing();
  void OnUpdateHasSelection(CCmdUI* ui);
  void OnRightClick(NMHDR* header, LRESULT* result);
};

class QVR8VSPN_EXPORT CGrpPnt_SheetPage2 : public CTarvelinaNodeSheet_PtnPage {
  DECLARE_DYNCREATE(CGrpPnt_SheetPage2)
 public:
  CGrpPnt_SheetPage2() : CTarvelinaNodeSheet_PtnPage(4232, 0) {}
};

class QVR8VSPN_EXPORT CGrpPnt_Sheet : public CTarvelinaNodeSheet_Ptn {
  DECLARE_DYNAMIC(CGrpPnt_Sheet)
 public:
  explicit CGrpPnt_Sheet(CWnd* parent);
  ~CGrpPnt_Sheet() override;
  CGrpPnt_SheetPage1 m_Page1;
};
