// The two steps the lesson loop takes for one label: presenting it (page,
// text, question block, response controls) and running its question
// (waiting, judging, feedback, first-try record, next label).
#pragma once

#include <string>

namespace mero {

// Closes the previous page, makes label (upper-cased) the current label, sets
// its .REPLACES/.UNIQUE variables, opens its page and puts up the controls.
void PresentLabel(const std::string& label);

// On entry label is the current label; on return it is the next label.
void RunQuestion(std::string& label);

// The action of an option key added by a question's .OPTIONS tag: runs label
// as a sub-lesson and keeps AnswerText and AnswerIndex as they were.
void RunOptionKeyAction(const std::string& label);

}  // namespace mero
