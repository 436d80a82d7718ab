// Scrollers: a view onto a larger area, moved by its scroll bars (Delta is the top-left shown).
#pragma once

#include "tui/view.h"

namespace tui {

class ScrollBar;

class Scroller : public View {
 public:
  Scroller(const Rect& bounds, ScrollBar* hScroll, ScrollBar* vScroll);
  void HandleEvent(Event& e) override;
  void ChangeBounds(const Rect& bounds) override;
  void SetState(std::uint16_t mask, bool enable) override;
  std::string_view GetPalette() const override { return "\x06\x07"; }
  void SetLimit(int x, int y);
  void ScrollTo(int x, int y);
  // Read Delta back from the scroll bars and redraw.
  virtual void ScrollDraw();

  Point delta;
  Point limit;
  ScrollBar* hScrollBar;
  ScrollBar* vScrollBar;
};

}  // namespace tui
