// The arithmetic of a desk calculator: a display of at most 12 digits, one
// pending operation, percent, change of sign, clear and clear entry, and an
// error display for division by zero and overflow.
#pragma once

#include <string>
#include <string_view>

namespace tui {

// Keys of the calculator (the keyboard's characters where there is one).
enum CalcKey : char {
  ckPoint = '.', ckAdd = '+', ckSubtract = '-', ckMultiply = '*', ckDivide = '/', ckPercent = '%',
  ckEquals = '=', ckClear = 'C', ckClearEntry = 'E', ckBackspace = '\b', ckChangeSign = '_',
};

class DeskCalculator {
 public:
  static constexpr int kDigits = 12;

  // A digit '0'..'9' or one of the keys above; other characters do nothing.
  void Press(char key);
  // Presses every character of keys in turn.
  void PressAll(std::string_view keys);
  // Takes a number written out (a pasted value) as the entry; false, and
  // nothing changed, when text is not a number the display can show.
  bool Enter(std::string_view text);

  const std::string& Display() const { return display_; }
  bool Failed() const { return failed_; }

  // The value as the display shows it: at most kDigits significant digits,
  // no trailing zeros; empty when it does not fit (overflow).
  static std::string Format(double value);

 private:
  void Clear();
  void Digit(char d);
  void Point();
  void Backspace();
  void Operator(char op);
  void Equals();
  void Percent();
  void ChangeSign();
  // operand_ op_ value, shown; false after an error.
  bool Compute(double value);
  void Show(double value);
  void Fail(const char* message);
  double Value() const;
  int DigitCount() const;

  std::string display_ = "0";
  double operand_ = 0;
  char op_ = 0;
  bool fresh_ = true;        // the next digit starts a new number
  bool haveEntry_ = false;   // a number was entered since the last operation key
  bool failed_ = false;
};

}  // namespace tui
