// Number texts without locale, trimming, case, file names, rounding, equality.

#include <number/Number.h>
#include <qvr0util/Stringhe.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Wraps the number conversions of the num functions with the library's rules for undefined and
// out-of-range values, and edits texts in place. Values are clamped before they are narrowed, and
// NaN is dealt with before any rounding. The trimming functions share this test, so line breaks
// are not trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double DoubleDaString(const std::string& testo) {
  double valore = 0.0;
  // A count of 0 tells a text without a number from one that reads as zero, which the value alone
  // could not.
  if (num::scanDouble(testo, valore) == 0) return DOUBLE_DA_STRING_INDEFINITO;
  return valore;
}

short IntDaString(const std::string& testo) {
  const int32_t valore = num::parseInt(testo);
  // Without the clamp the cast would wrap: 40000 would become -25536.
  return static_cast<short>(std::clamp<int32_t>(valore, std::numeric_limits<short>::min(),
                                                std::numeric_limits<short>::max()));
}

std::string StringDaDouble(double valore, int larghezza, int decimali) {
  // Written as a negation so that NaN, which fails every comparison, gives the empty text too.
  if (!(valore < 8.5e199)) return std::string();
  std::string testo = num::formatFixed(valore, decimali);
  // The width is a minimum: a longer number is kept whole, and a width of 0 or less adds no
  // padding.
  if (larghezza > 0 && testo.size() < static_cast<std::size_t>(larghezza))
    testo.insert(0, static_cast<std::size_t>(larghezza) - testo.size(), ' ');
  return testo;
}

void StringTrimLeft(std::string& testo) {
  std::size_t i = 0;
  while (i < testo.size() && isBlank(testo[i])) ++i;
  testo.erase(0, i);
}

void StringTrimRight(std::string& testo) {
  std::size_t n = testo.size();
  while (n > 0 && isBlank(testo[n - 1])) --n;
  testo.resize(n);
}

void StringTrimBoth(std::string& testo) {
  // Trimming the end first leaves fewer characters for the left trim to move.
  StringTrimRight(testo);
  StringTrimLeft(testo);
}

void StringToUpper(std::string& testo) {
  for (char& c : testo)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void EstraiIlNomeFile(std::string& path) {
  const std::size_t sep = path.find_last_of("\\/");
  // A path that ends in a separator becomes empty, and one without a separator stays as it is.
  if (sep != std::string::npos) path.erase(0, sep + 1);
}

long LongRound(double valore) {
  if (std::isnan(valore)) return 0;
  // 2^63 (or 2^31 where long is 32 bits) is exact as a double.
  const double limite = std::ldexp(1.0, std::numeric_limits<long>::digits);
  const double arrotondato = std::round(valore);
  if (arrotondato >= limite) return std::numeric_limits<long>::max();
  // The test is strict because -limite is itself the smallest long and converts exactly.
  if (arrotondato < -limite) return std::numeric_limits<long>::min();
  return static_cast<long>(arrotondato);
}

short IntRound(double valore) {
  if (std::isnan(valore)) return 0;
  const double arrotondato = std::round(valore);
  // Both limits of short are exact as doubles, so infinities and large values stop here before the
  // cast.
  if (arrotondato >= std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
  if (arrotondato <= std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
  return static_cast<short>(arrotondato);
}

bool UgualeA(double a, double b) {
  // Settles equal infinities, whose difference would be NaN and fail the test below.
  if (a == b) return true;
  // The tolerance follows the larger magnitude, about 7.5e-9 at 7.52, and shrinks to nothing near
  // zero, so 0 and 1e-300 differ.
  return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}
