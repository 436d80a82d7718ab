// Text in and out of the program: code page 437 inside, UTF-8 or plain ASCII
// (or raw code page 437 where that is asked for) at the edges.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mero {

// How text leaves the program.
enum class TCharset { Cp437, Utf8, Ascii };

// The charset of a name: "cp437" (also "ibm437", "437"), "utf-8" or "utf8",
// "ascii"; capitals and small letters alike. Nothing for any other name.
std::optional<TCharset> CharsetNamed(std::string_view name);

// The UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t u);

// The UTF-8 sequence at the start of bytes: its length (1 to 4) with its
// character; 0 when bytes end inside a sequence that may go on; -1 when the
// bytes are not UTF-8 there (a stray continuation byte, an overlong form, a
// surrogate, a value above U+10FFFF). Empty bytes give 0.
int DecodeUtf8(std::string_view bytes, char32_t& u);

// True when text is valid UTF-8 and has at least one multi-byte sequence:
// text written in UTF-8. ASCII alone, and code page 437 bytes (which are
// almost never valid UTF-8), give false.
bool IsUtf8Text(std::string_view text);

// Appends the code page 437 form of a character: its own byte where the code
// page has one (ASCII and its control characters as they are, U+00A7 and
// U+00B6 as the bytes 21 and 20), else its fallback (Cp437FallbackOf).
// False when it was a fallback.
bool AppendCp437(std::string& out, char32_t u);

// The fallback for a character the code page lacks: letters without their
// accents (Ã A, Œ OE), typographic punctuation as ASCII (“ ” ", — --, … ...),
// € EUR, © (C), → », heavy and rounded box lines as light ones, spaces as blanks,
// invisible characters (zero-width space, soft hyphen, byte order mark) as
// nothing, anything else "?". Never a control byte, a bar, a caret, an angle
// bracket, or a leading colon or star, so it adds no markup to a lesson.
std::string_view Cp437FallbackOf(char32_t u);

// A line from outside (typed by the student): UTF-8 text (IsUtf8Text)
// converted character by character with AppendCp437; anything else is taken
// as code page 437 bytes and kept.
std::string OutsideToCp437(std::string_view text);

// Code page 437 text as UTF-8: every byte from 128 up as its character, 20
// and 21 as the paragraph and section signs, the hard space 255 as a blank;
// other control bytes (line ends, backspaces, form feeds, escapes) unchanged.
std::string Cp437ToUtf8(std::string_view text);

// Code page 437 text as plain ASCII: letters without their accents (é e,
// ß ss), box lines as + - | =, shades and blocks as #, ½ 1/2, ± +/-, § (S),
// ¶ (P), the hard space as a blank. A fallback may be wider than one
// character; backspaces that overstrike it (bold and underline for the
// printer) back over its whole width, so overstrikes stay aligned.
std::string Cp437ToAscii(std::string_view text);

// Code page 437 text in charset (Cp437: unchanged).
std::string Cp437ToCharset(std::string_view text, TCharset charset);

}  // namespace mero
