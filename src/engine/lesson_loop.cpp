// The lesson loop: RunLabel, the top-level loop with its finish, and the
// default next label of a label.
#include "engine/lesson_loop.h"

#include "engine/goodbye.h"
#include "engine/lesson_error.h"
#include "engine/present_label.h"
#include "engine/question_context.h"
#include "engine/run_state.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

void RunLabel(std::string& label) {
  label = UpperCase(label);
  QuestionContext& q = CurrentQuestion();
  // An empty label only clears the current label; checked first so that an
  // empty label with no current question never runs a question of nothing.
  if (label.empty()) {
    q.currentLabel.clear();
    return;
  }
  if (label == q.currentLabel) {
    RunQuestion(label);
    return;
  }
  PresentLabel(label);
  RunQuestion(label);
}

std::string DefaultNextLabel(const std::string& label) {
  std::string text;
  int number = 0;
  SplitTrailingNumber(label, text, number);
  const std::string candidate = text + NumToStr(number + 1);
  return LabelExists(candidate) ? candidate : std::string(":RETURN");
}

void RunLessonLoop() {
  std::string& next = RunState().nextLabel;
  do {
    RunLabel(next);
  } while (next != ":RETURN" && !next.empty() && next != ":GOODBYE");
  if (next == ":RETURN") {
    LessonError("TAVO expects another question or GOODBYE after this question.",
                CurrentQuestion().currentLabel, "");
  }
  FinishLesson();
}

}  // namespace mero
