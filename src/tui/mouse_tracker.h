// The tracker that turns a terminal's mouse events into a well-formed stream for the framework:
// every press is followed by a release before the next press, motion counts only while a button
// is held, and a held button repeats (evMouseAuto). (Double clicks and exchanged buttons are the
// terminal's, by the run's mouse settings, mouse_settings.h.)
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tui/event.h"
#include "tui/terminal.h"

namespace tui {

inline constexpr int kMouseRepeatDelayMs = 400;    // a held button first repeats after this long
inline constexpr int kMouseRepeatIntervalMs = 80;  // and then this often

class MouseTracker {
 public:
  // The events one mouse event of the terminal makes: none (a release or motion without a press),
  // one, or a release the terminal never sent followed by the new press. nowMs is the time on the
  // clock that MsUntilRepeat and Repeat are given.
  std::vector<Event> Take(const TerminalEvent& report, std::int64_t nowMs);
  // A key arrived: a button still held does not repeat any more.
  void Forget() { held_ = 0; }
  bool Held() const { return held_ != 0; }
  // Milliseconds until the held button repeats (0 when due); -1 when no button is held.
  int MsUntilRepeat(std::int64_t nowMs) const;
  // evMouseAuto at the last place when the held button is due to repeat.
  std::optional<Event> Repeat(std::int64_t nowMs);

 private:
  std::uint8_t held_ = 0;
  Point at_;
  std::int64_t nextRepeatMs_ = 0;
};

}  // namespace tui
