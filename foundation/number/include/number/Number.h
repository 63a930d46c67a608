#pragma once
// The one number module of the system: formatting and parsing that never
// depend on the host's locale (always a decimal point, never a comma).
// Formatting matches printf in the C locale; parsing follows atoi/atof but
// reads decimal notation only (no hexadecimal, no "inf" or "nan").

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// printf("%d"): decimal integer.
std::string formatInt(int64_t value);
// printf("%*d") and printf("%0*d"): right-aligned in `width` columns, padded
// with spaces or, when `zeroPad`, with zeros after the sign.
std::string formatInt(int64_t value, int width, bool zeroPad = false);
// printf("%X") or printf("%x").
std::string formatHex(uint32_t value, bool upper = true);
// printf("%.*f"): fixed notation with `precision` decimals (6 as "%f").
// Exact for every double, 1e300 included; "inf", "-inf", "nan" as printf.
std::string formatFixed(double value, int precision = 6);
// printf("%.*g").
std::string formatGeneral(double value, int precision = 6);

// atoi: leading white space, an optional sign, decimal digits; stops at the
// first other character; 0 when there is no number. Values beyond the 32-bit
// range saturate to INT32_MIN or INT32_MAX.
int32_t parseInt(std::string_view text);
// atof for decimal notation: white space, sign, digits with an optional point
// and exponent; 0 when there is no number. Values beyond the double range
// saturate to the largest finite magnitude; tiny values give 0. Never NaN
// and never infinity.
double parseDouble(std::string_view text);

// As parseInt and parseDouble, but say how many characters the number took
// (0 when the text holds none, as strtol/strtod leave the end at the start).
std::size_t scanInt(std::string_view text, int32_t& value);
std::size_t scanDouble(std::string_view text, double& value);

}  // namespace num
