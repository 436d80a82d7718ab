// Fuzz target of the line layout: byte 1 gives the width, byte 2 the page
// height, byte 3 the E and L modes and whether blank lines are skipped; the
// rest is page text with caret codes. Every piece is fetched, and screen
// positions are mapped to offsets and back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exercise/text_buffer.h"
#include "format/text_layout.h"

using namespace mero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > 30000) return 0;
  const int width = data[0] % 140;
  const int pageHeight = data[1] % 70;
  const std::uint8_t modes = data[2];
  std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  auto* buffer = new TTextBuffer();
  buffer->Append(text);
  TTextLayout layout;
  layout.eMode = static_cast<std::uint8_t>(1 + (modes & 1));
  layout.lMode = static_cast<std::uint8_t>((modes >> 1) % 3);
  layout.skipBlankLines = (modes & 8) != 0;
  layout.SetText(buffer);  // owned by the layout from here on
  layout.SetSize(width, pageHeight);
  layout.Format();
  const int pieces = layout.PieceCount();
  for (int i = 1; i <= pieces; ++i) {
    const TPieceText piece = layout.PieceText(i);
    if (piece.chars.size() > 255) __builtin_trap();
  }
  const int rows = layout.LineCount();
  for (int row = -1; row <= rows && row < 200; ++row) {
    for (int column = 0; column < width + 3; column += 7) {
      const std::uint16_t offset = layout.OffsetAt(column, row);
      if (offset > buffer->Length()) __builtin_trap();
      layout.PositionOf(offset);
    }
  }
  return 0;
}
