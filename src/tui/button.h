// Push buttons: a command, a hot key, the default button pressed by Enter, a shadow, a disabled look.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

enum ButtonFlag : std::uint8_t { bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04, bfGrabFocus = 0x08 };

class Button : public View {
 public:
  Button(const Rect& bounds, std::string title, Command command, std::uint8_t flags);
  void Draw() override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  std::string_view GetPalette() const override { return "\x0A\x0B\x0C\x0D\x0E\x0F"; }
  virtual void Press();
  void MakeDefault(bool enable);
  bool IsDefault() const { return amDefault_; }

  std::string title;
  Command command;
  std::uint8_t flags;

 private:
  void DrawFace(bool down);
  bool amDefault_;
};

}  // namespace tui
