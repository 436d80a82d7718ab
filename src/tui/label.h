// Labels: text with a hot key that focuses the linked control; lit while the control is focused.
#pragma once

#include <string>

#include "tui/static_text.h"

namespace tui {

class Label : public StaticText {
 public:
  Label(const Rect& bounds, std::string text, View* link);
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x07\x08\x09"; }
  View* link;
};

}  // namespace tui
