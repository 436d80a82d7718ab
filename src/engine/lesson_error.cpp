// LessonError: the single fatal report for faults in the exercise text.
#include "engine/lesson_error.h"

#include "engine/goodbye.h"
#include "services/fatal.h"

namespace mero {

namespace {
TLessonFault gFault;
}

// An empty label drops the message but not the detail. For label ":Q9", message "Bad line" and
// detail "x" the text is "Error with label `:Q9'  Bad line  x".
std::string LessonErrorText(const std::string& message, const std::string& label,
                            const std::string& detail) {
  std::string text = "Error with label `";
  text.append(label).append("'  ");
  text.append(label.empty() ? std::string("LocationLab must be assigned!!!!!!") : message);
  if (!detail.empty()) text.append("  ").append(detail);
  return text;
}

void LessonError(const std::string& message, const std::string& label, const std::string& detail) {
  gFault = TLessonFault{message, label, detail};
  // This clears recordsPending before it calls the keeper, so a LessonError raised in there finds
  // nothing pending and does not start the keeping again.
  KeepRecordsBeforeError();
  FatalError(LessonErrorText(message, label, detail));
}

const TLessonFault& LastLessonFault() { return gFault; }

void ClearLessonFault() { gFault = TLessonFault{}; }

}  // namespace mero
