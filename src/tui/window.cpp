// Windows: commands for closing, zooming and resizing, Tab between controls, active state.
#include "tui/window.h"

#include "tui/command_set.h"
#include "tui/frame.h"
#include "tui/palette.h"
#include "tui/scroll_bar.h"

namespace tui {

// A window lets its group handle each event first and then acts on what is left: resize, close and
// zoom commands, Tab, and selection by number. Its flags decide both which commands it obeys and,
// on selection, which of them are enabled. Sizes go through SizeLimits, with this minimum shared
// by all windows.
Point Window::minWinSize{16, 6};

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame_ = new Frame(GetExtent());
  Insert(frame_);
}

void Window::Close() {
  // Valid can veto the close. Destroy defers the deletion, so the handler that called this can
  // still finish.
  if (Valid(cmClose)) Destroy(this);
}

void Window::Zoom() {
  Point min, max;
  SizeLimits(min, max);
  // Size alone tells the two states apart, and zoomRect is saved only on the way up, so the next
  // call can restore it.
  if (size != max) {
    zoomRect = GetBounds();
    Locate(Rect(0, 0, max.x, max.y));
  } else {
    Locate(zoomRect);
  }
}

const std::string& Window::GetTitle(int) const { return title_; }

void Window::SetTitle(std::string title) {
  title_ = std::move(title);
  if (frame_) frame_->DrawView();
}

ScrollBar* Window::StandardScrollBar(bool vertical) {
  // Stops short of the corners: in a 40 by 12 window the vertical bar covers column 39, rows 1 to
  // 10, and the horizontal one row 11, columns 2 to 37.
  Rect r = vertical ? Rect(size.x - 1, 1, size.x, size.y - 1) : Rect(2, size.y - 1, size.x - 2, size.y);
  auto* bar = new ScrollBar(r);
  bar->options |= ofPostProcess;
  Insert(bar);
  return bar;
}

void Window::HandleEvent(Event& e) {
  Group::HandleEvent(e);
  if (e.what == evCommand) {
    // A command without a sender pointer is meant for whichever window receives it; otherwise it
    // must name this one.
    const bool mine = e.message.infoPtr == nullptr || e.message.infoPtr == this;
    switch (e.message.command) {
      case cmResize:
        if (!mine || !(flags & (wfMove | wfGrow))) return;
        {
          Point min, max;
          SizeLimits(min, max);
          std::uint8_t mode = dragMode;
          if (flags & wfMove) mode |= dmDragMove;
          if (flags & wfGrow) mode |= dmDragGrow;
          ClearEvent(e);
          DragView(e, mode, Owner() ? Owner()->GetExtent() : GetExtent(), min, max);
          // DragView leaves the key that ended it in e; clearing it keeps that Enter or Esc from
          // being handled again.
          ClearEvent(e);
        }
        return;
      case cmClose:
        if (!mine || !(flags & wfClose)) return;
        ClearEvent(e);
        // A modal window is not destroyed here; it posts cmCancel instead.
        if (GetState(sfModal)) PutEvent(Event::Cmd(cmCancel));
        else Close();
        return;
      case cmZoom:
        if (!mine || !(flags & wfZoom)) return;
        ClearEvent(e);
        Zoom();
        return;
      default:
        return;
    }
  }
  if (e.what == evKeyDown) {
    if (e.key.code == kbTab || e.key.code == kbShiftTab) {
      FocusNext(e.key.code == kbShiftTab);
      ClearEvent(e);
    }
    return;
  }
  if (e.what == evBroadcast && e.message.command == cmSelectWindowNum && e.message.infoLong == number_ &&
      (options & ofSelectable)) {
    Select();
    ClearEvent(e);
  }
}

void Window::SetState(std::uint16_t mask, bool enable) {
  Group::SetState(mask, enable);
  if (!(mask & sfSelected)) return;
  // This nested call carries no sfSelected bit, so it returns at the test above instead of
  // recursing further.
  SetState(sfActive, enable);
  auto change = [&](Command c, bool allowed) {
    // Deselecting disables all five commands, whatever the flags say.
    if (enable && allowed) EnableCommand(c);
    else DisableCommand(c);
  };
  change(cmNext, true);
  change(cmPrev, true);
  change(cmResize, (flags & (wfMove | wfGrow)) != 0);
  change(cmClose, (flags & wfClose) != 0);
  change(cmZoom, (flags & wfZoom) != 0);
}

void Window::SizeLimits(Point& min, Point& max) {
  View::SizeLimits(min, max);
  min = minWinSize;
}

std::string_view Window::GetPalette() const {
  switch (palette) {
    case WindowPalette::Cyan: return pal::kCyanWindow;
    case WindowPalette::Gray: return pal::kGrayWindow;
    case WindowPalette::Blue: break;
  }
  return pal::kBlueWindow;
}

}  // namespace tui
