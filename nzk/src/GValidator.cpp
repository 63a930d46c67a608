// Character sets and the filter and number validators of edit controls.

#include <number/Number.h>
#include <nzk/GModule.h>
#include <nzk/GValidator.h>
#include <nzk/GWnd.h>
#include <platform/MessageBox.h>

#include <cstring>
#include <string>

// Character sets.

const uint8_t GBitSet::masks[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

void GBitSet::enableItem(const GBitSet& set) { *this |= set; }
void GBitSet::disableItem(const GBitSet& set) { *this -= set; }

GBitSet& GBitSet::operator+=(const GBitSet& set) { return *this |= set; }

GBitSet& GBitSet::operator|=(const GBitSet& set) {
  for (int i = 0; i < 32; ++i) m_bits[i] |= set.m_bits[i];
  return *this;
}

// Set difference: each bit present in the argument is cleared here and the others stay. The
// complement is computed as an int, so the cast cuts it back to one byte.
GBitSet& GBitSet::operator-=(const GBitSet& set) {
  for (int i = 0; i < 32; ++i) m_bits[i] &= static_cast<uint8_t>(~set.m_bits[i]);
  return *this;
}

GBitSet& GBitSet::operator&=(const GBitSet& set) {
  for (int i = 0; i < 32; ++i) m_bits[i] &= set.m_bits[i];
  return *this;
}

// The complement covers all 256 byte values, so inverting a set without the zero character yields
// one that contains it.
GBitSet GBitSet::operator~() const {
  GBitSet r;
  for (int i = 0; i < 32; ++i) r.m_bits[i] = static_cast<uint8_t>(~m_bits[i]);
  return r;
}

int GBitSet::isEmpty() const {
  for (uint8_t b : m_bits)
    if (b) return 0;
  return 1;
}

GBitSet operator&(const GBitSet& a, const GBitSet& b) {
  GBitSet r = a;
  return r &= b;
}

GBitSet operator|(const GBitSet& a, const GBitSet& b) {
  GBitSet r = a;
  return r |= b;
}

bool operator==(const GBitSet& a, const GBitSet& b) {
  return std::memcmp(a.m_bits, b.m_bits, sizeof a.m_bits) == 0;
}

// Reads the pattern left to right, taking a dash as a range only between two characters whose
// right one sorts above the dash itself. "0-9.eE+-" adds '0', then '1' to '9', then the single
// characters; its last dash has no right neighbour and is added literally. A null pattern adds
// nothing.
GCharSet::GCharSet(const char* pattern) {
  if (!pattern) return;
  const size_t n = std::strlen(pattern);
  // Characters compare as signed 8-bit values, whatever plain char is.
  const auto sc = [&](size_t i) { return static_cast<int>(static_cast<int8_t>(pattern[i])); };
  const auto uc = [&](size_t i) { return static_cast<unsigned char>(pattern[i]); };
  for (size_t i = 0; i < n;) {
    if (pattern[i] == '\\') {
      // A lone backslash at the end has nothing to escape and is dropped.
      if (i + 1 >= n) break;
      enableItem(uc(i + 1));
      i += 2;
    } else if (pattern[i] == '-' && i > 0 && i + 1 < n && sc(i + 1) > static_cast<int>('-')) {
      if (sc(i - 1) < sc(i + 1)) {
        for (int c = sc(i - 1) + 1; c <= sc(i + 1); ++c)
          enableItem(static_cast<unsigned char>(static_cast<int8_t>(c)));
      } else {
        // With no ascending range, as in "9-0", just the right end is added; the left end went in
        // on the previous step.
        enableItem(uc(i + 1));
      }
      i += 2;
    } else {
      enableItem(uc(i));
      ++i;
    }
  }
}

// Validators.

GValidator::~GValidator() = default;
void GValidator::error(GWnd*) {}
bool GValidator::isValidInput(char*, bool) { return true; }
bool GValidator::isValid(const char*) { return true; }

// Runs the check and reports a failure through error(), so a caller needs no message of its own.
bool GValidator::valid(const char* text, GWnd* owner) {
  if (isValid(text)) return true;
  error(owner);
  return false;
}

namespace {

enum : unsigned long {
  kInvalidCharacter = 1,
  kErrorCaption = 4,
  kInvalidValue = 5,
};

void showError(GWnd* owner, unsigned long textId) {
  const std::string text = nzkModule.loadString(textId);
  const std::string caption = nzkModule.loadString(kErrorCaption);
  platform::MessageBoxA(owner ? owner->getHandle() : nullptr, text.c_str(), caption.c_str(),
                        platform::MB_ICONEXCLAMATION);
}

// Null and empty text both pass, so an empty field counts as valid input.
bool allIn(const GCharSet& set, const char* text) {
  if (!text) return true;
  for (const char* p = text; *p; ++p)
    if (!set.has(static_cast<unsigned char>(*p))) return false;
  return true;
}

}  // namespace

void GFilterValidator::error(GWnd* owner) { showError(owner, kInvalidCharacter); }
bool GFilterValidator::isValidInput(char* text, bool) { return allIn(m_validChars, text); }
bool GFilterValidator::isValid(const char* text) { return allIn(m_validChars, text); }

GDoubleValidator::GDoubleValidator() : GFilterValidator(GCharSet("0-9.eE+-")) {}

void GDoubleValidator::error(GWnd* owner) { showError(owner, kInvalidValue); }

// Allowed characters alone are not enough: "e+-" passes the set but is no number. The result of
// scanDouble must therefore equal the full text length. Empty text is accepted before the scan,
// and the parsed value is discarded.
bool GDoubleValidator::isValid(const char* text) {
  if (!allIn(m_validChars, text)) return false;
  if (!text || !*text) return true;
  double value = 0;
  const std::string_view whole(text);
  return num::scanDouble(whole, value) == whole.size();
}
