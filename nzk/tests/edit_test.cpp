// Tests of edits and validators: refused input, focus, char sets, search.

#include <gtest/gtest.h>
#include <nzk/GDlg.h>
#include <nzk/GEdit.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/MessageBox.h>
#include <platform/ScriptedUser.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestFrame.h"

using namespace platform;
namespace user = platform::user;

namespace {

// Scripted user input drives a dialog of three validated edits, while other tests call character
// sets, validators and edits directly. A test queues its steps with expectDialog and then enters
// doModal, which plays them; callbacks inside the script record text, selection and focus while
// the windows exist, and the results are compared after the dialog has closed. Validators judge
// text twice: loosely on each typed character, and strictly when the focus leaves the edit.
// Message boxes go to a shared log that the fixture clears before each test.
enum : int {
  kDialog = 300,
  kNumber = 1201,
  kLetters = 1202,
  kDigitsAtEnd = 1203,
};

GModule& editModule() {
  // The lambda runs on the first call only, so the module and its dialog template are registered
  // once, however many tests ask for them.
  static GModule m = [] {
    HINSTANCE h = registerModule("nzk_edit_test");
    DialogTemplate t;
    t.caption = "Quota";
    t.items = {
        {"edit", "", kNumber, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 5, 80, 12},
        {"edit", "", kLetters, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 20, 80, 12},
        {"edit", "", kDigitsAtEnd, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 35, 80, 12},
        {"button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 50, 40, 14},
        {"button", "Annulla", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 50, 50, 40, 14},
    };
    addDialogTemplate(h, kDialog, t);
    return GModule(h);
  }();
  return m;
}

// A number validator that counts the typing checks.
class CountingValidator : public GDoubleValidator {
 public:
  int inputs = 0;
  bool isValidInput(char* text, bool fill) override {
    // Counts before delegating, so refused characters count as well as accepted ones.
    ++inputs;
    return GDoubleValidator::isValidInput(text, fill);
  }
};

// Binds one edit object to each edit control of the template. The validator is also kept as a
// member so that a test can read its counter during the script.
class QuotaDlg : public GDlg {
 public:
  explicit QuotaDlg(GThread* threadState) : GDlg(nullptr, kDialog, &editModule(), threadState) {
    validator = new CountingValidator;
    number = new GEdit(this, kNumber, validator, 16);
    letters = new GEdit(this, kLetters, new GFilterValidator(GCharSet("a-z")));
    auto* digits = new GFilterValidator(GCharSet("0-9"));
    // With this option a character is checked only when typed at the end of the text; the letters
    // filter above goes without it.
    digits->setOption(GValidator::optionAtEnd);
    digitsAtEnd = new GEdit(this, kDigitsAtEnd, digits);
  }
  CountingValidator* validator;
  GEdit *number, *letters, *digitsAtEnd;
};

// The state of an edit that a refused character must leave untouched. The defaulted comparison
// lets a whole series of snapshots be checked in one expectation.
struct Snapshot {
  std::string text;
  unsigned long start = 0, end = 0;
  bool modified = false;
  bool operator==(const Snapshot&) const = default;
};

// Lets a failed expectation print readable snapshots; the test library finds it through the type's
// namespace.
std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
  return os << '"' << s.text << "\" " << s.start << "-" << s.end << (s.modified ? " modified" : "");
}

Snapshot snapshot(GEdit* e) {
  Snapshot s;
  s.text = e->getText();
  e->getSelection(s.start, s.end);
  s.modified = e->isModified();
  return s;
}

class EditTest : public ScriptedUserTest {
 protected:
  void SetUp() override {
    // Registers the dialog template before a test opens the dialog.
    editModule();
    clearMessageBoxLog();
    ScriptedUserTest::SetUp();
  }
  void TearDown() override {
    // This static outlives a test: a pointer left in it would name a destroyed edit and disturb
    // the focus handling of the next test.
    EXPECT_EQ(GEdit::m_pValidatorReFocus, nullptr);
    ScriptedUserTest::TearDown();
  }
  // Returns the logged texts in order and checks on the way that each box has the caption and icon
  // of an error.
  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const MessageBoxCall& c : messageBoxLog()) {
      EXPECT_EQ(c.caption, "Errore");
      EXPECT_EQ(c.type, static_cast<unsigned>(MB_ICONEXCLAMATION));
      texts.push_back(c.text);
    }
    return texts;
  }
};

TEST_F(EditTest, RefusedCharacterPutsBackTextAndCaret) {
  QuotaDlg dlg(thread);
  std::vector<Snapshot> seen;
  int inputsBeforeBackspace = 0;
  const auto look = [&](HWND) { seen.push_back(snapshot(dlg.number)); };
  // The steps must be queued before doModal, which does not return until the last of them, the
  // click on Cancel, closes the dialog.
  expectDialog(
      kDialog,
      {user::type(kNumber, "1x"), user::call(look), user::call([&](HWND) {
         // Setting the text clears the modified flag. The second snapshot still shows it clear, so
         // putting back the text after a refused "a" does not count as a change.
         dlg.number->setText("15");
         dlg.number->setSelection(1, 1);
       }),
       user::type(kNumber, "a"), user::call(look), user::type(kNumber, "e"), user::call(look),
       user::call([&](HWND) { inputsBeforeBackspace = dlg.validator->inputs; }),
       user::type(kNumber, "\b"), user::call(look), user::call([&](HWND) {
         EXPECT_EQ(dlg.validator->inputs, inputsBeforeBackspace);  // never checked
       }),
       user::click(IDCANCEL)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  // In turn: "x" refused after "1"; "a" refused at caret 1 of "15"; "e" accepted there, giving
  // "1e5" with the caret at 2; then Backspace, which returns to "15" and caret 1.
  EXPECT_EQ(seen,
            (std::vector<Snapshot>{
                {"1", 1, 1, true}, {"15", 1, 1, false}, {"1e5", 2, 2, true}, {"15", 1, 1, true}}));
  EXPECT_TRUE(messageBoxLog().empty());
}

TEST_F(EditTest, TabOnAnInvalidTextShowsOneMessageAndKeepsTheFocus) {
  QuotaDlg dlg(thread);
  std::vector<int> focus;
  // Neither 9 is an expected result, so the checks below fail if getSelection writes nothing.
  unsigned long start = 9, end = 9;
  const auto where = [&](HWND) { focus.push_back(GetDlgCtrlID(GetFocus())); };
  // "1e5-" holds only characters a number may contain, so typing accepts it, but it is no whole
  // number and the first Tab is held back. Backspace leaves "1e5", and the second Tab passes.
  expectDialog(kDialog, {user::call([&](HWND) { dlg.letters->setText("quota"); }),
                         user::type(kNumber, "1e5-"), user::key(VK_TAB), user::call(where),
                         user::type(kNumber, "\b"), user::key(VK_TAB), user::call(where),
                         user::call([&](HWND) { dlg.letters->getSelection(start, end); }),
                         user::click(IDCANCEL)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  EXPECT_EQ(focus, (std::vector<int>{kNumber, kLetters}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Valore non valido"}));
  EXPECT_EQ(start, 0u);  // Tab selects all of the next edit
  EXPECT_EQ(end, 5u);
}

TEST_F(EditTest, LeavingAnInvalidEditBringsTheFocusBackWithOneMessage) {
  QuotaDlg dlg(thread);
  int focus = 0;
  // Both texts are invalid. The click moves the focus to the letters edit, and when the number
  // edit takes it back, the letters edit loses it in turn; that second loss must not bring up
  // another message.
  expectDialog(kDialog, {user::call([&](HWND) { dlg.letters->setText("123"); }),  // invalid too
                         user::type(kNumber, "1.2.3"), user::click(kLetters),
                         user::call([&](HWND) { focus = GetDlgCtrlID(GetFocus()); }),
                         user::click(IDCANCEL)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  EXPECT_EQ(focus, kNumber);
  // Only the number edit spoke; the letters edit validated nothing meanwhile.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Valore non valido"}));
}

TEST_F(EditTest, CancelPassesAnInvalidEditWithoutMessage) {
  QuotaDlg dlg(thread);
  // "--" would be refused on leaving the edit, yet Cancel must close the dialog without validating
  // it.
  expectDialog(kDialog, {user::type(kNumber, "--"), user::click(IDCANCEL)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  EXPECT_TRUE(messageBoxLog().empty());
}

TEST_F(EditTest, OptionAtEndChecksOnlyTypingAtTheEnd) {
  QuotaDlg dlg(thread);
  std::vector<std::string> texts;
  const auto look = [&](HWND) { texts.push_back(dlg.digitsAtEnd->getText()); };
  expectDialog(kDialog, {user::type(kDigitsAtEnd, "12x"), user::call(look),  // refused at the end
                         user::call([&](HWND) { dlg.digitsAtEnd->setSelection(1, 1); }),
                         user::type(kDigitsAtEnd, "y"), user::call(look),  // inside: kept
                         user::key(0x23),  // End reaches the end of an invalid text
                         user::click(IDCANCEL)});
  EXPECT_EQ(dlg.doModal(), IDCANCEL);
  // "x" came at the end of "12" and was dropped; "y" came at position 1, inside the text, and
  // stayed although it is no digit.
  EXPECT_EQ(texts, (std::vector<std::string>{"12", "1y2"}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Carattere inserito non valido."}));
}

TEST(CharSetTest, PatternsReadBackslashesRangesAndDashes) {
  // A dash makes a range only between two characters in rising order. "z-a" keeps just its two
  // ends, a leading, trailing or escaped dash is a member, and a lone backslash at the end adds
  // nothing. "0-9.eE+-" gives ten digits and five signs, 15 in all.
  const struct {
    const char* pattern;
    const char* members;
    int count;
  } cases[] = {
      {"a-z", "amz", 26},          {"z-a", "za", 2},  {"\\-", "-", 1},         {"-a", "-a", 2},
      {"0-9.eE+-", "09.eE+-", 15}, {"ab\\", "ab", 2}, {"a-\xE0", "a-\xE0", 3},  // 0xE0 is below "-"
                                                                                // as a signed byte:
                                                                                // no range
  };
  for (const auto& c : cases) {
    GCharSet set(c.pattern);
    int count = 0;
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
    // Summing works only if has returns exactly 1 for a member, which the next loop checks.
    for (int ch = 0; ch < 256; ++ch) count += set.has(static_cast<unsigned char>(ch));
    EXPECT_EQ(count, c.count) << c.pattern;
    for (const char* p = c.members; *p; ++p)
      EXPECT_EQ(set.has(static_cast<unsigned char>(*p)), 1) << c.pattern << " " << *p;
  }
}

TEST(CharSetTest, SetOperations) {
  GCharSet digits("0-9"), letters("a-f");
  GCharSet both = digits | letters;
  EXPECT_EQ(both.has('5') + both.has('c'), 2);
  EXPECT_TRUE((digits & letters).isEmpty());
  // Takes the letters out of the union again, which leaves the digits because the two sets share
  // no member.
  both -= letters;
  EXPECT_TRUE(both == digits);
  EXPECT_TRUE(~GCharSet(~digits) == digits);
  EXPECT_EQ((~digits).has('0'), 0);
  // Eight characters share a byte: 'A' is 65, so it lies in byte 65 / 8 = 8, at bit 65 % 8 = 1,
  // whose mask is 0x02.
  EXPECT_EQ(GBitSet::loc('A'), 8);
  EXPECT_EQ(GBitSet::mask('A'), 0x02);
}

TEST(ValidatorTest, DoubleValidatorLeavesOnlyWholeNumbers) {
  GDoubleValidator v;
  // typed is the loose answer while the user is still writing, left the strict one for the
  // finished text. "1e" must pass the first, or "1e5" could never be typed. Empty text passes
  // both.
  const struct {
    const char* text;
    bool typed, left;
  } cases[] = {
      {"", true, true},      {"12.5", true, true},  {"-1e5", true, true}, {"+.5E-3", true, true},
      {"1e", true, false},   {"1e5-", true, false}, {"--", true, false},  {"1.2.3", true, false},
      {"12a", false, false}, {" 1", false, false},
  };
  for (const auto& c : cases) {
    // isValidInput takes a writable buffer, so it gets a copy and not the literal.
    std::string text = c.text;
    EXPECT_EQ(v.isValidInput(text.data(), false), c.typed) << c.text;
    EXPECT_EQ(v.isValid(c.text), c.left) << c.text;
  }
}

TEST_F(EditTest, SearchFindsWordsForwardsAndBackwards) {
  TestFrame sheet(&editModule(), thread);
  auto* edit =
      new GEdit(&sheet, 1, "a cat.\r\nconcatenate\r\nCat", 0, 0, 200, 60, nullptr, 0, true);
  auto* single = new GEdit(&sheet, 2, "concatenate a cat", 0, 70, 200, 12);
  ASSERT_EQ(sheet.create(), 1);
  // In the first edit "cat" stands at 2, at 11 inside "concatenate", and at 21 as "Cat"; each line
  // break counts as two characters. In the single-line edit it stands at 3 inside a word and at 14
  // alone. So a whole-word search from 3 skips 11 and gives 21. A start past the end, such as 25
  // in a text of 24, finds nothing, and neither does an empty search text.
  const struct {
    GEdit* edit;
    unsigned long start;
    const char* text;
    bool caseSensitive, wholeWord, backwards;
    int found;
  } cases[] = {
      {edit, 0, "cat", false, true, false, 2},    {edit, 3, "cat", false, true, false, 21},
      {edit, 3, "cat", false, false, false, 11},  {edit, 0, "Cat", true, false, false, 21},
      {edit, 24, "cat", false, true, true, 21},   {edit, 21, "cat", false, true, true, 2},
      {edit, 0, "dog", false, false, false, -1},  {edit, 25, "cat", false, false, false, -1},
      {edit, 0, "", false, false, false, -1},     {single, 0, "cat", false, true, false, 14},
      {single, 17, "cat", false, true, true, 14}, {single, 13, "cat", false, true, true, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.edit->search(c.start, c.text, c.caseSensitive, c.wholeWord, c.backwards), c.found)
        << c.text << " from " << c.start;
    // A hit must also be selected, from its first character to just past its last.
    if (c.found >= 0) {
      unsigned long s = 0, e = 0;
      c.edit->getSelection(s, e);
      EXPECT_EQ(s, static_cast<unsigned long>(c.found));
      EXPECT_EQ(e, s + std::strlen(c.text));
    }
  }
  // From the selection: its end forwards, its start backwards.
  edit->setSelection(2, 5);
  EXPECT_EQ(edit->search(0xFFFFFFFFul, "cat", false, true, false), 21);
  // The search above has selected 21 to 24, so this one starts at 21 and not at 2; the two lines
  // depend on their order.
  EXPECT_EQ(edit->search(0xFFFFFFFFul, "cat", false, true, true), 2);
}

TEST_F(EditTest, LinesAndSubTextsOfMultiLineText) {
  TestFrame sheet(&editModule(), thread);
  auto* edit =
      new GEdit(&sheet, 1, "a cat.\r\nconcatenate\r\nCat", 0, 0, 200, 60, nullptr, 0, true);
  auto* single = new GEdit(&sheet, 2, "quota", 0, 70, 200, 12);
  auto* limited = new GEdit(&sheet, 3, "", 0, 90, 200, 12, nullptr, 6);
  ASSERT_EQ(sheet.create(), 1);
  EXPECT_EQ(limited->getLimitText(), 5u);  // the limit counts the terminator
  EXPECT_EQ(edit->getStyle() & ES_MULTILINE, ES_MULTILINE);
  EXPECT_EQ(edit->getNumLines(), 3);
  EXPECT_EQ(single->getNumLines(), 1);
  EXPECT_EQ(edit->getLineIndex(2), 21);
  EXPECT_EQ(edit->getLineFromPos(12), 1);
  std::string line;
  EXPECT_EQ(edit->getTextLine(1, line), 11);
  EXPECT_EQ(line, "concatenate");
  EXPECT_EQ(edit->getTextLine(2, line), 3);
  EXPECT_EQ(line, "Cat");
  EXPECT_EQ(single->getTextLine(0, line), 5);
  EXPECT_EQ(line, "quota");
  char buffer[32];
  // "concatenate" needs 12 bytes with its terminator. With 5 the line is cut to four characters
  // and the result is false; a size of 0 fails too.
  EXPECT_FALSE(edit->getLine(buffer, 5, 1));
  EXPECT_STREQ(buffer, "conc");
  EXPECT_TRUE(edit->getLine(buffer, 12, 1));
  EXPECT_STREQ(buffer, "concatenate");
  EXPECT_FALSE(edit->getLine(buffer, 0, 1));
  // The end is exclusive: positions 4 to 9 are copied, line break included. A start beyond the end
  // gives an empty string.
  edit->getSubText(buffer, 4, 10);
  EXPECT_STREQ(buffer, "t.\r\nco");
  edit->getSubText(buffer, 10, 4);
  EXPECT_STREQ(buffer, "");
  // The unselected characters of the selection's lines.
  edit->setSelection(4, 10);
  // Position 4 leaves four characters before the selection on the first line, and position 10
  // leaves nine after it on the second, which ends at 19.
  EXPECT_EQ(edit->getLineLength(-1), 4 + 9);
  EXPECT_EQ(edit->getLineIndex(-1), 8);  // the caret's line
  // The line goes together with its break, so "Cat" moves up to position 8.
  EXPECT_TRUE(edit->deleteLine(1));
  EXPECT_EQ(edit->getText(), "a cat.\r\nCat");
  edit->setSelection(9, 9);
  // The last line has no break of its own, and the one before it stays.
  EXPECT_TRUE(edit->deleteLine(-1));  // the caret's, the last line
  EXPECT_EQ(edit->getText(), "a cat.\r\n");
  EXPECT_FALSE(edit->deleteLine(5));
  char* text = single->lockBuffer();
  EXPECT_STREQ(text, "quota");
  text[0] = 'Q';
  // The change made in the buffer reaches the control because of the true passed here.
  single->unlockBuffer(text, true);
  EXPECT_EQ(single->getText(), "Quota");
  // The argument's type picks the format: a double is written with six decimals, a long without
  // any.
  single->setValue(2.5);
  EXPECT_EQ(single->getText(), "2.500000");
  single->setValue(-7L);
  EXPECT_EQ(single->getText(), "-7");
  single->clear();
  EXPECT_EQ(single->getText(), "");
  EXPECT_FALSE(single->deleteSelection());
}

}  // namespace
