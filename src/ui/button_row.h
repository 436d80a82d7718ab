// The row of buttons at the bottom of a question window: where each button goes so that none
// overlaps another or its shadow at any window width, and which button the arrow keys move to.
#pragma once

#include <vector>

namespace mero {

// One button of the row: its full width (ButtonWidth of its title) and the columns its caption
// needs (without tildes).
struct TRowButton {
  int natural = 0;
  int caption = 0;
};

struct TRowPlace {
  int x = 0;
  int width = 0;
};

// Places the row's buttons between column start and column end (the window's right frame):
// the left group from start, the right group (extra buttons) ending at end. The first layout
// that keeps them apart wins: the builder's (left group tight or not, the right group with gaps),
// then both groups tight, then every button only as wide as its caption, and at last every button
// an equal share of the row. The places come left group first, each group in order.
std::vector<TRowPlace> LayOutButtonRow(int start, int end, const std::vector<TRowButton>& left,
                                       const std::vector<TRowButton>& right, bool leftTight);

// The button the arrow keys move to from button number from (0-based, in the row's order) among
// count buttons, skipping those that cannot take the focus; step is -1 (Left) or +1 (Right), and
// the move wraps around. -1 when no other button can take the focus.
int NextButtonInRow(int from, int count, int step, const std::vector<bool>& usable);

}  // namespace mero
