// The build's switches for the usage log and for student registration with
// the student file (on unless the build turned them off); tests may change
// them for the run.
#pragma once

namespace mero {

bool UsageLogSwitch();
bool StudentFileSwitch();

// Sets both switches; ResetRecordSwitches gives back the build's values.
void SetRecordSwitches(bool usageLog, bool studentFile);
void ResetRecordSwitches();

}  // namespace mero
