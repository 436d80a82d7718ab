// Small text helpers of the record files, on the shared string helpers.
#include "records/record_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "exercise/text_helpers.h"

namespace mero {

std::string CutShort(std::string_view s) {
  return std::string(s.substr(0, kShortMax));
}

std::string CapitalsOf(std::string_view s) { return UpperCase(s.substr(0, kShortMax)); }

std::string TrimSpaces(std::string_view s) { return Trim(s); }

std::string VisibleText(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != 20 && c != 21) || c == 0x7F) ch = '?';
  }
  return out;
}

int NumberOfDigits(std::string_view s) {
  constexpr int kLargest = 32767;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') continue;
    n = n * 10 + (c - '0');
    if (n > kLargest) return kLargest;
  }
  return n;
}

int ItemCountOfDigits(std::string_view s) {
  constexpr long long kLargest = std::numeric_limits<int>::max();
  long long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') continue;
    n = n * 10 + (c - '0');
    if (n > kLargest) return static_cast<int>(kLargest);
  }
  return static_cast<int>(n);
}

std::string DecimalText(long n) { return std::to_string(n); }

std::string TwoDecimals(double r) {
  if (!std::isfinite(r)) r = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string out = buf;
  if (out == "-0.00") out = "0.00";
  return out;
}

double RoundHalfAway(double r) {
  // Half away from zero, without the maths library (the program loads one
  // shared library fewer): a value of 2^52 or more is whole already.
  constexpr double kWhole = 4503599627370496.0;
  if (!(r > -kWhole && r < kWhole)) return r;
  const double whole = static_cast<double>(static_cast<long long>(r));  // towards zero
  const double rest = r - whole;  // exact
  if (rest >= 0.5) return whole + 1;
  if (rest <= -0.5) return whole - 1;
  return whole == 0 && std::signbit(r) ? -0.0 : whole;
}

}  // namespace mero
