// Renders a text as lines for the line-mode console: laid out with
// TTextLayout at a given width, each piece at its column, optionally styled.
#pragma once

#include <string>
#include <vector>

#include "exercise/text_buffer.h"
#include "format/text_layout.h"

namespace mero {

// Lays text out at width columns (at least 1) with the modes of a text
// window (E mode 2, L mode 2, blank lines skipped) but no page height: a page
// eject only makes the text go on on a fresh row, ^J is a line end and
// vertical centring does nothing.
// Returns one string per row, LineCount() rows, in code page 437 (the caller
// converts for the terminal); hard spaces (255) become blanks, rules are rows
// of 196 or 205, trailing blanks are removed, rows without pieces are empty.
// A piece that would start left of text already on its row is dropped.
//
// With styled set, each styled piece is wrapped in plain ANSI SGR sequences:
// "\x1b[1m" bold (^B), "\x1b[4m" underline (^U, ^I and hypertext ^H),
// "\x1b[7m" reverse (^R), combined in one sequence and ended by "\x1b[0m".
// Blinking is not rendered. Without styled the rows hold no escape bytes.
std::vector<std::string> RenderRows(const TTextBuffer& text, int width, bool styled);

// The same rendering of an already laid-out layout.
std::vector<std::string> RenderLayoutRows(const TTextLayout& layout, bool styled);

}  // namespace mero
