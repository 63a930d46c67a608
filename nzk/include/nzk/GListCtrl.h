#pragma once
// The list-view control: each list-view message as an operation, and forms
// that fill the item, column, find and background-image records for the
// common cases, check boxes included (state images 1 unchecked, 2 checked).
// Item data and the comparison's arguments are pointer-sized.

#include <nzk/GControl.h>
#include <nzk/nzk_export.h>
#include <platform/CommCtrl.h>

using platform::LVBKIMAGEA;
using platform::LVCOLUMNA;
using platform::LVFINDINFOA;
using platform::LVHITTESTINFO;
using platform::LVITEMA;
using platform::PFNLVCOMPARE;

class NZK_EXPORT GListCtrl : public GControl {
 public:
  // The list view `id` of the parent's dialog.
  GListCtrl(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  // A list view the parent's setupWindow creates.
  GListCtrl(GWnd* parent, int id, const char* text, int x, int y, int width, int height,
            GModule* module = nullptr, GThread* thread = nullptr);

  // Initialises the common controls first.
  int create() override;
  using GControl::create;
  int OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  virtual void drawItem(platform::DRAWITEMSTRUCT* item);

  COLORREF getBkColor() const;
  BOOL setBkColor(COLORREF color);
  COLORREF getTextColor() const;
  BOOL setTextColor(COLORREF color);
  COLORREF getTextBkColor() const;
  BOOL setTextBkColor(COLORREF color);
  int getItemCount() const;
  void setItemCount(int count);
  void setItemCountEx(int count, DWORD flags);
  BOOL getItem(LVITEMA* item) const;
  BOOL setItem(const LVITEMA* item);
  int insertItem(const LVITEMA* item);
  BOOL deleteItem(int index);
  BOOL deleteAllItems();
  int getNextItem(int start, int flags) const;
  int findItem(LVFINDINFOA* find, int start = -1) const;
  int hitTest(LVHITTESTINFO* hit) const;
  int subItemHitTest(LVHITTESTINFO* hit) const;
  BOOL setItemPosition(int index, POINT point);
  BOOL getItemPosition(int index, POINT* point) const;
  int getStringWidth(const char* text) const;
  BOOL ensureVisible(int index, bool partialOK);
  BOOL scroll(int dx, int dy);
  BOOL redrawItems(int first, int last);
  BOOL arrange(UINT code);
  BOOL update(int index);
  BOOL getColumn(int index, LVCOLUMNA* column) const;
  BOOL setColumn(int index, LVCOLUMNA* column);
  int insertColumn(int index, LVCOLUMNA* column);
  BOOL deleteColumn(int index);
  int getColumnWidth(int index) const;
  BOOL setColumnWidth(int index, int width);
  BOOL getViewRect(RECT& rect) const;
  int getTopIndex() const;
  int getCountPerPage() const;
  BOOL getOrigin(POINT* point) const;
  BOOL setItemState(int index, LVITEMA* item);
  UINT getItemState(int index, UINT mask) const;
  BOOL sortItems(PFNLVCOMPARE compare, LPARAM data);
  UINT getSelectedCount() const;
  DWORD setExtendedStyle(DWORD style);
  DWORD getExtendedStyle() const;
  BOOL setBkImage(LVBKIMAGEA* image);
  BOOL getBkImage(LVBKIMAGEA* image) const;
  int setSelectionMark(int index);
  int getSelectionMark() const;

  // Convenience forms.
  int insertItem(int index, const char* text);
  int insertItem(int index, const char* text, int image);
  BOOL setItem(int index, int subItem, UINT mask, const char* text, int image, UINT state,
               UINT stateMask, LPARAM lParam);
  BOOL setItemData(int index, LPARAM data);
  LPARAM getItemData(int index) const;
  BOOL setItemText(int index, int subItem, const char* text);
  int getItemText(int index, int subItem, char* buffer, int size) const;
  BOOL setItemState(int index, UINT state, UINT mask);
  BOOL setCurSel(int index);
  int getCurSel(int start = -1) const;
  BOOL getItemRect(int index, RECT& rect, UINT code) const;
  BOOL getSubItemRect(int index, int subItem, int code, RECT& rect) const;
  // Width -1 and sub-item -1 leave those fields out.
  int insertColumn(int index, const char* text, int format = platform::LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  // The item at the point; writes the hit flags through a non-null pointer.
  int hitTest(POINT point, UINT* flags = nullptr) const;
  // The first item after `start` (-1: from the top) whose data is `data`.
  int findItem(LPARAM data, int start = -1) const;
  BOOL setBkImage(HBITMAP bitmap, bool tile = true, int xOffset = 0, int yOffset = 0);
  BOOL setBkImage(char* url, bool tile = true, int xOffset = 0, int yOffset = 0);
  // 0 unchecked, 1 checked, -1 without check-box state images.
  int getCheck(int index) const;
  BOOL setCheck(int index, bool checked = true);

 protected:
  int insertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image,
                 LPARAM lParam);

 private:
  LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) const;
};
