// The lesson loop: one label after another from :INTRO, sub-lessons that
// save and restore the question context, and the default next label.
#pragma once

#include <string>

namespace mero {

// One step of the loop. On entry label is the label to run; on return it is
// the next label. The same label as the current one re-runs its question.
void RunLabel(std::string& label);

// Runs label as a nested lesson until :RETURN or an empty label; the caller's
// question context (current label, responses, try counter) is kept.
void RunSubLesson(const std::string& label);

// The label that follows label when nothing else is said: its trailing number
// plus one (:Q9 -> :Q10, :INTRO -> :INTRO1) when that label exists, else :RETURN.
std::string DefaultNextLabel(const std::string& label);

// The top-level loop from next label :INTRO, then the finish: LessonError at
// :RETURN, FinishLesson at :GOODBYE or an empty label. Does not return.
[[noreturn]] void RunLessonLoop();

}  // namespace mero
