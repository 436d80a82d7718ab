// Row buffers and the ~X~ hot-key markup helpers.
#include "tui/draw_buffer.h"

namespace tui {

// Fills a row of character and attribute cells, clipping at both ends of the buffer, and reads the
// markup in which tildes switch the hot-key colour on and off.
int CStrLen(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (c != '~') ++n;
  return n;
}

unsigned char HotKey(std::string_view s) {
  auto p = s.find('~');
  // A tilde that ends the string marks nothing.
  if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
  return UpCase(static_cast<unsigned char>(s[p + 1]));
}

void DrawBuffer::MoveChar(int indent, unsigned char ch, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxViewWidth; ++i) {
    if (i < 0) continue;
    // A zero ch recolours the cells and keeps their characters.
    if (ch) cells_[i].ch = ch;
    cells_[i].attr = attr;
  }
}

int DrawBuffer::MoveStr(int indent, std::string_view s, std::uint8_t attr) {
  int i = indent;
  for (char c : s) {
    if (i >= kMaxViewWidth) break;
    if (i >= 0) cells_[i] = {static_cast<unsigned char>(c), attr};
    ++i;
  }
  return i - indent;
}

// With "~F~ile" the F takes the high byte, "ile" the low byte, and the result is 4, as tildes fill
// no cell.
int DrawBuffer::MoveCStr(int indent, std::string_view s, std::uint16_t attrs) {
  int i = indent;
  bool hot = false;
  for (char c : s) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (i >= kMaxViewWidth) break;
    if (i >= 0) cells_[i] = {static_cast<unsigned char>(c), static_cast<std::uint8_t>(hot ? attrs >> 8 : attrs & 0xFF)};
    ++i;
  }
  return i - indent;
}

void DrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth) cells_[indent].attr = attr;
}

void DrawBuffer::PutChar(int indent, unsigned char ch) {
  if (indent >= 0 && indent < kMaxViewWidth) cells_[indent].ch = ch;
}

}  // namespace tui
