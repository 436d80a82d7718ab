// The Video mode toggle. A terminal keeps the number of rows its user gave
// it, so the mode here is the 8x8-font flag and the window shadow width it
// implies: one column with the flag, two without.
#pragma once

namespace tui {
class Application;
}

namespace mero {

inline constexpr int kSmallFontFlag = 0x100;

// The screen mode's flags (0 or kSmallFontFlag); 0 at start-up.
int VideoMode();
// Inverts the flag, sets the shadow width and redraws the application.
void ToggleVideoMode(tui::Application& app);
// Back to the start-up mode and shadow (tests, a new application).
void ResetVideoMode();

}  // namespace mero
