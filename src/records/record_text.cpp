// Small text helpers of the record files.
#include "records/record_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace mero {

std::string CutShort(std::string_view s) {
  return std::string(s.substr(0, kShortMax));
}

std::string CapitalsOf(std::string_view s) {
  std::string out = CutShort(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string TrimSpaces(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

int NumberOfDigits(std::string_view s) {
  std::uint16_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') continue;
    n = static_cast<std::uint16_t>(n * 10u + static_cast<unsigned>(c - '0'));
  }
  return static_cast<std::int16_t>(n);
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

double RoundHalfAway(double r) { return std::round(r); }

}  // namespace mero
