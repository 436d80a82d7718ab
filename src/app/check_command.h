// The author's command --check: every named exercise checked as a lesson of
// its own, the findings in the compiler format and a summary line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mero {

// Returns 1 when any exercise has an error, 0 otherwise, 2 when none is named.
int CheckCommand(const std::vector<std::string>& exercises, const std::vector<std::string>& engineArgs,
                 std::ostream& out, std::ostream& err);

}  // namespace mero
