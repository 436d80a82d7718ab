// Keeping a scroller's Delta and Limit in step with its scroll bars.
#include "tui/scroller.h"

#include <algorithm>

#include "tui/scroll_bar.h"

namespace tui {

// Shows part of a larger area, with the scroll bars holding the position and delta as its copy.
// Scrolling sets the bars first; ScrollDraw then reads them back, whether called directly or on a
// bar's change broadcast. Either bar may be null, which fixes that direction at 0.
Scroller::Scroller(const Rect& bounds, ScrollBar* h, ScrollBar* v) : View(bounds), hScrollBar(h), vScrollBar(v) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

void Scroller::SetLimit(int x, int y) {
  limit = {x, y};
  // The range stops where the last page fills the view: 100 columns in a view of 20 give 0 to 80,
  // and a page step of 19 keeps one column in sight.
  if (hScrollBar) hScrollBar->SetParams(hScrollBar->value, 0, std::max(0, x - size.x), std::max(1, size.x - 1), 1);
  if (vScrollBar) vScrollBar->SetParams(vScrollBar->value, 0, std::max(0, y - size.y), std::max(1, size.y - 1), 1);
  ScrollDraw();
}

void Scroller::ScrollTo(int x, int y) {
  if (hScrollBar) hScrollBar->SetValue(x);
  if (vScrollBar) vScrollBar->SetValue(y);
  ScrollDraw();
}

void Scroller::ScrollDraw() {
  const Point d{hScrollBar ? hScrollBar->value : 0, vScrollBar ? vScrollBar->value : 0};
  // Repeated calls for the same position cost no redraw.
  if (d == delta) return;
  // The cursor moves against the scroll to stay on the same text.
  cursor = cursor - (d - delta);
  delta = d;
  DrawView();
}

void Scroller::ChangeBounds(const Rect& bounds) {
  View::ChangeBounds(bounds);
  // The ranges depend on the size, so they are set again after the base class has changed it.
  SetLimit(limit.x, limit.y);
}

void Scroller::SetState(std::uint16_t mask, bool enable) {
  View::SetState(mask, enable);
  if (!(mask & (sfActive | sfSelected))) return;
  const bool show = GetState(sfActive | sfSelected);
  if (hScrollBar) show ? hScrollBar->Show() : hScrollBar->Hide();
  if (vScrollBar) show ? vScrollBar->Show() : vScrollBar->Hide();
}

void Scroller::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what == evMouseWheel) {
    if (vScrollBar) vScrollBar->HandleEvent(e);
    // The wheel is used up even without a vertical bar.
    ClearEvent(e);
    return;
  }
  if (e.what == evBroadcast && e.message.command == cmScrollBarChanged &&
      (e.message.infoPtr == hScrollBar || e.message.infoPtr == vScrollBar))
    ScrollDraw();
}

}  // namespace tui
