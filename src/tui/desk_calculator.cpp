// The desk calculator's arithmetic and display.
#include "tui/desk_calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tui {

namespace {

constexpr double kLimit = 1e12;  // the first value of 13 digits

}  // namespace

std::string DeskCalculator::Format(double value) {
  if (!std::isfinite(value)) return {};
  // Rounded to the display's digits first, so 999999999999.6 overflows.
  int whole = 1;
  // Counting stops at 13, so a huge value is refused without being divided all the way down.
  for (double a = std::fabs(value); a >= 10 && whole <= kDigits; a /= 10) ++whole;
  if (whole > kDigits) return {};
  char buf[64];
  // The digits that whole leaves over become decimals: 1234.5 has 4, so it prints with 8 as
  // 1234.50000000. Below 1 the leading zero uses up a digit too.
  std::snprintf(buf, sizeof buf, "%.*f", kDigits - whole, value);
  std::string s = buf;
  if (std::fabs(std::strtod(buf, nullptr)) >= kLimit) return {};
  // Zeros are stripped only behind a point; 120000000000 prints without one and must keep its own.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -1e-13 rounds to -0.00000000000 and would be left as -0.
  if (s == "-0") s = "0";
  return s;
}

void DeskCalculator::PressAll(std::string_view keys) {
  for (char k : keys) Press(k);
}

void DeskCalculator::Press(char key) {
  if (key >= '0' && key <= '9') return Digit(key);
  switch (key) {
    case ckPoint: return Point();
    case ckClear: return Clear();
    // Drops only the entry; operand_ and op_ stay, so 5 + 3 E 4 = gives 9.
    case ckClearEntry:
      if (failed_) return Clear();
      display_ = "0";
      fresh_ = true;
      haveEntry_ = false;
      return;
    case ckBackspace: return Backspace();
    case ckAdd:
    case ckSubtract:
    case ckMultiply:
    case ckDivide: return Operator(key);
    case ckEquals: return Equals();
    case ckPercent: return Percent();
    case ckChangeSign: return ChangeSign();
    default: return;
  }
}

bool DeskCalculator::Enter(std::string_view text) {
  std::string t(text);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\r' || t.back() == '\n')) t.pop_back();
  const std::size_t from = t.find_first_not_of(' ');
  if (from == std::string::npos) return false;
  t.erase(0, from);
  // strtod alone would also take inf, nan, hexadecimal and exponents. Misplaced signs or points,
  // as in 1-2, are caught by the end check below.
  if (t.find_first_not_of("+-0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0') return false;
  // Formatted before any member changes, so a refused text leaves even an error display in place.
  const std::string shown = Format(v);
  if (shown.empty()) return false;
  if (failed_) Clear();
  display_ = shown;
  fresh_ = true;
  haveEntry_ = true;
  return true;
}

void DeskCalculator::Clear() {
  display_ = "0";
  operand_ = 0;
  op_ = 0;
  fresh_ = true;
  haveEntry_ = false;
  failed_ = false;
}

int DeskCalculator::DigitCount() const {
  int n = 0;
  for (char c : display_)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

// Arithmetic goes on from the rounded display, not a hidden exact result: 1 / 3 = shows
// 0.33333333333, and times 3 gives 0.99999999999.
double DeskCalculator::Value() const { return std::strtod(display_.c_str(), nullptr); }

void DeskCalculator::Digit(char d) {
  if (failed_) Clear();
  if (fresh_) {
    display_ = std::string(1, d);
    fresh_ = false;
    haveEntry_ = true;
    return;
  }
  haveEntry_ = true;
  // Replacing the last character avoids a leading zero and keeps a minus: -0, left when -0.5 is
  // backspaced twice, becomes -7 on a 7.
  if (display_ == "0" || display_ == "-0") {
    display_.back() = d;
    return;
  }
  if (DigitCount() < kDigits) display_ += d;
}

void DeskCalculator::Point() {
  if (failed_) Clear();
  if (fresh_) {
    display_ = "0.";
    fresh_ = false;
    haveEntry_ = true;
    return;
  }
  haveEntry_ = true;
  if (display_.find('.') == std::string::npos) display_ += '.';
}

void DeskCalculator::Backspace() {
  if (failed_) return Clear();
  if (fresh_) return;  // a result is not edited
  display_.pop_back();
  if (display_.empty() || display_ == "-") {
    display_ = "0";
    fresh_ = true;
  }
}

void DeskCalculator::Operator(char op) {
  if (failed_) return;
  // Operations chain from left to right without precedence: 2 + 3 * 4 = works out 5 first, then
  // 20. With no new entry, a second operation key just replaces the first.
  if (op_ != 0 && haveEntry_ && !Compute(Value())) return;
  operand_ = Value();
  op_ = op;
  fresh_ = true;
  haveEntry_ = false;
}

void DeskCalculator::Equals() {
  if (failed_) return;
  // haveEntry_ is not asked for here, so 5 + = uses the displayed 5 as the second operand and
  // shows 10.
  if (op_ != 0 && !Compute(Value())) return;
  op_ = 0;
  fresh_ = true;
  haveEntry_ = false;
}

void DeskCalculator::Percent() {
  if (failed_) return;
  // 200 + 10 % shows 20 (so = gives 220); 200 * 10 % shows 0.1 (= gives 20).
  const double v = (op_ == ckAdd || op_ == ckSubtract) ? operand_ * Value() / 100 : Value() / 100;
  Show(v);
  if (failed_) return;
  fresh_ = true;
  // Counts as an entry, so a following operation key computes with it instead of replacing the
  // pending one.
  haveEntry_ = true;
}

void DeskCalculator::ChangeSign() {
  if (failed_) return;
  if (display_ == "0" || display_ == "0.") return;
  if (display_[0] == '-') display_.erase(0, 1);
  else display_.insert(0, 1, '-');
  if (fresh_) haveEntry_ = true;  // a negated result is the next entry
}

bool DeskCalculator::Compute(double value) {
  double r = 0;
  switch (op_) {
    case ckAdd: r = operand_ + value; break;
    case ckSubtract: r = operand_ - value; break;
    case ckMultiply: r = operand_ * value; break;
    case ckDivide:
      if (value == 0) {
        Fail("Division by zero");
        return false;
      }
      r = operand_ / value;
      break;
    default: return true;
  }
  Show(r);
  return !failed_;
}

void DeskCalculator::Show(double value) {
  const std::string s = Format(value);
  if (s.empty()) return Fail("Overflow");
  display_ = s;
}

// The message takes the number's place in display_, so failed_ must be checked before Value is
// used. Digits, the point, both clears and backspace start over; the operation keys, equals,
// percent and sign do nothing until then.
void DeskCalculator::Fail(const char* message) {
  display_ = message;
  failed_ = true;
  op_ = 0;
  operand_ = 0;
  fresh_ = true;
  haveEntry_ = false;
}

}  // namespace tui
