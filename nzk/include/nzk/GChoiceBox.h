#pragma once
// List and combo boxes over the system controls, their common base (whose
// three string operations serve one exact-match search) and the check list,
// an owner-drawn list box whose rows are GCheckListItem records.

#include <nzk/GControl.h>
#include <nzk/nzk_export.h>

class NZK_EXPORT GChoiceBox : public GControl {
 public:
  GChoiceBox(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  GChoiceBox(GWnd* parent, int id, const char* className, const char* text, int x, int y, int width,
             int height, GModule* module = nullptr, GThread* thread = nullptr);

  // A prefix search without case from the item after `start`, wrapping.
  virtual int findString(const char* text, int start) = 0;
  virtual int getStringLen(int index) = 0;
  // Unsized, as the system's: the buffer must hold getStringLen + 1.
  virtual int getString(char* buffer, int index) = 0;

  // The item whose whole text is `text` (case counts), searching on from
  // each prefix match; -1 when none.
  int findExactString(const char* text, int start);
};

class NZK_EXPORT GListBox : public GChoiceBox {
 public:
  GListBox(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  // WS_BORDER | WS_VSCROLL | LBS_MULTICOLUMN | LBS_SORT | LBS_NOTIFY.
  GListBox(GWnd* parent, int id, int x, int y, int width, int height, GModule* module = nullptr,
           GThread* thread = nullptr);

  int findString(const char* text, int start) override;
  int getStringLen(int index) override;
  int getString(char* buffer, int index) override;

  int addString(const char* text);
  int insertString(const char* text, int index);
  int deleteString(int index);
  void clearList();
  int getCount() const;
  int getTopIndex() const;
  int setTopIndex(int index);
  bool setTabStops(int count, const int* stops);
  int getHorizontalExtent() const;
  void setHorizontalExtent(int extent);
  void setColumnWidth(int width);
  int getCaretIndex() const;
  int setCaretIndex(int index, bool scroll);
  LRESULT getItemData(int index) const;
  int setItemData(int index, LPARAM data);
  int getItemRect(int index, RECT& rect) const;
  int getItemHeight(int index) const;
  int setItemHeight(int index, int height);
  int directoryList(UINT attributes, const char* spec);
  bool getSel(int index) const;
  // Index -1: every item.
  int setSel(int index, bool select);
  int setSelItemRange(bool select, int first, int last);
  LRESULT itemFromPoint(int x, int y) const;

  // Selection by style: LBS_MULTIPLESEL makes a multiple-selection list;
  // the single-selection operations answer -1 on it and the multiple ones
  // on a single-selection list.
  bool isMultipleSel() const;
  int getSelIndex() const;
  int setSelIndex(int index);
  int setSelString(const char* text, int start);
  int getSelCount() const;
  int getSelIndexes(int* buffer, int max) const;
  // A negative count selects or clears every item (answers the count);
  // otherwise answers how many succeeded.
  int setSelIndexes(const int* indexes, int count, bool select);
  int setSelStrings(const char** texts, int count, bool select);
  // The selected text cut to size - 1 and terminated; answers the size when
  // cut, else the length; -1 without selection.
  int getSelString(char* buffer, int size);
  // Up to max selected texts, each cut like getSelString; answers how many.
  int getSelStrings(char** buffers, int max, int size);
};

class NZK_EXPORT GComboBox : public GChoiceBox {
 public:
  // The limit counts the terminating zero (0: none).
  GComboBox(GWnd* parent, int id, unsigned short limit = 0, GModule* module = nullptr,
            GThread* thread = nullptr);
  // The style given plus WS_VSCROLL | CBS_SORT | CBS_AUTOHSCROLL.
  GComboBox(GWnd* parent, int id, int x, int y, int width, int height, DWORD style,
            unsigned short limit = 0, GModule* module = nullptr, GThread* thread = nullptr);

  int OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  void setupWindow() override;
  void cleanupWindow() override;
  // An owner-drawn combo box's rows; does nothing here.
  virtual void drawItem(DRAWITEMSTRUCT* item);

  int findString(const char* text, int start) override;
  int getStringLen(int index) override;
  int getString(char* buffer, int index) override;

  int addString(const char* text);
  int insertString(const char* text, int index);
  int deleteString(int index);
  void clearList();
  int getCount() const;
  int getSelIndex() const;
  int setSelIndex(int index);
  int setSelString(const char* text, int start);
  LRESULT getItemData(int index) const;
  int setItemData(int index, LPARAM data);
  int getItemHeight(int index) const;
  int setItemHeight(int index, int height);
  int getTopIndex() const;
  int setTopIndex(int index);
  int getHorizontalExtent() const;
  void setHorizontalExtent(int extent);
  int directoryList(UINT attributes, const char* spec);
  int initStorage(int count, int bytes);
  void getDroppedControlRect(RECT& rect) const;
  bool getDroppedState() const;
  bool getExtendedUI() const;
  int setExtendedUI(bool extended);
  int setEditSel(int start, int end);
  LRESULT getEditSel(int& start, int& end) const;
  int getText(char* buffer, int size) const { return getWindowText(buffer, size); }
  int getTextLen() const { return getWindowTextLength(); }

  // Only for a drop-down or drop-down list.
  void showList(bool show = true);
  void hideList() { showList(false); }
  // Selects the first item the text begins; without one the text goes to
  // the edit field, all selected. Null counts as empty.
  void setText(const char* text);
  void clear() { setText(nullptr); }
  void setTextLimit(unsigned short limit);
  unsigned short getTextLimit() const { return m_limit; }

 private:
  unsigned short m_limit;
};

// A row of a check list: the text, the check state (0, 1, 2 indeterminate)
// and whether it has three states.
class NZK_EXPORT GCheckListItem {
 public:
  GCheckListItem() = default;
  // Three states when the state is 2.
  GCheckListItem(const char* text, unsigned short state = 0);
  ~GCheckListItem();
  GCheckListItem(const GCheckListItem& other);
  GCheckListItem& operator=(const GCheckListItem& other);
  GCheckListItem(GCheckListItem&& other) noexcept;
  GCheckListItem& operator=(GCheckListItem&& other) noexcept;

  bool isChecked() const { return m_state == 1; }
  bool isIndeterminate() const { return m_state == 2; }
  void check() { m_state = 1; }
  void uncheck() { m_state = 0; }
  void setIndeterminate() {
    m_state = 2;
    m_threeStates = true;
  }
  // An indeterminate item that loses its third state becomes checked.
  void setThreeStates(bool threeStates);
  bool hasThreeStates() const { return m_threeStates; }
  short getState() const { return m_state; }
  // Unchecked, checked, indeterminate, unchecked with three states.
  void toggle();
  void setText(const char* text);
  // At most size - 1 characters and a terminator.
  void getText(char* buffer, int size) const;
  const char* text() const { return m_text; }

 private:
  char* m_text = nullptr;  // owned
  short m_state = 0;
  bool m_threeStates = false;
};

// Rows are the items of an array the caller keeps alive for the control's
// life; space or a click on the box (x below 15) toggles the caret's row.
class NZK_EXPORT GCheckList : public GListBox {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  GCheckList(GWnd* parent, int id, GCheckListItem* items, int count, GModule* module = nullptr,
             GThread* thread = nullptr);
  GCheckList(GWnd* parent, int id, int x, int y, int width, int height, GCheckListItem* items,
             int count, GModule* module = nullptr, GThread* thread = nullptr);

  void setupWindow() override;
  GCheckListItem* getItemAtIndex(int index) const;
  // Repaints the whole control, keeping the top row and the selection.
  void update();

 protected:
  void DrawItem(DRAWITEMSTRUCT* item);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnLButtonDown(UINT keys, POINTS point);

 private:
  GCheckListItem* m_items;  // not owned
  int m_count;
};
