// Style flags of laid-out text and their screen attributes.
#include "format/text_style.h"

#include <utility>

namespace mero {

namespace {

// An empty function means that no palette is installed. Being a local static, it exists by the
// time it is first used.
std::function<uint8_t(int)>& PaletteLookup() {
  static std::function<uint8_t(int)> lookup;
  return lookup;
}

}  // namespace

TStyleSet StyleFlagOfCode(uint8_t code) {
  switch (code) {
    case 'B': case 'b': return kStyleBold;
    case 'F': case 'f': return kStyleBlink;
    case 'U': case 'u': return kStyleUnderline;
    case 'I': case 'i': return kStyleItalic;
    case 'R': case 'r': return kStyleReverse;
    case 'C': case 'c': return kStyleCentred;
    case '#': return kStyleWide;
    case 'H': case 'h': return kStyleHypertext;
    default: return 0;
  }
}

// The range test keeps the index within the twelve values, 0 to 11.
uint8_t DefaultColourTextPalette(int entry) {
  static constexpr uint8_t kColour[] = {0x1E, 0x1B, 0x1A, 0x1F, 0x7E, 0x7B,
                                        0x7A, 0x7F, 0x5E, 0x4F, 0x0F, 0x2F};
  if (entry < 64 || entry > 75) return 0;
  return kColour[entry - 64];
}

// Bold, underline and reverse add up to 64 + 1 + 2 + 4 = 71. Underline and italic together still
// add 2 just once.
int StylePaletteEntry(TStyleSet style) {
  if (style & kStyleHypertext) return kPaletteHypertext;
  int entry = kPaletteNormalText;
  if (style & kStyleBold) entry += 1;
  if (style & (kStyleUnderline | kStyleItalic)) entry += 2;
  if (style & kStyleReverse) entry += 4;
  return entry;
}

// Blink turns 0x1E into 0x9E; an attribute already at 128 or more wraps, so 0x9E becomes 0x1E.
uint8_t StyleAttribute(TStyleSet style) {
  int entry = StylePaletteEntry(style);
  const auto& lookup = PaletteLookup();
  uint8_t attr = lookup ? lookup(entry) : DefaultColourTextPalette(entry);
  if (style & kStyleBlink) attr = static_cast<uint8_t>(attr + 128);
  return attr;
}

// PieceText asks for the attribute at each call, so a new palette shows without laying texts out
// again.
void SetStylePalette(std::function<uint8_t(int entry)> lookup) { PaletteLookup() = std::move(lookup); }

}  // namespace mero
