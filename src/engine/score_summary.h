// The score summary page: the phase score and the cumulative score.
#pragma once

#include <string>

namespace mero {

// Shows the phase line (when points were possible) naming text ("this phase."
// when empty) and the cumulative line (when questions were answered), then
// resets the phase counters.
void ShowScoreSummary(const std::string& text);

// Percent of part in whole, truncated towards zero (0 for a whole of 0).
int TruncatedPercent(int part, int whole);

}  // namespace mero
