// The history text: every question shown and every answer given, entries
// separated by "^E"; the pure text side of recording (no windows).
#pragma once

#include <string>
#include <string_view>

#include "exercise/text_buffer.h"

namespace mero {

// Appends CR, "^C", s, CR, "^C" (a centred line).
void AppendCentered(TTextBuffer& history, std::string_view s);

// One question entry: on the first showing (timesShown 1) the centred bold
// title (when not empty) and the page's whole text; on later showings only
// the centred line "^B" title "^B repeated", or "Question repeated" for an
// untitled page; then "^E". Nothing when page is null.
void AppendQuestionEntry(TTextBuffer& history, int timesShown, const std::string& title,
                         const TTextBuffer* page);

// "You answered: ^B" + answer + "^B" + CR: the line that opens the next entry.
void AppendAnswerLine(TTextBuffer& history, const std::string& answer);

}  // namespace mero
