// The one fatal report for faults in the exercise text.
#pragma once

#include <string>

namespace mero {

// FatalError with "Error with label `<label>'  <message>  <detail>"; an empty
// label replaces the message by "LocationLab must be assigned!!!!!!".
[[noreturn]] void LessonError(const std::string& message, const std::string& label,
                              const std::string& detail);

// The composed text LessonError hands to FatalError.
std::string LessonErrorText(const std::string& message, const std::string& label,
                            const std::string& detail);

}  // namespace mero
