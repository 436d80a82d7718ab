// Conversion between CP437 bytes and the Unicode characters a terminal shows.
#pragma once

namespace tui {

char32_t Cp437ToUnicode(unsigned char c);
// The CP437 byte of a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t u);

}  // namespace tui
