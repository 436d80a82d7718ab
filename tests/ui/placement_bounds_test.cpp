// Window placement: ComputeWindowBounds for the cascade and tile layouts with
// Expose and StickToBottom, FitHeight and the clamp into the desktop.
#include <gtest/gtest.h>

#include "ui/window_placement.h"

namespace mero {
namespace {

using tui::Point;
using tui::Rect;

// An 80 x 25 screen: the desktop is 80 x 23, so Half is 9.
constexpr Point kDesktop{80, 23};

// "below" is the window underneath and "placed" the one being positioned. Each counts only if its
// flag is set; without "placed" the case stands for a window that is still being created.
struct PlacementCase {
  const char* name;
  TPlacementOptions options;
  bool hasBelow;
  TWindowFacts below;
  bool hasPlaced;
  TWindowFacts placed;
  Rect expected;
  bool fitHeight;
};

// The kinds used in the table are 1 for a question, 4 for a message and 5 for a text page.
TWindowFacts Facts(Rect bounds, std::uint8_t kind, int lines, int viewHeight = 17, bool whole = false) {
  TWindowFacts f;
  f.bounds = bounds;
  f.kind = kind;
  f.lines = lines;
  f.pageViewHeight = viewHeight;
  f.wholeWindow = whole;
  return f;
}

// The values are cascade, expose and stickToBottom, in that order.
constexpr TPlacementOptions kDefault{true, false, true};
constexpr TPlacementOptions kExpose{true, true, true};
constexpr TPlacementOptions kFree{true, false, false};
constexpr TPlacementOptions kTile{false, false, true};

// A window placed below text starts at the lower window's top plus its lines plus one: 0 + 3 + 1 =
// 4 over the short text page, 4 + 2 + 1 = 7 over the short question. With StickToBottom, 10 + 6 +
// 1 = 17 is past 23 - 8 = 15, so the top becomes 23 / 2 = 11. A fitted height is the page's lines,
// at least 3, plus 5: 4 lines give 9 rows, from 4 to 13. Ten lines give 15 rows, which from row 14
// would end at 29, so the window moves up 6 to row 8.
const PlacementCase kCases[] = {
    {"first window covers the desktop", kDefault, false, {}, false, {}, Rect(0, 0, 80, 23), false},
    {"over a short text page: below its text, to the bottom", kDefault, true, Facts(Rect(0, 0, 80, 23), 5, 3),
     true, Facts(Rect(0, 0, 80, 23), 1, 2), Rect(1, 4, 80, 23), false},
    {"over a short question page", kDefault, true, Facts(Rect(1, 4, 80, 23), 1, 2), false, {},
     Rect(2, 7, 79, 23), false},
    {"over a long question page: four rows down", kDefault, true, Facts(Rect(0, 0, 80, 23), 1, 12), false, {},
     Rect(1, 4, 80, 23), false},
    {"over a long text page: rows of its last page", kDefault, true, Facts(Rect(0, 0, 80, 23), 5, 20, 17),
     false, {}, Rect(1, 6, 80, 23), false},
    {"over a message page: four rows down", kDefault, true, Facts(Rect(0, 2, 80, 23), 4, 2), false, {},
     Rect(1, 6, 80, 23), false},
    {"stick to bottom: a top below DH - 8 starts at DH div 2", kDefault, true, Facts(Rect(0, 10, 80, 23), 5, 6),
     false, {}, Rect(1, 11, 80, 23), false},
    {"expose: just below the text whatever the kind", kExpose, true, Facts(Rect(0, 0, 80, 23), 4, 12), false, {},
     Rect(1, 13, 80, 23), false},
    {"free bottom, no window yet: at least eight rows", kFree, true, Facts(Rect(0, 0, 80, 23), 5, 3), false, {},
     Rect(1, 4, 80, 23), false},
    {"free bottom: the height fits the page", kFree, true, Facts(Rect(0, 0, 80, 23), 5, 3), true,
     Facts(Rect(0, 0, 80, 23), 1, 4), Rect(1, 4, 80, 13), true},
    {"free bottom: at least three page rows", kFree, false, {}, true, Facts(Rect(0, 0, 80, 23), 4, 1),
     Rect(0, 0, 80, 8), true},
    {"fitted window below the desktop moves up", kFree, true, Facts(Rect(0, 8, 80, 23), 5, 5), true,
     Facts(Rect(0, 0, 80, 23), 1, 10), Rect(1, 8, 80, 23), true},
    {"whole-window page ignores the window below", kDefault, true, Facts(Rect(0, 0, 80, 23), 5, 3), true,
     Facts(Rect(0, 0, 80, 23), 1, 4, 17, true), Rect(0, 0, 80, 23), false},
    {"narrow window below: into the strip at its right", kDefault, true, Facts(Rect(0, 0, 40, 23), 5, 3), false,
     {}, Rect(40, 4, 79, 23), false},
    {"tile: first question window takes the upper half", kTile, false, {}, true, Facts(Rect(0, 0, 80, 23), 1, 4),
     Rect(0, 0, 80, 11), false},
    {"tile: creating covers the desktop", kTile, true, Facts(Rect(0, 0, 80, 11), 1, 4), false, {},
     Rect(0, 0, 80, 23), false},
    {"tile: question over a text page shares the rest", kTile, true, Facts(Rect(0, 0, 80, 23), 5, 3), true,
     Facts(Rect(0, 0, 80, 23), 1, 4), Rect(0, 4, 80, 13), false},
    {"tile: question over a question takes its place", kTile, true, Facts(Rect(0, 0, 80, 11), 1, 4), true,
     Facts(Rect(0, 0, 80, 23), 1, 4), Rect(0, 0, 80, 11), false},
    {"tile: message below the text of the window beneath", kTile, true, Facts(Rect(0, 0, 80, 11), 1, 4), true,
     Facts(Rect(0, 0, 80, 23), 4, 2), Rect(0, 5, 80, 23), false},
    {"tile: text page fits its height", kTile, false, {}, true, Facts(Rect(0, 0, 80, 23), 5, 6),
     Rect(0, 0, 80, 11), true},
};

TEST(ComputeWindowBounds, CascadeAndTileTable) {
  for (const PlacementCase& c : kCases) {
    // A null pointer tells the function that there is no window below, or none to place yet.
    const TPlacement got = ComputeWindowBounds(c.options, kDesktop, kDesktop, c.hasBelow ? &c.below : nullptr,
                                               c.hasPlaced ? &c.placed : nullptr);
    // The name and the computed corners go into the message because the whole table runs in one
    // test; EXPECT lets the remaining cases run after a mismatch.
    EXPECT_EQ(got.bounds, c.expected) << c.name << ": got (" << got.bounds.a.x << "," << got.bounds.a.y << ")-("
                                      << got.bounds.b.x << "," << got.bounds.b.y << ")";
    EXPECT_EQ(got.fitHeight, c.fitHeight) << c.name;
  }
}

// The rectangle is changed in place. The first one ends 7 rows too low, so it moves up from 20 to
// 13 and keeps its 10 rows. One that is too tall or too wide is cut to the desktop: 35 rows become
// 23 and 90 columns become 80.
TEST(ClampToDesktop, MovesUpAndKeepsTheTopOnTheDesktop) {
  Rect r(0, 20, 80, 30);
  ClampToDesktop(r, kDesktop);
  EXPECT_EQ(r, Rect(0, 13, 80, 23));
  Rect tall(0, 5, 80, 40);
  ClampToDesktop(tall, kDesktop);
  EXPECT_EQ(tall, Rect(0, 0, 80, 23));  // taller than the desktop: the top stays on row 0
  Rect wide(0, 0, 90, 10);
  ClampToDesktop(wide, kDesktop);
  EXPECT_EQ(wide, Rect(0, 0, 80, 10));
}

}  // namespace
}  // namespace mero
