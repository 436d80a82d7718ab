// Dialogs: gray windows that end their modal loop on OK, Cancel, Yes and No; Esc cancels,
// Enter presses the default button.
#pragma once

#include "tui/window.h"

namespace tui {

class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, std::string title);
  void HandleEvent(Event& e) override;
  bool Valid(Command c) override;
  std::string_view GetPalette() const override;
};

}  // namespace tui
