#pragma once
// String and number helpers of the utility library: number conversion
// without locale, trimming, case, file-name parts, rounding and equality.

#include <qvr0util/qvr0util_export.h>

#include <string>

// The value a text with no number gives, as the data model's "undefined".
inline constexpr double DOUBLE_DA_STRING_INDEFINITO = 1.7e200;

// The number at the start of a text: leading blanks, sign, decimal digits,
// point, exponent; whatever follows is ignored. 1.7e200 when the text holds no
// number. Decimal only (no hexadecimal, "inf" or "nan").
QVR0UTIL_EXPORT double DoubleDaString(const std::string& testo);
// The integer at the start of a text, clamped to the 16-bit range; 0 when the
// text holds none.
QVR0UTIL_EXPORT short IntDaString(const std::string& testo);
// The value as printf "%*.*f" with the given width and decimals; the empty
// text for an undefined value (8.5e199 or more).
QVR0UTIL_EXPORT std::string StringDaDouble(double valore, int larghezza, int decimali);

// Remove blanks and tabs in place.
QVR0UTIL_EXPORT void StringTrimLeft(std::string& testo);
QVR0UTIL_EXPORT void StringTrimRight(std::string& testo);
QVR0UTIL_EXPORT void StringTrimBoth(std::string& testo);
// ASCII letters to upper case in place; other bytes stay.
QVR0UTIL_EXPORT void StringToUpper(std::string& testo);
// Replaces a path by its file-name part (with its extension), after the last
// "\" or "/".
QVR0UTIL_EXPORT void EstraiIlNomeFile(std::string& path);

// Nearest integer, halves away from zero; clamped to the range of long (0 for
// a value that is not a number).
QVR0UTIL_EXPORT long LongRound(double valore);
// Nearest integer, halves away from zero, clamped to the range of short (0
// for a value that is not a number).
QVR0UTIL_EXPORT short IntRound(double valore);
// Equality within a relative tolerance of 1e-9.
QVR0UTIL_EXPORT bool UgualeA(double a, double b);
