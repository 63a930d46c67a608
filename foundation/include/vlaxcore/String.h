#pragma once
// The owning text type of vlaxcore: a byte string (Windows-1252, no encoding),
// reference-counted with copy on write, and SmartString, a non-owning view of
// a NUL-terminated text.
//
// Two comparison rules: equal() ignores the case of the ASCII letters A to Z,
// operator== and operator!= compare exactly.
// Reference counts are plain (not atomic): a String and its copies are used
// by one thread at a time.

#include <vlaxcore/vlaxcore_export.h>

#include <cstddef>
#include <cstring>

class VLAXCORE_EXPORT String {
 public:
  // Thrown by value by check() (and so by operator[]) for an index outside
  // 0 to size() - 1.
  class VLAXCORE_EXPORT Range {};

  // The shared representation: a buffer of length + 1 bytes whose byte at
  // index length is always NUL.
  struct VLAXCORE_EXPORT Srep {
    char* text;
    int length;
    int count;

    // Buffer of that length filled with NUL bytes.
    explicit Srep(int length);
    // Copy of `text`, which has `length` characters.
    Srep(int length, const char* text);
    // `first` followed by `second`.
    Srep(int firstLength, const char* first, int secondLength, const char* second);
    // Characters of `text` from index first through index last; copying stops
    // at the NUL of `text`, the rest is NUL. Length last - first + 1.
    Srep(int first, int last, const char* text);
    ~Srep();
    Srep(const Srep&) = delete;
    Srep& operator=(const Srep&) = delete;

    // Itself when not shared, else a private copy (count 1) and one count
    // less on itself.
    Srep* get_own_copy();
    // Copies `text` of `length` characters in; the buffer is kept when the
    // length does not change. `text` may point into the own buffer.
    void assign(int length, const char* text);
    // New length; the common prefix stays, new characters are NUL.
    void resize(unsigned int length);
  };

  // What the non-const operator[] returns: reads without copying, writes
  // with copy on write.
  class VLAXCORE_EXPORT Cref {
   public:
    Cref(String& s, int i);
    operator char() const;
    void operator=(char c);

   private:
    String& s_;
    int i_;
  };

  String();
  String(const String& other);
  // `text` must not be null.
  String(const char* text);
  // A text of that length filled with NUL bytes, for the caller to fill
  // (through getBuffer for instance).
  explicit String(unsigned int length);
  // Characters first through last of `text`, padded with NUL bytes past its
  // end; the length is last - first + 1.
  String(int first, int last, const char* text);
  String(int first, int last, const String& text);
  ~String();

  String& operator=(const String& other);
  // `text` must not be null; it may point into this String's own text.
  String& operator=(const char* text);
  // The one-character text; NUL gives the empty text.
  String& operator=(char c);
  // Decimal, as printf "%d".
  String& operator=(int value);
  // Decimal digits, no sign.
  String& operator=(unsigned int value);
  // As printf "%f": six decimals, every integer digit.
  String& operator=(double value);

  void empty();
  // Keeps the first min(old, new) characters; new characters are NUL.
  void resize(unsigned int length);
  String& operator+=(const String& other);
  // A null pointer appends nothing.
  String& operator+=(const char* text);
  // Characters first through last (0 <= first <= size(), last >= first - 1).
  String sub(int first, int last) const;

  // Throws Range unless 0 <= i < size().
  void check(int i) const;
  // Unchecked.
  char read(int i) const { return rep_->text[i]; }
  // Unchecked; takes a private copy when shared.
  void write(int i, char c);
  Cref operator[](int i);
  char operator[](int i) const;

  // The text; valid until this String is next changed or destroyed.
  operator char const*() const { return rep_->text; }
  const char* c_str() const { return rep_->text; }
  // Writable text (private copy when shared); up to size() characters.
  char* getBuffer();
  int size() const { return rep_->length; }

  // Equal once ASCII A to Z are read as a to z; other bytes match exactly.
  bool equal(const char* text) const;
  bool equal(const String& text) const;

  // The first character, NUL for the empty text.
  char toChar() const;
  // As atoi; 0 when there is no number.
  int toInt() const;
  // As atof (decimal notation); 0 when there is no number.
  double toDouble() const;

 protected:
  // Adopts `rep` without changing its count.
  explicit String(Srep* rep);

 private:
  void release();

  Srep* rep_;
};

// A non-owning view of a NUL-terminated text; valid as long as that text.
class VLAXCORE_EXPORT SmartString {
 public:
  SmartString();
  SmartString(const char* text);
  SmartString& operator=(const char* text);

  // Unchecked.
  char operator[](int i) const { return text_[i]; }
  // Bytes before the NUL, counted on every call.
  int size() const;
  // The same rule as String::equal.
  bool equal(const char* text) const;
  bool equal(const SmartString& text) const;
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

inline bool operator==(const String& a, const String& b) {
  return std::strcmp(a.c_str(), b.c_str()) == 0;
}
inline bool operator==(const String& a, const char* b) { return std::strcmp(a.c_str(), b) == 0; }
inline bool operator!=(const String& a, const String& b) { return !(a == b); }

inline String operator+(const String& a, const String& b) {
  String r(a.c_str());
  r += b;
  return r;
}

inline String operator+(const String& a, const char* b) {
  String r(a.c_str());
  r += b;
  return r;
}

inline String operator+(const String& a, char c) {
  String r(static_cast<unsigned int>(a.size() + 1));
  char* p = r.getBuffer();
  std::memcpy(p, a.c_str(), static_cast<std::size_t>(a.size()));
  p[a.size()] = c;
  return r;
}

inline String operator+(const String& a, int value) {
  String number;
  number = value;
  return a + number;
}

inline String operator+(const String& a, double value) {
  String number;
  number = value;
  return a + number;
}

inline bool operator==(const SmartString& a, const char* b) {
  return std::strcmp(a.c_str(), b) == 0;
}
inline bool operator!=(const SmartString& a, const char* b) { return !(a == b); }
