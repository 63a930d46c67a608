#pragma once
// A property page holding one editable grid over the rows of its data, which
// a subclass describes through the virtual operations below.

#include <qvr0ctrl/GridCtrl.h>
#include <qvr8vspn/NodeView.h>
#include <qvr8vspn/qvr8vspn_export.h>

#include <cstdint>

// The format of a header cell or of the cells of a column.
struct QVR8VSPN_EXPORT CGrid_ItemFormat {
  uint32_t mask;  // grid item mask bits that apply
  uint32_t state;
  uint32_t format;  // DrawText flags
  COLORREF bkColor;
  COLORREF textColor;
  int image;
  bool numeric;  // the column holds numbers
};

class QVR8VSPN_EXPORT CGrid_SheetPage_Ptn : public CTarvelinaNodeSheet_PtnPage {
  DECLARE_DYNAMIC(CGrid_SheetPage_Ptn)
 public:
  enum : UINT { kGridId = 1204 };
  enum : int { kBuildGrid = 1001, kPageShown = 1002 };
  explicit CGrid_SheetPage_Ptn(UINT templateId = 4210, UINT captionId = 0);
  ~CGrid_SheetPage_Ptn() override;

  void OnUpdateView(CTarvelinaDocEvent* event) override;
  virtual bool OnRowValidation(int row);
  virtual void SetRowText(int row, CStringArray& texts);
  virtual void GetRowText(int row, CStringArray& texts);
  virtual int GetRowCount() const { return 0; }
  virtual int GetColumnCount() const { return 0; }
  virtual bool IsColumnVisible(int) const { return false; }
  virtual UINT GetHeaderStrID() const { return 0; }
  virtual CGrid_ItemFormat* GetHeaderFormat() { return nullptr; }
  virtual CGrid_ItemFormat* GetColumnFormat() { return nullptr; }
  virtual void FormatHeader();
  virtual void SetHeaderData();
  virtual void FormatRow(int row);
  virtual void GetRowData(int) {}
  virtual void SetRowData(int) {}
  virtual void OnRowChanged(int) {}
  virtual int DeleteRowData(int) { return -1; }
  virtual int InsertRowData(int) { return -1; }

  void SetDirty() { flags_ |= 1; }
  bool IsDirty() const { return (flags_ & 1) != 0; }
  int GetVisibleColumnCount() const;
  // Applies an operation asked from the user to the selected cells.
  void OnModiSpecial();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CGridCtrl& grid() { return grid_; }

 protected:
  int OnCreate(platform::CREATESTRUCTA* cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);

  void OnInsertRows();
  void OnAddRows();
  void OnDeleteRows();
  void OnCut() { grid_.OnEditCut(); }
  void OnCopy() { grid_.OnEditCopy(); }
  void OnPaste();
  void OnInsertCopied();
  void OnAddCopied();
  void OnUpdateSelection(CCmdUI* ui);
  void OnUpdatePaste(CCmdUI* ui);
  void OnUpdateAlways(CCmdUI* ui) { ui->Enable(TRUE); }

  CGridCtrl grid_;
  CString editText_;
  bool editing_ = false;
  WORD flags_ = 1;

 private:
  // The grid column of a visible logical column.
  int gridColumnOf(int column) const;
  void applyFormats(int gridRow, const CGrid_ItemFormat* formats);
  void markModified();
  CCellRange selection() const;
  // Inserts count rows above data row `first` as count Insert rows would.
  void insertRowsAbove(int first, int count);
  // Lines of the clipboard text (0 without text).
  int clipboardLines() const;
};
