// The run's one question context and the maximum points global.
#include "engine/question_context.h"

namespace mero {

namespace {
QuestionContext gContext;
std::int16_t gMaximumPoints = 0;
}  // namespace

QuestionContext& CurrentQuestion() { return gContext; }

std::int16_t MaximumPoints() { return gMaximumPoints; }

void SetMaximumPoints(std::int16_t points) { gMaximumPoints = points; }

void ResetQuestionEngine() {
  gContext.Reset();
  gMaximumPoints = 0;
}

}  // namespace mero
