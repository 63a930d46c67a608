#pragma once
// The edit control object. With a validator it checks what is typed (a
// refused character is taken back), what Tab would leave behind, and what
// remains when the focus moves to another window of the tree: then the edit
// takes the focus back and shows the validator's message, through the
// private message 0x7FFF to its parent and back. Cancel (id 2) always passes.

#include <nzk/GControl.h>
#include <nzk/GValidator.h>
#include <nzk/nzk_export.h>

#include <string>

class NZK_EXPORT GEdit : public GControl {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  // The dialog item `id`; takes over the validator (may be null). The limit
  // counts the terminating zero (0: none).
  GEdit(GWnd* parent, int id, GValidator* validator = nullptr, long limit = 0,
        GModule* module = nullptr, GThread* thread = nullptr);
  // An "edit" the library creates; multi-line adds WS_VSCROLL | WS_HSCROLL |
  // ES_MULTILINE | ES_AUTOVSCROLL.
  GEdit(GWnd* parent, int id, const char* text, int x, int y, int width, int height,
        GValidator* validator = nullptr, long limit = 0, bool multiline = false,
        GModule* module = nullptr, GThread* thread = nullptr);
  ~GEdit() override;

  void setupWindow() override;
  void setValidator(GValidator* validator);
  GValidator* getValidator() const { return m_validator; }
  // True without validator; with showError the validator's message is shown
  // on failure.
  bool isValid(bool showError);
  bool isRefocusing() const { return m_pValidatorReFocus == this; }
  // Takes the focus back and shows the validator's message, validating
  // nothing while the message box moves the focus.
  void validatorError();

  int getText(char* buffer, int size) const { return getWindowText(buffer, size); }
  void setText(const char* text) { setWindowText(text); }
  int getTextLen() const { return getWindowTextLength(); }
  std::string getText() const;
  // "%ld" and "%lf", with a decimal point whatever the locale.
  void setValue(long value);
  void setValue(double value);
  void clear();
  int getTextLine(int line, std::string& out);
  int getLineLength(int line);
  // At most size - 1 characters of the line, terminated; answers whether
  // the whole line fitted.
  bool getLine(char* buffer, int size, int line);
  // A new buffer of `size` (0: the text length + 1) holding the text;
  // unlockBuffer stores it when asked and deletes it.
  char* lockBuffer(unsigned long size = 0);
  void unlockBuffer(const char* buffer, bool store = false);
  // Selects the hit and answers its position, -1 when there is none. A
  // start of 0xFFFFFFFF is the selection (its start backwards, else its end).
  int search(unsigned long start, const char* text, bool caseSensitive = false,
             bool wholeWord = false, bool backwards = false);
  bool deleteSelection();
  bool deleteSubText(unsigned long start, unsigned long end);
  // Line -1 is the caret's line.
  bool deleteLine(int line);
  // The characters from start to end, terminated; the buffer must hold
  // end - start + 1 bytes.
  void getSubText(char* buffer, unsigned long start, unsigned long end);

  void cut() { sendMessage(platform::WM_CUT); }
  void copy() { sendMessage(platform::WM_COPY); }
  void paste() { sendMessage(platform::WM_PASTE); }
  void undo() { sendMessage(platform::WM_UNDO); }
  void OnEditCut() { cut(); }
  void OnEditCopy() { copy(); }
  void OnEditPaste() { paste(); }
  void OnEditDelete() { deleteSelection(); }
  void OnEditClear() { clear(); }
  void OnEditUndo() { undo(); }
  void setPasswordChar(char c) {
    sendMessage(platform::EM_SETPASSWORDCHAR, static_cast<unsigned char>(c));
  }
  char getPasswordChar() const;
  void emptyUndoBuffer() { sendMessage(platform::EM_EMPTYUNDOBUFFER); }
  bool canUndo() const;
  int getNumLines() const;
  int getFirstVisibleLine() const;
  bool isModified() const;
  bool setSelection(unsigned long start, unsigned long end);
  void getSelection(unsigned long& start, unsigned long& end) const;
  unsigned long getCurrentPosition() const;
  int getLineFromPos(long pos) const;
  int getLineIndex(int line) const;
  void scroll(int columns, int lines);
  void insert(const char* text);
  void getRect(RECT& rect) const;
  void setRect(const RECT& rect);
  void setRectNP(const RECT& rect);
  bool formatLines(bool addSoftBreaks);
  bool setTabStops(int count, const int* stops);
  void setLimitText(unsigned long limit);
  unsigned long getLimitText() const;
  bool setReadOnly(bool readOnly);
  LPARAM getWordBreakProc() const;
  void setWordBreakProc(LPARAM proc);
  void setLeftMargin(int width);
  void setRightMargin(int width);
  void setMarginUseFontInfo();
  void getMargins(int& left, int& right) const;
  // The character at a client point: y first, x second.
  LRESULT charFromPos(int y, int x) const;
  LRESULT posFromChar(unsigned long pos) const;

  // The edit taking the focus back after a failed check, else null.
  static GEdit* m_pValidatorReFocus;

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSetFocus(GWnd* old);
  void OnKillFocus(GWnd* next);
  UINT OnGetDlgCode();
  void OnChildInvalid(WPARAM);

 private:
  // The validator's error with the validator taken away meanwhile.
  void validatorMessage();
  bool selectionAtEnd() const;

  long m_limit;
  GValidator* m_validator;  // owned
};
