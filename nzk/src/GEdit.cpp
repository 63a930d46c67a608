// The edit control object: validation on typing, Tab and focus, text calls.

#include <number/Number.h>
#include <nzk/GEdit.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

using namespace platform;

// Wraps the edit control and checks its text with an optional validator that the object owns.
// OnChar() lets the control take a key and then accepts or undoes the result, OnKeyDown() holds
// back Tab while the text is invalid, and OnKillFocus() posts a message that leads to
// validatorError(), which takes the focus back and reports. The static pointer here names the edit
// waiting for its focus; while it is set, other edits start no check of their own. The rest reads
// and changes text by character position or line number.
GEdit* GEdit::m_pValidatorReFocus = nullptr;

namespace {

constexpr DWORD kMultilineStyle = WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;

// Both texts must have n readable characters. Case is folded byte by byte, so multi-byte
// characters are not folded as a unit.
bool sameText(const char* a, const char* b, size_t n, bool caseSensitive) {
  if (caseSensitive) return std::memcmp(a, b, n) == 0;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

NZK_BEGIN_MESSAGE_MAP(GEdit, GWnd)
nzkMessage<16>(WM_CHAR, &GEdit::OnChar), nzkMessage<16>(WM_KEYDOWN, &GEdit::OnKeyDown),
    nzkMessage<23>(WM_SETFOCUS, &GEdit::OnSetFocus),
    nzkMessage<23>(WM_KILLFOCUS, &GEdit::OnKillFocus),
    nzkMessage<35>(WM_GETDLGCODE, &GEdit::OnGetDlgCode),
    nzkMessage<13>(GWnd::childInvalidMessage, &GEdit::OnChildInvalid), NZK_END_MESSAGE_MAP();

GEdit::GEdit(GWnd* parentWnd, int id, GValidator* validator, long limit, GModule* ownerModule,
             GThread* threadState)
    : GControl(parentWnd, id, ownerModule, threadState), m_limit(limit), m_validator(validator) {}

GEdit::GEdit(GWnd* parentWnd, int id, const char* text, int x, int y, int width, int height,
             GValidator* validator, long limit, bool multiline, GModule* ownerModule,
             GThread* threadState)
    : GControl(parentWnd, id, "edit", text, x, y, width, height, ownerModule, threadState),
      m_limit(limit),
      m_validator(validator) {
  if (multiline) attrs->style |= kMultilineStyle;
}

GEdit::~GEdit() {
  // The pointer is shared by all edits and must not outlive the object it names.
  if (m_pValidatorReFocus == this) m_pValidatorReFocus = nullptr;
  delete m_validator;
  m_validator = nullptr;
}

void GEdit::setupWindow() {
  GWnd::setupWindow();
  // m_limit counts the terminating zero: 11 allows 10 characters. 0 leaves the control's own limit
  // in place.
  if (m_limit) sendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_limit - 1));
}

// Takes ownership. Passing the current validator again must do nothing, or it would be deleted and
// then kept.
void GEdit::setValidator(GValidator* validator) {
  if (validator == m_validator) return;
  delete m_validator;
  m_validator = validator;
}

void GEdit::validatorMessage() {
  GValidator* v = m_validator;
  if (!v) return;
  // Taken out while the message is up, so focus changes caused by it find no validator and raise
  // no second message. It also keeps setValidator() from deleting v while its error() is running.
  m_validator = nullptr;
  v->error(this);
  // A validator set while the message was up replaces this one.
  if (m_validator)
    delete v;
  else
    m_validator = v;
}

// Without a validator any text is valid. With showError set, an invalid text is also reported
// before false is returned.
bool GEdit::isValid(bool showError) {
  if (!m_validator) return true;
  const std::string text = getText();
  if (!showError) return m_validator->isValid(text.c_str());
  if (m_validator->isValid(text.c_str())) return true;
  validatorMessage();
  return false;
}

void GEdit::validatorError() {
  if (!m_validator) {
    // Nothing is left to check, so the edit must stop blocking the checks of others.
    if (m_pValidatorReFocus == this) m_pValidatorReFocus = nullptr;
    return;
  }
  // The focus comes back first, which clears m_pValidatorReFocus in OnSetFocus(); then the message
  // appears.
  setFocus();
  validatorMessage();
}

// Messages.

bool GEdit::selectionAtEnd() const {
  unsigned long start = 0, end = 0;
  getSelection(start, end);
  return end == static_cast<unsigned long>(getTextLen());
}

void GEdit::OnChar(UINT ch, UINT, UINT) {
  // Backspace goes through unchecked, so the user can always shorten a text the validator refuses.
  if (!m_validator || ch == VK_BACK) {
    Default();
    return;
  }
  // 1. The state before the key.
  const std::string before = getText();
  unsigned long oldStart = 0, oldEnd = 0;
  getSelection(oldStart, oldEnd);
  const bool atEndBefore = oldEnd == before.size();
  const bool modifiedBefore = isModified();
  // 2. The control's own processing.
  Default();
  // 3. The new text in a buffer that any of the texts fits.
  unsigned long start = 0, end = 0;
  getSelection(start, end);
  const std::string after = getText();
  std::vector<char> buffer(
      std::max({before.size(), after.size(), static_cast<size_t>(std::max(m_limit, 0L))}) + 1, 0);
  // The buffer was filled with zeros, so the copied text is terminated. It is writable and has
  // spare room up to m_limit because isValidInput() works on it directly, and the buffer is what
  // goes back into the control.
  std::memcpy(buffer.data(), after.data(), after.size());
  bool modified = isModified();
  const bool atEndAfter = end == after.size();
  // With optionAtEnd, only typing at the end of the text may be refused or rewritten; otherwise
  // every position counts.
  if (!m_validator->hasOption(GValidator::optionAtEnd) || (atEndBefore && atEndAfter)) {
    // 4. A refused character gives back the old text and selection.
    if (!m_validator->isValidInput(buffer.data(), false)) {
      std::fill(buffer.begin(), buffer.end(), 0);
      std::memcpy(buffer.data(), before.data(), before.size());
      modified = modifiedBefore;
      start = oldStart;
      end = oldEnd;
    } else if (atEndBefore) {
      // The text may have a different length after isValidInput(), so the caret is put at its new
      // end.
      start = end = static_cast<unsigned long>(std::strlen(buffer.data()));
    }
    setText(buffer.data());
    // Has to follow setText(), since replacing the text resets the selection.
    setSelection(start, end);
  } else if (atEndAfter && !m_validator->isValidInput(buffer.data(), false)) {
    // 5. Typed inside the text: the text stays, the message shows.
    validatorMessage();
  }
  // 6. The modified flag as it stands now.
  sendMessage(EM_SETMODIFY, modified ? TRUE : FALSE);
}

void GEdit::OnKeyDown(UINT key, UINT, UINT) {
  // An invalid text swallows Tab, so the focus stays; isValid(true) has already shown the message.
  if (key == VK_TAB && !isValid(true)) return;
  if (!m_validator || !m_validator->hasOption(GValidator::optionAtEnd)) {
    Default();
    return;
  }
  const bool atEnd = selectionAtEnd();
  Default();
  // Goes on only if this key moved the caret from inside the text to its end, where a text typed
  // in the middle is now due for its check.
  if (atEnd || !m_validator || !selectionAtEnd()) return;
  std::string text = getText();
  if (!m_validator->isValidInput(text.data(), false)) validatorMessage();
}

UINT GEdit::OnGetDlgCode() {
  UINT code = static_cast<UINT>(Default());
  // In a dialog, Tab normally moves the focus without reaching the control. Asking for it while
  // the text is invalid brings the key to OnKeyDown(), which reports the error.
  if (!isValid(false)) code |= DLGC_WANTTAB;
  return code;
}

void GEdit::OnSetFocus(GWnd*) {
  // The focus has returned, so checks on leaving an edit may start again.
  if (m_pValidatorReFocus == this) m_pValidatorReFocus = nullptr;
  Default();
}

void GEdit::OnKillFocus(GWnd* next) {
  // An edit whose window went away while taking the focus back blocks nobody.
  if (m_pValidatorReFocus && !m_pValidatorReFocus->isWindow()) m_pValidatorReFocus = nullptr;
  const HWND to = next ? next->getHandle() : nullptr;
  if (m_validator && !m_pValidatorReFocus && to) {
    // Climbs from the window taking the focus to the nearest one that has an object here. If none
    // is found, the focus is going to a foreign window and no check is made.
    HWND owner = to;
    while (owner && !FromHandlePermanent(owner)) owner = GetParent(owner);
    // Leaving through the Cancel button is allowed with invalid text.
    if (owner && GetDlgCtrlID(to) != IDCANCEL && !isValid(false)) {
      m_pValidatorReFocus = this;
      // Posted rather than sent: the focus change is still under way, and taking the focus back
      // inside it would disturb it.
      PostMessageA(parent ? parent->getHandle() : GetParent(handle), childInvalidMessage,
                   reinterpret_cast<WPARAM>(handle), 0);
    }
  }
  Default();
}

void GEdit::OnChildInvalid(WPARAM) { validatorError(); }

// Text.

std::string GEdit::getText() const {
  // One extra character for the terminating zero; the resize below then cuts the string to what
  // was actually read.
  std::string text(static_cast<size_t>(std::max(getTextLen(), 0)) + 1, '\0');
  text.resize(
      static_cast<size_t>(std::max(getWindowText(text.data(), static_cast<int>(text.size())), 0)));
  return text;
}

void GEdit::setValue(long value) { setText(num::formatInt(value).c_str()); }
void GEdit::setValue(double value) { setText(num::formatFixed(value).c_str()); }

void GEdit::clear() {
  // setSelection() casts the end to long, where 0xFFFFFFFF becomes -1, and EM_SETSEL with 0 and -1
  // selects everything.
  setSelection(0, 0xFFFFFFFFul);
  deleteSelection();
}

int GEdit::getTextLine(int line, std::string& out) {
  out.clear();
  const int start = getLineIndex(line);
  // No such line: out stays empty and the result is 0, the same as for an empty line.
  if (start < 0) return 0;
  const int length = static_cast<int>(sendMessage(EM_LINELENGTH, static_cast<WPARAM>(start)));
  // EM_GETLINE reads the capacity from the first two bytes of the buffer, so a line of 0 or 1
  // characters needs this larger one.
  char small[4] = {};
  char* buffer = small;
  WORD max = sizeof small;
  if (length >= 2) {
    out.assign(static_cast<size_t>(length), '\0');
    buffer = out.data();
    max = static_cast<WORD>(length);
  }
  std::memcpy(buffer, &max, sizeof max);
  const int read = static_cast<int>(
      sendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
  if (length >= 2)
    out.resize(static_cast<size_t>(read));
  else
    out.assign(small, static_cast<size_t>(read));
  return read;
}

int GEdit::getLineLength(int line) {
  // EM_LINELENGTH expects a character position, not a line number, so the line is turned into its
  // first position.
  const WPARAM at = line < 0 ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(getLineIndex(line));
  return static_cast<int>(sendMessage(EM_LINELENGTH, at));
}

// size includes the terminating zero, and true means the whole line fitted. For "hello", size 6
// reads 5 characters and returns true; size 5 leaves "hell" and returns false.
bool GEdit::getLine(char* buffer, int size, int line) {
  if (!buffer || size < 1) return false;
  const int length = getLineLength(line);
  // One byte cannot hold the two-byte capacity EM_GETLINE needs, so only an empty line can
  // succeed.
  if (size == 1) {
    buffer[0] = 0;
    return length == 0;
  }
  const WORD max = static_cast<WORD>(std::min(size - 1, 0xFFFF));
  std::memcpy(buffer, &max, sizeof max);
  const int read = static_cast<int>(
      sendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
  // EM_GETLINE writes no terminating zero.
  buffer[read] = 0;
  return size >= length + 1 && read == length;
}

// The caller must hand the buffer to unlockBuffer(), which frees it. A size of 0 means room for
// the current text; the buffer starts out as an empty string in case nothing is read.
char* GEdit::lockBuffer(unsigned long size) {
  if (size == 0) size = static_cast<unsigned long>(getTextLen()) + 1;
  char* buffer = new char[size];
  buffer[0] = 0;
  getText(buffer, static_cast<int>(size));
  return buffer;
}

// Frees the buffer whether or not the text is stored, so it must not be used afterwards and must
// come from new[].
void GEdit::unlockBuffer(const char* buffer, bool store) {
  if (!buffer) return;
  if (store) setText(buffer);
  delete[] buffer;
}

// Selects the match and returns its position, or returns -1 and leaves the selection alone.
int GEdit::search(unsigned long start, const char* text, bool caseSensitive, bool wholeWord,
                  bool backwards) {
  if (!text || !*text) return -1;
  const std::string all = getText();
  const size_t n = std::strlen(text);
  if (start == 0xFFFFFFFFul) {
    unsigned long selStart = 0, selEnd = 0;
    getSelection(selStart, selEnd);
    // Continues from the selection, beyond it in the search direction, so repeated calls step from
    // match to match.
    start = backwards ? selStart : selEnd;
  }
  if (start > all.size()) return -1;
  const auto matches = [&](size_t at) { return sameText(all.data() + at, text, n, caseSensitive); };
  const auto wordAlone = [&](size_t at) {
    return (at == 0 || !isWordChar(all[at - 1])) &&
           (at + n >= all.size() || !isWordChar(all[at + n]));
  };
  long hit = -1;
  if (!backwards) {
    for (size_t at = start; at + n <= all.size() && hit < 0; ++at)
      if (matches(at) && (!wholeWord || wordAlone(at))) hit = static_cast<long>(at);
  } else {
    // The last occurrence that ends at or before `limit`; a rejected word
    // sets the limit at its start.
    size_t limit = start;
    while (hit < 0 && limit >= n) {
      long found = -1;
      // Tries positions from limit - n down to 0; the decrement in the test keeps the unsigned
      // index from passing below 0. Searching "cat concat" for the whole word "cat" from 10 finds
      // 7 first, which follows an "n" and is rejected; the limit becomes 7 and the next find is 0.
      for (size_t at = limit - n + 1; at-- > 0;)
        if (matches(at)) {
          found = static_cast<long>(at);
          break;
        }
      if (found < 0) break;
      if (!wholeWord || wordAlone(static_cast<size_t>(found)))
        hit = found;
      else
        limit = static_cast<size_t>(found);
    }
  }
  if (hit < 0) return -1;
  setSelection(static_cast<unsigned long>(hit), static_cast<unsigned long>(hit + long(n)));
  return static_cast<int>(hit);
}

bool GEdit::deleteSelection() {
  unsigned long start = 0, end = 0;
  getSelection(start, end);
  // An empty selection leaves the text unchanged, and the caller learns this from false.
  if (start == end) return false;
  sendMessage(WM_CLEAR);
  return true;
}

// Replaces the user's selection, even when the range is empty and nothing is deleted.
bool GEdit::deleteSubText(unsigned long start, unsigned long end) {
  setSelection(start, end);
  return deleteSelection();
}

bool GEdit::deleteLine(int line) {
  const int start = getLineIndex(line);
  if (start < 0) return false;
  // A negative line means the current one; EM_LINEINDEX accepts -1 for that, but the next line
  // needs a real number.
  const int number = line < 0 ? getLineFromPos(start) : line;
  const int next = getLineIndex(number + 1);
  const int end =
      next >= 0 ? next
                : start + static_cast<int>(sendMessage(EM_LINELENGTH, static_cast<WPARAM>(start)));
  if (start == 0 && end == 0) {
    setText("");
    return true;
  }
  return deleteSubText(static_cast<unsigned long>(start), static_cast<unsigned long>(end));
}

void GEdit::getSubText(char* buffer, unsigned long start, unsigned long end) {
  if (!buffer) return;
  buffer[0] = 0;
  if (end < start) return;
  const std::string all = getText();
  // Both ends are cut to the text: with 5 characters, 3 to 99 copies the last 2. The caller's
  // buffer needs room for end - start + 1 characters.
  const size_t from = std::min<size_t>(start, all.size());
  const size_t to = std::min<size_t>(end, all.size());
  std::memcpy(buffer, all.data() + from, to - from);
  buffer[to - from] = 0;
}

// Thin wrappers.

char GEdit::getPasswordChar() const {
  return static_cast<char>(SendMessageA(handle, EM_GETPASSWORDCHAR, 0, 0));
}
bool GEdit::canUndo() const { return SendMessageA(handle, EM_CANUNDO, 0, 0) != 0; }
int GEdit::getNumLines() const {
  return static_cast<int>(SendMessageA(handle, EM_GETLINECOUNT, 0, 0));
}
int GEdit::getFirstVisibleLine() const {
  return static_cast<int>(SendMessageA(handle, EM_GETFIRSTVISIBLELINE, 0, 0));
}
bool GEdit::isModified() const { return SendMessageA(handle, EM_GETMODIFY, 0, 0) != 0; }
bool GEdit::setSelection(unsigned long start, unsigned long end) {
  if (!handle) return false;
  sendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<long>(start)),
              static_cast<LPARAM>(static_cast<long>(end)));
  return true;
}
void GEdit::getSelection(unsigned long& start, unsigned long& end) const {
  DWORD s = 0, e = 0;
  // Read through pointers, because the message's return value holds just 16 bits for each end.
  SendMessageA(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = s;
  end = e;
}
unsigned long GEdit::getCurrentPosition() const {
  unsigned long start = 0, end = 0;
  getSelection(start, end);
  return end;
}
int GEdit::getLineFromPos(long pos) const {
  return static_cast<int>(SendMessageA(handle, EM_LINEFROMCHAR, static_cast<WPARAM>(pos), 0));
}
int GEdit::getLineIndex(int line) const {
  return static_cast<int>(SendMessageA(handle, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
}
void GEdit::scroll(int columns, int lines) {
  sendMessage(EM_LINESCROLL, static_cast<WPARAM>(columns), lines);
}
// Replaces the selection, or inserts at the caret if nothing is selected. The 0 means the user
// cannot undo it.
void GEdit::insert(const char* text) {
  sendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}
void GEdit::getRect(RECT& rect) const {
  SendMessageA(handle, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
}
void GEdit::setRect(const RECT& rect) {
  sendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rect));
}
// Like setRect(), but without redrawing the control.
void GEdit::setRectNP(const RECT& rect) {
  sendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}
bool GEdit::formatLines(bool addSoftBreaks) {
  return sendMessage(EM_FMTLINES, addSoftBreaks ? TRUE : FALSE) != 0;
}
bool GEdit::setTabStops(int count, const int* stops) {
  return sendMessage(EM_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)) !=
         0;
}
// Passes the number of characters as it stands, without taking one off as setupWindow() does, and
// leaves m_limit as it was.
void GEdit::setLimitText(unsigned long limit) { sendMessage(EM_LIMITTEXT, limit); }
unsigned long GEdit::getLimitText() const {
  return static_cast<unsigned long>(SendMessageA(handle, EM_GETLIMITTEXT, 0, 0));
}
bool GEdit::setReadOnly(bool readOnly) {
  return sendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE) != 0;
}
LPARAM GEdit::getWordBreakProc() const { return SendMessageA(handle, EM_GETWORDBREAKPROC, 0, 0); }
void GEdit::setWordBreakProc(LPARAM proc) { sendMessage(EM_SETWORDBREAKPROC, 0, proc); }
void GEdit::setLeftMargin(int width) {
  // The left margin travels in the low word and the right one in the high word; the flag says
  // which of them counts, so the 0 does not change the other margin.
  sendMessage(EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(static_cast<WORD>(width), 0));
}
void GEdit::setRightMargin(int width) {
  sendMessage(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, static_cast<WORD>(width)));
}
void GEdit::setMarginUseFontInfo() { sendMessage(EM_SETMARGINS, EC_USEFONTINFO, 0); }
void GEdit::getMargins(int& left, int& right) const {
  const auto margins = static_cast<uintptr_t>(SendMessageA(handle, EM_GETMARGINS, 0, 0));
  left = LOWORD(margins);
  right = HIWORD(margins);
}
// Takes y before x, while the message expects x in the low word and y in the high word.
LRESULT GEdit::charFromPos(int y, int x) const {
  return SendMessageA(handle, EM_CHARFROMPOS, 0,
                      MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}
LRESULT GEdit::posFromChar(unsigned long pos) const {
  return SendMessageA(handle, EM_POSFROMCHAR, pos, 0);
}
