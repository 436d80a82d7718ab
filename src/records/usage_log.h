// The site-wide usage log MERO91.DAT: one line per run, appended while a lock
// on the log is held, read-only between runs.
#pragma once

#include <string>

#include "records/record_lines.h"

namespace mero {

// Appends the run's line to data directory + "MERO91.DAT" when the usage-log
// switch is on. Returns 0, or the result of the failed append (the caller
// shows :_UsageWarning).
int WriteUsageLog(const std::string& siteCode, const TRunRecord& run,
                  const std::string& dataDirectory, const std::string& extra);

}  // namespace mero
