// The question side of the lesson variables: the default texts in order,
// a question's .REPLACES and .UNIQUE labels, and the RESPONSE variable.
#pragma once

#include <string>

namespace mero {

// Sets the default variables (Y, N, M, ... MORE) in their fixed order
// (the table of exercise/lesson_variables.h).
void SetDefaultVariables();

// Sets the variables of label + ".REPLACES", then of label + ".UNIQUE".
void ApplyVariableTags(const std::string& label);

// Stores the judged answer in the variable RESPONSE.
void SetResponseVariable(const std::string& answer);

}  // namespace mero
