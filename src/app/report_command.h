// The instructor's command --report: the item analysis of an exercise from
// the statistics files a run of it reads in the data directory.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mero {

// Writes the analysis (CSV when csv is set); 0, 1 when the exercise cannot
// be loaded, 2 when none is named. Reads files only: nothing is written.
int ReportCommand(const std::vector<std::string>& exercises, const std::vector<std::string>& engineArgs, bool csv,
                  std::ostream& out, std::ostream& err);

}  // namespace mero
