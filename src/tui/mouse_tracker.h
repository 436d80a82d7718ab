// The mouse settings of the application and the tracker that turns a terminal's mouse reports into
// the framework's mouse events: every press is followed by a release before the next press, motion
// counts only while a button is held, the buttons can be swapped, two presses close together in
// time and place make a double click, and a held button repeats (evMouseAuto).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tui/event.h"
#include "tui/terminal.h"

namespace tui {

struct MouseSettings {
  int doubleClickMs = 400;      // the longest time between the two presses of a double click
  bool reverseButtons = false;  // left and right button swapped
  int repeatDelayMs = 400;      // a held button first repeats after this long
  int repeatIntervalMs = 80;    // and then this often
};

// The settings every tracker reads when a report arrives (a mouse options dialog changes them).
MouseSettings& MouseOptions();

class MouseTracker {
 public:
  // The events one mouse report of the terminal makes: none (a release or motion without a press),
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
  bool pressedBefore_ = false;
  std::int64_t lastPressMs_ = 0;
  Point lastPressAt_;
  std::uint8_t lastPressButton_ = 0;
  bool lastWasDouble_ = false;
};

}  // namespace tui
