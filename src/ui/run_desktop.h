// The desktop run for main: the curses terminal, the application and the
// desktop front end around the engine's RunProgram; the terminal is restored
// before any closing message is printed.
#pragma once

#include <string>
#include <vector>

namespace mero {

// The smallest terminal the desktop draws on.
inline constexpr int kMinDesktopColumns = 80;
inline constexpr int kMinDesktopRows = 25;

// Runs the lesson on the desktop; returns the exit code. engineArgs are the
// command-line parameters for RunProgram.
int RunDesktopLesson(const std::vector<std::string>& engineArgs);

// The message shown while the terminal is smaller than the desktop needs.
std::string TooSmallMessage(int columns, int rows);

}  // namespace mero
