#pragma once
// Character sets and the validators an edit control owns: a validator
// decides which texts may be typed (isValidInput) and left behind (isValid)
// and shows its message (error) when a text fails.

#include <nzk/NzkTypes.h>
#include <nzk/nzk_export.h>

#include <cstdint>

class GWnd;

// 256 bits, bit c & 7 of byte c >> 3 for the character c.
class NZK_EXPORT GBitSet {
 public:
  GBitSet() = default;

  int has(unsigned char c) const { return (m_bits[loc(c)] & mask(c)) ? 1 : 0; }
  void enableItem(unsigned char c) { m_bits[loc(c)] |= mask(c); }
  void enableItem(const GBitSet& set);
  void disableItem(unsigned char c) { m_bits[loc(c)] &= static_cast<uint8_t>(~mask(c)); }
  void disableItem(const GBitSet& set);
  GBitSet& operator+=(unsigned char c) {
    enableItem(c);
    return *this;
  }
  GBitSet& operator-=(unsigned char c) {
    disableItem(c);
    return *this;
  }
  GBitSet& operator+=(const GBitSet& set);
  GBitSet& operator|=(const GBitSet& set);
  GBitSet& operator-=(const GBitSet& set);
  GBitSet& operator&=(const GBitSet& set);
  GBitSet operator~() const;
  int isEmpty() const;
  static int loc(unsigned char c) { return (c >> 3) & 31; }
  static uint8_t mask(unsigned char c) { return masks[c & 7]; }

  static const uint8_t masks[8];

  friend NZK_EXPORT GBitSet operator&(const GBitSet& a, const GBitSet& b);
  friend NZK_EXPORT GBitSet operator|(const GBitSet& a, const GBitSet& b);
  friend NZK_EXPORT bool operator==(const GBitSet& a, const GBitSet& b);

 private:
  uint8_t m_bits[32] = {};
};

// A set of characters, also from a pattern: a backslash adds the character
// after it, "x-y" adds x up to y (a range only when y is above "-" and x
// below y, as signed 8-bit values), any other character adds itself.
class NZK_EXPORT GCharSet : public GBitSet {
 public:
  GCharSet() = default;
  GCharSet(const GBitSet& set) : GBitSet(set) {}
  GCharSet(const char* pattern);
};

class NZK_EXPORT GValidator {
 public:
  // Option bit: check while typing only text typed at the end.
  enum : int { optionAtEnd = 4 };

  GValidator() = default;
  virtual ~GValidator();
  // Shows why a text failed; does nothing here.
  virtual void error(GWnd* owner);
  // May change the text in place within its buffer; accepts everything here.
  virtual bool isValidInput(char* text, bool suppressFill);
  virtual bool isValid(const char* text);

  // isValid, and on failure error (owner).
  bool valid(const char* text, GWnd* owner);
  bool hasOption(int option) const { return (m_options & option) != 0; }
  void setOption(int option) { m_options |= option; }
  void unsetOption(int option) { m_options &= ~option; }

 protected:
  int m_options = 0;
};

// Accepts a text when each of its characters is in the set.
class NZK_EXPORT GFilterValidator : public GValidator {
 public:
  GFilterValidator(const GCharSet& chars) : m_validChars(chars) {}

  void error(GWnd* owner) override;
  bool isValidInput(char* text, bool suppressFill) override;
  bool isValid(const char* text) override;
  const GCharSet& getValidChars() const { return m_validChars; }
  void setValidChars(const GCharSet& chars) { m_validChars = chars; }

 protected:
  GCharSet m_validChars;
};

// Digits, ".", "e", "E", "+" and "-" may be typed; a text is left behind
// only empty or as one whole decimal number.
class NZK_EXPORT GDoubleValidator : public GFilterValidator {
 public:
  GDoubleValidator();

  void error(GWnd* owner) override;
  bool isValid(const char* text) override;
};
