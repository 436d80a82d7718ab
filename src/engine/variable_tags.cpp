// Default variables, .REPLACES/.UNIQUE and RESPONSE.
#include "engine/variable_tags.h"

#include "exercise/lesson_variables.h"

namespace mero {

// Forwards to the lesson variables, which hold the values; this side only fixes the label
// suffixes, their order and the name RESPONSE.
void SetDefaultVariables() { SetAllDefaultVariables(); }

void ApplyVariableTags(const std::string& label) {
  SetVariablesFromLabel(label + ".REPLACES");
  SetVariablesFromLabel(label + ".UNIQUE");
}

void SetResponseVariable(const std::string& answer) { SetVariable("RESPONSE", answer); }

}  // namespace mero
