// Locale-free formatting and parsing of integers and doubles.

#include "number/Number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace num {
namespace {

// Formats numbers with std::to_chars and parses them with hand-written scanners, so the host's
// locale cannot change a result. The formatters write into a buffer large enough for the result
// and return the used part. The scanners skip white space, take a sign, walk the digits and return
// the index after the number, or 0 when there is none; the parse functions call them and drop that
// count. No state is kept between calls.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

std::string nonFinite(double value) {
  // A NaN compares false with 0, so its sign has to come from the sign bit.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string formatInt(int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string formatInt(int64_t value, int width, bool zeroPad) {
  std::string digits = formatInt(value);
  if (width <= 0 || static_cast<std::size_t>(width) <= digits.size()) return digits;
  std::size_t pad = static_cast<std::size_t>(width) - digits.size();
  if (!zeroPad) return std::string(pad, ' ') + digits;
  // The zeros go between sign and digits: -42 in width 6 has 3 characters, gets 3 zeros and
  // becomes -00042.
  std::size_t signLen = value < 0 ? 1 : 0;
  return digits.substr(0, signLen) + std::string(pad, '0') + digits.substr(signLen);
}

std::string formatHex(uint32_t value, bool upper) {
  static const char lower[] = "0123456789abcdef";
  static const char upperDigits[] = "0123456789ABCDEF";
  const char* set = upper ? upperDigits : lower;
  char buf[8];
  int n = 0;
  // Digits are stored lowest first, 0x2F as F and then 2, and read back in reverse below. Testing
  // at the end lets 0 yield one digit; 32 bits need at most 8.
  do {
    buf[n++] = set[value & 0xF];
    value >>= 4;
  } while (value != 0);
  std::string out;
  while (n > 0) out += buf[--n];
  return out;
}

std::string formatFixed(double value, int precision) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (precision < 0) precision = 6;
  // 309 integer digits, a sign, a point and the decimals; on the stack for
  // the usual precisions, so that a short result costs no allocation.
  const std::size_t size = static_cast<std::size_t>(precision) + 320;
  char local[400];
  // Up to precision 80 the size is at most 400 and this string stays empty; from 81 on it provides
  // the buffer.
  std::string heap(size > sizeof local ? size : 0, '\0');
  char* buf = size > sizeof local ? heap.data() : local;
  auto res = std::to_chars(buf, buf + size, value, std::chars_format::fixed, precision);
  return std::string(buf, res.ec == std::errc() ? res.ptr : buf);
}

std::string formatGeneral(double value, int precision) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (precision < 0) precision = 6;
  if (precision == 0) precision = 1;
  std::string buf(static_cast<std::size_t>(precision) + 32, '\0');
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general,
                           precision);
  buf.resize(res.ec == std::errc() ? static_cast<std::size_t>(res.ptr - buf.data()) : 0);
  return buf;
}

std::size_t scanInt(std::string_view text, int32_t& value) {
  value = 0;
  std::size_t i = skipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !isDigit(text[i])) return 0;
  int64_t acc = 0;
  const int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Once the value reaches 2^31 it stops growing, so int64_t cannot overflow, but the loop still
    // passes the remaining digits so that the returned count covers them.
    if (acc < limit) acc = acc * 10 + (text[i] - '0');
  }
  // The limit is INT32_MAX + 1 because the negative side reaches one further: -2147483648 is kept
  // exactly, while +2147483648 is cut to 2147483647 below.
  if (acc > limit) acc = limit;
  if (negative) acc = -acc;
  if (acc > std::numeric_limits<int32_t>::max()) acc = std::numeric_limits<int32_t>::max();
  value = static_cast<int32_t>(acc);
  return i;
}

int32_t parseInt(std::string_view text) {
  int32_t value = 0;
  scanInt(text, value);
  return value;
}

std::size_t scanDouble(std::string_view text, double& value) {
  value = 0.0;
  std::size_t i = skipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;

  // Measure the decimal notation by hand so that nothing but it is accepted.
  // Its digits are gathered too, up to 19 of them, for the exact short way
  // below.
  std::size_t intDigits = 0, fracDigits = 0;
  long long leadingZeros = 0;  // zeros before the first significant digit
  bool significant = false;
  uint64_t mantissa = 0;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) {
    if (text[i] != '0') significant = true;
    if (significant) ++intDigits;
    // Nineteen digits stay below 10^19 and fit in 64 bits. Leading zeros count towards the 19 as
    // well.
    if (++digits <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
    ++i;
  }
  std::size_t rawInt = i - start;
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    while (j < text.size() && isDigit(text[j])) {
      if (!significant) {
        if (text[j] == '0')
          ++leadingZeros;
        else
          significant = true;
      }
      if (++digits <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(text[j] - '0');
      ++fracDigits;
      ++j;
    }
    if (rawInt == 0 && fracDigits == 0) return 0;
    i = j;
  } else if (rawInt == 0) {
    return 0;
  }
  long long exponent = 0;
  bool exponentWritten = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    // The exponent is taken only when a digit follows; otherwise i stays before the e, and "2e+"
    // reads as 2 with one character used.
    if (j < text.size() && isDigit(text[j])) {
      for (; j < text.size() && isDigit(text[j]); ++j) {
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      }
      if (expNegative) exponent = -exponent;
      exponentWritten = true;
      i = j;
    }
  }

  // Digits that make an integer up to 2^53 over a power of ten up to 1e22:
  // both are exact doubles, so their quotient is the correctly rounded
  // value, the one from_chars gives.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // For "-0.25" the mantissa is 25 and fracDigits is 2, so the result is 25 / 100 with the sign
  // put on afterwards.
  if (!exponentWritten && digits <= 19 && mantissa <= (uint64_t{1} << 53) && fracDigits <= 22) {
    const double quotient = static_cast<double>(mantissa) / kPowersOfTen[fracDigits];
    value = negative ? -quotient : quotient;
    return i;
  }

  // std::from_chars accepts no plus sign, so the span begins after the sign, which is applied at
  // the end.
  double parsed = 0.0;
  auto res =
      std::from_chars(text.data() + start, text.data() + i, parsed, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow and underflow share one error code, so the decimal position of the first
    // significant digit tells them apart: "1e999" gives 999 + 1 = 1000 and the largest double,
    // "0.000001e-400" gives -400 - 5 = -405 and 0.
    long long magnitude =
        exponent + (intDigits > 0 ? static_cast<long long>(intDigits) : -leadingZeros);
    parsed = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (res.ec != std::errc()) {
    return 0;
  }
  if (std::isinf(parsed)) parsed = std::numeric_limits<double>::max();
  value = negative ? -parsed : parsed;
  return i;
}

double parseDouble(std::string_view text) {
  double value = 0.0;
  scanDouble(text, value);
  return value;
}

}  // namespace num
