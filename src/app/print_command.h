// The author's command --print: composes one label of the named exercises as
// the lesson shows it and prints it with the print settings, without asking.
#pragma once

#include <string>
#include <vector>

namespace mero {

// engineArgs as the lesson would get them (exercise names, -MERO DIR).
// Returns the exit code: 0 printed, 1 the output failed (message on stderr).
// Fatal errors (an exercise not found) end through ProgramEnd as in a run.
int PrintLabelCommand(const std::string& label, const std::string& printFile,
                      const std::vector<std::string>& engineArgs);

}  // namespace mero
