// The "edit" control: text in the window record, selection, modified flag,
// limit, read-only, password character, margins, CR LF lines when
// multi-line, one level of undo and the layer's clipboard.

#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "WindowInternal.h"

namespace platform {
namespace {

// Implements the edit control on text kept in the window record. Most messages build a short-lived
// Edit, which copies the text, finds its lines and refers to the lasting EditState for selection,
// limits and undo. Typing, deleting, pasting and cutting meet in Edit::replace, which applies the
// limit, saves the undo copy, writes the text back and notifies the parent. Control characters are
// sent on as clipboard and undo messages, so both routes obey the same checks. The clipboard is
// one string for the process, under its own lock.
std::mutex& clipboardLock() {
  static std::mutex m;
  return m;
}
std::string& clipboard() {
  static std::string* text = new std::string;
  return *text;
}

// Every character takes one fixed cell, so positions and pixels convert by plain division, without
// measuring text.
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;
constexpr size_t kMaxLimit = 0x7FFFFFFE;

// The selection runs between anchor and caret, in either order; equal values mean no selection.
// Both are byte offsets into the text.
struct EditState {
  size_t anchor = 0;
  size_t caret = 0;
  bool modified = false;
  // Bounds what replace inserts. WM_SETTEXT and undo store their text without looking at it.
  size_t limit = 30000;
  char password = 0;
  int leftMargin = 0;
  int rightMargin = 0;
  bool canUndo = false;
  // The whole text before the last undoable change, not a difference.
  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  int firstLine = 0;
  bool fmtLines = false;
  bool hasRect = false;
  RECT rect;
  LPARAM wordBreak = 0;
};

// One edit's state with its text, read at each message.
class Edit {
 public:
  explicit Edit(HWND h)
      : h_(h),
        s_(*detail::controlData<EditState>(h)),
        text_(windowText(h)),
        multi_((GetWindowLongA(h, GWL_STYLE) & ES_MULTILINE) != 0) {
    // The saved positions may lie beyond a text that has since become shorter; the substr and line
    // functions need them inside it.
    s_.anchor = std::min(s_.anchor, text_.size());
    s_.caret = std::min(s_.caret, text_.size());
    starts_.push_back(0);
    if (multi_)
      for (size_t i = 0; i + 1 < text_.size(); ++i)
        if (text_[i] == '\r' && text_[i + 1] == '\n') starts_.push_back(i + 2);
  }

  size_t selStart() const { return std::min(s_.anchor, s_.caret); }
  size_t selEnd() const { return std::max(s_.anchor, s_.caret); }
  int lineCount() const { return static_cast<int>(starts_.size()); }
  int lineOf(size_t pos) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), pos) -
                            starts_.begin()) -
           1;
  }
  size_t lineStart(int line) const { return starts_[static_cast<size_t>(line)]; }
  size_t lineEnd(int line) const {
    return line + 1 < lineCount() ? starts_[static_cast<size_t>(line) + 1] - 2 : text_.size();
  }
  bool readOnly() const { return (GetWindowLongA(h_, GWL_STYLE) & ES_READONLY) != 0; }

  void select(size_t anchor, size_t caret) {
    s_.anchor = std::min(anchor, text_.size());
    s_.caret = std::min(caret, text_.size());
  }

  // Replaces the selection; the text limit cuts what is inserted.
  bool replace(std::string insert, bool undoable) {
    // What is left once the selection is gone. With a limit of 5, "abcd" and one character
    // selected, 3 are kept and "xyz" is cut to "xy".
    const size_t kept = text_.size() - (selEnd() - selStart());
    if (kept + insert.size() > s_.limit) {
      insert.resize(s_.limit > kept ? s_.limit - kept : 0);
      detail::notifyParent(h_, EN_MAXTEXT);
      // When nothing fits, a selection is still deleted; without one there is no change, so no
      // undo copy or EN_CHANGE follows.
      if (insert.empty() && selStart() == selEnd()) return false;
    }
    if (undoable) {
      s_.canUndo = true;
      s_.undoText = text_;
      s_.undoAnchor = s_.anchor;
      s_.undoCaret = s_.caret;
    }
    const size_t at = selStart();
    store(text_.substr(0, at) + insert + text_.substr(selEnd()));
    // Must follow store, since select clamps to the current text and would cut a position in the
    // longer new one.
    select(at + insert.size(), at + insert.size());
    s_.modified = true;
    // Comes last, because the parent's handler may read the text or the modified flag at once.
    detail::notifyParent(h_, EN_CHANGE);
    return true;
  }

  // Calls the default procedure directly; sending WM_SETTEXT to the window would reset the
  // selection, the modified flag and undo. The line starts are not rebuilt, so line queries belong
  // before a change.
  void store(std::string text) {
    text_ = std::move(text);
    DefWindowProcA(h_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_.c_str()));
  }

  std::string selected() const { return text_.substr(selStart(), selEnd() - selStart()); }

  // One step left or right, over a line break as a whole.
  size_t stepLeft(size_t pos) const {
    if (pos == 0) return 0;
    // In a multi-line edit the caret never stops between CR and LF: from 4 in "ab\r\ncd" it goes
    // to 2.
    return pos >= 2 && multi_ && text_.compare(pos - 2, 2, "\r\n") == 0 ? pos - 2 : pos - 1;
  }
  size_t stepRight(size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    return multi_ && text_.compare(pos, 2, "\r\n") == 0 ? pos + 2 : pos + 1;
  }

  LRESULT onChar(UINT ch);
  LRESULT onKeyDown(UINT key);
  LRESULT charFromPos(int x, int y) const;

  HWND h_;
  EditState& s_;
  std::string text_;
  bool multi_;
  std::vector<size_t> starts_;
};

LRESULT Edit::onChar(UINT ch) {
  // Handled ahead of the read-only test, so copying works in a read-only edit; cut and paste make
  // that test themselves.
  switch (ch) {
    case 3:  // Ctrl+C
      return SendMessageA(h_, WM_COPY, 0, 0);
    case 0x16:  // Ctrl+V
      return SendMessageA(h_, WM_PASTE, 0, 0);
    case 0x18:  // Ctrl+X
      return SendMessageA(h_, WM_CUT, 0, 0);
    case 0x1A:  // Ctrl+Z
      return SendMessageA(h_, WM_UNDO, 0, 0);
    default:
      break;
  }
  if (readOnly()) {
    MessageBeep(0);
    return 0;
  }
  if (ch == VK_BACK) {
    if (selStart() == selEnd()) {
      if (selStart() == 0) return 0;
      // With no selection, the character or line break before the caret is selected, and the
      // common deletion below removes it.
      select(stepLeft(selStart()), selEnd());
    }
    replace(std::string(), true);
    return 0;
  }
  if (ch == VK_RETURN) {
    if (multi_) replace("\r\n", true);
    // A single-line edit swallows Enter and Tab instead of storing them.
    return 0;
  }
  if (ch == VK_TAB) {
    if (multi_) replace("\t", true);
    return 0;
  }
  if (ch < 32) return 0;
  replace(std::string(1, static_cast<char>(ch)), true);
  return 0;
}

LRESULT Edit::onKeyDown(UINT key) {
  const size_t caret = s_.caret;
  switch (key) {
    case VK_LEFT: {
      // With a selection, the arrow collapses it to its near edge and moves no further.
      const size_t to = selStart() != selEnd() ? selStart() : stepLeft(caret);
      s_.anchor = s_.caret = to;
      return 0;
    }
    case VK_RIGHT: {
      const size_t to = selStart() != selEnd() ? selEnd() : stepRight(caret);
      s_.anchor = s_.caret = to;
      return 0;
    }
    case 0x24:  // VK_HOME
      s_.anchor = s_.caret = lineStart(lineOf(caret));
      return 0;
    case 0x23:  // VK_END
      s_.anchor = s_.caret = lineEnd(lineOf(caret));
      return 0;
    case VK_UP:
    case VK_DOWN: {
      const int line = lineOf(caret) + (key == VK_UP ? -1 : 1);
      if (line < 0 || line >= lineCount()) return 0;
      const size_t column = caret - lineStart(lineOf(caret));
      // Keeps the column where the line is long enough: from column 5 to a line of 2 characters
      // the caret lands at 2. The old column is not remembered for the next move.
      s_.anchor = s_.caret = std::min(lineStart(line) + column, lineEnd(line));
      return 0;
    }
    case VK_DELETE:
      if (readOnly()) return 0;
      if (selStart() == selEnd()) {
        if (caret >= text_.size()) return 0;
        // Selects what follows the caret, a line break as a whole, so that replace can delete it.
        select(caret, stepRight(caret));
      }
      replace(std::string(), true);
      return 0;
    default:
      return 0;
  }
}

LRESULT Edit::charFromPos(int x, int y) const {
  const int line = std::clamp(s_.firstLine + y / kLineHeight, 0, lineCount() - 1);
  // Adding half a cell picks the nearer gap between characters: with no margin, x 2 gives column 0
  // and x 4 gives column 1.
  const int column = std::max(0, (x - s_.leftMargin + kCharWidth / 2) / kCharWidth);
  const size_t pos = std::min(lineStart(line) + static_cast<size_t>(column), lineEnd(line));
  return static_cast<LRESULT>(
      MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(static_cast<unsigned>(line))));
}

LRESULT fail() { return 0; }

}  // namespace

std::string clipboardText() {
  std::lock_guard<std::mutex> guard(clipboardLock());
  return clipboard();
}

void setClipboardText(std::string text) {
  std::lock_guard<std::mutex> guard(clipboardLock());
  clipboard() = std::move(text);
}

namespace detail {

LRESULT editProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // These messages need no edit state, so they are answered before the text is copied and split
  // into lines.
  switch (m) {
    case WM_NCCREATE:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return DefWindowProcA(h, m, w, l);
    case WM_GETDLGCODE:
      return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS |
             ((GetWindowLongA(h, GWL_STYLE) & ES_MULTILINE) ? UINT(DLGC_WANTALLKEYS) : 0u);
    case WM_SETFOCUS:
      notifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(h, EN_KILLFOCUS);
      return 0;
    default:
      break;
  }
  // The Edit constructor dereferences the control's data, so the window must still exist.
  if (!IsWindow(h)) return fail();
  Edit e(h);
  EditState& s = e.s_;
  switch (m) {
    case WM_SETTEXT: {
      e.store(l ? reinterpret_cast<const char*>(l) : "");
      // Text set by the program is a fresh start: caret at the front, unmodified and with nothing
      // to undo. The parent still gets EN_CHANGE.
      e.select(0, 0);
      s.modified = false;
      s.canUndo = false;
      InvalidateRect(h, nullptr, TRUE);
      notifyParent(h, EN_CHANGE);
      return TRUE;
    }
    case WM_CHAR:
      return e.onChar(static_cast<UINT>(w));
    case WM_KEYDOWN:
      return e.onKeyDown(static_cast<UINT>(w));
    case WM_LBUTTONDOWN: {
      if (!IsWindowEnabled(h)) return 0;
      SetFocus(h);
      const size_t pos = LOWORD(static_cast<uintptr_t>(
          e.charFromPos(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l))),
                        static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l))))));
      e.select(pos, pos);
      return 0;
    }
    case EM_GETSEL: {
      if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(e.selStart());
      if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(e.selEnd());
      // The packed result holds 16 bits a side and stops at 65535; the pointers receive the full
      // positions.
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(std::min<size_t>(e.selStart(), 0xFFFF)),
                   static_cast<WORD>(std::min<size_t>(e.selEnd(), 0xFFFF))));
    }
    case EM_SETSEL: {
      const long start = static_cast<long>(static_cast<intptr_t>(w));
      const long end = static_cast<long>(l);
      // A start of -1 drops the selection and leaves the caret where it is.
      if (start == -1) {
        s.anchor = s.caret;
        return 0;
      }
      const size_t len = e.text_.size();
      // A negative or too large end means the end of the text, so the pair 0 and -1 selects
      // everything.
      const auto clampPos = [len](long v) {
        return v < 0 || static_cast<size_t>(v) > len ? len : static_cast<size_t>(v);
      };
      e.select(start < 0 ? 0 : clampPos(start), clampPos(end));
      return 0;
    }
    case EM_GETMODIFY:
      return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      s.modified = w != 0;
      return 0;
    case EM_GETLINECOUNT:
      return e.lineCount();
    case EM_LINEINDEX: {
      const int line = static_cast<int>(static_cast<intptr_t>(w));
      const int which = line == -1 ? e.lineOf(s.caret) : line;
      if (which < 0 || which >= e.lineCount()) return -1;
      return static_cast<LRESULT>(e.lineStart(which));
    }
    case EM_LINELENGTH: {
      const intptr_t at = static_cast<intptr_t>(w);
      if (at == -1) {
        const int first = e.lineOf(e.selStart()), last = e.lineOf(e.selEnd());
        // For -1 the answer counts the unselected characters on the lines the selection touches:
        // "abcdef" with 2 to 4 selected gives 2 + 2 = 4.
        return static_cast<LRESULT>((e.selStart() - e.lineStart(first)) +
                                    (e.lineEnd(last) - e.selEnd()));
      }
      const int line =
          e.lineOf(std::min(static_cast<size_t>(std::max<intptr_t>(at, 0)), e.text_.size()));
      return static_cast<LRESULT>(e.lineEnd(line) - e.lineStart(line));
    }
    case EM_LINEFROMCHAR: {
      const intptr_t at = static_cast<intptr_t>(w);
      if (at == -1) return e.lineOf(e.selStart());
      return e.lineOf(std::min(static_cast<size_t>(std::max<intptr_t>(at, 0)), e.text_.size()));
    }
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<char*>(l);
      if (!buffer) return 0;
      WORD max;
      // On entry the buffer's first WORD holds its capacity; memcpy reads it without requiring
      // alignment. The line then overwrites it, and no terminating zero is added, so callers must
      // use the returned length.
      std::memcpy(&max, buffer, sizeof max);
      const int line = e.multi_ ? static_cast<int>(w) : 0;
      if (line < 0 || line >= e.lineCount()) return 0;
      const size_t n = std::min<size_t>(max, e.lineEnd(line) - e.lineStart(line));
      std::memcpy(buffer, e.text_.data() + e.lineStart(line), n);
      return static_cast<LRESULT>(n);
    }
    case EM_REPLACESEL:
      e.replace(l ? reinterpret_cast<const char*>(l) : "", w != 0);
      return 0;
    case EM_LIMITTEXT:
      s.limit = w == 0 ? kMaxLimit : std::min<size_t>(w, kMaxLimit);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(s.limit);
    case EM_CANUNDO:
      return s.canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: {
      if (!s.canUndo) return FALSE;
      std::string before = e.text_;
      const size_t a = s.anchor, c = s.caret;
      e.store(s.undoText);
      e.select(s.undoAnchor, s.undoCaret);
      // Swaps the current text and selection with the saved ones, so a second undo brings the
      // change back.
      s.undoText = std::move(before);
      s.undoAnchor = a;
      s.undoCaret = c;
      s.modified = true;
      notifyParent(h, EN_CHANGE);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
      s.canUndo = false;
      s.undoText.clear();
      return 0;
    case EM_FMTLINES:
      s.fmtLines = w != 0;
      return s.fmtLines ? TRUE : FALSE;
    case EM_SETTABSTOPS:
      return e.multi_ ? TRUE : FALSE;
    case EM_SETPASSWORDCHAR: {
      s.password = static_cast<char>(w);
      const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
      // The style bit follows the character, so code that looks at the window style sees the same
      // state.
      SetWindowLongA(h, GWL_STYLE, w ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD));
      return 0;
    }
    case EM_GETPASSWORDCHAR:
      return static_cast<unsigned char>(s.password);
    case EM_SETREADONLY: {
      const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
      SetWindowLongA(h, GWL_STYLE, w ? (style | ES_READONLY) : (style & ~ES_READONLY));
      return TRUE;
    }
    case EM_SETWORDBREAKPROC:
      s.wordBreak = l;
      return 0;
    case EM_GETWORDBREAKPROC:
      return s.wordBreak;
    case EM_SETMARGINS: {
      const WORD flags = static_cast<WORD>(w);
      // Compared as a whole first, because this value has the left and right margin bits set as
      // well.
      if (flags == EC_USEFONTINFO) {
        s.leftMargin = s.rightMargin = 2;
        return 0;
      }
      if (flags & EC_LEFTMARGIN) s.leftMargin = LOWORD(static_cast<uintptr_t>(l));
      if (flags & EC_RIGHTMARGIN) s.rightMargin = HIWORD(static_cast<uintptr_t>(l));
      return 0;
    }
    case EM_GETMARGINS:
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(s.leftMargin), static_cast<WORD>(s.rightMargin)));
    case EM_GETRECT: {
      auto* r = reinterpret_cast<RECT*>(l);
      if (!r) return 0;
      if (s.hasRect) {
        *r = s.rect;
      } else {
        GetClientRect(h, r);
        r->left += s.leftMargin;
        r->right -= s.rightMargin;
      }
      return 0;
    }
    case EM_SETRECT:
    case EM_SETRECTNP:
      // A null rectangle goes back to the client area less the margins, as computed by EM_GETRECT.
      s.hasRect = l != 0;
      if (l) s.rect = *reinterpret_cast<const RECT*>(l);
      if (m == EM_SETRECT) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETFIRSTVISIBLELINE:
      return e.multi_ ? s.firstLine : 0;
    case EM_LINESCROLL:
      if (!e.multi_) return FALSE;
      // At least one line exists, so the upper bound is never below 0 and the clamp is valid.
      s.firstLine = std::clamp(s.firstLine + static_cast<int>(l), 0, e.lineCount() - 1);
      return TRUE;
    case EM_POSFROMCHAR: {
      const size_t at = static_cast<size_t>(w);
      // The position just past the last character is allowed, since the caret can stand there.
      if (at > e.text_.size()) return -1;
      const int line = e.lineOf(at);
      const int x = s.leftMargin + static_cast<int>(at - e.lineStart(line)) * kCharWidth;
      const int y = (line - s.firstLine) * kLineHeight;
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    case EM_CHARFROMPOS:
      return e.charFromPos(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l))),
                           static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l))));
    case WM_COPY:
      // A password edit gives nothing away.
      if (!s.password && e.selStart() != e.selEnd()) setClipboardText(e.selected());
      return 0;
    case WM_CUT:
      if (s.password || e.readOnly() || e.selStart() == e.selEnd()) return 0;
      // Copied before the deletion, which changes the text and collapses the selection that
      // selected() reads.
      setClipboardText(e.selected());
      e.replace(std::string(), true);
      return 0;
    case WM_CLEAR:
      if (e.readOnly() || e.selStart() == e.selEnd()) return 0;
      e.replace(std::string(), true);
      return 0;
    case WM_PASTE: {
      if (e.readOnly()) return 0;
      std::string text = clipboardText();
      // A single-line edit takes the text up to its first line break; with none, the search result
      // makes substr keep it all.
      if (!e.multi_) text = text.substr(0, text.find_first_of("\r\n"));
      // An empty clipboard still deletes a selection, but without one nothing happens and no
      // EN_CHANGE is sent.
      if (!text.empty() || e.selStart() != e.selEnd()) e.replace(std::move(text), true);
      return 0;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

}  // namespace detail
}  // namespace platform
