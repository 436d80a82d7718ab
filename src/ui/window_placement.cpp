// Placement of question windows: the cascade and tile layouts and the clamp.
#include "ui/window_placement.h"

#include <algorithm>

#include "ui/question_window.h"
#include "ui/text_view.h"

namespace mero {

// Works out where a question window goes from plain facts about it and the window beneath. For
// live windows the facts are gathered first, then the cascade or tile rule gives a rectangle and
// the clamp fits it into the desktop. The caller must apply the returned bounds itself.
TPlacementOptions& PlacementOptions() {
  static TPlacementOptions options;
  return options;
}

tui::Point& InitialWindowSize() {
  static tui::Point size{80, 23};
  return size;
}

// With the top at 4, 10 lines give a bottom of 19, and a single line counts as 3 and gives 12.
void FitHeight(tui::Rect& r, int lines) { r.b.y = r.a.y + std::max(3, lines) + 5; }

void ClampToDesktop(tui::Rect& r, tui::Point desktop) {
  // Moving up comes before cutting the top: on 23 rows, 10 to 30 becomes 3 to 23, while 0 to 30
  // becomes 0 to 23.
  if (r.b.y > desktop.y) r.Move(0, -(r.b.y - desktop.y));
  if (r.a.y < 0) r.a.y = 0;
  // A window ending left of two thirds of the width starts a new column there. On 80 columns the
  // mark is 53, so a right edge of 50 gives 50 to 79.
  if ((desktop.x * 2) / 3 > r.b.x) {
    r.a.x = r.b.x;
    r.b.x = desktop.x - 1;
  }
  if (r.b.x > desktop.x) r.b.x = desktop.x;
}

namespace {

TPlacement Cascade(const TPlacementOptions& options, tui::Point initial, tui::Point desktop,
                   const TWindowFacts* p, const TWindowFacts* w) {
  TPlacement out;
  tui::Rect& r = out.bounds;
  r = tui::Rect(0, 0, initial.x, initial.y);
  if (w != nullptr && w->wholeWindow) return out;
  const int half = (desktop.y - 4) / 2;
  if (p != nullptr) {
    r.a.x = p->bounds.a.x + 1;
    r.b.x = p->bounds.Width();
    const int height = std::max(1, p->pageViewHeight);
    if (options.expose) {
      r.a.y = p->bounds.a.y + p->lines + 1;
    } else if ((p->kind == 1 || p->kind == 5) && p->lines < half) {
      r.a.y = p->bounds.a.y + p->lines + 1;
    } else if (p->kind == 5 && (p->lines % height) < half) {
      // Keeps the rows of a short last page visible: 45 lines at height 20 leave 5, so the top
      // moves down 8.
      r.a.y = p->bounds.a.y + 3 + (p->lines % height);
    } else {
      r.a.y = p->bounds.a.y + 4;
    }
  }
  if (options.stickToBottom) {
    r.b.y = desktop.y;
    // With fewer than 8 rows left, the window starts at mid-desktop instead.
    if (desktop.y - 8 < r.a.y) r.a.y = desktop.y / 2;
  } else if (w == nullptr) {
    if (r.b.y - 8 < r.a.y) r.b.y = r.a.y + 8;
  } else {
    FitHeight(r, w->lines);
    out.fitHeight = true;
  }
  return out;
}

TPlacement Tile(tui::Point desktop, const TWindowFacts* p, const TWindowFacts* w) {
  TPlacement out;
  tui::Rect& r = out.bounds;
  r = tui::Rect(0, 0, desktop.x, desktop.y);
  if (w == nullptr) return out;
  if (w->kind == 4 && p != nullptr) r.a.y = p->bounds.a.y + p->lines + 1;
  if (w->kind == 1) {
    if (p == nullptr) {
      r.b.y = desktop.y / 2;
    } else if (p->kind == 5) {
      r.a.y = p->bounds.a.y + p->lines + 1;
      // Takes the upper half of what remains below the page: from 7 on 23 rows, it ends at 15.
      r.b.y = r.a.y + (desktop.y - r.a.y) / 2;
    } else {
      r = p->bounds;
    }
  }
  if (w->kind == 5) {
    FitHeight(r, w->lines);
    out.fitHeight = true;
  }
  return out;
}

}  // namespace

TPlacement ComputeWindowBounds(const TPlacementOptions& options, tui::Point initialSize,
                               tui::Point desktop, const TWindowFacts* p, const TWindowFacts* w) {
  TPlacement out = options.cascade ? Cascade(options, initialSize, desktop, p, w) : Tile(desktop, p, w);
  ClampToDesktop(out.bounds, desktop);
  return out;
}

TWindowFacts FactsOf(TQuestionWindow& window) {
  TWindowFacts facts;
  facts.bounds = window.GetBounds();
  facts.kind = window.kind;
  if (window.text != nullptr) {
    // Lines lays the page out, so it runs before the whole-window flag is read.
    facts.lines = window.text->Lines();
    facts.pageViewHeight = std::max(1, window.text->size.y);
    facts.wholeWindow = window.text->layout.WholeWindow();
  }
  return facts;
}

tui::Rect ComputeWindowBounds(TQuestionWindow* p, TQuestionWindow* w, tui::Point desktop) {
  TWindowFacts pf, wf;
  if (p != nullptr) pf = FactsOf(*p);
  if (w != nullptr) wf = FactsOf(*w);
  const TPlacement placed = ComputeWindowBounds(PlacementOptions(), InitialWindowSize(), desktop,
                                                p ? &pf : nullptr, w ? &wf : nullptr);
  if (placed.fitHeight && w != nullptr && w->text != nullptr) {
    // Leaving page mode makes the scroll limit the real line count, without rounding to full
    // pages.
    w->text->pageMode = false;
    w->text->LayoutForSize();
  }
  return placed.bounds;
}

}  // namespace mero
