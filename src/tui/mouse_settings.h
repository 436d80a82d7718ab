// The run's mouse settings: how soon a second press at the same place makes a
// double click, and whether the left and right buttons are exchanged. The
// terminals read them where they turn mouse reports into events.
#pragma once

#include <chrono>
#include <cstdint>

#include "tui/geometry.h"

namespace tui {

inline constexpr int kDefaultDoubleClickMs = 400;

struct MouseSettings {
  int doubleClickMs = kDefaultDoubleClickMs;
  bool reverseButtons = false;
};

// The settings in force (one set for the run).
MouseSettings& CurrentMouseSettings();

// A press at `at`, `sinceLast` after the last press at `lastAt`, is a double
// click when both are at the same place within the double-click interval.
bool IsDoubleClick(Point at, Point lastAt, std::chrono::milliseconds sinceLast);

// The buttons the framework sees for the buttons pressed: left and right
// exchanged when the buttons are reversed.
std::uint8_t LogicalButtons(std::uint8_t pressed);

}  // namespace tui
