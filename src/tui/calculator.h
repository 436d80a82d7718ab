// The calculator window: the desk calculator's display and a keypad of
// buttons, worked with the keyboard or the mouse; Ctrl-Ins copies the value
// shown to the editors' clipboard and Shift-Ins takes a number from it.
#pragma once

#include "tui/desk_calculator.h"
#include "tui/dialog.h"

namespace tui {

// The broadcast a keypad button sends to its calculator.
inline constexpr Command cmCalcButton = 220;

class CalcDisplay : public View {
 public:
  explicit CalcDisplay(const Rect& bounds);
  void Draw() override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  std::string_view GetPalette() const override { return "\x13\x13"; }  // input line text
  // The calculator key a keyboard key stands for, 0 when none.
  static char KeyOf(const KeyInfo& key);
  void Press(char key);
  // The value shown into the clipboard (nothing while an error shows).
  bool CopyValue();
  bool PasteValue();
  DeskCalculator calc;
};

class Calculator : public Dialog {
 public:
  Calculator();
  CalcDisplay* display = nullptr;
};

}  // namespace tui
