// Mouse tracking: pairing presses and releases, repeats of a held button.
#include "tui/mouse_tracker.h"

#include <algorithm>

namespace tui {
namespace {

constexpr Point kNowhere{-1, -1};

Event MouseEventAt(std::uint16_t what, Point where, std::uint8_t buttons) {
  Event e;
  e.what = what;
  e.mouse.where = where;
  e.mouse.buttons = buttons;
  return e;
}

}  // namespace

std::vector<Event> MouseTracker::Take(const TerminalEvent& report, std::int64_t nowMs) {
  std::vector<Event> out;
  const Point where = report.mouse.where;
  std::uint8_t buttons = report.mouse.buttons;
  switch (report.mouseWhat) {
    case evMouseDown: {
      // A press while another is held: the release went missing. It is made up first, off the
      // screen, so that it ends the wait for it without pressing anything.
      if (held_ != 0) out.push_back(MouseEventAt(evMouseUp, kNowhere, 0));
      if (buttons == 0) buttons = mbLeftButton;
      Event e = MouseEventAt(evMouseDown, where, buttons);
      e.mouse.doubleClick = report.mouse.doubleClick;
      held_ = buttons;
      at_ = where;
      nextRepeatMs_ = nowMs + kMouseRepeatDelayMs;
      out.push_back(e);
      return out;
    }
    case evMouseUp:
      if (held_ == 0) return out;  // a release without a press
      held_ = 0;
      out.push_back(MouseEventAt(evMouseUp, where, 0));
      return out;
    case evMouseMove:
    case evMouseAuto:
      if (held_ == 0) return out;  // only drags matter
      at_ = where;
      if (report.mouseWhat == evMouseAuto) nextRepeatMs_ = nowMs + kMouseRepeatIntervalMs;
      out.push_back(MouseEventAt(report.mouseWhat, where, held_));
      return out;
    case evMouseWheel: {
      if (report.mouse.wheel == 0) return out;
      Event e = MouseEventAt(evMouseWheel, where, held_);
      e.mouse.wheel = report.mouse.wheel;
      out.push_back(e);
      return out;
    }
    default:
      return out;
  }
}

int MouseTracker::MsUntilRepeat(std::int64_t nowMs) const {
  if (held_ == 0) return -1;
  return static_cast<int>(std::clamp<std::int64_t>(nextRepeatMs_ - nowMs, 0, 1 << 30));
}

std::optional<Event> MouseTracker::Repeat(std::int64_t nowMs) {
  if (held_ == 0 || nowMs < nextRepeatMs_) return std::nullopt;
  nextRepeatMs_ = nowMs + kMouseRepeatIntervalMs;
  return MouseEventAt(evMouseAuto, at_, held_);
}

}  // namespace tui
