// Wrapping and drawing static text.
#include "tui/static_text.h"

namespace tui {

// Splits text into lines that fit a width, then draws one per row, filling spare rows with blanks
// and dropping lines below the view. Each pass of the loop takes one line and moves on to where
// the next begins.
std::vector<TextLine> WrapStaticText(std::string_view s, int width) {
  std::vector<TextLine> lines;
  // Without this a width of 0 would take no characters and loop for ever.
  if (width <= 0) return lines;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    TextLine line;
    // The mark holds for one output line, so the wrapped rest of a centred line starts at the
    // left.
    if (s[i] == 3) {
      line.centred = true;
      ++i;
    }
    const std::size_t start = i;
    std::size_t end = start;
    while (end < n && s[end] != '\r' && s[end] != '\n' && end - start < static_cast<std::size_t>(width)) ++end;
    std::size_t next = end;
    if (end < n && s[end] != '\r' && s[end] != '\n') {
      // The line is full: break after the last blank when there is one.
      std::size_t brk = end;
      while (brk > start && s[brk] != ' ' && s[brk - 1] != ' ') --brk;
      if (s[end] == ' ') brk = end;
      // "one two three" at width 9 stops inside "three" and goes back to give "one two". A word
      // longer than the width has no earlier break and is cut at the width.
      if (brk > start) end = next = brk;
      while (end > start && s[end - 1] == ' ') --end;
      while (next < n && s[next] == ' ') ++next;
    } else if (end < n) {
      next = end + 1;
      // A CR LF pair counts as one line break.
      if (s[end] == '\r' && next < n && s[next] == '\n') ++next;
    }
    line.text = std::string(s.substr(start, end - start));
    lines.push_back(std::move(line));
    i = next;
  }
  return lines;
}

StaticText::StaticText(const Rect& bounds, std::string t) : View(bounds), text(std::move(t)) {
  growMode |= gfGrowHiX;
}

void StaticText::Draw() {
  const std::uint8_t color = GetColor(1);
  const auto lines = WrapStaticText(GetText(), size.x);
  for (int y = 0; y < size.y; ++y) {
    DrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (y < static_cast<int>(lines.size())) {
      const TextLine& l = lines[static_cast<std::size_t>(y)];
      const int x = l.centred ? (size.x - static_cast<int>(l.text.size())) / 2 : 0;
      b.MoveStr(x, l.text, color);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

}  // namespace tui
