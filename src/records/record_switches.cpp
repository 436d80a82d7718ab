// The usage-log and student-file switches of the build.
#include "records/record_switches.h"

#include "build_config.h"

namespace mero {

namespace {
bool gUsageLog = MERO_USAGE_LOG != 0;
bool gStudentFile = MERO_STUDENT_FILE != 0;
}  // namespace

bool UsageLogSwitch() { return gUsageLog; }
bool StudentFileSwitch() { return gStudentFile; }

void SetRecordSwitches(bool usageLog, bool studentFile) {
  gUsageLog = usageLog;
  gStudentFile = studentFile;
}

void ResetRecordSwitches() { SetRecordSwitches(MERO_USAGE_LOG != 0, MERO_STUDENT_FILE != 0); }

}  // namespace mero
