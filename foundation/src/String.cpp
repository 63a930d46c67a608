// The copy-on-write byte string and the SmartString view.

#include "vlaxcore/String.h"

#include <cstring>
#include <string>

#include "number/Number.h"

namespace {

// Implements a byte string whose copies share one counted Srep until one of them changes, and a
// SmartString that compares and measures a text through a pointer. Copying a String raises the
// count, and release lowers it and deletes the Srep at 0. A change either takes its own copy
// through get_own_copy first or puts a new Srep in place of the shared one. Indexing a non-const
// String gives a Cref, which calls read when converted to char and write when assigned.
unsigned char lowerAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Case folding of the ASCII letters only, independent of the locale.
bool equalNoCase(const char* a, const char* b) {
  const auto* p = reinterpret_cast<const unsigned char*>(a);
  const auto* q = reinterpret_cast<const unsigned char*>(b);
  // Both pointers advance together, so a NUL in a after a match means that b ends there too. For
  // "Ab" and "abc" the third pair is NUL against c, which returns false. Neither pointer may be
  // null.
  for (;; ++p, ++q) {
    if (lowerAscii(*p) != lowerAscii(*q)) return false;
    if (*p == 0) return true;
  }
}

int textLength(const char* text) { return static_cast<int>(std::strlen(text)); }

// A buffer of length + 1 bytes; `zeroed` fills it all with NUL, else only
// the terminator is written.
char* newBuffer(int length, bool zeroed) {
  char* buffer = new char[static_cast<std::size_t>(length) + 1];
  if (zeroed) {
    std::memset(buffer, 0, static_cast<std::size_t>(length) + 1);
  } else {
    buffer[length] = '\0';
  }
  return buffer;
}

}  // namespace

// ---- String::Srep ----

String::Srep::Srep(int length) : text(newBuffer(length, true)), length(length), count(1) {}

// The source needs no terminator of its own, only length readable bytes, as newBuffer has written
// the NUL.
String::Srep::Srep(int length, const char* source)
    : text(newBuffer(length, false)), length(length), count(1) {
  std::memcpy(text, source, static_cast<std::size_t>(length));
}

String::Srep::Srep(int firstLength, const char* first, int secondLength, const char* second)
    : text(newBuffer(firstLength + secondLength, false)),
      length(firstLength + secondLength),
      count(1) {
  std::memcpy(text, first, static_cast<std::size_t>(firstLength));
  std::memcpy(text + firstLength, second, static_cast<std::size_t>(secondLength));
}

// Both ends are included: first 2 and last 4 make a length of 3. If the source ends early, the
// rest of the zeroed buffer stays NUL and still counts in the length. first must not lie beyond
// the source's terminator.
String::Srep::Srep(int first, int last, const char* source) : Srep(last - first + 1) {
  const char* from = source + first;
  for (int i = 0; i < length && from[i] != '\0'; ++i) text[i] = from[i];
}

String::Srep::~Srep() { delete[] text; }

// The caller must store the result in rep_. A sole owner gets the same Srep back; otherwise this
// one loses a reference and the copy starts with a count of 1.
String::Srep* String::Srep::get_own_copy() {
  if (count == 1) return this;
  --count;
  return new Srep(length, text);
}

void String::Srep::assign(int newLength, const char* source) {
  // Equal lengths reuse the buffer and its terminator. memmove is needed because the source may
  // overlap the buffer.
  if (newLength == length) {
    std::memmove(text, source, static_cast<std::size_t>(newLength));
    return;
  }
  // The source may lie in the old buffer: copy before freeing it.
  char* buffer = newBuffer(newLength, false);
  std::memcpy(buffer, source, static_cast<std::size_t>(newLength));
  delete[] text;
  text = buffer;
  length = newLength;
}

void String::Srep::resize(unsigned int newSize) {
  int newLength = static_cast<int>(newSize);
  if (newLength == length) return;
  char* buffer = newBuffer(newLength, true);
  // Growing from 3 to 5 keeps 3 bytes and leaves two NULs after them; cutting from 5 to 3 copies
  // only 3.
  std::memcpy(buffer, text, static_cast<std::size_t>(newLength < length ? newLength : length));
  delete[] text;
  text = buffer;
  length = newLength;
}

// ---- String::Cref ----

String::Cref::Cref(String& s, int i) : s_(s), i_(i) {}

String::Cref::operator char() const { return s_.read(i_); }

// The shared text is split off here, on assignment; making the Cref copies nothing.
void String::Cref::operator=(char c) { s_.write(i_, c); }

// ---- String ----

String::String() : rep_(new Srep(0)) {}

String::String(const String& other) : rep_(other.rep_) { ++rep_->count; }

String::String(const char* text) : rep_(new Srep(textLength(text), text)) {}

String::String(unsigned int length) : rep_(new Srep(static_cast<int>(length))) {}

String::String(int first, int last, const char* text) : rep_(new Srep(first, last, text)) {}

String::String(int first, int last, const String& text)
    : rep_(new Srep(first, last, text.c_str())) {}

String::String(Srep* rep) : rep_(rep) {}

String::~String() { release(); }

void String::release() {
  if (--rep_->count == 0) delete rep_;
}

String& String::operator=(const String& other) {
  // Counting the new text before releasing the old one keeps s = s from deleting the text it is
  // about to keep.
  ++other.rep_->count;
  release();
  rep_ = other.rep_;
  return *this;
}

String& String::operator=(const char* text) {
  int length = textLength(text);
  if (rep_->count == 1) {
    rep_->assign(length, text);
  } else {
    // Shared: the old text stays alive with its other owners.
    --rep_->count;
    rep_ = new Srep(length, text);
  }
  return *this;
}

String& String::operator=(char c) {
  const char text[2] = {c, '\0'};
  return *this = text;
}

String& String::operator=(int value) { return *this = num::formatInt(value).c_str(); }

String& String::operator=(unsigned int value) {
  // Widening to 64 bits keeps values above INT_MAX positive.
  return *this = num::formatInt(static_cast<int64_t>(value)).c_str();
}

String& String::operator=(double value) { return *this = num::formatFixed(value, 6).c_str(); }

void String::empty() {
  if (rep_->count == 1) {
    rep_->assign(0, "");
  } else {
    --rep_->count;
    rep_ = new Srep(0);
  }
}

void String::resize(unsigned int length) {
  // Returning before get_own_copy lets a string that already has this length go on sharing.
  if (static_cast<int>(length) == rep_->length) return;
  rep_ = rep_->get_own_copy();
  rep_->resize(length);
}

String& String::operator+=(const String& other) {
  if (other.size() == 0) return *this;
  // The joined text is built before release, so s += s and a pointer into the string's own text
  // still read live bytes.
  Srep* joined = new Srep(rep_->length, rep_->text, other.rep_->length, other.rep_->text);
  release();
  rep_ = joined;
  return *this;
}

String& String::operator+=(const char* text) {
  if (text == nullptr || *text == '\0') return *this;
  Srep* joined = new Srep(rep_->length, rep_->text, textLength(text), text);
  release();
  rep_ = joined;
  return *this;
}

String String::sub(int first, int last) const { return String(first, last, *this); }

void String::check(int i) const {
  // The terminator's position is out of range too: a text of length 3 accepts 0 to 2.
  if (i < 0 || i >= rep_->length) throw Range();
}

void String::write(int i, char c) {
  // Other owners keep the old text. The index is not checked here, since operator[] did so when it
  // made the Cref.
  rep_ = rep_->get_own_copy();
  rep_->text[i] = c;
}

String::Cref String::operator[](int i) {
  check(i);
  return Cref(*this, i);
}

char String::operator[](int i) const {
  check(i);
  return rep_->text[i];
}

char* String::getBuffer() {
  // The caller may write through the pointer, so the text must first belong to this string alone.
  // Such writes do not change the stored length.
  rep_ = rep_->get_own_copy();
  return rep_->text;
}

bool String::equal(const char* text) const { return equalNoCase(rep_->text, text); }

bool String::equal(const String& text) const { return equalNoCase(rep_->text, text.rep_->text); }

// An empty text gives its terminator, the NUL character.
char String::toChar() const { return rep_->text[0]; }

int String::toInt() const { return num::parseInt(rep_->text); }

double String::toDouble() const { return num::parseDouble(rep_->text); }

// ---- SmartString ----

SmartString::SmartString() : text_(nullptr) {}

SmartString::SmartString(const char* text) : text_(text) {}

SmartString& SmartString::operator=(const char* text) {
  // Only the pointer is kept, so the text must outlive its use through this object.
  text_ = text;
  return *this;
}

int SmartString::size() const { return textLength(text_); }

bool SmartString::equal(const char* text) const { return equalNoCase(text_, text); }

bool SmartString::equal(const SmartString& text) const { return equalNoCase(text_, text.text_); }
