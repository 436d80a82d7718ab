// Warnings found on the text of the checked files themselves: a line that
// starts with ':' and so becomes a label (":-)"), a lone ':' that hides the
// lines after it, lines cut at 255 characters, characters of a UTF-8 text
// that code page 437 lacks (stored as their fallbacks), a Ctrl-Z before the
// end of the file, labels defined twice (the later one is never read), and
// labels no path of the lesson reaches.
#pragma once

#include <string_view>

#include "check/check_context.h"

namespace mero {

void CheckSourceLines(TCheckContext& ctx);

// After the walk: the labels of checked files that nothing used; start
// names where the walk began (":INTRO", or its stand-in).
void CheckUnreached(TCheckContext& ctx, std::string_view start = ":INTRO");

// A label name that an author is unlikely to have meant as a label: empty,
// or not starting with a letter, a digit or '_'.
bool LooksLikeText(std::string_view labelName);

}  // namespace mero
