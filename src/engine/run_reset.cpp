// ResetRun: every piece of run-wide state back to its start, in one place.
#include "engine/run_reset.h"

#include "engine/bridge.h"
#include "engine/free_response_matcher.h"
#include "engine/lesson_error.h"
#include "engine/question_context.h"
#include "engine/run_state.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"
#include "services/fatal.h"

namespace mero {

void ResetRun() {
  InitErrorReporting();
  InitLabelStore();
  InitHypertext();
  ClearVariables();
  ResetRunState();
  ResetQuestionEngine();
  ResetAnswerVariables();
  SetFreeAnswerEcho("");
  ClearLessonFault();
  SetExactCapitals(false);
}

}  // namespace mero
