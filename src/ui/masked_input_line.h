// An input line that shows every character as an asterisk, draws no scroll
// arrows and lets nothing be copied or cut out of it (student IDs).
#pragma once

#include "tui/input_line.h"

namespace mero {

class TMaskedInputLine : public tui::InputLine {
 public:
  using tui::InputLine::InputLine;

 protected:
  unsigned char ShownChar(unsigned char) const override { return '*'; }
  bool ShowArrows() const override { return false; }
  bool CanCopy() const override { return false; }
};

}  // namespace mero
