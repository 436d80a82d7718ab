// mero --check: each exercise loaded as a run loads it (system exercises
// first, then the exercise and its :TEXTFILES) without running it, followed
// along every way a run can take, and its answer tests run; the findings in
// the compiler format. Nothing is shown on the screen and nothing is written
// to the data directory.
#pragma once

#include <string>

#include "check/check_report.h"
#include "services/configuration.h"

namespace mero {

// Checks one exercise as its own lesson; its findings are added to report.
// config locates the files as a run would (-MERO, MERO, MEROCONF).
void CheckExercise(const std::string& name, const TConfigurationInput& config, TCheckReport& report);

}  // namespace mero
