// Code page 437, the program's inner character set, against Unicode: the one
// table the screen, the console, the printer and the compiler share.
#pragma once

namespace mero {

// The character a byte shows on screen; the control positions 1-31 and 127
// have their classic glyphs (smiley, arrows, section and paragraph signs),
// 0 shows as a blank.
char32_t Cp437ToUnicode(unsigned char c);
// The byte that shows as a Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t u);

}  // namespace mero
