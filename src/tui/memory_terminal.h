// A terminal in memory for tests: scripted events in, screen text and attributes out.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/terminal.h"

namespace tui {

// Parses a key script such as `F10 Down Enter "abc" Esc` (names as KeyByName; quoted text types
// each character). Throws std::invalid_argument naming the first unknown token.
std::vector<KeyInfo> ParseKeyScript(std::string_view script);

class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(int width = 80, int height = 25, ScreenKind kind = ScreenKind::Color);

  Point Size() const override { return size_; }
  ScreenKind Kind() const override { return kind_; }
  void WriteRow(int x, int y, const Cell* cells, int count) override;
  void SetCursor(Point where, bool visible) override;
  // Returns the next scripted event; throws std::runtime_error when a loop keeps waiting after the
  // script has run out (a test whose script never ends the loop fails instead of hanging).
  std::optional<TerminalEvent> NextEvent(int timeoutMs) override;
  void Flush() override { ++flushes_; }
  // A terminal that takes size requests: the Resize event comes next.
  bool RequestSize(Point size) override;
  bool acceptsSizeRequests = true;

  // Script.
  void PushKey(KeyCode code, std::uint8_t shift = 0);
  void PushKeys(std::string_view script);
  void PushMouse(std::uint16_t what, int x, int y, std::uint8_t buttons = mbLeftButton, bool doubleClick = false);
  void PushClick(int x, int y, bool doubleClick = false);
  // One notch of the wheel: -1 away from the user (up), +1 towards (down).
  void PushWheel(int x, int y, int notch);
  void PushDrag(Point from, Point to);
  void PushResize(int width, int height);
  // Run f when the script reaches this point (for snapshots inside modal loops).
  void Then(std::function<void()> f);
  std::size_t Pending() const { return script_.size(); }

  // Screen contents.
  Cell At(int x, int y) const { return cells_[static_cast<std::size_t>(y * size_.x + x)]; }
  std::string Row(int y) const;      // UTF-8, trailing blanks removed
  std::string Text() const;          // every row, each ended by '\n'
  // One letter per cell for each attribute in order of first appearance, then a legend line.
  std::string AttrText() const;
  // True when the text occurs on some row.
  bool Shows(std::string_view utf8) const;
  Point CursorPos() const { return cursor_; }
  bool CursorVisible() const { return cursorVisible_; }
  int Flushes() const { return flushes_; }

 private:
  struct Step {
    std::optional<TerminalEvent> event;
    std::function<void()> action;
  };
  Point size_;
  ScreenKind kind_;
  std::vector<Cell> cells_;
  std::deque<Step> script_;
  Point cursor_;
  bool cursorVisible_ = false;
  int flushes_ = 0;
  int idlePolls_ = 0;
};

}  // namespace tui
