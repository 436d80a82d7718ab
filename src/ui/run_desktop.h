// The desktop run for main: the curses terminal, the application and the
// desktop front end around the engine's RunProgram; the terminal is restored
// before any closing message is printed.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tui/terminal.h"

namespace mero {

// The smallest terminal the desktop draws on: the status line and option key bar take 80
// columns, the largest dialogs 18 rows between the menu bar and the status line.
inline constexpr int kMinDesktopColumns = 80;
inline constexpr int kMinDesktopRows = 20;

// False when the terminal's description says it cannot move the cursor (a
// dumb or printing terminal): such a terminal gets the line-mode console. A
// terminal without a description counts as able, so the desktop reports it.
bool TerminalShowsDesktop();

// Runs the lesson on the desktop; returns the exit code. engineArgs are the
// command-line parameters for RunProgram.
int RunDesktopLesson(const std::vector<std::string>& engineArgs);

// The message shown while the terminal is smaller than the desktop needs.
std::string TooSmallMessage(int columns, int rows);

// A terminal between the application and the real one. While the real
// terminal is smaller than the desktop needs, the application keeps drawing
// on a screen of at least that size, the real screen shows only
// TooSmallMessage and the lesson waits: other keys are dropped, but F7, Esc,
// q, Ctrl-C, Ctrl-D and Alt-X end the run as the Exit Program command does
// (the application gets F7, and Enter for every page of the good-bye while
// the screen stays too small), so the records are kept. Once the terminal
// is large enough again the application's screen is shown whole and its
// size follows the terminal.
class TSizeGuardTerminal : public tui::Terminal {
 public:
  explicit TSizeGuardTerminal(tui::Terminal& real);
  tui::Point Size() const override { return size_; }
  tui::ScreenKind Kind() const override { return real_.Kind(); }
  void WriteRow(int x, int y, const tui::Cell* cells, int count) override;
  void SetCursor(tui::Point where, bool visible) override;
  std::optional<tui::TerminalEvent> NextEvent(int timeoutMs) override;
  void Flush() override { real_.Flush(); }
  // The DOS shell hands the real terminal over and takes it back.
  void Suspend() override { real_.Suspend(); }
  void Resume() override {
    real_.Resume();
    if (tooSmall_) ShowMessage();
  }
  // Video mode's size request goes to the real terminal.
  bool RequestSize(tui::Point size) override { return real_.RequestSize(size); }
  bool TooSmall() const { return tooSmall_; }
  bool Leaving() const { return leaving_; }
  // Leaving waits for the good-bye to start (exitStarted) before passing its pages with Enter;
  // until then a dialog the student opened is cancelled (closeDialog) and F7 given again, so
  // the Enter keys never answer the lesson's questions.
  void SetLeavingHooks(std::function<bool()> exitStarted, std::function<void()> closeDialog) {
    exitStarted_ = std::move(exitStarted);
    closeDialog_ = std::move(closeDialog);
  }

 private:
  void ShowMessage();
  void ShowScreen();
  tui::Terminal& real_;
  tui::Point size_;
  bool tooSmall_ = false;
  std::vector<tui::Cell> shadow_;
  tui::Point cursor_;
  bool cursorVisible_ = false;
  bool leaving_ = false;    // a key to end the run came while the screen was too small
  int enters_ = 0;          // Enter keys given since then
  int quits_ = 0;           // F7 keys given since then
  std::function<bool()> exitStarted_;
  std::function<void()> closeDialog_;
};

}  // namespace mero
