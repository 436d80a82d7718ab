// A readable dump of a laid-out text's pieces, one line per piece, for tests
// and debugging: `row:column "text"` plus style letters, or `row:column rule*width`.
#pragma once

#include <string>

#include "format/text_layout.h"

namespace mero {

// Each line is `row:column "characters"`, followed by ` +` and the style
// letters (B F U I R C # H) when the style is not empty; rule pieces show as
// `row:column single*width` or `row:column double*width`. Lines end with '\n'.
std::string DumpPieces(const TTextLayout& layout);

// The letters of a style set in the order B F U I R C # H.
std::string StyleLetters(TStyleSet style);

}  // namespace mero
