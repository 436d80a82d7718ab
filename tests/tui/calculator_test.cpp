// The calculator: its sums as key sequences and displays (errors included),
// the display's rounding, the window on the screen, the keypad by mouse and
// by keyboard, and the value copied to and taken from the clipboard.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "tui/button.h"
#include "tui/calculator.h"
#include "tui/editor.h"

namespace tui {
namespace {

using testing::ExpectGolden;
using testing::Screen;

TEST(DeskCalculator, KeySequencesAndWhatTheDisplayShows) {
  const struct {
    const char* keys;  // C clear, E clear entry, \b backspace, _ change sign
    const char* shown;
  } cases[] = {
      {"", "0"},
      {"12+3", "3"},
      {"12+3=", "15"},
      {"2*3+4=", "10"},  // worked left to right, as a desk calculator does
      {"2+3*4=", "20"},
      {"12+*3=", "36"},  // a second operation key replaces the first
      {"5+=", "10"},
      {"10/4=", "2.5"},
      {"1/3=", "0.33333333333"},  // the leading zero takes one of the twelve places
      {"2/3=", "0.66666666667"},
      {"0.1+0.2=", "0.3"},
      {"3-5=", "-2"},
      {"3-5=_", "2"},
      {"5_", "-5"},
      {"5_+2=", "-3"},
      {"0_", "0"},
      {"..5", "0.5"},
      {"1.2.3", "1.23"},
      {"007", "7"},
      {"1234567890123", "123456789012"},  // twelve digits at most
      {"123\b", "12"},
      {"1\b", "0"},
      {"1\b5", "5"},
      {"12+3=\b", "15"},  // a result is not edited
      {"12+3E", "0"},
      {"12+3E4=", "16"},  // clear entry keeps the operation
      {"12+3C", "0"},
      {"12+3C4=", "4"},  // clear forgets it
      {"200+10%", "20"},
      {"200+10%=", "220"},
      {"200-10%=", "180"},
      {"200*10%", "0.1"},
      {"200*10%=", "20"},
      {"50%", "0.5"},
      {"7/0=", "Division by zero"},
      {"7/0+", "Division by zero"},
      {"7/0=+", "Division by zero"},  // operation keys wait for a new number
      {"7/0=+3=", "3"},
      {"7/0=5", "5"},
      {"7/0=C", "0"},
      {"7/0=\b", "0"},
      {"7/0=E", "0"},
      {"999999999999+1=", "Overflow"},
      {"9999999*9999999=", "Overflow"},
      {"999999*999999=", "999998000001"},
      {"999999999999_-1=", "Overflow"},
      {"99999999999.9+0.1=", "100000000000"},
  };
  for (const auto& c : cases) {
    DeskCalculator calc;
    calc.PressAll(c.keys);
    EXPECT_EQ(calc.Display(), c.shown) << c.keys;
    EXPECT_EQ(calc.Failed(), c.shown[0] == 'D' || c.shown[0] == 'O') << c.keys;
  }
}

TEST(DeskCalculator, ResultsAreRoundedToTheDisplaysTwelveDigits) {
  const struct {
    double value;
    const char* shown;  // "" for overflow
  } cases[] = {
      {0, "0"},           {-0.0, "0"},        {2.5, "2.5"},           {-2.5, "-2.5"},
      {1e-13, "0"},       {123.456, "123.456"}, {999999999999.4, "999999999999"},
      {999999999999.6, ""}, {1e12, ""},       {-1e12, ""},            {1.0 / 0.0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DeskCalculator::Format(c.value), c.shown) << c.value;
}

TEST(DeskCalculator, EnteredTextMustBeANumberTheDisplayCanShow) {
  const struct {
    const char* text;
    bool taken;
    const char* shown;
  } cases[] = {
      {"2.5", true, "2.5"},   {" -12 \r", true, "-12"}, {"abc", false, "7"},
      {"1e5", false, "7"},    {"", false, "7"},          {"1234567890123", false, "7"},
  };
  for (const auto& c : cases) {
    DeskCalculator calc;
    calc.Press('7');
    EXPECT_EQ(calc.Enter(c.text), c.taken) << c.text;
    EXPECT_EQ(calc.Display(), c.shown) << c.text;
  }
}

struct CalcScreen : Screen {
  CalcScreen() {
    SetEditorClipboard(&clipboard);
    calc = new Calculator();
    app->GetDesktop()->Insert(calc);
  }
  ~CalcScreen() { SetEditorClipboard(nullptr); }
  // Screen cell of the middle of the keypad button with this caption.
  Point Key(const std::string& caption) {
    for (View* v : calc->Children()) {
      auto* b = dynamic_cast<Button*>(v);
      if (b != nullptr && b->title == caption) return b->MakeGlobal({b->size.x / 2 - 1, 0});
    }
    ADD_FAILURE() << "no button " << caption;
    return {};
  }
  const std::string& Shown() const { return calc->display->calc.Display(); }
  std::string clipboard;
  Calculator* calc = nullptr;
};

TEST(Calculator, WindowWithDisplayAndKeypad) {
  CalcScreen s;
  s.RunScript("\"12+3=\"");
  EXPECT_EQ(s.Shown(), "15");
  ExpectGolden("calculator", s.Text());
}

TEST(Calculator, KeypadButtonsWorkWithTheMouseAndKeysStayOnTheDisplay) {
  CalcScreen s;
  for (const char* caption : {"7", "+", "8", "="}) {
    const Point at = s.Key(caption);
    s.term.PushClick(at.x, at.y);
  }
  s.RunScript("");
  EXPECT_EQ(s.Shown(), "15");
  // After the clicks the keyboard still reaches the display.
  s.RunScript("\"*2\" Enter");
  EXPECT_EQ(s.Shown(), "30");
  s.RunScript("Backspace Del \"9\" Enter");
  EXPECT_EQ(s.Shown(), "9");
}

TEST(Calculator, TheValueGoesToTheClipboardAndANumberComesBack) {
  CalcScreen s;
  s.RunScript("\"12*3=\" Ctrl-Ins");
  EXPECT_EQ(s.clipboard, "36");
  s.clipboard = "2.5\rsecond line";
  s.RunScript("Shift-Ins \"*2=\"");
  EXPECT_EQ(s.Shown(), "5");
  s.clipboard = "not a number";
  s.RunScript("Shift-Ins");
  EXPECT_EQ(s.Shown(), "5");
  s.RunScript("\"/0=\" Ctrl-Ins");  // an error is not copied
  EXPECT_EQ(s.clipboard, "not a number");
}

}  // namespace
}  // namespace tui
