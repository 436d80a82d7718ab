// The border of a window: title, number, close and zoom boxes; mouse on it moves, resizes, closes.
#pragma once

#include "tui/view.h"

namespace tui {

class Frame : public View {
 public:
  explicit Frame(const Rect& bounds);
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x01\x02\x03"; }
};

}  // namespace tui
