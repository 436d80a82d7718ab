// The one fatal report for faults in the exercise text.
#pragma once

#include <string>

namespace mero {

// FatalError with "Error with label `<label>'  <message>  <detail>"; an empty
// label replaces the message by "LocationLab must be assigned!!!!!!". A run
// whose records are loaded keeps them first, as an early exit does
// (KeepRecordsBeforeError), so a fault met late in a lesson loses nothing.
[[noreturn]] void LessonError(const std::string& message, const std::string& label,
                              const std::string& detail);

// The composed text LessonError hands to FatalError.
std::string LessonErrorText(const std::string& message, const std::string& label,
                            const std::string& detail);

// The parts of the last LessonError, as given (empty after ClearLessonFault):
// the checker names the line of the label that holds the fault.
struct TLessonFault {
  std::string message;
  std::string label;
  std::string detail;
};
const TLessonFault& LastLessonFault();
void ClearLessonFault();

}  // namespace mero
