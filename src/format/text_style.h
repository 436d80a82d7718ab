// Style flags of laid-out text (one per caret code) and the screen attribute
// a style is drawn with, through the application palette's text entries.
#pragma once

#include <cstdint>
#include <functional>

namespace mero {

// A set of style flags, each named after the caret code that toggles it.
using TStyleSet = uint16_t;

constexpr TStyleSet kStyleBold = 1u << 0;       // ^B: palette entry +1
constexpr TStyleSet kStyleBlink = 1u << 1;      // ^F: blink bit (+128) on the attribute
constexpr TStyleSet kStyleUnderline = 1u << 2;  // ^U: palette entry +2
constexpr TStyleSet kStyleItalic = 1u << 3;     // ^I: drawn as ^U
constexpr TStyleSet kStyleReverse = 1u << 4;    // ^R: palette entry +4
constexpr TStyleSet kStyleCentred = 1u << 5;    // ^C: marks a centred block
constexpr TStyleSet kStyleWide = 1u << 6;       // ^#: wide mode (base width 78)
constexpr TStyleSet kStyleHypertext = 1u << 8;  // ^H: palette entry 72 whatever else is set

// The flag toggled by a style code letter (B F U I R C # H, either case); 0 for others.
TStyleSet StyleFlagOfCode(uint8_t code);

// Palette entries of exercise text.
constexpr int kPaletteNormalText = 64;  // 64..67 normal, bold, underline, bold+underline
constexpr int kPaletteReverseText = 68; // 68..71 the same four in the reverse group
constexpr int kPaletteHypertext = 72;

// The colour screen's values of entries 64 to 75, used while no application
// palette is installed.
uint8_t DefaultColourTextPalette(int entry);

// The palette entry (64..72) of a style.
int StylePaletteEntry(TStyleSet style);

// The screen attribute of a style: its palette entry looked up through the
// installed palette, plus 128 (modulo 256) when ^F is set.
uint8_t StyleAttribute(TStyleSet style);

// The application installs its palette lookup here (entry number 1..75 ->
// attribute); an empty function restores the colour defaults.
void SetStylePalette(std::function<uint8_t(int entry)> lookup);

}  // namespace mero
