// Window placement: where a new question window goes, cascaded below the
// window beneath it or tiled, and the clamp into the desktop.
#pragma once

#include <cstdint>

#include "tui/geometry.h"

namespace mero {

class TQuestionWindow;

// The placement options edited by the Options dialog.
struct TPlacementOptions {
  bool cascade = true;
  bool expose = false;
  bool stickToBottom = true;
};
TPlacementOptions& PlacementOptions();
// The desktop size at construction of the application.
tui::Point& InitialWindowSize();

// What placement needs to know of a window.
struct TWindowFacts {
  tui::Rect bounds;          // in desktop coordinates
  std::uint8_t kind = 0;
  int lines = 0;             // laid-out rows of its page
  int pageViewHeight = 1;    // height of its page view
  bool wholeWindow = false;  // its page asked for the whole window (^W)
};

struct TPlacement {
  tui::Rect bounds;
  bool fitHeight = false;  // the placed window's page view leaves page mode
};

// The rectangle for window w (none while creating) above window p (none for
// the first). desktop is the desktop's size.
TPlacement ComputeWindowBounds(const TPlacementOptions& options, tui::Point initialSize,
                               tui::Point desktop, const TWindowFacts* p, const TWindowFacts* w);
// The page rows, two frame rows and three response rows below r.a.y.
void FitHeight(tui::Rect& r, int lines);
void ClampToDesktop(tui::Rect& r, tui::Point desktop);

// The facts of a live window (its page laid out for its size).
TWindowFacts FactsOf(TQuestionWindow& window);
// ComputeWindowBounds for live windows with the global options; switches w's
// page view out of page mode when the height was fitted.
tui::Rect ComputeWindowBounds(TQuestionWindow* p, TQuestionWindow* w, tui::Point desktop);

}  // namespace mero
