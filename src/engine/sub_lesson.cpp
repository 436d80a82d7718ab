// RunSubLesson: a nested lesson that keeps the caller's question context.
#include "engine/lesson_loop.h"

#include "engine/bridge.h"
#include "engine/question_context.h"

namespace mero {

void RunSubLesson(const std::string& label) {
  // Nothing runs for an empty label, so no page is opened and none is closed
  // (closing would take away the caller's page).
  if (label.empty()) return;
  const QuestionContext saved = CurrentQuestion();
  CurrentQuestion().Reset();
  std::string next = label;
  do {
    RunLabel(next);
  } while (next != ":RETURN" && !next.empty());
  CurrentQuestion().Reset();
  Bridge().ClosePage();
  CurrentQuestion() = saved;
}

}  // namespace mero
