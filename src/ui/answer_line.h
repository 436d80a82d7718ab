// The console line that gives the answer a question window just took: what
// --record-answers writes for a desktop run, so the console can replay it.
#pragma once

#include <string>

#include "tui/view.h"

namespace mero {

class TQuestionWindow;

// For the response command c of window w (Enter to continue, a response
// button, the input line or check boxes with their button, an extra button):
// the empty line, the button's caption or number, the typed text, the ticked
// numbers, the extra button's caption.
std::string AnswerLineOf(const TQuestionWindow& w, tui::Command c);

}  // namespace mero
