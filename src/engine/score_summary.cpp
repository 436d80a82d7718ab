// ShowScoreSummary: the score page shown when the student leaves early.
#include "engine/score_summary.h"

#include "engine/bridge.h"
#include "engine/run_state.h"

namespace mero {

// Turns the run state's score counters into up to two lines of a page, with percentages cut down
// to whole numbers (2 of 3 gives 66), then restarts the phase counters.
int TruncatedPercent(int part, int whole) {
  if (whole == 0) return 0;
  return static_cast<int>(static_cast<double>(part) / whole * 100.0);
}

void ShowScoreSummary(const std::string& text) {
  TRunState& rs = RunState();
  TBridge& bridge = Bridge();
  if (rs.phasePossible > 0) {
    bridge.ShowNumberLine("/|/|/ You scored ", TruncatedPercent(rs.phaseEarned, rs.phasePossible),
                          "% on ");
    bridge.AddText(text.empty() ? std::string("this phase.") : text);
  }
  if (rs.cumulativeAnswered > 0) {
    bridge.ShowNumberLine("/|/ Your cumulative score is ",
                          TruncatedPercent(rs.cumulativeRight, rs.cumulativeAnswered), "%.|/");
  }
  bridge.ShowPage("");
  // Cleared only after the phase line has read them; the cumulative pair keeps counting across
  // phases.
  rs.phaseEarned = 0;
  rs.phasePossible = 0;
}

}  // namespace mero
