// The run's mouse settings and the two decisions made with them.
#include "tui/mouse_settings.h"

#include "tui/event.h"

namespace tui {

// Holds one set of mouse settings, handed out by reference, and applies it to presses. Both
// functions below read it at each call, so a change counts from the next one.
MouseSettings& CurrentMouseSettings() {
  static MouseSettings settings;
  return settings;
}

bool IsDoubleClick(Point at, Point lastAt, std::chrono::milliseconds sinceLast) {
  // With 400 ms, 399 counts and 400 does not.
  return at == lastAt && sinceLast >= std::chrono::milliseconds(0) &&
         sinceLast < std::chrono::milliseconds(CurrentMouseSettings().doubleClickMs);
}

std::uint8_t LogicalButtons(std::uint8_t pressed) {
  if (!CurrentMouseSettings().reverseButtons) return pressed;
  // Bits other than left and right pass through unchanged.
  const std::uint8_t others = pressed & static_cast<std::uint8_t>(~(mbLeftButton | mbRightButton));
  return static_cast<std::uint8_t>(others | ((pressed & mbLeftButton) ? mbRightButton : 0) |
                                   ((pressed & mbRightButton) ? mbLeftButton : 0));
}

}  // namespace tui
