// The mouse dialog: the double-click speed on a scroll bar from fast to slow
// (tried out at once on a test field), and the left and right buttons
// exchanged. OK takes both over; Cancel leaves the settings as they were.
#pragma once

#include "tui/dialog.h"
#include "tui/mouse_settings.h"

namespace tui {

class Application;
class CheckBoxes;
class ScrollBar;

// The scroll bar's positions: interval = position * kDoubleClickStepMs.
inline constexpr int kDoubleClickStepMs = 100;
inline constexpr int kFastestPosition = 1;
inline constexpr int kSlowestPosition = 10;

// A field that answers double clicks, to try the speed out.
class DoubleClickTest : public View {
 public:
  explicit DoubleClickTest(const Rect& bounds);
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x13\x14"; }  // input line text, selection
  bool seen = false;
};

class MouseDialog : public Dialog {
 public:
  explicit MouseDialog(const MouseSettings& start);
  void HandleEvent(Event& e) override;
  MouseSettings Chosen() const;
  ScrollBar* speed = nullptr;
  CheckBoxes* reverse = nullptr;
  DoubleClickTest* test = nullptr;
};

// Runs the dialog modally on the application's desktop over the current
// settings; returns the command it ended with.
Command ExecMouseDialog(Application& app, std::uint16_t helpContext = 0);

}  // namespace tui
