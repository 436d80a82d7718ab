// The application: owns the screen, the desktop, menu bar and status line, the event queue
// (with put-back) and the outermost modal loop.
#pragma once

#include <deque>
#include <string>

#include "tui/group.h"
#include "tui/mouse_tracker.h"
#include "tui/terminal.h"

namespace tui {

class Desktop;
class MenuBar;
class StatusLine;

class Application : public Group {
 public:
  explicit Application(Terminal& terminal);
  ~Application() override;

  // Replace the menu bar or status line (the application owns them; nullptr removes).
  void SetMenuBar(MenuBar* bar);
  void SetStatusLine(StatusLine* line);
  Desktop* GetDesktop() const { return desktop_; }
  MenuBar* GetMenuBar() const { return menuBar_; }
  StatusLine* GetStatusLine() const { return statusLine_; }
  // Rectangles for the standard places: the first row, the last row, the rows between.
  Rect MenuBarRect() const { return Rect(0, 0, size.x, 1); }
  Rect StatusLineRect() const { return Rect(0, size.y - 1, size.x, size.y); }
  Rect DesktopRect() const { return Rect(0, 1, size.x, size.y - 1); }

  // The outermost modal loop; returns the command given to EndModal (cmQuit by default).
  virtual Command Run();
  // The next event. Before the terminal is read, Idle runs and the screen is sent, so every key is
  // handled as if the user had waited for the screen to settle; events the program put (PutEvent,
  // PutBack) come first and without that.
  void GetEvent(Event& e) override;
  void PutEvent(const Event& e) override;
  void PutBack(const Event& e) override;
  bool EventAvail() override;
  void HandleEvent(Event& e) override;
  void EventError(Event&) override {}
  // Called whenever no event is waiting: status line, command set broadcast.
  virtual void Idle();

  // Run a dialog modally on the desktop; the dialog stays owned by the caller.
  Command ExecDialog(View* dialog);
  // p when it is valid (p->Valid(cmValid)); otherwise p is freed and nullptr is returned (the caller
  // tells the user).
  View* ValidView(View* p);
  // Insert a valid window into the desktop; returns it, or nullptr when it was not valid.
  View* InsertWindow(View* window);

  std::string_view GetPalette() const override { return palette_; }
  std::string& Palette() { return palette_; }
  ScreenKind Kind() const { return kind_; }
  Terminal& GetTerminal() { return terminal_; }
  const ScreenBuffer& Screen() const { return screen_; }

  // Hand the terminal to another program and take it back (everything is drawn again).
  void Suspend();
  void Resume();
  // Paint every view into the screen buffer now and send it to the terminal.
  void Flush(bool force = false);
  // Idle poll interval in milliseconds while waiting for input.
  int idleTimeoutMs = 100;

 protected:
  void Resize(Point size);
  // Take one event from the terminal into e (evNothing when none came within timeoutMs).
  void ReadTerminal(Event& e, int timeoutMs);
  Terminal& terminal_;
  ScreenBuffer screen_;
  std::vector<Cell> sent_;  // what the terminal was last given
  std::string palette_;
  ScreenKind kind_;
  Desktop* desktop_ = nullptr;
  MenuBar* menuBar_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  std::deque<Event> pending_;  // put by the program
  std::deque<Event> peeked_;   // read from the terminal ahead of time (EventAvail, mouse pairs)
  MouseTracker mouse_;
};

// The one application, or nullptr.
Application* TheApp();

}  // namespace tui
