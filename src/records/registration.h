// Student registration at start-up: a group from STUDENT.TXT, then names from
// the group's list, each proved by its student ID when the list gives one.
#pragma once

#include <string>

namespace mero {

// Returns the chosen names, each in double quotes, separated by commas;
// empty for an anonymous run (no STUDENT.TXT, no group label for the
// exercise, or the student chose to stay anonymous).
std::string RegisterStudents(const std::string& exerciseName);

}  // namespace mero
