// The terminal a framework application draws on: a grid of CP437 cells and a source of events.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tui/event.h"
#include "tui/geometry.h"

namespace tui {

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class ScreenKind { Color, BlackWhite, Monochrome };

// What the terminal reports: a key, a mouse action or a new size.
struct TerminalEvent {
  enum Kind { Key, Mouse, Resize } kind = Key;
  KeyInfo key;
  // evMouseDown / evMouseUp / evMouseMove / evMouseWheel / evMouseAuto. A press names its button
  // in mouse.buttons; a release may name none.
  std::uint16_t mouseWhat = 0;
  MouseInfo mouse;
  Point newSize;  // for Resize
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual Point Size() const = 0;
  virtual ScreenKind Kind() const = 0;
  // Replace row y from column x with cells (clipped to the screen).
  virtual void WriteRow(int x, int y, const Cell* cells, int count) = 0;
  virtual void SetCursor(Point where, bool visible) = 0;
  // Wait at most timeoutMs (negative: forever) for the next event.
  virtual std::optional<TerminalEvent> NextEvent(int timeoutMs) = 0;
  virtual void Flush() = 0;
  // Give the terminal back to the shell for a while (a DOS shell), and take it again.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Ask the terminal for another size (columns, rows). True when it took the
  // size; its Resize event then comes through NextEvent. A terminal that
  // cannot change its size says false and stays as it is.
  virtual bool RequestSize(Point) { return false; }
};

}  // namespace tui
