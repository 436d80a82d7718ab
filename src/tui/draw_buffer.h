// One row of cells a view fills before writing it to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tui/terminal.h"

namespace tui {

constexpr int kMaxViewWidth = 256;

// Length of a string with ~X~ hot-key markup, the tildes not counted.
int CStrLen(std::string_view s);
// The hot-key letter of ~X~ markup, upper case; 0 when there is none.
unsigned char HotKey(std::string_view s);

class DrawBuffer {
 public:
  void MoveChar(int indent, unsigned char ch, std::uint8_t attr, int count);
  // A plain string; returns the number of cells written.
  int MoveStr(int indent, std::string_view s, std::uint8_t attr);
  // A string whose ~marked~ parts use the high byte of attrs, the rest the low byte.
  int MoveCStr(int indent, std::string_view s, std::uint16_t attrs);
  void PutAttribute(int indent, std::uint8_t attr);
  void PutChar(int indent, unsigned char ch);
  const Cell* Data() const { return cells_.data(); }
  Cell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }

 private:
  std::array<Cell, kMaxViewWidth> cells_{};
};

}  // namespace tui
