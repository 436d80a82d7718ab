// Drawing the window border and the mouse actions on it.
#include "tui/frame.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/window.h"

namespace tui {
namespace {

// Corner and edge characters: single line for passive windows, double for the active one.
constexpr unsigned char kSingle[] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
// Both tables share one order, which Draw indexes by number: top left, horizontal, top right,
// vertical, bottom left, bottom right.
constexpr unsigned char kDouble[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

void Frame::Draw() {
  auto* w = dynamic_cast<Window*>(Owner());
  const bool active = GetState(sfActive);
  const bool dragging = GetState(sfDragging);
  // A window being dragged gets the passive colour and single lines even though it is active, and
  // its boxes and resize corner are left out until the drag ends.
  const std::uint8_t frameColor = GetColor(active && !dragging ? 2 : 1);
  const std::uint8_t iconColor = GetColor(active ? 3 : 1);
  const unsigned char* ch = active && !dragging ? kDouble : kSingle;
  DrawBuffer b;
  // Top row with title, number and boxes.
  b.MoveChar(0, ch[1], frameColor, size.x);
  b.PutChar(0, ch[0]);
  b.PutChar(size.x - 1, ch[2]);
  if (w) {
    // Ten columns are kept from the title for the corners and boxes, and four more for a number.
    // Only numbers below 10 are drawn, as they get a single column, left of the zoom box if there
    // is one.
    int width = size.x - 10;
    if (w->Number() != wnNoNumber && w->Number() < 10) {
      width -= 4;
      b.PutChar(size.x - (w->flags & wfZoom ? 7 : 3), static_cast<unsigned char>('0' + w->Number()));
    }
    const std::string& title = w->GetTitle(width);
    if (!title.empty() && width > 0) {
      // The title may come back longer than the width asked for, so it is cut here. In a frame of
      // 40 columns "NOTES.TXT" starts at column 15, with a blank at 14 and at 24.
      int l = std::min(static_cast<int>(title.size()), width);
      int x = std::max((size.x - l) / 2, 1);
      b.MoveChar(x - 1, ' ', frameColor, 1);
      b.MoveStr(x, std::string_view(title).substr(0, static_cast<std::size_t>(l)), frameColor);
      b.MoveChar(x + l, ' ', frameColor, 1);
    }
    if (active && !dragging) {
      if (w->flags & wfClose) {
        b.MoveStr(2, "[", frameColor);
        b.MoveStr(3, "\xFE", iconColor);
        b.MoveStr(4, "]", frameColor);
      }
      if (w->flags & wfZoom) {
        Point min, max;
        w->SizeLimits(min, max);
        // A window at its largest size counts as zoomed, however it got that size, and shows the
        // other sign.
        const bool zoomed = w->size == max;
        b.MoveStr(size.x - 5, "[", frameColor);
        b.MoveStr(size.x - 4, zoomed ? "\x12" : "\x18", iconColor);
        b.MoveStr(size.x - 3, "]", frameColor);
      }
    }
  }
  WriteLine(0, 0, size.x, 1, b);
  // Sides.
  DrawBuffer side;
  side.MoveChar(0, ch[3], frameColor, 1);
  side.MoveChar(1, ' ', frameColor, size.x - 2);
  side.MoveChar(size.x - 1, ch[3], frameColor, 1);
  // The one buffer is written to all rows between the top and the bottom.
  WriteLine(0, 1, size.x, size.y - 2, side);
  // Bottom row with the resize corner.
  DrawBuffer bottom;
  bottom.MoveChar(0, ch[1], frameColor, size.x);
  bottom.PutChar(0, ch[4]);
  bottom.PutChar(size.x - 1, ch[5]);
  // The corner is drawn in single lines even on a double border, over the same two columns that
  // HandleEvent takes for resizing.
  if (w && active && !dragging && (w->flags & wfGrow)) {
    bottom.MoveChar(size.x - 2, 0xC4, iconColor, 1);
    bottom.MoveChar(size.x - 1, 0xD9, iconColor, 1);
  }
  WriteLine(0, size.y - 1, size.x, 1, bottom);
}

void Frame::HandleEvent(Event& e) {
  View::HandleEvent(e);
  auto* w = dynamic_cast<Window*>(Owner());
  if (!w || e.what != evMouseDown) return;
  const Point m = MakeLocal(e.mouse.where);
  if (m.y == 0) {
    // Columns 2 to 4 are where Draw puts the close box. It is drawn on the active window only, so
    // on a passive one a click there falls through to moving.
    if ((w->flags & wfClose) && GetState(sfActive) && m.x >= 2 && m.x <= 4) {
      Event c = Event::Cmd(cmClose, w);
      PutEvent(c);
      ClearEvent(e);
      return;
    }
    // A double click zooms from anywhere on the top row but the close box, a single click only
    // from the zoom box. This has to be tested before moving, which takes every click left on the
    // row.
    if ((w->flags & wfZoom) && GetState(sfActive) && (e.mouse.doubleClick || (m.x >= size.x - 5 && m.x <= size.x - 3))) {
      Event c = Event::Cmd(cmZoom, w);
      PutEvent(c);
      ClearEvent(e);
      return;
    }
    if (w->flags & wfMove) {
      Point min, max;
      w->SizeLimits(min, max);
      // The window, not the frame, is dragged, within its owner's extent and its own size limits.
      w->DragView(e, dmDragMove | w->dragMode, w->Owner() ? w->Owner()->GetExtent() : Rect(), min, max);
      ClearEvent(e);
    }
    return;
  }
  if ((w->flags & wfGrow) && m.y == size.y - 1 && m.x >= size.x - 2) {
    Point min, max;
    w->SizeLimits(min, max);
    w->DragView(e, dmDragGrow | w->dragMode, w->Owner() ? w->Owner()->GetExtent() : Rect(), min, max);
    ClearEvent(e);
  }
}

}  // namespace tui
