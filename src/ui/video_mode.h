// The Video mode toggle between the terminal's own number of rows and the
// other mode (50 rows, or 25 when the terminal started with 43 or more). A
// terminal has no font to switch, so the terminal is asked for the other
// number of rows and the desktop is laid out again when it takes them; a
// terminal that cannot change its size keeps its rows, and the student is
// told so. The mode's flag (8x8 font) sets the window shadow width: one column
// with it, two without.
#pragma once

namespace mero {

class TBaseApp;

inline constexpr int kSmallFontFlag = 0x100;
inline constexpr int kTallRows = 50;
inline constexpr int kNormalRows = 25;
inline constexpr int kTallRowsFrom = 43;  // a terminal this tall already counts as tall

// The screen mode's flags (0 or kSmallFontFlag); 0 at start-up.
int VideoMode();
// Asks the terminal for the other mode's rows; when it takes them the flag
// flips and the shadow width follows, otherwise a message says so.
void ToggleVideoMode(TBaseApp& app);
// Back to the start-up mode and shadow (tests, a new application).
void ResetVideoMode();

}  // namespace mero
